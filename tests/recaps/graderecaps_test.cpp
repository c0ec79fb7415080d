/*
 * Checks the payroll recaps by adding up the same FGAJI lines in a second, simpler way and
 * comparing the two. One database is built before the first test and shared, so tests that add
 * lines put them under a run of their own, and the head count test, which alters common lines,
 * restores them. A recap returns rows, a layout name and variables; the tests read the rows
 * directly, print them through renderLayout, or reach them through the screens with scripted
 * dialogs and fake pickers. Row sums are compared with fsum, single cells with figures worked out
 * from the seeded lines.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>

#include "core/migrate/migrate.h"
#include "core/reportprint.h"
#include "core/wording.h"
#include "fixture.h"
#include "core/screens.h"
#include "recaps/charrecap.h"
#include "recaps/graderecaps.h"
#include "recaps/regionalforms.h"
#include "recaps/register.h"
#include "recaps/screens/doberas.h"
#include "recaps/screens/form_taperum.h"
#include "recaps/screens/formrekapgajib1.h"
#include "recaps/screens/pilihancetak1.h"
#include "recaps/screens/realisasipegawai.h"
#include "recaps/screens/rekap_iwp.h"
#include "recaps/screens/rekapaskes.h"
#include "recaps/screens/rekapgajigolongan.h"
#include "recaps/screens/rekappajak.h"
#include "recaps/screens/rekappegawaigol.h"

using namespace vendaro;
using namespace vendaro::recaps;

namespace {

const QDate kMay(2024, 5, 1);
// A run is a kind and a date, in that order. The seeded lines belong to kind 1 of May 2024, and
// fsum falls back to this run when none is given.
const Run kRun{1, kMay};

// SKPD 001 with the sub-unit 050 and its own sub-unit 051 (the nested pair
// stored first), 002 plain; lines of every grade group, state officials, a
// blank rank, CPNS, PNS and a null status, with and without the deductions.
class GradeRecaps : public ::testing::Test {
protected:
    // Runs once for the suite, so whatever a test leaves behind is seen by the tests after it. New
    // lines therefore need a kind and date that no other test sums; one more line of kind 1 in May
    // would upset the row counts and figures worked out by hand further down.
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("graderecaps");
        db::Connection& c = db_->conn();
        migrateSchema(c);
        test::setPemda(c, "KABUPATEN CONTOH");
        // The order of the codes matters: 001 is the first one, and the recaps count a blank
        // KDSSBP under it.
        for (const char* code : {"001", "002"}) test::insertRow(c, "SSBP_TBL", {{"KDSSBP", code}, {"NMSSBP", QString("KPPN ") + code}});
        test::addSkpd(c, "001", "DINAS PENDIDIKAN");
        test::addSkpd(c, "002", "DINAS KESEHATAN");
        test::addSkpd(c, "050", "UPT TIMUR");
        test::addSkpd(c, "051", "UPT TIMUR JAUH");
        test::addSatker(c, "A01", "001", "SEKRETARIAT");
        test::addSatker(c, "B01", "002", "PUSKESMAS KOTA");
        test::addSatker(c, "B02", "002", "PUSKESMAS DESA");
        test::addSatker(c, "U01", "050", "SD NEGERI 9");
        test::addSatker(c, "U02", "051", "SD NEGERI 10");
        ASSERT_TRUE(c.exec("INSERT INTO UPT (KDSKPD, SUBSKPD) VALUES ('050', '051'), ('001', '050')").ok);
        struct L { const char* nip; const char* skpd; const char* satker; const char* rank; QVariant status; int istri, anak; qlonglong base;
                   qlonglong taperum, pajak, askes; const char* ssbp; };
        // A default QVariant is null and is stored as NULL. In SQL neither KDSTAPEG = 3 nor
        // KDSTAPEG <> 3 accepts NULL, so this one line (4E) is missing from both status recaps and
        // shows up in the recap of all.
        const QVariant nul;
        // PASKES is set on the 3C line alone; on the other lines it is 0, so askesAmountSql has to
        // decide the amount by its other rules. The ranks are chosen around the border of group
        // IV: 4D and 4E belong to it everywhere, 5C, 6A and 6B only in some recaps, and the blank
        // rank to no group.
        const L lines[] = {
            {"200000000000000001", "001", "A01", "1A", 4, 0, 0, 1500000, 3000, 0, 0, "001"},
            {"200000000000000002", "001", "A01", "2B", 3, 1, 1, 1900000, 0, 12000, 0, "001"},
            {"200000000000000003", "002", "B01", "3C", 4, 1, 2, 2600000, 5000, 25000, 350, "002"},
            {"200000000000000004", "002", "B02", "4D", 4, 2, 3, 3300000, 7000, 40000, 0, "001"},
            {"200000000000000005", "050", "U01", "4E", nul, 1, 0, 3900000, 7000, 52000, 0, "001"},
            {"200000000000000006", "051", "U02", "6B", 4, 1, 2, 4500000, 0, 61000, 0, ""},
            {"200000000000000007", "051", "U02", "", 4, 0, 0, 1200000, 2500, 0, 0, "001"},
            {"200000000000000008", "002", "B01", "5C", 3, 1, 1, 4100000, 9000, 70000, 0, "002"},
            {"200000000000000009", "001", "A01", "6A", 4, 0, 2, 4200000, 9000, 71000, 0, "001"},
        };
        for (const L& l : lines)
            test::addLine(c, kMay, 1, l.nip, l.skpd, l.satker, l.rank, l.base,
                          {{"KDSTAPEG", l.status}, {"JISTRI", l.istri}, {"JANAK", l.anak}, {"PTAPERUM", l.taperum}, {"PPAJAK", l.pajak},
                           {"PASKES", l.askes}, {"TJESELON", 100000}, {"TBULAT", 41}, {"KDSSBP", l.ssbp}});
        // The assignments are worked out from left to right, so BERSIH is taken from the KOTOR and
        // POTONGAN just raised; put first, it would use the old figures. For the 1A line KOTOR
        // grows by 100000 + 41 and POTONGAN by 3000, so both totals agree with their parts. There
        // is no WHERE, which is why the line of kind 3 is added only afterwards.
        ASSERT_TRUE(c.exec("UPDATE FGAJI SET KOTOR = KOTOR + TJESELON + TBULAT, POTONGAN = POTONGAN + PTAPERUM + PPAJAK + PASKES, "
                           "BERSIH = KOTOR - POTONGAN").ok);
        // Another kind in the same month that no recap of the monthly run counts.
        test::addLine(c, kMay, 3, "200000000000000001", "001", "A01", "1A", 777777);
    }
    static void TearDownTestSuite() { delete db_; }
    static db::Connection& conn() { return db_->conn(); }
    // The independent side of the comparisons: one plain SUM over FGAJI without joins, so a unit
    // table with double rows cannot multiply anything here. The expression and the condition name
    // the table as g and are pasted into the text, while date and kind are bound. fsum("1") counts
    // lines, 9 for the default run; a comparison such as g.TJESELON > 0 is 1 or 0 and so counts
    // too. IFNULL turns a run without lines into 0.
    static int64_t fsum(const QString& expr, const QString& where = QString(), const recaps::Run& run = kRun) {
        return conn().scalar(QStringLiteral("SELECT IFNULL(SUM(%1), 0) FROM FGAJI g WHERE g.TGLGAJI = ?t AND g.KDJNSTRANS = ?k%2")
                                 .arg(expr, where.isEmpty() ? QString() : " AND " + where),
                             {{"t", run.date}, {"k", run.kind}}).toLongLong();
    }
    // Adds one column over all rows of a recap, giving 0 for a recap without rows. It equals fsum
    // only when each line is counted in exactly one row, so it catches both a lost line and a
    // doubled one.
    static int64_t colsum(const db::ResultSet& rs, const QString& col) {
        int64_t s = 0;
        for (int r = 0; r < rs.rowCount(); ++r) s += rs.money(r, col);
        return s;
    }
    // Finds a unit by its code and not by a fixed row number, so a check does not depend on the
    // sort order. Gives the first match, or -1 when no row carries the code.
    static int rowOf(const db::ResultSet& rs, const QString& col, const QString& code) {
        for (int r = 0; r < rs.rowCount(); ++r)
            if (rs.text(r, col) == code) return r;
        return -1;
    }
    // Owned by the suite: created in SetUpTestSuite, deleted in TearDownTestSuite. It is static
    // because the test framework makes a new fixture object for each test.
    static test::TestDatabase* db_;
};
test::TestDatabase* GradeRecaps::db_ = nullptr;

// These columns have the same name in FGAJI and in the salary recap, so one string serves as the
// recap's column and, behind "g.", as the source of the expected sum.
const char* const kMoney[] = {"GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU", "TJLANGKA", "TJTKD",
                              "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM", "TBULAT", "KOTOR", "PIWP", "PASKES",
                              "PPAJAK", "PBULOG", "PTAPERUM", "PSEWA", "PHUTANG", "PKORPRI", "PIRDHATA", "PKOPERASI", "POTONGAN", "BERSIH"};

}  // namespace

namespace {
// A screen state with scripted dialogs and fake pickers answering `answer`.
struct ScreenState {
    // The state holds plain pointers to the dialogs and the registry beside it, and the pickers
    // capture this object, so it has to stay where it was built for as long as a screen uses it.
    // Each screen is therefore declared after it in the same or an inner block.
    AppState s;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    QString skpd = "002", satker = "B01";
    explicit ScreenState(test::TestDatabase& db) {
        registerRecapScreens(registry);
        // The pickers read skpd when they are opened, not when they are registered, so a test
        // changes the answer between two clicks. An empty code stands for a cancelled picker: both
        // the code and the name come back empty.
        for (const char* picker : {"vwskpd", "tvwskpd2"})
            registry.add(picker, [this](AppState& st, QWidget*) {
                st.MKDSKPD = skpd;
                st.MNMSKPD = skpd.isEmpty() ? QString() : "SKPD " + skpd;
            });
        registry.add("tvwsatker2", [this](AppState& st, QWidget*) {
            st.MKDSATKER = satker;
            st.MNMSATKER = satker.isEmpty() ? QString() : "SATKER " + satker;
        });
        db.attach(s);
        s.dialogs = &dialogs;
        s.screens = &registry;
        s.folders.installation = test::installationDir();
        // Preview and page setup are accepted at once, so a print runs to its end without a user.
        // The tests tell whether something was shown by the growing count of "exec".
        dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Accepted); };
        dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Accepted); };
    }
    // The newest message, or an empty text when there was none. It is not cleared by a click that
    // raises no message, so it proves something only where the expected text differs from the one
    // before.
    QString lastMessage() const { return dialogs.texts("message").isEmpty() ? QString() : dialogs.texts("message").last(); }
};

// Kind and month count from 1, the boxes from 0: kind 5 in May becomes index 4 in both. A year
// that is not in the list gives index -1 and leaves nothing chosen. Without a planned date the
// field is emptied, so a date typed for an earlier choice does not linger.
void chooseRun(QWidget& screen, int kind, int month, const QString& year, const QString& planned = QString()) {
    screen.findChild<QComboBox*>("jenis")->setCurrentIndex(kind - 1);
    screen.findChild<QComboBox*>("bulan")->setCurrentIndex(month - 1);
    auto* years = screen.findChild<QComboBox*>("tahun");
    years->setCurrentIndex(years->findText(year));
    screen.findChild<QLineEdit*>("tglrencana")->setText(planned);
}
}  // namespace

TEST_F(GradeRecaps, EveryRecapAddsUpToTheRun) {
    // One expected sum: the recap's column, the SQL of the same figure on one line, and the
    // condition for the lines that count. The condition is kept apart so that one expression can
    // be reused for several statuses and scopes.
    struct Oracle { QString column, sql, where; };
    struct Case { QString what; Recap recap; std::vector<Oracle> oracles; };
    std::vector<Case> cases;
    // The conditions split the nine seeded lines into 2 CPNS and 6 PNS; the line with a null
    // status is in neither, and only the empty condition finds all 9.
    const std::pair<Status, QString> statuses[] = {{Status::Cpns, "g.KDSTAPEG = 3"}, {Status::Pns, "g.KDSTAPEG <> 3"}, {Status::Seluruh, ""}};
    for (const auto& [status, where] : statuses)
        for (GradeMode mode : {GradeMode::Skpd, GradeMode::Satker, GradeMode::Seluruh}) {
            std::vector<Oracle> o = {{"PEG", "1", where}, {"JISTRI", "g.JISTRI", where}, {"JANAK", "g.JANAK", where},
                                     {"JIWA", "1 + g.JISTRI + g.JANAK", where}};
            for (const char* m : kMoney) o.push_back({m, QStringLiteral("g.%1").arg(m), where});
            // The groups add up to the total but for the blank rank.
            o.push_back({"PEG4", "1", (where.isEmpty() ? QString() : where + " AND ") + "LEFT(g.KDPANGKAT, 1) >= '4'"});
            // Here group IV means "4" and up, compared as text, so 4D, 4E, 5C, 6A and 6B all
            // count. The blank rank gives an empty string, which sorts before "4" and stays out.
            o.push_back({"BERSIH4", "g.BERSIH", (where.isEmpty() ? QString() : where + " AND ") + "LEFT(g.KDPANGKAT, 1) >= '4'"});
            cases.push_back({QStringLiteral("RKg mode %1 status %2").arg(int(mode)).arg(int(status)),
                             rekapGajiGolongan(conn(), kRun, mode, status, "", ""), o});
        }
    // The code 001 does not narrow the rows: the expected sums have no condition and take in the
    // lines of 002 as well. JUMPEG counts souls here, the employee with spouses and children,
    // whereas in the taperum recap below the same name counts employees.
    cases.push_back({"iwp", rekapIwp(conn(), kRun, "001"),
                     {{"PEG", "1", ""}, {"JUMPEG", "1 + g.JISTRI + g.JANAK", ""}, {"TUNKEL", "g.GAPOK + g.TJISTRI + g.TJANAK", ""},
                      {"PIWP", "g.PIWP", ""}, {"PASKES", "g.PASKES", ""}}});
    // The head count takes only lines with a deduction, the amount needs no such condition as a
    // zero adds nothing. Of the nine lines seven carry it, 42500 in all; in SKPD 002 it is three
    // lines with 5000 + 7000 + 9000 = 21000.
    cases.push_back({"TPR all", rekapTaperum(conn(), kRun, "", ""), {{"JUMPEG", "1", "g.PTAPERUM <> 0"}, {"PTAPERUM", "g.PTAPERUM", ""}}});
    cases.push_back({"TPR 002", rekapTaperum(conn(), kRun, "002", ""),
                     {{"JUMPEG", "1", "g.PTAPERUM <> 0 AND g.KDSKPD = '002'"}, {"PTAPERUM", "g.PTAPERUM", "g.KDSKPD = '002'"}}});
    // The tax recap puts only "4" itself in group IV. The group holds 40000 + 52000 = 92000 of the
    // 331000 in total; the tax of 5C, 6A and 6B is in the total alone. The sums have to be the
    // same whichever way the rows are split.
    for (Scope scope : {Scope::Seluruh, Scope::Skpd, Scope::Satker})
        cases.push_back({QStringLiteral("rpajak %1").arg(int(scope)), rekapPajak(conn(), kRun, scope),
                         {{"JMLPEG", "1", ""}, {"RPPAJAK", "g.PPAJAK", ""}, {"RPGOL4", "g.PPAJAK", "LEFT(g.KDPANGKAT, 1) = '4'"}}});
    // Per work unit an empty range gives no rows at all, so this scope gets the bounds "A" and
    // "ZZZ", which as text enclose all codes from A01 to U02. For the other two scopes empty
    // bounds mean no limit.
    for (Scope scope : {Scope::Seluruh, Scope::Skpd, Scope::Satker})
        cases.push_back({QStringLiteral("repaskes %1").arg(int(scope)), rekapAskes(conn(), kRun, scope, scope == Scope::Satker ? "A" : "", scope == Scope::Satker ? "ZZZ" : ""),
                         {{"POTASKES", askesAmountSql(), ""}, {"GOL4", askesAmountSql(), "LEFT(g.KDPANGKAT, 1) = '4'"}}});
    // The landscape recap by scope; a line of the SKPD and of its sub-unit counts once.
    struct Landscape { Scope scope; QString skpd, satker; bool upt; QString where; };
    // With the flag set the recap of 001 takes in its direct sub-unit 050 but not 051, which hangs
    // below 050. That makes 4 lines instead of 3, one level only, unlike the recaps that fold a
    // sub-unit into its topmost parent.
    const Landscape landscapes[] = {{Scope::Seluruh, "", "", false, ""},
                                    {Scope::Skpd, "001", "", false, "g.KDSKPD = '001'"},
                                    {Scope::Skpd, "001", "", true, "g.KDSKPD IN ('001', '050')"},
                                    {Scope::Satker, "", "B01", false, "g.KDSATKER = 'B01'"}};
    for (const Landscape& l : landscapes) {
        // Columns that are split by grade group carry their total under the suffix _T, while net
        // pay, deductions and tax are read without a suffix. STRUKTURAL_T counts the lines with
        // the allowance, so its expected sum adds up a comparison and not an amount.
        std::vector<Oracle> o = {{"PEG_T", "1", l.where}, {"PENERIMA_T", "1 + g.JISTRI + g.JANAK", l.where},
                                 {"STRUKTURAL_T", "g.TJESELON > 0", l.where}, {"BERSIH", "g.BERSIH", l.where},
                                 {"POTONGAN", "g.POTONGAN", l.where}, {"PPAJAK", "g.PPAJAK", l.where}};
        for (const char* m : {"GAPOK", "TJISTRI", "TJANAK", "TJESELON", "TBULAT", "TJBERAS", "KOTOR"})
            o.push_back({QStringLiteral("%1_T").arg(m), QStringLiteral("g.%1").arg(m), l.where});
        o.push_back({"KOTOR_4", "g.KOTOR", (l.where.isEmpty() ? QString() : "(" + l.where + ") AND ") + "LEFT(g.KDPANGKAT, 1) >= '4'"});
        cases.push_back({QStringLiteral("cetakan %1 %2 %3").arg(int(l.scope)).arg(l.skpd + l.satker).arg(l.upt),
                         rekapGajiBaru(conn(), kRun, l.scope, l.skpd, l.satker, l.upt), o});
    }
    // An empty warning matters as much as the sums: it says that no line was left out because its
    // unit is missing from its table. The recap is named in each failure text, as one loop serves
    // all of them.
    for (const Case& c : cases) {
        ASSERT_TRUE(c.recap.ok()) << c.what.toStdString() << ": " << c.recap.error.toStdString();
        EXPECT_TRUE(c.recap.warning.isEmpty()) << c.what.toStdString() << ": " << c.recap.warning.toStdString();
        for (const Oracle& o : c.oracles)
            EXPECT_EQ(colsum(c.recap.rows, o.column), fsum(o.sql, o.where)) << c.what.toStdString() << " " << o.column.toStdString();
    }
}

TEST_F(GradeRecaps, GradeGroupIvFollowsEachRecapsRule) {
    // Salary recap: "4" and up is group IV; a blank rank counts in the total only.
    const Recap all = rekapGajiGolongan(conn(), kRun, GradeMode::Satker, Status::Seluruh, "", "");
    // The two lines of U02 hold both edge cases at once. 6B gives PEG4 = 1, the blank rank adds to
    // PEG only, so PEG is 2 while the groups add up to 1.
    const int u02 = rowOf(all.rows, "KDSATKER", "U02");  // 6B and a blank rank
    ASSERT_GE(u02, 0);
    EXPECT_EQ(all.rows.integer(u02, "PEG4"), 1);
    EXPECT_EQ(all.rows.integer(u02, "PEG"), 2);
    EXPECT_EQ(all.rows.integer(u02, "PEG1") + all.rows.integer(u02, "PEG2") + all.rows.integer(u02, "PEG3"), 0);
    // In a recap per work unit the column NMSKPD carries the name of the work unit, not that of
    // its SKPD.
    EXPECT_EQ(all.rows.text(u02, "NMSKPD"), "SD NEGERI 10");
    // The null status is only under SELURUH.
    const Recap cpns = rekapGajiGolongan(conn(), kRun, GradeMode::Skpd, Status::Cpns, "", "");
    const Recap pns = rekapGajiGolongan(conn(), kRun, GradeMode::Skpd, Status::Pns, "", "");
    // 2 CPNS and 6 PNS make 8; the 1 added is the line whose status is null, which brings the sum
    // to the 9 lines of the run.
    EXPECT_EQ(colsum(cpns.rows, "PEG") + colsum(pns.rows, "PEG") + 1, fsum("1"));
    EXPECT_EQ(cpns.variables.at("KET").str, "REKAPITULASI GAJI CPNS PER GOLONGAN");

    // Taperum, tax, health insurance: "4" only; state officials in the totals alone.
    const Recap tpr = rekapTaperum(conn(), kRun, "", "");
    const int t1 = rowOf(tpr.rows, "KDSKPD", "001");  // 1A and 6A carry it, 2B does not
    ASSERT_GE(t1, 0);
    EXPECT_EQ(tpr.rows.integer(t1, "GOL1"), 1);
    EXPECT_EQ(tpr.rows.integer(t1, "GOL2"), 0);
    EXPECT_EQ(tpr.rows.integer(t1, "GOL4"), 0);
    EXPECT_EQ(tpr.rows.integer(t1, "JUMPEG"), 2);
    // In the list of all SKPD the column NMSATKER holds the name of the SKPD, since a row stands
    // for a whole SKPD there.
    EXPECT_EQ(tpr.rows.text(t1, "NMSATKER"), "DINAS PENDIDIKAN");
    EXPECT_EQ(tpr.rows.text(t1, "NAMAPEMDA"), "KABUPATEN CONTOH");
    EXPECT_GE(rowOf(tpr.rows, "KDSKPD", "050"), 0);  // no fold here: 050 has its own row
    // With an SKPD given, the rows are its work units in the order of their codes, so row 0 is B01
    // and row 1 is B02. A work unit given as well leaves just that one row.
    const Recap tpr2 = rekapTaperum(conn(), kRun, "002", "");
    ASSERT_EQ(tpr2.rows.rowCount(), 2);  // a row per work unit
    EXPECT_EQ(tpr2.rows.integer(1, "GOL4"), 1);  // 4D of B02
    EXPECT_EQ(rekapTaperum(conn(), kRun, "002", "B02").rows.rowCount(), 1);

    const Recap pajak = rekapPajak(conn(), kRun, Scope::Skpd);
    const int p2 = rowOf(pajak.rows, "KDSKPD", "002");
    EXPECT_EQ(pajak.rows.integer(p2, "GOL4"), 1);   // 4D; 5C only in the totals
    EXPECT_EQ(pajak.rows.integer(p2, "JMLPEG"), 3);
    EXPECT_EQ(pajak.rows.money(p2, "RPGOL4"), 40000);
    const Recap whole = rekapPajak(conn(), kRun, Scope::Seluruh);
    ASSERT_EQ(whole.rows.rowCount(), 1);  // two SSBP_TBL rows multiply nothing
    EXPECT_EQ(whole.rows.integer(0, "JMLPEG"), fsum("1"));
    // For the whole region the columns KDSKPD and NMSKPD carry an SSBP code and its name instead
    // of a unit, here the first code of SSBP_TBL, although two lines of the run have code 002.
    EXPECT_EQ(whole.rows.text(0, "KDSKPD"), "001");
    EXPECT_EQ(whole.rows.text(0, "NMSKPD"), "KPPN 001");
}

TEST_F(GradeRecaps, LandscapeRecapCountsAllowanceHoldersOnce) {
    db::Connection& c = conn();
    const recaps::Run run{6, QDate(2024, 8, 20)};
    // The first employee holds two allowances in group III. TUNJ_3 has to stay 1 for this one
    // person, while STRUKTURAL_3 and TERPENCIL_3 are 1 each; adding the kinds up would give 2.
    test::addLine(c, run.date, run.kind, "600000000000000001", "002", "B01", "3A", 2000000, {{"TJESELON", 50000}, {"TJTERPENCIL", 40000}});
    // Rank 7A shows that the landscape recap has no upper limit for group IV: its special
    // allowance appears in TJKHUSUS_4 and makes TUNJ_4 equal to 1. The line with a blank rank
    // after it raises PEG_T to 3 but leaves TUNJ_T at 2.
    test::addLine(c, run.date, run.kind, "600000000000000002", "002", "B01", "7A", 2000000, {{"TJKHUSUS", 30000}});
    test::addLine(c, run.date, run.kind, "600000000000000003", "002", "B01", "", 2000000);
    const Recap r = rekapGajiBaru(c, run, Scope::Satker, "", "B01", false);
    ASSERT_EQ(r.rows.rowCount(), 1);
    struct Expect { const char* column; int64_t value; };
    const Expect expected[] = {{"TUNJ_3", 1}, {"STRUKTURAL_3", 1}, {"TERPENCIL_3", 1}, {"FUNGSIONAL_3", 0}, {"TUNJ_4", 1}, {"STRUKTURAL_4", 0},
                               {"TJKHUSUS_4", 30000}, {"PEG_4", 1}, {"PEG_T", 3}, {"TUNJ_T", 2}, {"TERPENCIL_T", 1}};
    for (const Expect& e : expected) EXPECT_EQ(r.rows.money(0, e.column), e.value) << e.column;
    EXPECT_EQ(r.rows.text(0, "KDSATKER"), "B01");
    EXPECT_EQ(r.variables.at("NAMAINSTANSI").str, "PUSKESMAS KOTA");
    // The May run is used here because only its lines have a sub-unit. The lines of 001 and 050
    // come out as a single row, and the heading takes the name of the parent.
    const Recap skpd = rekapGajiBaru(c, kRun, Scope::Skpd, "001", "", true);
    ASSERT_EQ(skpd.rows.rowCount(), 1);
    EXPECT_EQ(skpd.rows.text(0, "KDSKPD"), "001");  // the sub-unit's lines under the parent's code
    EXPECT_EQ(skpd.variables.at("NAMAINSTANSI").str, "DINAS PENDIDIKAN");
    EXPECT_EQ(rekapGajiBaru(c, kRun, Scope::Seluruh, "", "", false).variables.at("NAMAINSTANSI").str, "SELURUH SKPD");
}

TEST_F(GradeRecaps, RiceDeliveryOrderAndItsNominativeLists) {
    db::Connection& c = conn();
    const recaps::Run run{7, QDate(2024, 9, 1)};
    test::addSkpd(c, "003", "DINAS PERTANIAN");
    test::addSkpd(c, "004", "DINAS PASAR");
    test::addSatker(c, "C01", "003", "BALAI BENIH");
    test::addSatker(c, "D01", "004", "PASAR INDUK");
    struct L { const char* nip; const char* skpd; const char* satker; const char* rank; int istri, anak; qlonglong bulog; };
    // The last figure is PBULOG, and only lines where it is above 0 receive rice in kind, so the
    // 3A line counts nowhere. The other seven lines hold 5, 1, 3, 4, 2, 3 and 1 souls, 19
    // together. Rank 9Z is there as a code without a name, 5C as one outside the four groups.
    const L lines[] = {{"700000000000000001", "002", "B01", "3D", 1, 3, 10}, {"700000000000000002", "002", "B01", "2A", 0, 0, 10},
                       {"700000000000000003", "002", "B01", "4A", 1, 1, 10}, {"700000000000000004", "003", "C01", "5C", 1, 2, 10},
                       {"700000000000000005", "003", "C01", "4B", 0, 1, 10}, {"700000000000000006", "004", "D01", "1A", 1, 1, 10},
                       {"700000000000000007", "003", "C01", "3A", 1, 2, 0},  {"700000000000000008", "003", "C01", "9Z", 0, 0, 10}};
    for (const L& l : lines)
        test::addLine(c, run.date, run.kind, l.nip, l.skpd, l.satker, l.rank, 2000000,
                      {{"JISTRI", l.istri}, {"JANAK", l.anak}, {"PBULOG", l.bulog}, {"KDSSBP", "001"}});
    const QString rice = "g.PBULOG > 0";
    // Totals of every list equal the lines with rice in kind of their range.
    struct Case { Recap recap; const char* column; QString sql, where; };
    // Delivery order, nominative list and list per unit are built by different functions but must
    // follow the same range. At 10 kilos a soul, the range 001 to 003 holds 16 souls and so 160
    // kilos, the same in both lists; D01 with its 3 souls is outside it and raises the last case
    // to 190.
    const std::vector<Case> cases = {
        {doBeras(c, run, Scope::Seluruh, "", ""), "JWA", "1 + g.JISTRI + g.JANAK", rice},
        {doBeras(c, run, Scope::Seluruh, "", ""), "PST", "1", rice},
        {doBeras(c, run, Scope::Skpd, "001", "003"), "JWA", "1 + g.JISTRI + g.JANAK", rice + " AND g.KDSKPD BETWEEN '001' AND '003'"},
        {doBeras(c, run, Scope::Satker, "B01", "C01"), "PST", "1", rice + " AND g.KDSATKER BETWEEN 'B01' AND 'C01'"},
        {nominatifBeras(c, run, Scope::Skpd, "001", "003"), "KILO", "(1 + g.JISTRI + g.JANAK) * 10", rice + " AND g.KDSKPD BETWEEN '001' AND '003'"},
        {berasPerUnit(c, run, Scope::Skpd, "001", "003"), "KILO", "(1 + g.JISTRI + g.JANAK) * 10", rice + " AND g.KDSKPD BETWEEN '001' AND '003'"},
        {berasPerUnit(c, run, Scope::Satker, "B01", "D01"), "KILO", "(1 + g.JISTRI + g.JANAK) * 10", rice},
    };
    for (const Case& k : cases) {
        ASSERT_TRUE(k.recap.ok()) << k.recap.cursor.toStdString() << ": " << k.recap.error.toStdString();
        EXPECT_EQ(colsum(k.recap.rows, k.column), fsum(k.sql, k.where, run)) << k.recap.cursor.toStdString() << " " << k.column;
    }
    // The range 001..003 holds 002 and 003, not 004.
    const Recap skpd = doBeras(c, run, Scope::Skpd, "001", "003");
    ASSERT_EQ(skpd.rows.rowCount(), 2);
    EXPECT_EQ(skpd.rows.text(0, "BATAS"), "002");
    EXPECT_EQ(skpd.rows.text(0, "CSATKER"), "002");
    EXPECT_EQ(skpd.rows.text(0, "NAMAINS"), "DINAS KESEHATAN");
    // Group III, 1 spouse and 3 children: 1/1/3/5.
    const Recap sat = doBeras(c, run, Scope::Satker, "B01", "B01");
    ASSERT_EQ(sat.rows.rowCount(), 1);
    struct Expect { const char* column; int64_t value; };
    // B01 has three lines with 5, 1 and 3 souls, hence JWA = 9 beside PST = 3. The 2A employee has
    // no family, so GOL2_JWA is 1.
    for (const Expect& e : {Expect{"GOL3_PST", 1}, {"GOL3_IST", 1}, {"GOL3_ANK", 3}, {"GOL3_JWA", 5}, {"GOL4_PST", 1}, {"GOL2_JWA", 1}, {"PST", 3}, {"JWA", 9}})
        EXPECT_EQ(sat.rows.integer(0, e.column), e.value) << e.column;
    const Recap c01 = doBeras(c, run, Scope::Satker, "C01", "C01");
    EXPECT_EQ(c01.rows.integer(0, "GOL4_PST"), 1);  // 4B; 5C and 9Z only in the totals
    EXPECT_EQ(c01.rows.integer(0, "PST"), 3);       // the line without rice in kind counts nowhere
    // The individual list: rank order within the work unit, no line dropped for an unknown rank.
    const Recap ind = nominatifBeras(c, run, Scope::Satker, "B01", "C01");
    QStringList ranks;
    for (int i = 0; i < ind.rows.rowCount(); ++i) ranks << ind.rows.text(i, "KDPANGKAT");
    // Within a work unit the ranks run from high to low as text, and the units follow each other
    // by code: B01 gives 4A, 3D, 2A, then C01 gives 9Z, 5C, 4B. The checks by row number below
    // rely on this order.
    EXPECT_EQ(ranks, (QStringList{"4A", "3D", "2A", "9Z", "5C", "4B"}));
    EXPECT_EQ(ind.rows.integer(1, "JIWA"), 5);
    EXPECT_EQ(ind.rows.integer(1, "KILO"), 50);
    // Row 3 is 9Z. Its name comes out empty, which shows that an unknown rank costs the line its
    // name but not its place in the list.
    EXPECT_EQ(ind.rows.text(3, "NMGOL"), "");
    EXPECT_EQ(ind.rows.text(0, "NMSKPD"), "DINAS KESEHATAN");
    // The per-unit list follows the range as the delivery order does.
    const Recap rek = berasPerUnit(c, run, Scope::Satker, "B01", "B01");
    ASSERT_EQ(rek.rows.rowCount(), 1);
    // The 3D employee alone is group III: 5 souls at 10 kilos make 50. All nine souls of the unit
    // make the 90 in KILO.
    EXPECT_EQ(rek.rows.integer(0, "GOL3"), 50);
    EXPECT_EQ(rek.rows.integer(0, "KILO"), 90);
    EXPECT_EQ(rek.rows.text(0, "BATAS"), "00");
    // Empty bounds per work unit select nothing; they do not mean the whole region.
    EXPECT_EQ(nominatifBeras(c, run, Scope::Satker, "", "").rows.rowCount(), 0);
    // Each layout prints its list's total.
    AppState s;
    ui::ScriptedDialogs dialogs;
    db_->attach(s);
    s.dialogs = &dialogs;
    s.folders.installation = test::installationDir();
    // Each tuple names a recap, the print item with its total and the column behind that total.
    // The last text of the item is taken because the final total is printed after any earlier one.
    // The sums, 16 souls, 160 and 90 kilos, are below a thousand, so plain digits are enough for
    // the comparison.
    for (const auto& [recap, item, column] : {std::tuple{skpd, "jml_jwa", "JWA"}, std::tuple{ind, "jml_kilo", "KILO"}, std::tuple{rek, "jml_kilo", "KILO"}}) {
        const LayoutRun page = renderLayout(s, recap.layout, recap.rows, recap.variables, "DO");
        ASSERT_TRUE(page.ok) << recap.layout.toStdString() << dialogs.texts("message").join("|").toStdString();
        EXPECT_EQ(page.document.texts(item).last(), QString::number(colsum(recap.rows, column))) << recap.layout.toStdString();
    }
}

TEST_F(GradeRecaps, RecapViewsHoldOneRunPerRowAndPrintByScope) {
    db::Connection& c = conn();
    // Each view, read for the run, equals the lines of the run and key.
    struct View { const char* name; const char* key; const char* value; };
    // A null key stands for the view of the whole region, which is read without a condition on a
    // unit. U02 is a useful unit as it holds 6B and the blank rank: PEG is 2 and PEG4 is 1.
    const View views[] = {{"REKAP_GAJI_SELURUH", nullptr, nullptr}, {"REKAP_GAJI_PERSKPD", "KDSKPD", "002"}, {"REKAP_GAJI_PERSATKER", "KDSATKER", "U02"}};
    struct Column { const char* column; const char* sql; };
    // View column on the left, the same figure worked out from single lines on the right. The
    // names need not match, as SEWARUMAH is the sum of PSEWA, and amounts of a grade group use IF
    // so that the other lines add 0.
    const Column columns[] = {{"PEG", "1"}, {"PEG4", "LEFT(g.KDPANGKAT, 1) >= '4'"}, {"PEG1", "LEFT(g.KDPANGKAT, 1) = '1'"},
                              {"JISTRI", "g.JISTRI"}, {"PEG_STRUKTURAL", "g.TJESELON > 0"}, {"PEG_TERPENCIL", "g.TJTERPENCIL > 0"},
                              {"GAPOK", "g.GAPOK"}, {"KOTOR4", "IF(LEFT(g.KDPANGKAT, 1) >= '4', g.KOTOR, 0)"}, {"SEWARUMAH", "g.PSEWA"},
                              {"PPAJAK", "g.PPAJAK"}, {"POTONGAN", "g.POTONGAN"}, {"BERSIH", "g.BERSIH"}};
    for (const View& v : views) {
        // A view keeps the rows of all runs side by side, so date and kind have to be given.
        // Exactly one row must remain; the line of kind 3 in May would otherwise bring a second
        // one.
        QString where = "v.TGLGAJI = ?t AND v.KDJNSTRANS = 1";
        if (v.key) where += QStringLiteral(" AND v.%1 = '%2'").arg(v.key, v.value);
        const db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM %1 v WHERE %2").arg(v.name, where), {{"t", kMay}});
        ASSERT_EQ(rs.rowCount(), 1) << v.name;
        for (const Column& col : columns)
            EXPECT_EQ(rs.money(0, col.column), fsum(col.sql, v.key ? QStringLiteral("g.%1 = '%2'").arg(v.key, v.value) : QString()))
                << v.name << " " << col.column;
    }
    // The print by scope.
    const Recap whole = rekapGajiViews(c, kRun, Scope::Seluruh, "", "");
    ASSERT_EQ(whole.rows.rowCount(), 1);
    EXPECT_EQ(whole.rows.text(0, "KDSKPD"), "000");
    EXPECT_EQ(whole.rows.rawText(0, "NMSATKER"), " ");
    EXPECT_EQ(whole.rows.text(0, "NAMAPEMDA"), "KABUPATEN CONTOH");
    EXPECT_EQ(whole.rows.money(0, "BERSIH"), fsum("g.BERSIH"));
    const Recap all = rekapGajiViews(c, kRun, Scope::Skpd, "", "");
    QStringList codes;
    for (int i = 0; i < all.rows.rowCount(); ++i) codes << all.rows.text(i, "KDSKPD");
    // The views do not fold sub-units: 050 and 051 have rows of their own beside 001, and the four
    // rows still add up to the net pay of the run.
    EXPECT_EQ(codes, (QStringList{"001", "002", "050", "051"}));
    EXPECT_EQ(colsum(all.rows, "BERSIH"), fsum("g.BERSIH"));
    EXPECT_EQ(rekapGajiViews(c, kRun, Scope::Satker, "002", "").rows.rowCount(), 1);  // without a work unit: the SKPD
    const Recap unit = rekapGajiViews(c, kRun, Scope::Satker, "002", "B02");
    ASSERT_EQ(unit.rows.rowCount(), 1);
    EXPECT_EQ(unit.rows.text(0, "NMSATKER"), "PUSKESMAS DESA");
    EXPECT_EQ(unit.rows.text(0, "KDSKPD"), "002");
    EXPECT_EQ(unit.rows.money(0, "BERSIH"), fsum("g.BERSIH", "g.KDSATKER = 'B02'"));

    // Enter in the planned date of formrekapgajib1 prints from the views.
    ScreenState st(*db_);
    // No scope is chosen on the new screen, so the print covers the whole region, seen by the code
    // 000. The signal is sent by hand because Enter must start the print without a click on the
    // button.
    formrekapgajib1 screen(st.s);
    chooseRun(screen, 1, 5, "2024");
    auto* box = screen.findChild<QLineEdit*>("tglrencana");
    emit box->returnPressed();
    EXPECT_EQ(screen.lastRecap().cursor, "rkp");
    EXPECT_EQ(screen.lastRecap().rows.text(0, "KDSKPD"), "000");
    const LayoutRun page = renderLayout(st.s, "rekapgaji", all.rows, all.variables, "REKAP");
    ASSERT_TRUE(page.ok);
    // Amounts are printed with dots between the thousands. Should the locale data use a no-break
    // space as separator, it is replaced by a dot, so the comparison does not depend on the
    // installed Qt.
    EXPECT_EQ(page.document.texts("jml_bersih").last(), QLocale(QLocale::Indonesian).toString(fsum("g.BERSIH")).replace(QChar(0xA0), '.'));
}

TEST_F(GradeRecaps, CharacterListingKeepsItsPositions) {
    struct N { int64_t amount; QString text; };
    const N numbers[] = {{1234567, "      1.234.567"}, {0, "              0"}, {999, "            999"},
                         {999999999999, "999.999.999.999"}, {1000000000000, QString(15, '*')}};
    for (const N& n : numbers) EXPECT_EQ(nn(n.amount), n.text) << n.amount;

    db::Connection& c = conn();
    const QDate today(2024, 11, 5);
    // Scope 1: no unit name line, the final "." on row 51.
    const CharRecap region = rekapGajiListing(c, kRun, 1, "", "", today);
    ASSERT_TRUE(region.ok()) << region.message.toStdString();
    ASSERT_EQ(region.listing.pageCount(), 1);
    const QStringList a = region.listing.pageLines(0);
    EXPECT_EQ(region.listing.width(), 156);  // columns 0 to 155
    ASSERT_GE(a.size(), 52);
    EXPECT_EQ(a[51], " .");
    EXPECT_TRUE(a[0].isEmpty());
    EXPECT_EQ(a[1].trimmed(), "KABUPATEN CONTOH");
    // The heading is centred over 155 columns: the name has 16 characters, so it starts at (155 -
    // 16) / 2 = 69, rounded down.
    EXPECT_EQ(a[1].indexOf("KABUPATEN"), (155 - 16) / 2);
    EXPECT_EQ(a[3].trimmed(), "BULAN : MEI 2024");
    EXPECT_EQ(a[5], " " + QString(155, '='));
    // Row 10 of scope 1 is the souls line: the whole column at 99 is "|" and nn.
    const QString souls = a[10];
    EXPECT_EQ(souls.mid(1, 3), "| I");
    // A column is a bar and 15 positions, 16 wide, so the one at 83 ends where the one at 99
    // begins. The nine lines make 27 souls, 18 of them in group IV and above, where 5C, 6A and 6B
    // are counted as well.
    EXPECT_EQ(souls.mid(99, 16), "|" + nn(fsum("1 + g.JISTRI + g.JANAK")));
    EXPECT_EQ(souls.mid(83, 16), "|" + nn(fsum("1 + g.JISTRI + g.JANAK", "LEFT(g.KDPANGKAT, 1) >= '4'")));
    EXPECT_EQ(souls.mid(155, 1), "|");
    // Net pay at 139 on the last body row, the deductions' total on its row.
    EXPECT_EQ(a[39].mid(115, 21), "|JMLH BERSIH (V - VI)");
    // 139 + 16 = 155, so this last amount column runs right up to the closing bar of the frame.
    EXPECT_EQ(a[39].mid(139, 16), "|" + nn(fsum("g.BERSIH")));
    EXPECT_EQ(a[28].mid(139, 16), "|" + nn(fsum("g.POTONGAN")));
    // This row shows gross pay without the rice allowance, hence the subtraction; the full KOTOR
    // would not match.
    EXPECT_EQ(a[22].mid(99, 16), "|" + nn(fsum("g.KOTOR - g.TJBERAS")));
    // The region's own listing is dated at BANDUNG, while the listing of a unit uses the town
    // stored with that unit, as checked for scope 2 below.
    EXPECT_EQ(a[42].mid(120).startsWith("BANDUNG," + ctanggal(today) + " "), true);
    // Scope 2: the unit's name line and its head; the "." on row 52.
    c.exec("UPDATE SKPD_TBL SET NMKEPALA = 'DR. KEPALA DINAS', NIPKEPALA = '196501011990031001', KOTA = 'KOTA DINAS' WHERE KDSKPD = '002'");
    const CharRecap unit = rekapGajiListing(c, kRun, 2, "002", "", today);
    ASSERT_TRUE(unit.ok());
    const QStringList b = unit.listing.pageLines(0);
    ASSERT_GE(b.size(), 53);
    // The line with the unit's name pushes what follows down by one row: the final dot moves from
    // row 51 to 52, the place and date from 42 to 43. All row numbers of scope 2 are one higher
    // for that reason.
    EXPECT_EQ(b[52], " .");
    EXPECT_EQ(b[3].trimmed(), "DINAS KESEHATAN");
    // The name starts at column 120 and takes 16 characters, so 155 - 120 - 16 = 19 blanks follow
    // and the frame's bar stays at column 155. A name that was not padded would pull the bar to
    // the left.
    EXPECT_EQ(b[48].mid(120), "DR. KEPALA DINAS" + QString(155 - 120 - 16, ' ') + "|");
    EXPECT_EQ(b[49].mid(120, 16), QString(16, '-'));
    EXPECT_EQ(b[50].mid(120, 22), "NIP.196501011990031001");
    EXPECT_EQ(b[43].mid(120).startsWith("KOTA DINAS," + ctanggal(today) + " "), true);
    // No view row: nothing written.
    const CharRecap none = rekapGajiListing(c, recaps::Run{1, QDate(2023, 1, 1)}, 1, "", "", today);
    EXPECT_EQ(none.message, "DATA GAJI DIMAKSUD TIDAK ADA");
    EXPECT_EQ(none.listing.pageCount(), 0);

    // The registered program over the scope globals writes the file and shows it.
    ScreenState st(*db_);
    st.s.folders.workstation = QDir::tempPath();
    st.dialogs.desktopAvailable = true;
    // The program has no parameters for the choice; it reads scope, kind, date and unit from the
    // shared state, so all of them have to be set before it is opened.
    st.s.globals["dasarcetak"] = 2;
    st.s.globals["mkdjnstrans"] = 1;
    st.s.MTGLGAJI = kMay;
    st.s.MKDSKPD = "002";
    ASSERT_TRUE(st.registry.open("rekapgaji", st.s));
    ASSERT_EQ(st.dialogs.texts("desktop").size(), 1);
    QFile file(st.dialogs.texts("desktop").first());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("DINAS KESEHATAN"));
    st.s.MTGLGAJI = QDate(2023, 1, 1);
    // The second opening finds no run. It must leave only the message, and the number of files
    // shown has to stay at 1.
    st.registry.open("rekapgaji", st.s);
    EXPECT_EQ(st.lastMessage(), "DATA GAJI DIMAKSUD TIDAK ADA");
    EXPECT_EQ(st.dialogs.texts("desktop").size(), 1);
}

TEST_F(GradeRecaps, RegionalFormsCountEachLineOnce) {
    db::Connection& c = conn();
    const QDate oct(2024, 10, 1), nov(2024, 11, 1);
    // Posts: a teacher's code with two dated rows, a nurse, a code without a row.
    c.exec("INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, PENSIUN, KDFUNGSI) VALUES "
           "('2010-01-01', '08710', 'GURU MADYA', 60, 19), ('2024-11-01', '08710', 'GURU MADYA BARU', 60, 19), "
           "('2010-01-01', '04001', 'PERAWAT PELAKSANA', 56, 4), ('2010-01-01', '05000', 'ANALIS', 56, 7)");
    test::addSatker(c, "S01", "001", "SD NEGERI 3");
    test::addSatker(c, "S02", "001", "SMP NEGERI 1");
    test::addSatker(c, "S03", "001", "MTSN KOTA");
    struct L { const char* nip; QDate month; const char* satker; const char* rank; const char* fungsi; const char* eselon; int status; };
    // Seven lines of October and one of November, all in SKPD 001. Code 09999 has no row among the
    // posts, 00000 belongs to the one employee with an echelon, and 5C is a teacher still on
    // status 3.
    const L lines[] = {{"800000000000000001", oct, "S01", "3A", "08710", "00", 4}, {"800000000000000001", nov, "S01", "3A", "08710", "00", 4},
                       {"800000000000000002", oct, "S02", "5C", "08710", "00", 3}, {"800000000000000003", oct, "A01", "2B", "04001", "00", 4},
                       {"800000000000000004", oct, "A01", "4A", "00000", "22", 4}, {"800000000000000005", oct, "A01", "1A", "09999", "00", 4},
                       {"800000000000000006", oct, "S03", "4B", "08710", "00", 4}, {"800000000000000007", oct, "A01", "4C", "05000", "00", 4}};
    for (const L& l : lines)
        test::addLine(c, l.month, 1, l.nip, "001", l.satker, l.rank, 2000000,
                      {{"KDFUNGSI", l.fungsi}, {"KDESELON", l.eselon}, {"KDSTAPEG", l.status}, {"TJTKD", 1000}, {"TJASKES", 500}});
    test::addLine(c, oct, 2, "800000000000000009", "001", "A01", "3A", 2000000);  // not the monthly payroll
    const recaps::Run october{1, oct};
    const Recap f1 = regionalForm(c, 1, oct, nov);
    ASSERT_TRUE(f1.ok()) << f1.error.toStdString();
    ASSERT_EQ(f1.rows.rowCount(), 2);
    EXPECT_EQ(f1.rows.date(0, "TGLGAJI"), oct);
    EXPECT_EQ(f1.rows.text(0, "NAMAPEMDA"), "KABUPATEN CONTOH");
    EXPECT_EQ(f1.rows.integer(0, "JMLPEG"), 7);
    EXPECT_EQ(f1.rows.integer(0, "GOL4"), 4);  // 4A, 4B, 4C and 5C
    EXPECT_EQ(f1.rows.money(0, "KOTOR"), fsum("g.KOTOR", "", october));
    EXPECT_EQ(f1.rows.money(0, "TJLAIN"), fsum("g.TJTPP + g.TJKHUSUS + g.TJTKD + g.TJTERPENCIL + g.TJASKES + g.TBULAT", "", october));
    EXPECT_EQ(f1.rows.money(0, "TUNKEL"), fsum("g.TJISTRI + g.TJANAK", "", october));
    // A range whose start is later than its end gives no rows and is not turned round.
    EXPECT_EQ(regionalForm(c, 1, nov, oct).rows.rowCount(), 0);
    // Form.6 takes "4" only: 5C is in none of the per-grade forms.
    const Recap f6 = regionalForm(c, 8, oct, oct);
    EXPECT_EQ(f6.rows.integer(0, "JMLPEG"), 3);
    EXPECT_EQ(f6.variables.at("MFORM").str, "FORM.6");
    EXPECT_EQ(f6.variables.at("MGOL").str, "GOL.IV");
    int perGrade = 0;
    // Options 5 to 8 are the forms per grade. They find 1A, 2B, 3A and the three of group IV, 1 +
    // 1 + 1 + 3 = 6 of the 7 lines, as 5C is in none of them.
    for (int option = 5; option <= 8; ++option) perGrade += static_cast<int>(regionalForm(c, option, oct, oct).rows.integer(0, "JMLPEG"));
    EXPECT_EQ(perGrade, 6);
    // Form.2/a: each line once, though its code has two dated rows.
    const Recap f2 = regionalForm(c, 2, oct, nov);
    ASSERT_EQ(f2.rows.rowCount(), 2);
    struct E { const char* column; int64_t value; };
    // Teachers, the nurse and the other post make 3 + 1 + 1 = 5, yet jmlfungsi is 6: the line with
    // the unknown code 09999 counts as a post without falling under any of the three. With the one
    // echelon holder all 7 lines are placed and staf is 0.
    for (const E& e : {E{"jmlpeg", 7}, E{"guru", 3}, E{"paramedis", 1}, E{"fungsilain", 1}, E{"jmlfungsi", 6}, E{"staf", 0}, E{"eselon2", 1}, E{"jmleselon", 1}})
        EXPECT_EQ(f2.rows.integer(0, e.column), e.value) << e.column;
    EXPECT_EQ(f2.rows.integer(1, "guru"), 1);  // November takes the newer row alone
    // Form 2/b: the teachers by grade and school level.
    const Recap f2b = regionalForm(c, 3, oct, oct);
    ASSERT_EQ(f2b.rows.rowCount(), 1);
    // The grade columns leave out the employee on status 3: 1 cpns and 2 by grade make the 3
    // teachers. The school levels cover all three, and the MTSN counts as SMP, which gives SMP =
    // 2.
    for (const E& e : {E{"jmlguru", 3}, E{"cpns", 1}, E{"jmlgol", 2}, E{"gol3", 1}, E{"gol4", 1}, E{"SD", 1}, E{"SMP", 2}, E{"SMA", 0}})
        EXPECT_EQ(f2b.rows.integer(0, e.column), e.value) << e.column;
    // Form 2/c: the nurse.
    const Recap f2c = regionalForm(c, 4, oct, oct);
    EXPECT_EQ(f2c.rows.integer(0, "PERAWAT"), 1);
    EXPECT_EQ(f2c.rows.integer(0, "JUMLAH"), 1);
    // Every form prints its layout.
    AppState s;
    ui::ScriptedDialogs dialogs;
    db_->attach(s);
    s.dialogs = &dialogs;
    s.folders.installation = test::installationDir();
    for (const Recap& r : {f1, f2, f2b, f2c, f6}) {
        const LayoutRun page = renderLayout(s, r.layout, r.rows, r.variables, "FORM");
        EXPECT_TRUE(page.ok) << r.layout.toStdString() << dialogs.texts("message").join("|").toStdString();
    }
    // The total over both months: 7 lines of October and 1 of November.
    EXPECT_EQ(renderLayout(s, "pemdaform1", f1.rows, f1.variables, "FORM").document.texts("jml_jmlpeg").last(), "8");
    // No region row: the message.
    c.exec("RENAME TABLE PEMDA TO PEMDA_KEEP");
    // An empty copy takes the place of the region table, because the missing row is to be tested
    // and not a missing table. The copy has to be dropped before the old name is free again. The
    // check between them is an EXPECT, which does not leave the test when it fails, so the table
    // is put back for the later tests.
    c.exec("CREATE TABLE PEMDA LIKE PEMDA_KEEP");
    EXPECT_EQ(regionalForm(c, 1, oct, nov).error, "DATA PEMDA BELUM DIISI");
    c.exec("DROP TABLE PEMDA");
    c.exec("RENAME TABLE PEMDA_KEEP TO PEMDA");
}

TEST_F(GradeRecaps, SchoolLevelWords) {
    db::Connection& c = conn();
    struct Case { const char* name; QStringList levels; };
    // Upper and lower case matter for some words and not for others: "min kota" and "man kota" are
    // found, "smp negeri" is not. A name can match two levels, as TAMAN KANAK-KANAK does, or none,
    // so the level columns need not add up to the number of teachers.
    const Case cases[] = {{"TK PERTIWI", {"TK"}}, {"TAMAN KANAK-KANAK", {"TK", "SMA"}}, {"SLB NEGERI", {"SLB"}}, {"SDLB B", {"SLB"}},
                          {"SD NEGERI 1", {"SD"}}, {"UPT PENDIDIKAN", {"SD"}}, {"MIN 2 KOTA", {"SD"}}, {"min kota", {"SD"}},
                          {"SMP NEGERI 2", {"SMP"}}, {"Mts Al Huda", {"SMP"}}, {"SMA NEGERI 1", {"SMA"}}, {"man kota", {"SMA"}},
                          {"SMK NEGERI 1", {"SMK"}}, {"stm pembangunan", {"SMK"}}, {"smp negeri", {}}, {"SDN 4", {}},
                          {"SMK DAN SMA TERPADU", {"SMA", "SMK"}}, {"KANTOR CAMAT", {}}};
    for (const Case& k : cases) {
        QStringList hit;
        for (const SchoolLevel& l : schoolLevels()) {
            // The condition is run by the database on a made-up row that holds just the name, so
            // it is tested as the SQL the forms use and without adding work units. Hits are
            // collected in the order of schoolLevels(), which is why SMA stands before SMK in the
            // cases.
            const QString sql = QStringLiteral("SELECT %1 FROM (SELECT ?n AS NMSATKER) s").arg(schoolLevelSql(l));
            if (c.scalar(sql, {{"n", QString::fromLatin1(k.name)}}).toInt() == 1) hit << l.column;
        }
        EXPECT_EQ(hit, k.levels) << k.name;
    }
}

TEST_F(GradeRecaps, SubUnitsFoldIntoTheirTopParentWhateverTheOrder) {
    const std::vector<std::pair<QString, QString>> nestedFirst = {{"050", "051"}, {"001", "050"}};
    const std::vector<std::pair<QString, QString>> parentFirst = {{"001", "050"}, {"050", "051"}};
    const std::vector<std::pair<QString, QString>> twoParents = {{"009", "051"}, {"004", "051"}};
    struct Case { std::vector<std::pair<QString, QString>> pairs; QString code, expected; };
    // Pairs are parent, then sub-unit. 051 leads to 050 and on to 001 in either order of storage;
    // 002 has no parent and stays itself. With two parents the answer is 004, though 009 is stored
    // first. In the last case the units point at each other, and the search has to end, with the
    // code it began with.
    const Case cases[] = {{nestedFirst, "051", "001"}, {parentFirst, "051", "001"}, {parentFirst, "050", "001"},
                          {parentFirst, "002", "002"}, {twoParents, "051", "004"}, {{{"051", "052"}, {"052", "051"}}, "051", "051"}};
    for (const Case& c : cases) EXPECT_EQ(topParent(c.pairs, c.code), c.expected) << c.code.toStdString();

    // Four SKPD codes have lines, but 050 and 051 are folded into 001, so two rows remain.
    for (const Recap& r : {rekapGajiGolongan(conn(), kRun, GradeMode::Skpd, Status::Seluruh, "", ""), rekapIwp(conn(), kRun, ""),
                           rekapPajak(conn(), kRun, Scope::Skpd)}) {
        ASSERT_EQ(r.rows.rowCount(), 2) << r.cursor.toStdString();
        EXPECT_EQ(r.rows.text(0, "KDSKPD"), "001");
        EXPECT_EQ(r.rows.text(1, "KDSKPD"), "002");
    }
    const Recap iwp = rekapIwp(conn(), kRun, "");
    EXPECT_EQ(iwp.rows.integer(0, "PEG"), 6);  // 1A, 2B, 6A, 4E of 050, 6B and the blank rank of 051
    // 1 spouse and 2 children: 1 line, 4 souls more.
    EXPECT_EQ(iwp.rows.integer(1, "PEG"), 3);
    // The three lines of 002 are 3C, 4D and 5C with 4, 6 and 3 souls, 13 together, while PEG
    // counts the same lines as 3 employees.
    EXPECT_EQ(iwp.rows.integer(1, "JUMPEG"), (1 + 1 + 2) + (1 + 2 + 3) + (1 + 1 + 1));
    EXPECT_EQ(iwp.rows.money(1, "TUNKEL"), iwp.rows.money(1, "GAPOK") + iwp.rows.money(1, "TJISTRI") + iwp.rows.money(1, "TJANAK"));
    // A parent outside the range leaves its sub-units out.
    const Recap range = rekapGajiGolongan(conn(), kRun, GradeMode::Skpd, Status::Seluruh, "002", "002");
    ASSERT_EQ(range.rows.rowCount(), 1);
    // From 002 to 001 is an empty range: nothing is returned and the bounds are not swapped.
    EXPECT_EQ(rekapGajiGolongan(conn(), kRun, GradeMode::Skpd, Status::Seluruh, "002", "001").rows.rowCount(), 0);
    // These texts fill the from and to lists of the grade recap screen. They are folded as the
    // recap is, so 050 and 051 cannot be picked as a bound.
    EXPECT_EQ(gradeUnits(conn(), kRun, GradeMode::Skpd, ""), (QStringList{"001 DINAS PENDIDIKAN", "002 DINAS KESEHATAN"}));
}

TEST_F(GradeRecaps, HealthInsuranceAmountsAndScopes) {
    db::Connection& c = conn();
    const recaps::Run run{4, QDate(2024, 6, 25)};
    // One work unit per case: PIWP, PASKES, base (GAPOK + TJISTRI + TJANAK) and the amount counted.
    struct Case { const char* satker; qlonglong piwp, paskes, base; int64_t expected; };
    // Without PIWP nothing is counted, even if PASKES is filled (K1). With PIWP a filled PASKES is
    // taken as it is (K5). Otherwise the expected figures are 2 percent of the base, rounded: 825
    // gives 16.5 and so 17, 990 gives 19.8 and so 20, 810 gives 16.2 and so 16.
    const Case cases[] = {{"K1", 0, 500, 825, 0}, {"K2", 10, 0, 825, 17}, {"K3", 10, 0, 990, 20}, {"K4", 10, 0, 810, 16}, {"K5", 10, 350, 825, 350}};
    int n = 0;
    for (const Case& k : cases) {
        test::addSatker(c, k.satker, "002", QString("KASUS ") + k.satker);
        // TJISTRI and TJANAK are set to 0 so that the base is the basic pay alone and the cases
        // can state it directly. All lines are 4A, hence the group IV column must show the same
        // amount as the total.
        test::addLine(c, run.date, run.kind, QString("30000000000000000%1").arg(++n), "002", k.satker, "4A", k.base,
                      {{"TJISTRI", 0}, {"TJANAK", 0}, {"PIWP", k.piwp}, {"PASKES", k.paskes}, {"KDSSBP", ""}});
    }
    const Recap r = rekapAskes(c, run, Scope::Satker, "K1", "K5");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.rows.rowCount(), 5);
    for (const Case& k : cases) {
        const int row = rowOf(r.rows, "KDSATKER", k.satker);
        ASSERT_GE(row, 0) << k.satker;
        EXPECT_EQ(r.rows.money(row, "POTASKES"), k.expected) << k.satker;
        EXPECT_EQ(r.rows.money(row, "GOL4"), k.expected) << k.satker;
        EXPECT_EQ(r.rows.text(row, "BATAS"), "002");
        EXPECT_EQ(r.rows.text(row, "NMSKPD"), "DINAS KESEHATAN");
    }
    EXPECT_EQ(rekapAskes(c, run, Scope::Satker, "K2", "K3").rows.rowCount(), 2);
    // Per work unit, empty bounds find nothing, whereas per SKPD they find all, as the end of this
    // test shows.
    EXPECT_EQ(rekapAskes(c, run, Scope::Satker, "", "").rows.rowCount(), 0);
    // Blank SSBP codes count under the first SSBP_TBL code.
    const Recap whole = rekapAskes(c, run, Scope::Seluruh, "", "");
    ASSERT_EQ(whole.rows.rowCount(), 1);
    EXPECT_EQ(whole.rows.text(0, "BATAS"), "001");
    EXPECT_EQ(whole.rows.money(0, "POTASKES"), 17 + 20 + 16 + 350);
    EXPECT_EQ(whole.rows.text(0, "NMSATKER"), "KABUPATEN CONTOH");
    // Per SKPD applies its range.
    EXPECT_EQ(rekapAskes(c, kRun, Scope::Skpd, "002", "002").rows.rowCount(), 2);  // SSBP 001 and 002 of SKPD 002
    EXPECT_EQ(rekapAskes(c, kRun, Scope::Skpd, "", "").rows.rowCount(), 3);  // 001 under SSBP 001, 002 under both
}

TEST_F(GradeRecaps, UnitsMissingFromTheirTableAreNamedAndLeftOut) {
    db::Connection& c = conn();
    const recaps::Run run{5, QDate(2024, 7, 10)};
    test::addLine(c, run.date, run.kind, "400000000000000001", "002", "B01", "3A", 2000000, {{"PTAPERUM", 1000}});
    // SKPD 088 and work unit X88 are in no table. Their two lines must give one entry with a count
    // of 2 in the warning and not two entries. The line of 002 beside them shows that the recap
    // still delivers what it can place.
    test::addLine(c, run.date, run.kind, "400000000000000002", "088", "X88", "3A", 2000000, {{"PTAPERUM", 1000}});
    test::addLine(c, run.date, run.kind, "400000000000000003", "088", "X88", "3B", 2000000, {{"PTAPERUM", 1000}});
    for (const Recap& r : {rekapGajiGolongan(c, run, GradeMode::Skpd, Status::Seluruh, "", ""), rekapIwp(c, run, ""),
                           rekapTaperum(c, run, "", ""), rekapPajak(c, run, Scope::Skpd)}) {
        ASSERT_EQ(r.rows.rowCount(), 1) << r.cursor.toStdString();
        EXPECT_TRUE(r.warning.contains("088 (2 PEGAWAI)")) << r.cursor.toStdString() << ": " << r.warning.toStdString();
    }
    EXPECT_TRUE(rekapGajiGolongan(c, run, GradeMode::Satker, Status::Seluruh, "", "").warning.contains("X88 (2 PEGAWAI)"));
}

TEST_F(GradeRecaps, WholeRegionFillsBlankSsbpCodesOnce) {
    db::Connection& c = conn();
    const recaps::Run june{1, QDate(2024, 6, 1)};
    // One code of blanks and one null, in a month other than the one printed. The recap for the
    // region fills blank codes in the whole table and in the employees' master as well, so
    // printing May changes these June records too. A null is told apart from a blank and must
    // survive.
    test::addLine(c, june.date, 1, "500000000000000001", "001", "A01", "3A", 2000000, {{"KDSSBP", "  "}});
    test::addLine(c, june.date, 1, "500000000000000002", "001", "A01", "3A", 2000000, {{"KDSSBP", QVariant()}});
    test::insertRow(c, "MSTPEGAWAI", {{"NIP", "500000000000000001"}, {"NAMA", "A"}, {"KDSSBP", ""}});
    test::insertRow(c, "MSTPEGAWAI", {{"NIP", "500000000000000002"}, {"NAMA", "B"}, {"KDSSBP", QVariant()}});
    const Recap r = rekapGajiGolongan(c, kRun, GradeMode::Seluruh, Status::Seluruh, "", "");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    // Another month's blank code is filled; the null codes are kept.
    EXPECT_EQ(c.scalar("SELECT KDSSBP FROM FGAJI WHERE NIP = '500000000000000001'").toString(), "001");
    EXPECT_TRUE(c.scalar("SELECT KDSSBP FROM FGAJI WHERE NIP = '500000000000000002'").isNull());
    EXPECT_EQ(c.scalar("SELECT KDSSBP FROM MSTPEGAWAI WHERE NIP = '500000000000000001'").toString(), "001");
    EXPECT_TRUE(c.scalar("SELECT KDSSBP FROM MSTPEGAWAI WHERE NIP = '500000000000000002'").isNull());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM FGAJI WHERE KDSSBP IS NOT NULL AND TRIM(KDSSBP) = ''").toInt(), 0);
    // A second pass finds nothing left to fill, so the step can be repeated before each print
    // without changing more records.
    const SsbpFill again = fillBlankSsbp(c);
    EXPECT_EQ(again.lines + again.masters, 0);
    // Two SSBP codes in the run: two rows, both signed for the region.
    ASSERT_EQ(r.rows.rowCount(), 2);
    EXPECT_EQ(r.rows.text(0, "KDSKPD"), "001");
    // The rows are told apart by their SSBP code, but the name column holds the region in each of
    // them.
    EXPECT_EQ(r.rows.text(1, "NMSKPD"), "KABUPATEN CONTOH");
    EXPECT_EQ(colsum(r.rows, "BERSIH"), fsum("g.BERSIH"));
}

TEST_F(GradeRecaps, HeadCountByRank) {
    db::Connection& c = conn();
    c.exec("DELETE FROM PANGKAT_TBL");
    // 5C and 6A are put into the table on purpose: seven ranks go in and five rows come out, so it
    // is the recap that leaves them out and not a missing rank.
    for (const char* rank : {"1A", "2B", "3C", "4D", "4E", "5C", "6A"}) test::insertRow(c, "PANGKAT_TBL", {{"KDPANGKAT", rank}, {"NMGOL", QString("GOL ") + rank}});
    // The 4D employee gets an echelon and a functional allowance at the same time and is counted
    // in both columns, yet jumpeg must stay 1. Taking TJESELON away from the 1A employee makes
    // that one staff.
    c.exec("UPDATE FGAJI SET KDESELON = '22', TJFUNGSI = 5000 WHERE NIP = '200000000000000004' AND KDJNSTRANS = 1");
    c.exec("UPDATE FGAJI SET TJESELON = 0 WHERE NIP = '200000000000000001' AND KDJNSTRANS = 1");
    const Recap r = rekapPegawaiGol(c, kMay, "", "");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.rows.rowCount(), 5);  // the state officials' ranks are not rows
    EXPECT_EQ(r.rows.text(0, "kdpangkat"), "4E");
    EXPECT_EQ(r.rows.text(4, "nmgol"), "Golongan GOL 1A");
    const int d = rowOf(r.rows, "kdpangkat", "4D");
    EXPECT_EQ(r.rows.integer(d, "eselon2"), 1);
    EXPECT_EQ(r.rows.integer(d, "tfungsi"), 1);
    EXPECT_EQ(r.rows.integer(d, "jumpeg"), 1);
    const int a = rowOf(r.rows, "kdpangkat", "1A");
    EXPECT_EQ(r.rows.integer(a, "staff"), 1);
    EXPECT_EQ(colsum(r.rows, "jumpeg"), 5);  // 6B, 6A, 5C and the blank rank are counted nowhere
    // Of SKPD 001 itself there are 1A, 2B and 6A; 6A is no row of the list, so 2 remain.
    const Recap one = rekapPegawaiGol(c, kMay, "001", "DINAS PENDIDIKAN");
    EXPECT_EQ(colsum(one.rows, "jumpeg"), 2);  // the sub-units' lines are not added
    // Both lines are put back, as other tests use the May run with its allowances and would
    // otherwise meet changed figures.
    c.exec("UPDATE FGAJI SET KDESELON = NULL, TJFUNGSI = 0 WHERE NIP = '200000000000000004' AND KDJNSTRANS = 1");
    c.exec("UPDATE FGAJI SET TJESELON = 100000 WHERE NIP = '200000000000000001' AND KDJNSTRANS = 1");
}

TEST_F(GradeRecaps, EveryLayoutPrintsItsRecapWithTheRunsTotal) {
    AppState s;
    ui::ScriptedDialogs dialogs;
    db_->attach(s);
    s.dialogs = &dialogs;
    s.folders.installation = test::installationDir();
    // An empty SQL text marks the head count by rank. It leaves out some lines of the run, so its
    // printed total is compared with the sum of its own rows, not with the number of lines.
    struct Case { Recap recap; const char* total; QString sql; };
    const auto money = [](int64_t v) { return QLocale(QLocale::Indonesian).toString(v).replace(QChar(0xA0), '.'); };
    const std::vector<Case> cases = {
        {rekapGajiGolongan(conn(), kRun, GradeMode::Skpd, Status::Seluruh, "", ""), "jml_bersih", "g.BERSIH"},
        {rekapGajiGolongan(conn(), kRun, GradeMode::Satker, Status::Seluruh, "", ""), "jml_kotor", "g.KOTOR"},
        {rekapIwp(conn(), kRun, ""), "jml_piwp", "g.PIWP"},
        {rekapTaperum(conn(), kRun, "", ""), "jml_ptaperum", "g.PTAPERUM"},
        {rekapPajak(conn(), kRun, Scope::Satker), "jml_rppajak", "g.PPAJAK"},
        {rekapAskes(conn(), kRun, Scope::Skpd, "", ""), "jml_potaskes", askesAmountSql()},
        {rekapPegawaiGol(conn(), kMay, "", ""), "jml_jumpeg", ""},
        {rekapGajiBaru(conn(), kRun, Scope::Seluruh, "", "", false), "jml_bersih", "g.BERSIH"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(c.recap.ok()) << c.recap.layout.toStdString();
        const LayoutRun run = renderLayout(s, c.recap.layout, c.recap.rows, c.recap.variables, "REKAP");
        ASSERT_TRUE(run.ok) << c.recap.layout.toStdString() << ": " << dialogs.texts("message").join("|").toStdString();
        // The total item may be printed more than once, for instance per page or group, so the
        // list must not be empty and the last text is the one compared.
        const QStringList totals = run.document.texts(c.total);
        ASSERT_FALSE(totals.isEmpty()) << c.recap.layout.toStdString();
        EXPECT_EQ(totals.last(), money(c.sql.isEmpty() ? colsum(c.recap.rows, "jumpeg") : fsum(c.sql))) << c.recap.layout.toStdString();
    }
}


TEST_F(GradeRecaps, GradeRecapScreenPrintsPerSkpdThroughTheDialogs) {
    ScreenState st(*db_);
    rekapgajigolongan screen(st.s);
    auto* cetak = screen.findChild<QPushButton*>("cetak");
    // Checks in order: the run (month and year, then the kind), then the mode.
    screen.findChild<QComboBox*>("jenis")->setCurrentIndex(-1);
    cetak->click();
    EXPECT_EQ(st.lastMessage(), "Jenis gaji harus diisi");
    // Now both month and kind are missing and the month's message comes up, which shows that it is
    // checked first; with the kind alone missing the message was the kind's.
    screen.findChild<QComboBox*>("bulan")->setCurrentIndex(-1);
    cetak->click();
    EXPECT_EQ(st.lastMessage(), "Bulan Tahun gaji harus diisi");
    // The month is still unset here. Kind 2 asks for the planned date instead, so the message
    // changes without a month having been chosen.
    screen.findChild<QComboBox*>("jenis")->setCurrentIndex(1);  // kind 2: the planned date
    EXPECT_FALSE(screen.findChild<QLineEdit*>("tglrencana")->isHidden());
    cetak->click();
    EXPECT_EQ(st.lastMessage(), "Tgl rencana bayar harus diisi");
    chooseRun(screen, 1, 5, "2024");
    EXPECT_TRUE(screen.findChild<QLineEdit*>("tglrencana")->parentWidget()->isHidden());
    cetak->click();
    EXPECT_EQ(st.lastMessage(), "CETAK BERDASARKAN BELUM DIPILIH");
    screen.findChild<QRadioButton*>("seluruhpegawai")->setChecked(true);
    screen.findChild<QRadioButton*>("perskpd")->click();
    auto* dari = screen.findChild<QComboBox*>("dari");
    auto* sampai = screen.findChild<QComboBox*>("sampai");
    // Two entries for four SKPD codes with lines, as the sub-units are folded. The lower bound
    // starts at the first entry and the upper one at the last, so an untouched range covers all.
    ASSERT_EQ(dari->count(), 2);
    EXPECT_EQ(dari->currentText(), "001 DINAS PENDIDIKAN");
    EXPECT_EQ(sampai->currentText(), "002 DINAS KESEHATAN");
    const int execs = st.dialogs.count("exec");
    cetak->click();
    EXPECT_EQ(st.dialogs.count("exec"), execs + 1);  // the preview
    const Recap& r = screen.lastRecap();
    ASSERT_EQ(r.rows.rowCount(), 2);
    EXPECT_EQ(st.s.globals["ket"].toString(), "REKAPITULASI GAJI PNS/CPNS PER GOLONGAN");
    // The bounds are also left in the globals as bare codes, without the names shown in the lists.
    EXPECT_EQ(st.s.globals["mkdskpd2"].toString(), "002");
    // The page model's figures are the run's sums.
    const LayoutRun page = renderLayout(st.s, r.layout, r.rows, r.variables, "REKAP");
    ASSERT_TRUE(page.ok);
    const auto money = [](int64_t v) { return QLocale(QLocale::Indonesian).toString(v).replace(QChar(0xA0), '.'); };
    EXPECT_EQ(page.document.texts("jml_bersih").last(), money(fsum("g.BERSIH")));
    EXPECT_EQ(page.document.texts("jml_peg").last(), money(fsum("1")));
    EXPECT_EQ(page.document.texts("jml_bersih4").last(), money(fsum("g.BERSIH", "LEFT(g.KDPANGKAT, 1) >= '4'")));

    // Another month refills the range lists: no run, no entries.
    screen.findChild<QComboBox*>("bulan")->setCurrentIndex(0);
    EXPECT_EQ(dari->count(), 0);
    screen.findChild<QComboBox*>("bulan")->setCurrentIndex(4);
    EXPECT_EQ(dari->count(), 2);
    // Per Satker: a cancelled picker changes nothing; a picked SKPD lists its work units, the last one for "s/d".
    st.skpd = "";
    screen.findChild<QRadioButton*>("persatker")->click();
    EXPECT_TRUE(screen.findChild<QRadioButton*>("perskpd")->isChecked());
    EXPECT_EQ(dari->count(), 2);
    st.skpd = "002";
    screen.findChild<QRadioButton*>("persatker")->click();
    ASSERT_EQ(dari->count(), 2);
    EXPECT_TRUE(dari->currentText().startsWith("B01"));
    EXPECT_TRUE(sampai->currentText().startsWith("B02"));
    screen.findChild<QRadioButton*>("cpns")->setChecked(true);
    cetak->click();
    ASSERT_EQ(screen.lastRecap().rows.rowCount(), 1);  // the CPNS line of B01 (5C)
    EXPECT_EQ(screen.lastRecap().rows.text(0, "KDSATKER"), "B01");
}

TEST_F(GradeRecaps, DeductionScreensCheckTheRunAndDeliver) {
    ScreenState st(*db_);
    {
        rekappajak screen(st.s);
        // Kind 5 needs a planned date although month and year are chosen; the same screen accepts
        // kind 1 with the month alone.
        chooseRun(screen, 5, 5, "2024");
        screen.findChild<QPushButton*>("apply")->click();
        EXPECT_EQ(st.lastMessage(), "Tgl rencana bayar harus diisi");
        chooseRun(screen, 1, 5, "2024", "25-06-2012");  // the planned date is not read for kind 1
        screen.findChild<QRadioButton*>("skpd")->setChecked(true);
        const int execs = st.dialogs.count("exec");
        screen.findChild<QPushButton*>("apply")->click();
        EXPECT_EQ(st.dialogs.count("exec"), execs);  // no output ticked: built, nothing shown
        EXPECT_EQ(screen.lastRecap().rows.rowCount(), 2);
        // The rows are also kept in the state under the cursor's name, whether or not an output
        // was ticked.
        EXPECT_EQ(st.s.cursors["rpajak"].rowCount(), 2);
        screen.findChild<QCheckBox*>("preview")->setChecked(true);
        screen.findChild<QCheckBox*>("excel")->setChecked(true);
        // Ticking one output takes the tick off the other, so a recap goes to a single place.
        EXPECT_FALSE(screen.findChild<QCheckBox*>("preview")->isChecked());
    }
    {
        rekapaskes screen(st.s);
        chooseRun(screen, 1, 5, "2024");
        screen.findChild<QPushButton*>("rekapitulasi")->click();
        EXPECT_EQ(st.lastMessage(), "CETAK BERDASARKAN BELUM DIPILIH");
        st.skpd = "002";
        st.satker = "B01";
        // One pick fills both ends of the range with B01, so the range is valid at once; the
        // button beside the upper end then widens it to B02. Those two are all the work units of
        // SKPD 002, which is why the sum can be checked by SKPD.
        screen.findChild<QRadioButton*>("persatker")->click();
        EXPECT_EQ(screen.findChild<QLineEdit*>("sdkode")->text(), "B01");
        st.satker = "";
        screen.findChild<QPushButton*>("daripilih")->click();  // cancelled: the range stays
        EXPECT_EQ(screen.findChild<QLineEdit*>("darikode")->text(), "B01");
        EXPECT_EQ(screen.findChild<QLineEdit*>("sdkode")->text(), "B01");
        st.satker = "B02";
        screen.findChild<QPushButton*>("sdpilih")->click();
        screen.findChild<QPushButton*>("rekapitulasi")->click();
        EXPECT_EQ(screen.lastRecap().rows.rowCount(), 2);
        EXPECT_EQ(colsum(screen.lastRecap().rows, "POTASKES"), fsum(askesAmountSql(), "g.KDSKPD = '002'"));
        // Going back to the whole region empties the range, so old bounds cannot limit the next
        // recap.
        screen.findChild<QRadioButton*>("seluruh")->click();
        EXPECT_TRUE(screen.findChild<QLineEdit*>("darikode")->text().isEmpty());
    }
    {
        form_taperum screen(st.s);
        chooseRun(screen, 1, 5, "2024");
        auto* dasar = screen.findChild<QComboBox*>("dasar");
        auto* skpd = screen.findChild<QComboBox*>("skpd");
        skpd->setCurrentIndex(skpd->findData("002"));
        // The scope box counts from 0: 0 the region, 1 per SKPD, 2 per work unit. The global
        // dasarcetak counts from 1 and therefore ends up as 3 for the last one.
        dasar->setCurrentIndex(2);
        screen.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(st.lastMessage(), "SATKER BELUM DIPILIH");
        dasar->setCurrentIndex(0);  // SELURUH: every SKPD, whatever SKPD is shown
        screen.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(colsum(screen.lastRecap().rows, "PTAPERUM"), fsum("g.PTAPERUM"));
        // PER SKPD with the first entry, "000 SELURUH SKPD": every SKPD too.
        dasar->setCurrentIndex(1);
        skpd->setCurrentIndex(0);
        ASSERT_EQ(skpd->currentText(), "000 SELURUH SKPD");
        screen.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(screen.lastRecap().rows.rowCount(), 4);  // 001, 002, 050, 051: not folded
        EXPECT_EQ(colsum(screen.lastRecap().rows, "PTAPERUM"), fsum("g.PTAPERUM"));
        // A missing kind gets the kind's message.
        screen.findChild<QComboBox*>("jenis")->setCurrentIndex(-1);
        screen.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(st.lastMessage(), "Jenis gaji harus diisi");
        chooseRun(screen, 1, 5, "2024");
        skpd->setCurrentIndex(skpd->findData("002"));
        dasar->setCurrentIndex(2);
        auto* satker = screen.findChild<QComboBox*>("satker");
        satker->setCurrentIndex(satker->findData("B02"));
        screen.findChild<QPushButton*>("cetak")->click();
        ASSERT_EQ(screen.lastRecap().rows.rowCount(), 1);
        EXPECT_EQ(screen.lastRecap().rows.text(0, "NMSATKER"), "PUSKESMAS DESA");
        EXPECT_EQ(st.s.globals["dasarcetak"].toInt(), 3);
    }
    {
        rekap_iwp screen(st.s);
        screen.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(st.lastMessage(), "Bulan Tahun gaji harus diisi");
        chooseRun(screen, 1, 5, "2024");
        screen.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(colsum(screen.lastRecap().rows, "PIWP"), fsum("g.PIWP"));
        // Two rows as in the direct call: the sub-units are folded into 001 here too, unlike the
        // taperum screen before it with its four.
        EXPECT_EQ(st.s.cursors["iwp"].rowCount(), 2);
    }
    {
        formrekapgajib1 screen(st.s);
        chooseRun(screen, 1, 5, "2024");
        auto* dasar = screen.findChild<QComboBox*>("dasar");
        auto* skpd = screen.findChild<QComboBox*>("skpd");
        skpd->setCurrentIndex(skpd->findData("002"));
        dasar->setCurrentIndex(2);
        screen.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(st.lastMessage(), "SATKER BELUM DIPILIH");
        dasar->setCurrentIndex(1);
        EXPECT_FALSE(screen.findChild<QCheckBox*>("upt")->isHidden());
        screen.findChild<QRadioButton*>("printer")->setChecked(true);
        screen.findChild<QPushButton*>("cetak")->click();
        // Printing directly raises exactly one message about the landscape page, and the recap is
        // still built. The sub-unit box is only checked for being visible, so the sum covers SKPD
        // 002 itself.
        EXPECT_EQ(st.dialogs.texts("message").filter("Landscape").size(), 1);
        EXPECT_EQ(colsum(screen.lastRecap().rows, "BERSIH"), fsum("g.BERSIH", "g.KDSKPD = '002'"));
        EXPECT_EQ(st.s.globals["NAMAINSTANSI"].toString(), "DINAS KESEHATAN");
    }
    {
        // Rice: a planned date for kind 2; the nominative lists follow the DO's range.
        doberas screen(st.s);
        screen.findChild<QComboBox*>("jenis")->setCurrentIndex(1);
        EXPECT_FALSE(screen.findChild<QLineEdit*>("tglrencana")->parentWidget()->isHidden());
        screen.findChild<QPushButton*>("rekapitulasi")->click();
        EXPECT_EQ(st.lastMessage(), "Tgl rencana bayar harus diisi");
        chooseRun(screen, 1, 5, "2024");
        auto* nominatif = screen.findChild<QPushButton*>("nominatif");
        // The nominative lists need a range, and an empty one would give no rows. The button is
        // therefore off until a scope with units is picked, and off again for the whole region.
        EXPECT_FALSE(nominatif->isEnabled());
        st.skpd = "002";
        st.satker = "B01";
        screen.findChild<QRadioButton*>("persatker")->click();
        EXPECT_TRUE(nominatif->isEnabled());
        EXPECT_EQ(screen.findChild<QLineEdit*>("darikode")->text(), "B01");
        screen.findChild<QPushButton*>("rekapitulasi")->click();
        EXPECT_EQ(screen.lastRecap().cursor, "DOBERAS");
        screen.findChild<QRadioButton*>("seluruh")->click();
        EXPECT_FALSE(nominatif->isEnabled());
        EXPECT_TRUE(screen.findChild<QLineEdit*>("sdkode")->text().isEmpty());
    }
    {
        realisasipegawai screen(st.s);
        screen.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(st.lastMessage(), "Bulan Tahun gaji harus diisi");
        // The year list reaches the current year.
        EXPECT_GE(screen.findChild<QComboBox*>("tahun")->findText(QString::number(QDate::currentDate().year())), 0);
        // The screen takes a first and a last month. Both are set to May, so the form has one row,
        // and its head count is that of the monthly run.
        for (const char* name : {"bulan", "bulan2"}) screen.findChild<QComboBox*>(name)->setCurrentIndex(4);
        for (const char* name : {"tahun", "tahun2"}) {
            auto* years = screen.findChild<QComboBox*>(name);
            years->setCurrentIndex(years->findText("2024"));
        }
        screen.findChild<QRadioButton*>("form2")->setChecked(true);
        screen.findChild<QRadioButton*>("excel")->setChecked(true);
        screen.findChild<QPushButton*>("cetak")->click();
        ASSERT_EQ(screen.lastRecap().cursor, "FORM2");
        ASSERT_EQ(screen.lastRecap().rows.rowCount(), 1);
        EXPECT_EQ(screen.lastRecap().rows.integer(0, "jmlpeg"), fsum("1"));
        EXPECT_EQ(st.s.globals["MTGLGAJI1"].toDate(), kMay);
    }
    {
        // Head count: Per SKPD through the picker; the sub-units' lines are not added.
        conn().exec("DELETE FROM PANGKAT_TBL");
        // The ranks are stored anew, so this part does not depend on what other tests left in the
        // table. With these five the May run gives 1A, 2B, 3C, 4D and 4E, the total of 5 checked
        // below.
        for (const char* rank : {"1A", "2B", "3C", "4D", "4E"}) test::insertRow(conn(), "PANGKAT_TBL", {{"KDPANGKAT", rank}, {"NMGOL", rank}});
        rekappegawaigol screen(st.s);
        screen.findChild<QComboBox*>("bulan")->setCurrentIndex(4);
        auto* years = screen.findChild<QComboBox*>("tahun");
        years->setCurrentIndex(years->findText("2024"));
        st.skpd = "001";
        screen.findChild<QRadioButton*>("perskpd")->click();
        screen.findChild<QPushButton*>("cetak")->click();
        ASSERT_EQ(screen.lastRecap().cursor, "rkppeg");
        EXPECT_EQ(colsum(screen.lastRecap().rows, "jumpeg"), 2);  // 1A and 2B of 001
        // The heading carries the name the picker gave back, "SKPD 001", and not the one stored in
        // the table. For the whole region that name is set to a single blank, so the heading does
        // not keep the last SKPD.
        EXPECT_EQ(screen.lastRecap().variables.at("MNMSKPD").str, "SKPD 001");
        screen.findChild<QRadioButton*>("seluruh")->setChecked(true);
        screen.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(colsum(screen.lastRecap().rows, "jumpeg"), 5);
        EXPECT_EQ(st.s.MNMSKPD, " ");
    }
    // The chooser opens the recap it names.
    QStringList opened;
    // The name is registered again so that opening it only leaves a note. The chooser goes through
    // the registry by name, and the note shows which recap it asked for without building the real
    // screen.
    st.registry.add("rekappegawaigol", [&](AppState&, QWidget*) { opened << "rekappegawaigol"; });
    pilihancetak1 chooser(st.s);
    chooser.findChild<QRadioButton*>("pilihan2")->setChecked(true);
    chooser.findChild<QPushButton*>("next")->click();
    EXPECT_EQ(opened, QStringList{"rekappegawaigol"});
}
