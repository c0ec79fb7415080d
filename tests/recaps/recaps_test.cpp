/*
 * Checks the payroll recaps, their screens and their printed forms against a small seeded
 * database. Most tests build a recap through the library and compare its column sums with a plain
 * SUM over the stored lines, so the expected figures come from a second, simpler path. Other tests
 * drive the real dialogs with scripted answers, filling one input at a time and reading the
 * messages and result rows that follow. The database is created once for the fixture and shared by
 * its tests, so a test that adds lines or removes rows has to put the March run and the unit links
 * back. The last two tests need no database and compare the 160-column listing character by
 * character.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLocale>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <thread>
#include <tuple>

#include "core/migrate/migrate.h"
#include "core/reportprint.h"
#include "core/screens.h"
#include "fixture.h"
#include "recaps/listing160.h"
#include "recaps/recaps.h"
#include "recaps/register.h"
#include "recaps/screens/perunitrecapscreen.h"
#include "recaps/screens/printshellscreen.h"
#include "recaps/screens/rekapkulit.h"
#include "recaps/screens/ticklistscreen.h"
#include "recaps/screens/viewrecapscreen.h"
#include "recaps/screens/ikhtisargaji.h"
#include "recaps/screens/rekap_penguji.h"
#include "recaps/screens/rekapgajigolongan.h"
#include "printing/cetakgajifrm.h"
#include "printing/form_rincian_gaji.h"
#include <QTest>
#include <functional>
#include <memory>

using namespace vendaro;
using namespace vendaro::recaps;

namespace {

const QDate kMarch(2024, 3, 1);
// Kind 1 on the March date. The fsum helper writes the same kind into its SQL as a literal and
// binds the same date, so a change here has to be made there too, or the recaps and their oracle
// would read different runs.
const Run kRun{1, kMarch};

// A region of three SKPD, 050 a sub-unit of 001, with lines of every grade
// group, a line of a work unit and of an SKPD missing from their tables, and
// a supplementary run that no recap of the monthly run may count.
class Recaps : public ::testing::Test {
protected:
    // Runs once before the first test of the fixture. The ASSERT macros return from the enclosing
    // function on failure, which is why this has to stay a void function.
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("recaps");
        db::Connection& c = db_->conn();
        migrateSchema(c);
        test::setPemda(c, "KABUPATEN CONTOH");
        test::addSkpd(c, "001", "DINAS PENDIDIKAN");
        test::addSkpd(c, "002", "DINAS KESEHATAN");
        test::addSkpd(c, "050", "UPT PENDIDIKAN TIMUR");
        test::addSatker(c, "A01", "001", "SEKRETARIAT DINAS PENDIDIKAN");
        test::addSatker(c, "A02", "001", "SD NEGERI 1");
        test::addSatker(c, "B01", "002", "PUSKESMAS KOTA");
        test::addSatker(c, "U01", "050", "SD NEGERI 9");
        // This link is what makes 050 a sub-unit: recaps that fold sub-units add its two employees
        // to 001. One later test deletes the row to provoke a refusal and inserts it again at its
        // end.
        ASSERT_TRUE(c.exec("INSERT INTO UPT (KDSKPD, SUBSKPD) VALUES ('001', '050')").ok);
        struct L { const char* nip; const char* skpd; const char* satker; const char* rank; int istri, anak; qlonglong base; };
        // Eleven employees: five in 001 (one of them in unit Z99), two in 050, three in 002 and
        // one in 077. The counts asserted further down are taken from these rows, for example 5 +
        // 2 = 7 employees for 001 with its sub-unit, so adding or moving a row means recounting
        // them. Unit B01 appears under both 002 and 077.
        const L lines[] = {
            {"100000000000000001", "001", "A01", "1A", 0, 0, 1500000}, {"100000000000000002", "001", "A01", "2B", 1, 1, 1900000},
            {"100000000000000003", "001", "A02", "3C", 1, 2, 2600000}, {"100000000000000004", "001", "A02", "4A", 2, 3, 3300000},
            {"100000000000000005", "002", "B01", "4E", 1, 0, 3900000}, {"100000000000000006", "002", "B01", "7A", 1, 2, 4500000},
            {"100000000000000007", "002", "B01", "", 0, 0, 1200000},   {"100000000000000008", "050", "U01", "5C", 1, 1, 4100000},
            {"100000000000000009", "050", "U01", "9B", 0, 2, 4200000}, {"100000000000000010", "001", "Z99", "3A", 1, 1, 2400000},
            {"100000000000000011", "077", "B01", "2A", 0, 0, 1800000},
        };
        // The same flat amounts go on each line, so a recap that drops or doubles an allowance is
        // off by a multiple of one known figure: losing TJKHUSUS for the whole run would show as
        // 11 x 7,000 = 77,000.
        for (const L& l : lines)
            test::addLine(c, kMarch, 1, l.nip, l.skpd, l.satker, l.rank, l.base,
                          {{"JISTRI", l.istri}, {"JANAK", l.anak}, {"TJTPP", 50000}, {"TJESELON", 100000}, {"TJKHUSUS", 7000},
                           {"TBULAT", 37}, {"PSEWA", 12000}});
        // Brings the totals in step with the extra amounts: gross rises by 50,000 + 100,000 +
        // 7,000 + 37 = 157,037 and deductions by 12,000. The order of the assignments matters on a
        // server that evaluates them from left to right, as MySQL does: BERSIH comes last so that
        // it is computed from the KOTOR and POTONGAN just raised.
        ASSERT_TRUE(c.exec("UPDATE FGAJI SET KOTOR = KOTOR + TJTPP + TJESELON + TJKHUSUS + TBULAT, "
                           "POTONGAN = POTONGAN + PSEWA, BERSIH = KOTOR - POTONGAN").ok);
        // Inserted after the update, with another date and kind 2. The employee and unit also
        // occur in the March run, so a recap that filtered by unit or NIP alone would pick up the
        // 999,999 and miss its oracle.
        test::addLine(c, QDate(2024, 3, 15), 2, "100000000000000001", "001", "A01", "1A", 999999);
    }
    static void TearDownTestSuite() { delete db_; }
    static db::Connection& conn() { return db_->conn(); }
    // The oracle: sums an SQL expression over the stored lines of the March run. Expressions and
    // conditions must use the alias g, and the condition is appended with AND, so one that
    // contains OR needs its own parentheses. Passing "1" as the expression counts the lines, which
    // gives 11 for the whole run.
    static int64_t fsum(const QString& expr, const QString& where = QString()) {
        return conn().scalar(QStringLiteral("SELECT SUM(%1) FROM FGAJI g WHERE g.TGLGAJI = ?t AND g.KDJNSTRANS = 1%2")
                                 .arg(expr, where.isEmpty() ? QString() : " AND " + where),
                             {{"t", kMarch}}).toLongLong();
    }
    // Adds one column over the rows of a recap. It reads head counts through the money accessor as
    // well, so amounts and counts can be compared with fsum in the same way.
    static int64_t colsum(const db::ResultSet& rs, const QString& col) {
        int64_t s = 0;
        for (int r = 0; r < rs.rowCount(); ++r) s += rs.money(r, col);
        return s;
    }
    // One database for the whole fixture, owned through this pointer: created in SetUpTestSuite,
    // deleted in TearDownTestSuite. References handed out by conn() are valid between those two
    // calls.
    static test::TestDatabase* db_;
};
test::TestDatabase* Recaps::db_ = nullptr;

}  // namespace

// Grouping must not lose or repeat a line, so whichever way the run is split, the column sums have
// to equal the sums over the run. This holds for the fold of 050 into 001, for the unit and SKPD
// without a table row, and for the employee with a blank rank.
TEST_F(Recaps, EveryRecapAddsUpToTheRun) {
    // Column of the recap, and the same figure over the stored lines.
    struct Oracle { const char* column; const char* sql; };
    const std::vector<Oracle> common = {{"GAPOK", "g.GAPOK"}, {"KOTOR", "g.KOTOR"}, {"POTONGAN", "g.POTONGAN"}, {"BERSIH", "g.BERSIH"}};
    struct Case { QString what; Recap recap; std::vector<Oracle> more; };
    // A recap column may carry a different stored field than its name suggests: TJSTRUK is
    // compared with g.TJESELON, and TJFUNGSI with TJFUNGSI plus TJKHUSUS. People are counted as
    // the employee plus spouses plus children, so the line with 2 and 3 gives 1 + 2 + 3 = 6, and
    // the eleven lines together give 31.
    const std::vector<Case> cases = {
        {"kulit per SKPD", rekapKulit(conn(), kRun, CoverMode::Skpd, "", "", false),
         {{"TJUMPEG", "1"}, {"TJUMJIWA", "1 + g.JISTRI + g.JANAK"}, {"TJISRI", "g.TJISTRI"}, {"TJSTRUK", "g.TJESELON"},
          {"TJFUNGSI", "g.TJFUNGSI + g.TJKHUSUS"}, {"TJBULAT", "g.TBULAT"}, {"PSEWA", "g.PSEWA"}}},
        {"kulit per satker", rekapKulit(conn(), kRun, CoverMode::Satker, "", "", true), {{"TJUMPEG", "1"}, {"PIWP", "g.PIWP"}}},
        {"bendahara per SKPD", rekapBendahara(conn(), kRun, false, "", ""),
         {{"PEG", "1"}, {"JIWA", "1 + g.JISTRI + g.JANAK"}, {"TJTPP", "g.TJTPP"}, {"PSEWA", "g.PSEWA"}, {"TBULAT", "g.TBULAT"}}},
        {"bersih per SKPD", rekapBersih1(conn(), kRun, false, "", ""),
         {{"PEG", "1"}, {"TUNJANGAN", "g.KOTOR - g.GAPOK - g.TBULAT"}, {"TBULAT", "g.TBULAT"}}},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.recap.ok()) << c.what.toStdString() << ": " << c.recap.error.toStdString();
        // Each case is checked on the four shared columns first and then on its own, and the
        // failure text names both the case and the column.
        std::vector<Oracle> all = common;
        all.insert(all.end(), c.more.begin(), c.more.end());
        for (const Oracle& o : all)
            EXPECT_EQ(colsum(c.recap.rows, o.column), fsum(o.sql)) << c.what.toStdString() << " " << o.column;
    }
    // Per work unit of one SKPD: that SKPD's lines only.
    const Recap one = rekapBendahara(conn(), kRun, true, "002", "DINAS KESEHATAN");
    EXPECT_EQ(colsum(one.rows, "BERSIH"), fsum("g.BERSIH", "g.KDSKPD = '002'"));
    EXPECT_EQ(one.rows.text(0, "KDSATKER"), "B01");
    // Tick-list recaps over every unit ticked.
    for (TickRecap which : {TickRecap::Kotor, TickRecap::Bersih}) {
        QStringList all;
        // Takes the codes from the list a user would tick, so ticking everything must reproduce
        // the run: 001, 002, 050 and 077 together hold all eleven lines.
        for (const TickRow& t : tickUnits(conn(), kRun, false, "")) all << t.code;
        const Recap r = tickRecap(conn(), kRun, which, 1, all);
        ASSERT_TRUE(r.ok());
        EXPECT_EQ(r.rows.columns().first(), "mkey");
        EXPECT_EQ(colsum(r.rows, "bersih"), fsum("g.BERSIH"));
        EXPECT_EQ(colsum(r.rows, "peg"), fsum("1"));
        // Checked row by row, since two rows with opposite errors would still give the right
        // column sum.
        for (int row = 0; row < r.rows.rowCount(); ++row)
            if (which == TickRecap::Bersih)
                EXPECT_EQ(r.rows.money(row, "gapok") + r.rows.money(row, "tunjangan") + r.rows.money(row, "tbulat"), r.rows.money(row, "kotor"));
    }
    const Recap kotor = tickRecap(conn(), kRun, TickRecap::Kotor, 1, {"001"});
    ASSERT_EQ(kotor.rows.rowCount(), 1);  // a sub-unit stays an SKPD of its own here
    // The printed allowance columns do not add up to the gross. What remains must be exactly the
    // four allowances that have no column of their own here; TJTPP alone accounts for 5 x 50,000 =
    // 250,000 in 001. TJKHUSUS is not part of the remainder, so its 7,000 per line has to be
    // inside one of the columns subtracted.
    EXPECT_EQ(kotor.rows.money(0, "kotor") - (kotor.rows.money(0, "gapok") + kotor.rows.money(0, "tunkel") + kotor.rows.money(0, "tjeselon") +
                                              kotor.rows.money(0, "tjfungsi") + kotor.rows.money(0, "tjumum") + kotor.rows.money(0, "tjtkd") +
                                              kotor.rows.money(0, "tjberas") + kotor.rows.money(0, "tjaskes") + kotor.rows.money(0, "tjpajak") +
                                              kotor.rows.money(0, "tbulat")),
              fsum("g.TJTPP + g.TJSTRUK + g.TJGURU + g.TJLANGKA", "g.KDSKPD = '001'"));
    // With option 1 this recap covers the whole run although the list of codes is empty. With
    // option 2 the list selects, and the single code 002 gives a single row.
    const Recap jabar = tickRecap(conn(), kRun, TickRecap::Penjabaran, 1, {});
    EXPECT_EQ(colsum(jabar.rows, "BERSIH"), fsum("g.BERSIH"));
    EXPECT_EQ(tickRecap(conn(), kRun, TickRecap::Penjabaran, 2, {"002"}).rows.rowCount(), 1);
}

TEST_F(Recaps, GradeGroupsSoulsAndTheSubUnitFold) {
    const Recap r = rekapKulit(conn(), kRun, CoverMode::Skpd, "", "", false);
    // Maps the SKPD code to its row index, so the checks do not depend on row order. QHash's
    // operator[] inserts 0 for a missing key and would silently point at the first row, hence the
    // contains check before 077 is looked up.
    QHash<QString, int> row;
    for (int i = 0; i < r.rows.rowCount(); ++i) row.insert(r.rows.text(i, "KDSKPD"), i);
    // 050 is folded into 001; the unknown SKPD 077 keeps its row with an empty name.
    EXPECT_FALSE(row.contains("050"));
    ASSERT_TRUE(row.contains("077"));
    EXPECT_EQ(r.rows.text(row["077"], "NMSKPD"), "");
    EXPECT_TRUE(r.warning.contains("077")) << r.warning.toStdString();
    // Group 4 of 001 holds one employee, the 4A with 2 spouses and 3 children, so the souls are 1
    // + 2 + 3 = 6. The total of 7 is five employees of its own and two from 050.
    const int a = row["001"];
    EXPECT_EQ(r.rows.integer(a, "PEG4"), 1);
    EXPECT_EQ(r.rows.integer(a, "ISTRI4"), 2);
    EXPECT_EQ(r.rows.integer(a, "ANAK4"), 3);
    EXPECT_EQ(r.rows.integer(a, "JIWA4"), 6);
    EXPECT_EQ(r.rows.integer(a, "PEG5"), 2);  // 5C and 9B of the sub-unit
    EXPECT_EQ(r.rows.integer(a, "TJUMPEG"), 7);
    // 002 has ranks 4E, 7A and a blank one. The blank belongs to no group, so the five group
    // counts add up to 2 while the total says 3; code that derives the total from the groups would
    // lose that employee.
    const int b = row["002"];
    EXPECT_EQ(r.rows.integer(b, "PEG4"), 1);   // 4E
    EXPECT_EQ(r.rows.integer(b, "PEG5"), 1);   // 7A
    EXPECT_EQ(r.rows.integer(b, "TJUMPEG"), 3);  // the blank rank counts in the totals only
    EXPECT_EQ(r.rows.integer(b, "PEG1") + r.rows.integer(b, "PEG2") + r.rows.integer(b, "PEG3") + r.rows.integer(b, "PEG4") +
                  r.rows.integer(b, "PEG5"),
              2);
    // The net recap counts 4E and 7A in group IV alike.
    const Recap n = rekapBersih1(conn(), kRun, false, "", "");
    for (int i = 0; i < n.rows.rowCount(); ++i)
        if (n.rows.text(i, "KDSKPD") == "002") EXPECT_EQ(n.rows.integer(i, "PEG4"), 2);
    // Range of codes and the sub-SKPD mode.
    EXPECT_EQ(rekapKulit(conn(), kRun, CoverMode::Skpd, "002", "077", false).rows.rowCount(), 2);
    // In the sub-SKPD mode the same 050 does stand alone, with its two employees, 5C and 9B.
    const Recap sub = rekapKulit(conn(), kRun, CoverMode::SubSkpd, "050", "050", false);
    ASSERT_EQ(sub.rows.rowCount(), 1);
    EXPECT_EQ(sub.rows.integer(0, "TJUMPEG"), 2);
    // The list offered for choosing differs from what is printed: it leaves out the folded 050 and
    // also 077, which has lines but no name.
    EXPECT_EQ(coverUnits(conn(), kRun, CoverMode::Skpd, ""), (QStringList{"001 DINAS PENDIDIKAN", "002 DINAS KESEHATAN"}));
    // A work unit missing from its table still prints, named in the warning.
    const Recap satker = rekapKulit(conn(), kRun, CoverMode::Satker, "", "", false);
    EXPECT_TRUE(satker.warning.contains("Z99"));
}

TEST_F(Recaps, WorkUnitsAreNumberedOnceInCodeOrder) {
    db::Connection& c = conn();
    // Both the drawn numbers and the SPM row in MEMFILE have to go, so that numbering starts again
    // at 0001 whatever ran before this test.
    c.exec("DELETE FROM NOMORSPM");
    c.exec("DELETE FROM MEMFILE WHERE KODE = 'SPM'");
    const Numbering first = numberWorkUnits(c, kRun);
    ASSERT_TRUE(first.error.isEmpty()) << first.error.toStdString();
    // Numbers are drawn per work unit and not per line or SKPD: the eleven lines have five
    // distinct units, and B01 gets one number although it occurs under 002 and 077. The sequence
    // follows the unit code and is padded to four digits, followed by month and year, so B01 as
    // the third unit gets 0003/032024.
    EXPECT_EQ(first.drawn, 5);  // A01, A02, B01, U01, Z99
    EXPECT_EQ(c.scalar("SELECT NOMORSPM FROM NOMORSPM WHERE KDSATKER = 'A01'").toString(), "0001/032024");
    EXPECT_EQ(c.scalar("SELECT NOMORSPM FROM NOMORSPM WHERE KDSATKER = 'Z99'").toString(), "0005/032024");
    // The date is compared with the server's CURRENT_DATE rather than the local clock, so a
    // different time zone on the client does not matter.
    EXPECT_EQ(c.scalar("SELECT TGLSPM FROM NOMORSPM WHERE KDSATKER = 'A01'").toDate(), c.scalar("SELECT CURRENT_DATE").toDate());
    // Numbering the same run again draws nothing, because each unit already has its number. This
    // is what lets a user repeat the step without using up numbers.
    EXPECT_EQ(numberWorkUnits(c, kRun).drawn, 0);
    const Recap uji = rekapPenguji(c, kRun, "002");
    ASSERT_EQ(uji.rows.rowCount(), 1);
    EXPECT_EQ(uji.rows.text(0, "NOSPM"), "0003/032024");
    EXPECT_EQ(uji.variables.at("MNMSKPD").str, "DINAS KESEHATAN");
    EXPECT_EQ(rekapPenguji(c, kRun, "").variables.at("MNMSKPD").str, "SELURUH SKPD");

    // Two workstations numbering the same run at once: each unit once, no number twice.
    c.exec("DELETE FROM NOMORSPM");
    // Each thread gets a connection of its own, as two workstations would, so the exclusion under
    // test must work in the database and not through a lock shared inside the process.
    auto w1 = db_->connect(), w2 = db_->connect();
    Numbering n1, n2;
    std::thread t1([&] { n1 = numberWorkUnits(*w1, kRun); });
    std::thread t2([&] { n2 = numberWorkUnits(*w2, kRun); });
    t1.join();
    t2.join();
    // How the five units are split between the two threads depends on timing, so only the sum is
    // fixed. The results are read after both joins, when no thread writes them any more.
    EXPECT_EQ(n1.drawn + n2.drawn, 5);
    EXPECT_EQ(c.scalar("SELECT COUNT(DISTINCT NOMORSPM) FROM NOMORSPM").toInt(), 5);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM NOMORSPM").toInt(), 5);
}

// Fills one input at a time and clicks Cetak after each, so the last message shows which check
// comes first among those still failing: kind, date, print option, SKPD code. Reordering the
// checks in the screen breaks this test even if all of them remain.
TEST_F(Recaps, ScreensCheckTheirInputsInOrder) {
    AppState s;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    registerRecapScreens(registry);
    // Takes the place of the SKPD picker: it sets the chosen code and name in the application
    // state, which is where the caller reads the choice. With 002 chosen, the recap has the single
    // unit B01.
    registry.add("tvwskpd2", [](AppState& st, QWidget*) {
        st.MKDSKPD = "002";
        st.MNMSKPD = "DINAS KESEHATAN";
    });
    db_->attach(s);
    s.dialogs = &dialogs;
    s.screens = &registry;
    s.folders.installation = test::installationDir();
    dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Accepted); };
    dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Accepted); };
    PerUnitRecapScreen screen(s, true);
    auto* cetak = screen.findChild<QPushButton*>("cetak");
    cetak->click();
    EXPECT_EQ(dialogs.texts("message").last(), "JENIS GAJI HARUS DI ISI");
    screen.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
    cetak->click();
    EXPECT_EQ(dialogs.texts("message").last(), "BULAN TAHUN GAJI HARUS DI ISI");
    screen.findChild<QLineEdit*>("tanggal")->setText("01-03-2024");
    cetak->click();
    EXPECT_EQ(dialogs.texts("message").last(), "PILIHAN CETAK HARUS DI ISI");
    screen.findChild<QComboBox*>("pilihan")->setCurrentIndex(1);
    cetak->click();
    EXPECT_EQ(dialogs.texts("message").last(), "KODE PILIHAN SKPD HARUS DI ISI");
    screen.pickSkpd();
    cetak->click();
    EXPECT_EQ(screen.lastRecap().rows.rowCount(), 1);
    EXPECT_EQ(screen.lastRecap().rows.text(0, "KDSATKER"), "B01");
    // The count runs from the start of the test, so it also proves that none of the four refused
    // clicks opened a dialog.
    EXPECT_EQ(dialogs.count("exec"), 2) << dialogs.texts("exec").join(",").toStdString();  // page setup, then the preview
    // "Batal" in the page setup: no preview follows.
    dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Rejected); };
    // Empties the record, so that the comparison below sees the dialogs of this one click.
    dialogs.shown.clear();
    cetak->click();
    EXPECT_EQ(dialogs.texts("exec"), QStringList{"pagesetup"});
    dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Accepted); };

    // Tick list: ticking all but one unit leaves that unit out.
    TickListScreen tick(s, TickRecap::Bersih);
    tick.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
    tick.findChild<QLineEdit*>("tanggal")->setText("01-03-2024");
    // Kind and date are set beforehand because choosing an option loads the units of that run into
    // the list.
    tick.chooseOption(1);
    ASSERT_EQ(tick.tickList()->rowCount(), 4);  // 001, 002, 050, 077
    tick.tickAll(true);
    // Column 2 holds the tick boxes and row 1 is 002, so three of the four units stay ticked and
    // three rows are expected.
    tick.tickList()->item(1, 2)->setCheckState(Qt::Unchecked);
    tick.view();
    EXPECT_EQ(tick.lastRecap().rows.rowCount(), 3);
    tick.tickAll(false);
    tick.view();
    EXPECT_EQ(dialogs.texts("message").last(), "BELUM ADA UNIT YANG DIPILIH");
}

TEST_F(Recaps, CoverSheetPrintsWhatItsWarningSaysAndShowsTheModeItUses) {
    // April: work units A01 and A02 of 001, A011 of 001 missing from SATKER_TBL, B01 of 002.
    const QDate april(2024, 4, 1);
    // A011 is chosen because it sorts between A01 and A02 as text: "A01" < "A011" < "A02". A range
    // from A01 to A02 therefore includes it although the lists cannot offer it.
    for (const auto& [nip, skpd, satker] : std::vector<std::tuple<const char*, const char*, const char*>>{
             {"100000000000000101", "001", "A01"}, {"100000000000000102", "001", "A011"},
             {"100000000000000103", "001", "A02"}, {"100000000000000104", "002", "B01"}})
        test::addLine(conn(), april, 1, nip, skpd, satker, "3A", 2000000);
    AppState s;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    registerRecapScreens(registry);
    // The Per Satker mode asks for an SKPD through this screen. The scripted one answers 001, so
    // B01 of 002 must not appear in the lists or on the sheet.
    registry.add("vwskpd", [](AppState& st, QWidget*) { st.MKDSKPD = "001"; });
    db_->attach(s);
    s.dialogs = &dialogs;
    s.screens = &registry;
    s.folders.installation = test::installationDir();
    dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Accepted); };
    rekapkulit screen(s);
    // Month entries count from 0, so index 3 is April. The year is looked up by its text instead,
    // which keeps the test independent of the range of years offered.
    screen.findChild<QComboBox*>("bulan")->setCurrentIndex(3);
    auto* years = screen.findChild<QComboBox*>("tahun");
    years->setCurrentIndex(years->findText("2024"));
    screen.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
    auto* dari = screen.findChild<QComboBox*>("dari");
    auto* sampai = screen.findChild<QComboBox*>("sampai");
    auto* perSkpd = screen.findChild<QRadioButton*>("perskpd");
    auto* perSatker = screen.findChild<QRadioButton*>("persatker");
    auto* perSub = screen.findChild<QRadioButton*>("persub");

    // Per Satker of 001: the list offers the known units; the unknown one inside the range prints, as warned.
    perSatker->click();
    ASSERT_EQ(dari->count(), 2);
    // Moves the upper end of the range to the second entry, A02; the lower end is left as the mode
    // set it.
    sampai->setCurrentIndex(1);
    screen.cetak();
    QStringList printed;
    for (int r = 0; r < screen.lastRecap().rows.rowCount(); ++r) printed << screen.lastRecap().rows.text(r, "KDSATKER");
    EXPECT_EQ(printed, (QStringList{"A01", "A011", "A02"}));
    // Exactly one such warning is expected, and it has to name the unit that prints without a
    // name. The rows and the warning must agree: three units, three employees.
    EXPECT_EQ(dialogs.texts("message").filter("TANPA NAMA UNIT").size(), 1);
    EXPECT_TRUE(dialogs.texts("message").filter("TANPA NAMA UNIT").value(0).contains("A011"));
    EXPECT_EQ(colsum(screen.lastRecap().rows, "TJUMPEG"), 3);

    // A refused "Per SUB SKPD" leaves its lists and the checked mode as they were, before and after a mode.
    ASSERT_TRUE(conn().exec("DELETE FROM UPT").ok);
    struct Case { QRadioButton* before; int entries; };
    // A click on a radio button checks it and unchecks its neighbours before the screen can
    // object, so a refusal has to put the earlier button back as well as keep the lists. Both
    // modes have two entries here: 001 and 002, or A01 and A02.
    for (const Case& c : {Case{perSkpd, 2}, Case{perSatker, 2}}) {
        c.before->click();
        ASSERT_EQ(dari->count(), c.entries);
        perSub->click();
        EXPECT_EQ(dialogs.texts("message").last(), "DATA SUB SKPD BELUM DI ISI");
        EXPECT_FALSE(perSub->isChecked());
        EXPECT_TRUE(c.before->isChecked());
        EXPECT_EQ(dari->count(), c.entries);
    }
    auto* bulan = screen.findChild<QComboBox*>("bulan");
    bulan->setCurrentIndex(2);
    // Setting the index from code does not emit activated, which Qt reserves for a choice by the
    // user, so the signal is sent by hand to let the screen react to the new month.
    emit bulan->activated(2);  // another run: no mode is taken any more
    EXPECT_FALSE(perSkpd->isChecked() || perSatker->isChecked() || perSub->isChecked());
    // With no mode taken there is nothing to go back to, and the refusal must leave all three
    // buttons unchecked rather than pick one.
    perSub->click();
    EXPECT_FALSE(perSkpd->isChecked() || perSatker->isChecked() || perSub->isChecked());
    ASSERT_TRUE(conn().exec("INSERT INTO UPT (KDSKPD, SUBSKPD) VALUES ('001', '050')").ok);
    // Removes the April lines, so that the shared database again holds just what the fixture put
    // in.
    ASSERT_TRUE(conn().exec("DELETE FROM FGAJI WHERE TGLGAJI = ?t", {{"t", april}}).ok);
}

// February 2012 had 29 days, so 31-02-2012 has the right form but is no date. A parser that
// returns a null date for it could lead a screen to complain about an empty box; the message must
// quote what was typed instead.
TEST_F(Recaps, ImpossibleTypedDatesAreNamedNotTakenForEmptyOnRecapAndPrintScreens) {
    AppState s;
    ui::ScriptedDialogs dialogs;
    db_->attach(s);
    s.dialogs = &dialogs;
    s.folders.installation = test::installationDir();
    dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Rejected); };
    dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Rejected); };
    // Each screen with its date box, the kind chosen (a planned-date kind where the box is the planned date),
    // what "Cetak" answers for an impossible date and (where the box is the screen's own check) for an empty one.
    struct Case {
        // One row per screen and action. The function in run casts the dialog to a concrete class
        // without a check, so it must name the same class that make creates. The factories capture
        // the application state by reference and must not outlive it.
        const char* screen;
        std::function<std::unique_ptr<QDialog>()> make;
        const char* kinds;
        int kind;
        const char* box;
        std::function<void(QDialog&)> run;
        QString impossible;
        QString empty;
    };
    const QString planned = "TANGGAL RENCANA BAYAR HARUS DI ISI";
    // An empty last string means that the empty box is not tested for that row. Four of the eleven
    // rows leave it out, so the loop below makes 11 + 7 = 18 runs.
    const std::vector<Case> cases = {
        {"ikhtisargaji", [&] { return std::make_unique<ikhtisargaji>(s); }, "jenis", 1, "tglrencana",
         [](QDialog& d) { static_cast<ikhtisargaji&>(d).cetak(false); }, "TGL.RENCANA BAYAR 31-02-2012 TIDAK VALID", planned},
        {"rekapkulit", [&] { return std::make_unique<rekapkulit>(s); }, "jenis", 1, "tglrencana",
         [](QDialog& d) { static_cast<rekapkulit&>(d).cetak(); }, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID", planned},
        {"rekapkulit mode", [&] { return std::make_unique<rekapkulit>(s); }, "jenis", 1, "tglrencana",
         [](QDialog& d) { static_cast<rekapkulit&>(d).chooseMode(1); }, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID", {}},
        {"rekapgajigolongan", [&] { return std::make_unique<rekapgajigolongan>(s); }, "jenis", 1, "tglrencana",
         [](QDialog& d) { static_cast<rekapgajigolongan&>(d).cetak(); }, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID",
         "Tgl rencana bayar harus diisi"},
        {"rekap_penguji", [&] { return std::make_unique<rekap_penguji>(s); }, "jenis", 1, "tglrencana",
         [](QDialog& d) { static_cast<rekap_penguji&>(d).cetak(); }, "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID", planned},
        {"Gabungan shell", [&] { return std::make_unique<PrintShellScreen>(s, Shell::Gabungan); }, "jenis", 1, "tglrencana",
         [](QDialog& d) { static_cast<PrintShellScreen&>(d).cetak(); }, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID", planned},
        {"view recap", [&] { return std::make_unique<ViewRecapScreen>(s, ViewRecapScreen::Gol); }, "jenis", 0, "tanggal",
         [](QDialog& d) { static_cast<ViewRecapScreen&>(d).build(1); }, "TANGGAL BULAN TAHUN GAJI 31-02-2012 TIDAK VALID", {}},
        {"tick list units", [&] { return std::make_unique<TickListScreen>(s, TickRecap::Bersih); }, "jenis", 1, "tanggal",
         [](QDialog& d) { static_cast<TickListScreen&>(d).chooseOption(1); }, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID", {}},
        {"salary list", [&] { return std::make_unique<printing::cetakgajifrm>(s); }, "jenisdaftar", 1, "tglrencana",
         [](QDialog& d) { static_cast<printing::cetakgajifrm&>(d).print(); }, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID", planned},
        {"salary list, character mode", [&] { return std::make_unique<printing::cetakgajifrm>(s); }, "jenisdaftar", 1,
         "tglrencana", [](QDialog& d) { static_cast<printing::cetakgajifrm&>(d).printCharacters(); },
         "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID", planned},
        {"income detail", [&] { return std::make_unique<printing::form_rincian_gaji>(s); }, "jenisgaji", 0, "tglgaji",
         [](QDialog& d) { static_cast<printing::form_rincian_gaji&>(d).print(); },
         "TANGGAL BULAN TAHUN GAJI 31-02-2012 TIDAK VALID", {}},
    };
    for (const Case& c : cases) {
        for (const QString& typed : {QString("31-02-2012"), QString()}) {
            SCOPED_TRACE(std::string(c.screen) + " / " + typed.toStdString());
            const QString expected = typed.isEmpty() ? c.empty : c.impossible;
            if (expected.isEmpty()) continue;
            // A new dialog for each run, so no text or choice carries over from the run before.
            std::unique_ptr<QDialog> d = c.make();
            auto* kinds = d->findChild<QComboBox*>(c.kinds);
            ASSERT_NE(kinds, nullptr);
            kinds->setCurrentIndex(c.kind);
            // The kind decides which date box is open for input, and the screen learns of it
            // through activated, which setCurrentIndex does not send. The check that the box is
            // enabled makes sure this has happened.
            emit kinds->activated(c.kind);
            auto* box = d->findChild<QLineEdit*>(c.box);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(box->isEnabled());
            box->clear();
            // Typed key by key, because setText would bypass a validator on the box. The
            // comparison that follows proves the impossible date could really be entered; for the
            // empty case no key is sent.
            QTest::keyClicks(box, typed);
            ASSERT_EQ(box->text(), typed);
            // Drops whatever was shown while choosing the kind, so the first message afterwards is
            // the answer to the action itself.
            dialogs.shown.clear();
            c.run(*d);
            ASSERT_FALSE(dialogs.texts("message").isEmpty());
            EXPECT_EQ(dialogs.texts("message").first(), expected);
            EXPECT_EQ(dialogs.count("exec"), 0);  // nothing previewed or printed
        }
    }
}

TEST_F(Recaps, ViewRecapHeadingIsTheBuildsAndPrintShellsNameTheirDateBox) {
    AppState s;
    ui::ScriptedDialogs dialogs;
    db_->attach(s);
    s.dialogs = &dialogs;
    s.folders.installation = test::installationDir();
    dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Accepted); };
    dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Accepted); };
    // The rows are built for March and kind 1, then the boxes are moved to another month and kind
    // before printing. If print read the boxes again, the March rows would go out under a heading
    // for April 2023.
    for (ViewRecapScreen::Kind kind : {ViewRecapScreen::Gol, ViewRecapScreen::Kotor}) {
        ViewRecapScreen screen(s, kind);
        auto* tanggal = screen.findChild<QLineEdit*>("tanggal");
        auto* jenis = screen.findChild<QComboBox*>("jenis");
        tanggal->setText("01-03-2024");
        jenis->setCurrentIndex(0);
        screen.build(1);
        // Boxes changed after the build: the heading stays that of the rows.
        tanggal->setText("01-04-2023");
        jenis->setCurrentIndex(2);
        screen.print(false);
        const report::Variables& v = screen.lastRecap().variables;
        EXPECT_EQ(v.at("MTGLGAJI").date, kMarch);
        EXPECT_EQ(v.at("MKDJNSTRANS").num, Decimal::fromInt(1));
        EXPECT_EQ(v.at("NamaBulan").str, "MARET 2024");
        EXPECT_EQ(v.at("nmJnsGaji").str, "Gaji Induk");
        // The shared application state has to stay at the date of the build too, not just the
        // variables of the recap.
        EXPECT_EQ(s.MTGLGAJI, kMarch);
    }
    // The six shells have one date box, "Bulan Tahun Gaji", for every kind.
    for (Shell shell : {Shell::Benda, Shell::Pg1, Shell::Pajak, Shell::Gab, Shell::Uji, Shell::Jabar}) {
        PrintShellScreen screen(s, shell);
        // Kinds count from 1 and combo entries from 0. Clearing the box at the end of each pass
        // gives the next kind an empty date again, which its first check needs.
        for (int kind = 1; kind <= 4; ++kind) {
            screen.findChild<QComboBox*>("jenis")->setCurrentIndex(kind - 1);
            screen.cetak();
            EXPECT_EQ(dialogs.texts("message").last(), "BULAN TAHUN GAJI HARUS DI ISI") << kind;
            // An impossible date names the same box.
            screen.findChild<QLineEdit*>("tanggal")->setText("31-02-2012");
            screen.cetak();
            EXPECT_EQ(dialogs.texts("message").last(), "TANGGAL BULAN TAHUN GAJI 31-02-2012 TIDAK VALID") << kind;
            screen.findChild<QLineEdit*>("tanggal")->clear();
        }
    }
    // A tick list's one date box is named as its caption reads for the kind.
    TickListScreen tick(s, TickRecap::Bersih);
    auto* jenis = tick.findChild<QComboBox*>("jenis");
    auto* caption = tick.findChild<QLabel*>("labeltanggal");
    tick.findChild<QLineEdit*>("tanggal")->setText("31-02-2012");
    // The typed date stays in the box while the kind changes, so the message differs only through
    // the kind: kind 1 names the salary month, kinds 2 and 4 the planned payment date. The signal
    // is sent by hand so that the caption follows as well.
    for (int kind : {1, 2, 4}) {
        jenis->setCurrentIndex(kind - 1);
        emit jenis->activated(kind - 1);
        tick.view();
        EXPECT_EQ(caption->text(), kind == 1 ? "Bulan Tahun Gaji" : "Tgl Rencana Bayar") << kind;
        EXPECT_EQ(dialogs.texts("message").last(),
                  kind == 1 ? "TANGGAL BULAN TAHUN GAJI 31-02-2012 TIDAK VALID" : "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID")
            << kind;
    }
}

// Takes each recap through its layout to the printed text, so a layout bound to a wrong column or
// missing a variable fails here even when the rows themselves are right.
TEST_F(Recaps, EveryLayoutPrintsItsRecapWithTheRunsTotal) {
    AppState s;
    ui::ScriptedDialogs dialogs;
    db_->attach(s);
    s.dialogs = &dialogs;
    s.folders.installation = test::installationDir();
    QStringList all;
    for (const TickRow& t : tickUnits(conn(), kRun, false, "")) all << t.code;
    struct Case { Recap recap; const char* total; };
    // The cases include those with rows per SKPD, per work unit and per ticked unit, yet each must
    // end on the same net total of the run.
    const std::vector<Case> cases = {
        {rekapKulit(conn(), kRun, CoverMode::Skpd, "", "", false), "jml_bersih"},
        {rekapKulit(conn(), kRun, CoverMode::Satker, "", "", true), "jml_bersih"},
        {ikhtisar(conn(), kRun, "", " GAJI INDUK"), "jml_bersih"},
        {rekapBendahara(conn(), kRun, false, "", ""), "jml_bersih"},
        {rekapBersih1(conn(), kRun, false, "", ""), "jml_bersih"},
        {rekapPenguji(conn(), kRun, ""), "jml_bersih"},
        {tickRecap(conn(), kRun, TickRecap::Kotor, 1, all), "jml_bersih"},
        {tickRecap(conn(), kRun, TickRecap::Bersih, 1, all), "jml_bersih"},
        {tickRecap(conn(), kRun, TickRecap::Penjabaran, 1, {}), "jml_bersih"},
    };
    // The expected text is formatted as the forms print it, with dots between the thousands, for
    // example 1.234.567. A no-break space used as separator by the locale data is turned into a
    // dot, so the comparison holds either way.
    const QString expected = QLocale(QLocale::Indonesian).toString(fsum("g.BERSIH")).replace(QChar(0xA0), '.');
    for (const Case& c : cases) {
        ASSERT_TRUE(c.recap.ok()) << c.recap.layout.toStdString();
        const LayoutRun run = renderLayout(s, c.recap.layout, c.recap.rows, c.recap.variables, "REKAP");
        ASSERT_TRUE(run.ok) << c.recap.layout.toStdString() << ": " << dialogs.texts("message").join("|").toStdString();
        const QStringList totals = run.document.texts(c.total);
        ASSERT_FALSE(totals.isEmpty()) << c.recap.layout.toStdString();
        // The item may be printed more than once in a document; the last occurrence is the one
        // compared with the run.
        EXPECT_EQ(totals.last(), expected) << c.recap.layout.toStdString();
    }
}

TEST_F(Recaps, ViewBasedRecapsAndPrintShellsAddUpToTheRun) {
    // The view-based builder: one region row, per SKPD, per work unit.
    const ViewRecap region = ambilData(conn(), kRun, 1, "Gaji Induk");
    ASSERT_FALSE(region.failed);
    ASSERT_EQ(region.rows.rowCount(), 1);
    EXPECT_EQ(region.rows.text(0, "KDSATKER"), "0000");
    EXPECT_EQ(region.rows.text(0, "KDSKPD"), "000");
    EXPECT_EQ(region.rows.text(0, "NMSATKER"), "KABUPATEN CONTOH");
    EXPECT_TRUE(region.rows.hasColumn("TJTERPENCI"));
    EXPECT_EQ(region.rows.money(0, "SEWARUMAH"), fsum("g.PSEWA"));
    EXPECT_EQ(region.rows.money(0, "BERSIH"), fsum("g.BERSIH"));
    const ViewRecap perSkpd = ambilData(conn(), kRun, 2, "Gaji Induk");
    EXPECT_EQ(colsum(perSkpd.rows, "BERSIH"), fsum("g.BERSIH"));
    EXPECT_EQ(colsum(perSkpd.rows, "PEG"), fsum("1"));
    const ViewRecap perSatker = ambilData(conn(), kRun, 3, "Gaji Induk");
    EXPECT_EQ(colsum(perSatker.rows, "KOTOR"), fsum("g.KOTOR"));
    // A unit without its table row keeps its sums under an empty name.
    bool unknown = false;
    for (int r = 0; r < perSatker.rows.rowCount(); ++r)
        if (perSatker.rows.text(r, "KDSATKER") == "Z99") unknown = perSatker.rows.text(r, "NMSATKER").isEmpty();
    EXPECT_TRUE(unknown);
    // There are no lines of kind 4, so a message comes back that names the kind and the date. The
    // caller passes the kind's name, and it appears in the text unchanged.
    const ViewRecap none = ambilData(conn(), recaps::Run{4, kMarch}, 1, "Gaji Rapel");
    EXPECT_EQ(none.message, "Tidak Ada Rekap\nUntuk Gaji Rapel 01-03-2024");
    // Work-unit list.
    EXPECT_EQ(daftarUnit(conn(), 2, "001", "").rows.rowCount(), 2);
    EXPECT_EQ(daftarUnit(conn(), 3, "", "NOPE").message, "Tidak Ada Data ");

    // Print shells: the deduction and grade views and the per-SKPD sums.
    const Recap pajak = printShell(conn(), kRun, Shell::Pajak, 1, "");
    ASSERT_TRUE(pajak.ok()) << pajak.error.toStdString();
    EXPECT_EQ(colsum(pajak.rows, "PIWP"), fsum("g.PIWP"));
    EXPECT_EQ(pajak.rows.text(0, "NMSATKER"), "KABUPATEN CONTOH");
    const Recap uji = printShell(conn(), kRun, Shell::Uji, 1, "");
    ASSERT_TRUE(uji.ok()) << uji.error.toStdString();
    EXPECT_EQ(uji.rows.rowCount(), 3);  // 001, 002, 050: the unknown SKPD has no name row
    // The total has to leave out the employee of 077 as well, since that SKPD has no row here;
    // comparing with the full run would fail by that one net amount.
    EXPECT_EQ(colsum(uji.rows, "BERSIH"), fsum("g.BERSIH", "g.KDSKPD IN ('001', '002', '050')"));
    const Recap gab = printShell(conn(), kRun, Shell::Gabungan, 1, "");
    ASSERT_TRUE(gab.ok()) << gab.error.toStdString();
    // The three net columns have to divide the run completely: each line counts in exactly one of
    // them, so together they give the full net total.
    EXPECT_EQ(colsum(gab.rows, "BERSIH_GURU") + colsum(gab.rows, "BERSIH_KES") + colsum(gab.rows, "BERSIH_LAIN"), fsum("g.BERSIH"));
    const Recap pg1 = printShell(conn(), kRun, Shell::Pg1, 2, "B01");
    // Option 2 selects by work unit alone, so the sum covers four employees: three of 002 and the
    // one of 077 that also sits in B01.
    EXPECT_EQ(colsum(pg1.rows, "BERSIH"), fsum("g.BERSIH", "g.KDSATKER = 'B01'"));

    AppState s;
    ui::ScriptedDialogs dialogs;
    db_->attach(s);
    s.dialogs = &dialogs;
    s.folders.installation = test::installationDir();
    const QString expected = QLocale(QLocale::Indonesian).toString(fsum("g.BERSIH")).replace(QChar(0xA0), '.');
    struct Case { QString layout; db::ResultSet rows; report::Variables vars; QString total; };
    // The view-based layout gets its heading from variables filled in by hand here, while the
    // print shells bring their own along with the recap.
    report::Variables viewVars;
    viewVars["NamaBulan"] = report::Value::text("MARET 2024");
    viewVars["nmJnsGaji"] = report::Value::text("Gaji Induk");
    viewVars["MTGLGAJI"] = report::Value::fromDate(kMarch);
    viewVars["MNAMAPEMDA"] = report::Value::text("KABUPATEN CONTOH");
    viewVars["NMJENIS"] = report::Value::text("Gaji Induk");
    // Each layout has its own expected total. The one for ctk_benda leaves out 077, which has no
    // name row. For ctk_gab the condition wraps KDFUNGSI in IFNULL, because NULL NOT IN (...) is
    // not true in SQL and lines without a function code would drop out of the sum instead of
    // counting as the rest.
    const std::vector<Case> cases = {
        {"r_form1", perSkpd.rows, viewVars, expected},
        {"ctk_benda", printShell(conn(), kRun, Shell::Benda, 1, "").rows, pajak.variables,
         QLocale(QLocale::Indonesian).toString(fsum("g.BERSIH", "g.KDSKPD IN ('001', '002', '050')")).replace(QChar(0xA0), '.')},
        {"ctk_pajak", pajak.rows, pajak.variables,
         QLocale(QLocale::Indonesian).toString(fsum("g.PIWP")).replace(QChar(0xA0), '.')},
        {"ctk_gab", gab.rows, gab.variables,
         QLocale(QLocale::Indonesian).toString(fsum("g.BERSIH", "LEFT(IFNULL(g.KDFUNGSI, ''), 2) NOT IN ('19', '04')")).replace(QChar(0xA0), '.')},
    };
    for (const Case& c : cases) {
        const LayoutRun run = renderLayout(s, c.layout, c.rows, c.vars, "REKAP");
        ASSERT_TRUE(run.ok) << c.layout.toStdString() << ": " << dialogs.texts("message").join("|").toStdString();
        // The item holding the grand total differs by layout: the pajak form is checked on its
        // PIWP total and the gab form on the third of its net columns.
        const QString item = c.layout == "ctk_pajak" ? "jml_piwp" : c.layout == "ctk_gab" ? "jml_bersih_lain" : "jml_bersih";
        ASSERT_FALSE(run.document.texts(item).isEmpty()) << c.layout.toStdString();
        EXPECT_EQ(run.document.texts(item).last(), c.total) << c.layout.toStdString();
    }
    // These layouts are checked just for rendering without an error. The three shells share the
    // rows of uji, while the unit list needs its own rows and the hand-made variables.
    for (const char* layout : {"ctk_pg1", "ctk_uji", "ctk_jabar", "r_daftar_unit"}) {
        const db::ResultSet rows = QString(layout) == "r_daftar_unit" ? daftarUnit(conn(), 1, "", "").rows : uji.rows;
        EXPECT_TRUE(renderLayout(s, layout, rows, QString(layout) == "r_daftar_unit" ? viewVars : uji.variables, "REKAP").ok) << layout;
    }
}

TEST_F(Recaps, ListingPageNumbersFollowItsPageBreaks) {
    // 95 employees of one work unit: ten pages of ten, the last of five.
    const QDate june(2024, 6, 1);
    // The counter is padded to five digits, which makes an 18-digit NIP and keeps text order equal
    // to the order of insertion.
    for (int i = 1; i <= 95; ++i) test::addLine(conn(), june, 1, QString("3000000000000%1").arg(i, 5, 10, QChar('0')), "001", "A01", "3A", 2000000);
    const db::ResultSet lines = listingLines(conn(), recaps::Run{1, june}, {});
    // The lines are already read, so the June run is deleted before the first check that could
    // leave the test early, and the other tests do not see it.
    ASSERT_TRUE(conn().exec("DELETE FROM FGAJI WHERE TGLGAJI = ?t", {{"t", june}}).ok);
    ASSERT_EQ(lines.rowCount(), 95);
    ListingHead head;
    head.runDate = june;
    const textprint::Listing l = cetak_dg(lines, head);
    ASSERT_EQ(l.pageCount(), 10);
    for (int page = 0; page < 10; ++page) {
        const QStringList text = l.pageLines(page);
        EXPECT_TRUE(text[5].endsWith("Hal." + amount(page + 1, 5))) << "page " << page + 1 << ": " << text[5].mid(148).toStdString();
        // The first employee of the page carries the page's number.
        EXPECT_EQ(lines.integer(page * 10, "HAL"), page + 1);
        // Both numbers must follow the same break after ten employees. On the fourth page (index
        // 3) the first employee is row 30: its HAL is 4, the heading ends in "Hal.    4", and the
        // line starts with "  31|".
        EXPECT_TRUE(text[18].startsWith(amount(page * 10 + 1, 4) + "|")) << "page " << page + 1;
    }
}

TEST(Listing160, AmountsInTheirPicture) {
    EXPECT_EQ(amount(0, 11), "          0");
    EXPECT_EQ(amount(1234567, 11), "  1,234,567");
    EXPECT_EQ(amount(-1500, 11), "     -1,500");
    // An amount that does not fit is shown as stars over the full width and is not cut off, since
    // a shortened number could pass for a real one. 123,456,789,012 needs 15 characters including
    // its commas, so it overflows a width of 11, while the next value fills its 15 exactly.
    EXPECT_EQ(amount(123456789012LL, 11), "***********");
    EXPECT_EQ(amount(999999999999LL, 15), "999,999,999,999");
}

TEST(Listing160, TwoUnitsEachOnTheirPageWithTheirTotals) {
    QStringList cols = {"TGLGAJI", "KDJNSTRANS", "NIP", "NAMA", "GLRDEPAN", "GLRBELAKANG", "TGLLHR", "JISTRI", "JANAK", "KDSATKER",
                        "NU", "HAL", "GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJUMUM", "TJESELON", "TJSTRUK", "TJFUNGSI", "TJASKES",
                        "TJBERAS", "TJPAJAK", "TBULAT", "KOTOR", "PIWP", "PPAJAK", "PTAPERUM", "PBULOG", "PASKES", "PSEWA", "PHUTANG",
                        "POTONGAN", "BERSIH", "NPWP", "NOREK", "CATATAN", "NMGOL", "NMSTAPEG"};
    db::ResultSet rs(cols);
    auto add = [&](const QString& nip, const QString& unit, int nu, const QString& norek, const QString& nama,
                   const QString& depan, const QString& belakang) {
        // Values are matched to the column names by position, so both lists must be changed
        // together. The amounts are consistent: the allowances and the base pay give 2,652,462,
        // the deductions 228,000 + 15,000 + 3,000 = 246,000, and the difference is the net
        // 2,406,462.
        rs.appendRow({kMarch, 1, nip, nama, depan, belakang, QDate(1970, 5, 17), 1, 2, unit, nu, 1,
                      2000000, 200000, 80000, 0, 185000, 100000, 0, 0, 0, 72420, 15000, 42, 2652462, 228000, 15000, 3000, 0, 0, 0, 0,
                      246000, 2406462, QString("01.234.567.8-001.000"), norek, QString("PINDAHAN"), QString("III/a"), QString("PNS")});
    };
    add("197005171990031001", "A01", 1, "123-456", "BUDI", "Drs", "M.Si");
    // A run's line holds the titles in its name as well: they print once.
    add("197005171990031002", "B01", 1, ".", "Drs, BUDI ,M.Si", "Drs,", ",M.Si");
    ListingHead head;
    head.region = "KABUPATEN CONTOH";
    head.kindName = "GAJI INDUK";
    head.runDate = kMarch;
    head.printedBy = "op1";
    // Supplies the two unit texts for a code. The second one is printed after the word SATKER, so
    // unit A01 must give "SATKER ( A01) UNIT A01" in the page head.
    head.unitTexts = [](const QString& k) { return std::pair<QString, QString>{"DINAS", "( " + k + ") UNIT " + k}; };
    const textprint::Listing l = cetak_dg(rs, head);
    ASSERT_EQ(l.pageCount(), 2);
    // Written by hand from the column table: bars at 4, 30, 36, 48, ..., 132 and 145; in the total block the
    // wide sums stand over the bars they cross (from column 33, ending at 95, 131 and 144).
    const QStringList employee = {
        "   1|Drs.BUDI,M.Si            |Kwn  |  2,000,000|          0|    100,000|     72,420|  2,652,462|    228,000|          0|    246,000|   2,406,462|01.234.567.8-001.000",
        "    |17-05-1970               |1102 |    200,000|    185,000|          0|     15,000|           |     15,000|          0|           |            | 123-456",
        "    |197005171990031001/III/a |     |     80,000|          0|          0|         42|           |      3,000|          0|           |            |",
        "    |PNS                      |     |PINDAHAN                                                   |          0|           |           |            |   1.......",
    };
    // The same block is expected on both pages. Since the units have equal amounts, totals carried
    // over from the first would show on the second page as 4,000,000 and two employees.
    const QStringList totals = {
        "    |Jumlah Per Satker        |        2,000,000|          0|    100,000|     72,420|           |    228,000|          0|           |            |",
        "    |Jumlah Pegawai      1    |     |    200,000|    185,000|          0|     15,000|           |     15,000|          0|           |            |",
        "    |Jumlah Istri        1    |     |     80,000|           |          0|         42|           |      3,000|          0|               2,406,462|",
        "    |Jumlah Anak         2    |     |           |           |           |              2,652,462|          0|                246,000|            |",
    };
    for (int page = 0; page < 2; ++page) {
        const QStringList lines = l.pageLines(page);
        // The highest index read below is 27, so fewer than 28 lines must stop the test here
        // before the list is read out of range.
        ASSERT_GE(lines.size(), 28);
        EXPECT_EQ(lines[3], QString("SATKER ( %1) UNIT %1").arg(page == 0 ? "A01" : "B01"));
        // Both pages say 1, because the page number starts again with each unit.
        EXPECT_TRUE(lines[5].endsWith("Hal.    1"));
        EXPECT_TRUE(lines[1].mid(140).startsWith("Dicetak oleh op1"));
        for (int i = 0; i < 4; ++i) {
            QString want = employee[i];
            if (page == 1 && i == 2) want.replace("1001/", "1002/");
            // Index 145 is the last bar, so the first 145 characters end just before it, and the
            // bar is added back with nothing after it.
            if (page == 1 && i == 1) want = want.left(145) + "|";  // an account starting with "." prints empty
            EXPECT_EQ(lines[18 + i], want) << "page " << page << " line " << i;
        }
        EXPECT_EQ(lines[22], QString(160, '-'));
        for (int i = 0; i < 4; ++i) EXPECT_EQ(lines[23 + i], totals[i]) << "total line " << i;
        EXPECT_EQ(lines[27], QString(160, '='));
    }
    // The expected sequences are ESC M and ESC G. In the C++ literals the hex escape ends after 1b
    // because M and G are not hex digits; a command letter from A to F would be read as part of
    // the number.
    const QByteArray bytes = l.bytes(true);
    EXPECT_TRUE(bytes.contains("\x1bM")) << "12 characters per inch";
    EXPECT_TRUE(bytes.contains("\x1bG")) << "double strike";
}
