/*
 * Checks how SPM and SP2D orders for salary runs are numbered and printed, and how the SSBP and
 * SSP slips are filled, saved and printed, against a test database. Orders, Slips and TaxSlip
 * build one database per suite in SetUpTestSuite and share it between their tests, so a test that
 * adds pay lines has to take them out again. Screen tests register the treasury screens, store a
 * callback under a dialog's name and open the screen; the callback works the widgets, and the test
 * then reads the recorded messages, the Recap or the rows. Printed results go on through
 * renderLayout, where the texts on the page are compared. DemoDocuments builds its own database
 * over the demo region.
 */
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <optional>
#include <thread>

#include "core/migrate/migrate.h"
#include "core/reportprint.h"
#include "core/screens.h"
#include "demolines.h"
#include "fixture.h"
#include "support/boxfit.h"
#include "platform/ui/typedentries.h"
#include "reference/demo/demoregion.h"
#include "reference/numbers.h"
#include "treasury/orders/numberingscreen.h"
#include "treasury/orders/orderprintscreen.h"
#include "treasury/orders/orders.h"
#include "treasury/orders/otorisator.h"
#include "treasury/orders/ssbp.h"
#include "treasury/orders/ssbp1.h"
#include "treasury/orders/ssp.h"
#include "treasury/orders/sspscreen.h"
#include "treasury/register.h"

using namespace vendaro;
using namespace vendaro::treasury;

namespace {

// Runs paid by month and year carry the first day of that month as their date, so this is the
// whole of October 2011 and not one payday in it.
const QDate kOct(2011, 10, 1);
// The kind comes first and the date second. Kind 1 is one of the kinds chosen by month and year,
// as the cases of runRefusal below show.
const treasury::Run kOctRun{1, kOct};

// The amount in words ends with one "Rupiah".
void expectOneRupiah(const LayoutRun& page, const char* layout) {
    // A document of several pages gives one text per page here, so a layout that goes wrong on a
    // later page is caught too.
    const QStringList words = page.document.texts("terbilang");
    // A layout without the field would pass the loop below unseen, hence this check. ASSERT leaves
    // this helper but not the calling test, which goes on with its next line.
    ASSERT_FALSE(words.isEmpty()) << layout;
    for (const QString& w : words) {
        EXPECT_EQ(w.count("Rupiah"), 1) << layout << ": " << w.toStdString();
        EXPECT_TRUE(w.trimmed().endsWith("Rupiah")) << layout << ": " << w.toStdString();
    }
}

// SKPD 001 with work units A < B, SKPD 002 with C, sub-unit 050 of 001 with
// its own work unit; the October 2011 monthly run over all of them.
class Orders : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The expected numbers further down are worked
    // out from these rows, so a change to a unit, an amount or a family count here moves the
    // results of many tests.
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("orders");
        db::Connection& c = db_->conn();
        migrateSchema(c);
        // The region's name is printed by form_sp2d as the name of the unit when the whole region
        // is asked for.
        test::setPemda(c, "KABUPATEN CONTOH");
        c.exec("UPDATE PEMDA SET NMBANK = 'BANK DAERAH'");
        test::addSkpd(c, "001", "DINAS PENDIDIKAN");
        test::addSkpd(c, "002", "DINAS KESEHATAN");
        test::addSkpd(c, "050", "UPT PENDIDIKAN TIMUR");
        test::addSatker(c, "A", "001", "SEKRETARIAT");
        test::addSatker(c, "B", "001", "SD NEGERI 1");
        test::addSatker(c, "C", "002", "PUSKESMAS");
        test::addSatker(c, "U", "050", "SD NEGERI 9");
        ASSERT_TRUE(c.exec("INSERT INTO UPT (KDSKPD, SUBSKPD) VALUES ('001', '050')").ok);
        struct L { const char* nip; const char* skpd; const char* satker; int istri, anak; qlonglong base; };
        // SKPD 001 has three people with base pay 2000000 + 1500000 + 2500000 = 6000000. Their
        // souls are 1+1+2, 1+0+0 and 1+1+1, that is 4 + 1 + 3 = 8. 002 and 050 have one person
        // each, which makes five lines for the region.
        const L lines[] = {{"100000000000000001", "001", "A", 1, 2, 2000000}, {"100000000000000002", "001", "B", 0, 0, 1500000},
                           {"100000000000000003", "001", "B", 1, 1, 2500000}, {"100000000000000004", "002", "C", 1, 0, 3000000},
                           {"100000000000000005", "050", "U", 0, 3, 1800000}};
        for (const L& l : lines)
            test::addLine(c, kOct, 1, l.nip, l.skpd, l.satker, "3A", l.base, {{"JISTRI", l.istri}, {"JANAK", l.anak}});
        // Rows already in the table would add labels the tests do not expect, so it is emptied
        // before the known ones go in.
        c.exec("DELETE FROM AKUNSP2D");
        // 002 is left out on purpose of the data: it is the case of an SKPD without account rows.
        // Code 103 is given to nobody, which makes it the case of a missing component in an SKPD
        // that does have rows.
        for (const char* skpd : {"001", "050"})
            for (int code : {101, 102, 201})
                test::insertRow(c, "AKUNSP2D", {{"KDSSBP", "001"}, {"KDSKPD", skpd}, {"KDTRANS", code},
                                                {"KDAKUN", QString("5.1.1.%1").arg(code)}, {"NMAKUN", QString("AKUN %1").arg(code)}});
        // A second row for one component: the label that sorts last wins.
        test::insertRow(c, "AKUNSP2D", {{"KDSSBP", "002"}, {"KDSKPD", "001"}, {"KDTRANS", 101}, {"KDAKUN", "5.1.1.999"}, {"NMAKUN", "GAJI"}});
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    void SetUp() override {
        // Emptying the numbers together with the counters makes the first draw of each test 1.
        // FGAJI is not emptied here, so lines a test adds would stay for the next one and change
        // its units and sums.
        for (const char* t : {"NOMORSPM", "NOMORSP2D", "MEMFILE"}) ASSERT_TRUE(conn().exec(QString("DELETE FROM %1").arg(t)).ok);
    }
    static db::Connection& conn() { return db_->conn(); }
    // Reads the stored number back by unit, pay date and kind, without drawing one. The unit may
    // also be an SKPD code, since a print per SKPD keeps its number in the same KDSATKER column.
    static QString spm(const QString& unit, const treasury::Run& run = kOctRun) {
        return conn()
            .scalar("SELECT NOMORSPM FROM NOMORSPM WHERE KDSATKER = ?u AND TGLGAJI = ?t AND KDJNSTRANS = ?k",
                    {{"u", unit}, {"t", run.date}, {"k", run.kind}})
            .toString();
    }
    // NOMOR is the next value to hand out, not the last one used: after four draws from a fresh
    // counter it reads 5. A year without a counter row gives 0, because the missing value converts
    // to zero.
    static int counter(const QString& kind, int year) {
        return conn().scalar("SELECT NOMOR FROM MEMFILE WHERE KODE = ?k AND TAHUN = ?y", {{"k", kind}, {"y", year}}).toInt();
    }
    static test::TestDatabase* db_;
};
test::TestDatabase* Orders::db_ = nullptr;

TEST_F(Orders, RunSelectionRefusesMissingMonthOrPlannedDate) {
    // Kinds 1 and 3 need month and year, kinds 2, 5 and 6 a planned date. The third case gives
    // kind 3 both, and the result is 1 October and not the planned 5 October.
    struct Case { int kind, month, year; QDate planned; QString message; QDate date; };
    const Case cases[] = {
        {1, 0, 2011, {}, "Bulan Tahun gaji harus diisi", {}},
        {1, 10, 0, {}, "Bulan Tahun gaji harus diisi", {}},
        {3, 10, 2011, QDate(2011, 10, 5), "", QDate(2011, 10, 1)},
        {2, 10, 2011, {}, "Tgl rencana bayar harus diisi", {}},
        {6, 0, 0, {}, "Tgl rencana bayar harus diisi", {}},
        {5, 0, 0, QDate(2012, 3, 15), "", QDate(2012, 3, 15)},
    };
    for (const Case& k : cases) {
        // A new Run for each case lets the date check show that a refusal leaves the date unset;
        // one reused from an accepted case would still hold that case's date.
        treasury::Run run;
        EXPECT_EQ(runRefusal(k.kind, k.month, k.year, k.planned, &run), k.message) << k.kind;
        EXPECT_EQ(run.date, k.date) << k.kind;
    }
}

TEST_F(Orders, CreateNumbersWorkUnitsOnceInCodeOrderFromTheirOwnCounters) {
    // The callback is handed the numbers as they are drawn. Four entries are expected for A, B, C
    // and U, so the list proves both the order and that no unit was reported twice.
    QStringList shown;
    const auto n = createSpmNumbers(conn(), kOctRun, QDate(2011, 10, 20), [&](const QString& s) { shown << s; });
    ASSERT_TRUE(n.error.isEmpty()) << n.error.toStdString();
    EXPECT_EQ(shown, QStringList({"0001/102011", "0002/102011", "0003/102011", "0004/102011"}));
    EXPECT_EQ(spm("A"), "0001/102011");
    EXPECT_EQ(spm("B"), "0002/102011");
    EXPECT_EQ(spm("C"), "0003/102011");
    EXPECT_EQ(counter("SPM", 2011), 5);
    // The date of the order is the one passed in, 20 October, while the number and the year come
    // from the pay date.
    EXPECT_EQ(conn().scalar("SELECT TGLSPM FROM NOMORSPM WHERE KDSATKER = 'A'").toDate(), QDate(2011, 10, 20));
    EXPECT_EQ(conn().scalar("SELECT TAHUN FROM NOMORSPM WHERE KDSATKER = 'A'").toInt(), 2011);

    // A second Create with a later date finds all four units numbered: it draws nothing, leaves
    // the counter at 5 and keeps A's number.
    const auto again = createSpmNumbers(conn(), kOctRun, QDate(2011, 10, 21));
    EXPECT_EQ(again.drawn, 0);
    EXPECT_EQ(counter("SPM", 2011), 5);
    EXPECT_EQ(spm("A"), "0001/102011");

    // SP2D draws from its own counter; one SKPD alone, then the rest.
    auto one = createSp2dNumbers(conn(), kOctRun, "002", QDate(2011, 10, 20));
    EXPECT_EQ(one.drawn, 1);
    EXPECT_EQ(conn().scalar("SELECT NOMORSP2D FROM NOMORSP2D WHERE KDSKPD = '002'").toString(), "0001/102011");
    // This call takes no run, only the order date. The two SKPD still without a number get theirs,
    // and the text 102011 shows that they were numbered for the October run.
    EXPECT_EQ(setnomorsp2d(conn(), QDate(2011, 10, 22)).drawn, 2);  // 001 and the sub-unit 050, not folded
    EXPECT_EQ(conn().scalar("SELECT NOMORSP2D FROM NOMORSP2D WHERE KDSKPD = '001'").toString(), "0002/102011");
    EXPECT_EQ(conn().scalar("SELECT NOMORSP2D FROM NOMORSP2D WHERE KDSKPD = '050'").toString(), "0003/102011");
    EXPECT_EQ(counter("SP2D", 2011), 4);

    // A code the table cannot hold stops the work with the unit named and spends no number.
    const auto refused = reference::numberOrders(conn(), reference::OrderKind::Sp2d, kOct, 1, {"003", "KODE-YANG-TERLALU-PANJANG"}, kOct);
    EXPECT_TRUE(refused.error.contains("KODE-YANG-TERLALU-PANJANG")) << refused.error.toStdString();
    EXPECT_EQ(refused.drawn, 0);
    // What the counter shows after the failure depends on the table's engine. InnoDB takes the
    // change back with the rest, so it stays at 4; a table without transactions is expected to
    // stand one further, at 5.
    EXPECT_EQ(counter("SP2D", 2011), 4 + (conn().scalar("SELECT ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                                        "AND TABLE_NAME = 'memfile'").toString() == "InnoDB" ? 0 : 1));

    // A unit new to the run gets the next value, whatever its code.
    test::addLine(conn(), kOct, 1, "100000000000000009", "001", "0", "3A", 1000000);
    EXPECT_EQ(createSpmNumbers(conn(), kOctRun, QDate(2011, 10, 25)).drawn, 1);
    EXPECT_EQ(spm("0"), "0005/102011");
    conn().exec("DELETE FROM FGAJI WHERE NIP = '100000000000000009'");
}

TEST_F(Orders, NumberFollowsThePayDateAndTheTemplate) {
    // A January 2012 run numbered in December 2011.
    const treasury::Run jan{1, QDate(2012, 1, 1)};
    test::addLine(conn(), jan.date, 1, "100000000000000001", "001", "A", "3A", 2000000);
    ASSERT_TRUE(createSpmNumbers(conn(), jan, QDate(2011, 12, 28)).error.isEmpty());
    EXPECT_EQ(spm("A", jan), "0001/012012");
    EXPECT_EQ(conn().scalar("SELECT TAHUN FROM NOMORSPM WHERE TGLGAJI = '2012-01-01'").toInt(), 2012);
    EXPECT_EQ(conn().scalar("SELECT TGLSPM FROM NOMORSPM WHERE TGLGAJI = '2012-01-01'").toDate(), QDate(2011, 12, 28));
    // Zero means that no counter was opened for 2011, although the orders were dated in that year.
    EXPECT_EQ(counter("SPM", 2011), 0);

    // A planned date gives month, year and counter.
    const treasury::Run planned{2, QDate(2012, 3, 15)};
    test::addLine(conn(), planned.date, 2, "100000000000000002", "001", "B", "3A", 1500000);
    ASSERT_TRUE(createSpmNumbers(conn(), planned, QDate(2012, 3, 1)).error.isEmpty());
    EXPECT_EQ(spm("B", planned), "0002/032012");
    // The added lines belong to runs other than October, so deleting by date restores the pay
    // lines the suite began with.
    conn().exec("DELETE FROM FGAJI WHERE TGLGAJI <> '2011-10-01'");

    struct Case { bool month, year; qlonglong nomor; QString number; };
    // The value is padded to four digits but not cut at four: 1 gives 0001, while 10000 and 123456
    // are written whole. Leaving month or year out drops just that part, and the separator stays
    // even when both are gone, as in 0001/.
    const Case cases[] = {{true, false, 1, "0001/10"}, {false, true, 1, "0001/2011"}, {false, false, 1, "0001/"},
                          {true, true, 10000, "10000/102011"}, {true, true, 123456, "123456/102011"}};
    for (const Case& k : cases) {
        // A unit that has a number keeps it, so without this the second case would still read the
        // first case's text and its template would go untested.
        conn().exec("DELETE FROM NOMORSPM");
        conn().exec("DELETE FROM MEMFILE");
        reference::NumberTemplate t;
        t.tahun = 2011;
        t.kode = "SPM";
        t.teksawal = " ";
        // A is the first unit in code order, so it receives exactly this starting value.
        t.nomor = k.nomor;
        t.teks = "/";
        t.nmonth = k.month;
        t.nyear = k.year;
        ASSERT_TRUE(reference::saveTemplate(conn(), t).ok);
        ASSERT_TRUE(createSpmNumbers(conn(), kOctRun, QDate(2011, 10, 2)).error.isEmpty());
        EXPECT_EQ(spm("A"), k.number);
    }
}

TEST_F(Orders, TwoWorkstationsNeverShareANumberNorNumberAUnitTwice) {
    // 500 draws each, for units of separate runs of the same year and kind.
    auto w1 = db_->connect(), w2 = db_->connect();
    QStringList units1, units2;
    for (int i = 0; i < 500; ++i) {
        // The unit codes of the two threads differ, so none of the 1000 is already numbered and
        // every call is expected to draw one.
        units1 << QString("W1-%1").arg(i, 4, 10, QChar('0'));
        units2 << QString("W2-%1").arg(i, 4, 10, QChar('0'));
    }
    reference::OrderNumbering n1, n2;
    // October and November 2011 are two runs but one year, so both threads pull from the same SPM
    // counter. That is the contention the test is after.
    const QDate d1(2011, 10, 1), d2(2011, 11, 1);
    // Each thread adds to its own result object and the test reads the two after the joins, so the
    // counts need no lock.
    std::thread t1([&] {
        for (const QString& u : units1) n1.drawn += reference::numberOrders(*w1, reference::OrderKind::Spm, d1, 3, {u}, d1, 30).drawn;
    });
    std::thread t2([&] {
        for (const QString& u : units2) n2.drawn += reference::numberOrders(*w2, reference::OrderKind::Spm, d2, 3, {u}, d2, 30).drawn;
    });
    t1.join();
    t2.join();
    EXPECT_EQ(n1.drawn + n2.drawn, 1000);
    // The first four characters are compared because the month would hide a clash: 0007/102011 and
    // 0007/112011 are different texts with the same value.
    EXPECT_EQ(conn().scalar("SELECT COUNT(DISTINCT LEFT(NOMORSPM, 4)) FROM NOMORSPM WHERE KDJNSTRANS = 3").toInt(), 1000);
    // 1000 draws from 1 leave 1001 as the next value; a higher figure would mean values that were
    // spent and not used.
    EXPECT_EQ(counter("SPM", 2011), 1001);

    // Two Creates on one run at once: one number per unit.
    conn().exec("DELETE FROM NOMORSPM");
    reference::OrderNumbering a, b;
    std::thread c1([&] { a = createSpmNumbers(*w1, kOctRun, kOct); });
    std::thread c2([&] { b = createSpmNumbers(*w2, kOctRun, kOct); });
    c1.join();
    c2.join();
    EXPECT_EQ(a.drawn + b.drawn, 4);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM NOMORSPM").toInt(), 4);
    EXPECT_EQ(conn().scalar("SELECT COUNT(DISTINCT NOMORSPM) FROM NOMORSPM").toInt(), 4);
}

TEST_F(Orders, ListingsShowStoredNumbersOfKnownUnits) {
    ASSERT_TRUE(createSpmNumbers(conn(), kOctRun, kOct).error.isEmpty());
    ASSERT_TRUE(createSp2dNumbers(conn(), kOctRun, "", kOct).error.isEmpty());
    // A print per SKPD stores its numbers under the SKPD code in this same column, so the listing
    // has to tell such rows from work units.
    test::insertRow(conn(), "NOMORSPM", {{"TAHUN", 2011}, {"TGLGAJI", kOct}, {"KDJNSTRANS", 1}, {"KDSATKER", "002"}, {"NOMORSPM", "X"}});
    const db::ResultSet s = spmListing(conn(), kOctRun);
    ASSERT_EQ(s.rowCount(), 4);  // the SKPD code in KDSATKER has no work unit
    EXPECT_EQ(s.columns(), QStringList({"NMGAJI", "TGLGAJI", "KDSKPD", "NMSKPD", "KDSATKER", "NMSATKER", "NOMORSPM"}));
    EXPECT_EQ(s.text(0, "KDSATKER"), "A");
    // The last row is work unit U, which shows that the listing runs in code order and gives the
    // sub-unit's own SKPD code, not that of its parent 001.
    EXPECT_EQ(s.text(3, "KDSKPD"), "050");
    const db::ResultSet p = sp2dListing(conn(), kOctRun);
    ASSERT_EQ(p.rowCount(), 3);
    EXPECT_EQ(p.text(0, "NOMORSP2D"), "0001/102011");
    // A run without stored numbers gives an empty listing and draws none.
    EXPECT_TRUE(sp2dListing(conn(), treasury::Run{1, QDate(2011, 9, 1)}).isEmpty());
}

TEST_F(Orders, SpmPrintNumbersTheRangeAndCarriesLabelsAndSouls) {
    // The blanks around 001 must not matter to the range. The false asks for a print without
    // numbers: it reaches the layout as tampilno 0, while the numbers are still drawn and stored.
    const Recap r = spmPrint(conn(), kOctRun, SpmMode::Skpd, " 001 ", "050", false, QDate(2011, 10, 3));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.rows.rowCount(), 3);
    // With one row per SKPD the KDSATKER column carries the SKPD code, so one set of columns
    // serves both ways of printing.
    EXPECT_EQ(r.rows.text(0, "KDSATKER"), "001");
    EXPECT_EQ(r.rows.text(0, "NOMORSPM"), "0001/102011");  // drawn though not shown
    EXPECT_EQ(r.rows.text(1, "NOMORSPM"), "0002/102011");
    EXPECT_EQ(r.rows.integer(0, "JMLPEG"), 3);
    EXPECT_EQ(r.rows.integer(0, "JIWA"), 4 + 1 + 3);  // Σ(1 + JISTRI + JANAK)
    EXPECT_EQ(r.rows.text(0, "MAKUN101"), "5.1.1.999 (GAJI)");
    EXPECT_EQ(r.rows.text(0, "MAKUN201"), "5.1.1.201 (AKUN 201)");
    // The blank itself is what is being checked, so the value is read raw.
    EXPECT_EQ(r.rows.rawText(0, "MAKUN103"), " ");
    EXPECT_EQ(r.rows.rawText(1, "MAKUN101"), " ");  // 002 has no account rows: blank, and named
    EXPECT_TRUE(r.warning.contains("002"));
    EXPECT_EQ(r.variables.at("tampilno").num, Decimal::fromInt(0));
    EXPECT_EQ(r.variables.at("MDARI").str, "001");
    EXPECT_EQ(r.rows.money(0, "GAPOK"), 6000000);  // 001 alone: its sub-unit 050 is not folded

    // Printed again: no new number; work units get their own from the same counter.
    const Recap again = spmPrint(conn(), kOctRun, SpmMode::Skpd, "001", "050", true, QDate(2011, 10, 9));
    EXPECT_EQ(again.rows.text(0, "NOMORSPM"), "0001/102011");
    EXPECT_EQ(again.rows.date(0, "TGLSPM"), QDate(2011, 10, 3));
    // Three SKPD took 1 to 3. Work units A and B then take 4 and 5, which leaves the counter at 6
    // for the check at the end.
    EXPECT_EQ(counter("SPM", 2011), 4);
    const Recap units = spmPrint(conn(), kOctRun, SpmMode::Satker, "A", "B", true, kOct);
    ASSERT_EQ(units.rows.rowCount(), 2);
    EXPECT_EQ(units.rows.text(0, "NOMORSPM"), "0004/102011");
    EXPECT_EQ(units.rows.text(1, "MAKUN102"), "5.1.1.102 (AKUN 102)");

    // A reversed range, an empty one and one without units are all answered with an empty result
    // and no error. sp2dPrint differs here: it refuses the first two with a message.
    for (auto range : {std::pair<QString, QString>{"050", "001"}, {"", ""}, {"900", "999"}}) {
        const Recap none = spmPrint(conn(), kOctRun, SpmMode::Skpd, range.first, range.second, true, kOct);
        EXPECT_TRUE(none.ok());
        EXPECT_TRUE(none.rows.isEmpty());
    }
    EXPECT_EQ(counter("SPM", 2011), 6);
}

TEST_F(Orders, Sp2dPrintNumbersEverySkpdOfTheRunAndCarriesItsOwnLabels) {
    // A line with a fraction of a rupiah: each line's amount is cut.
    test::addLine(conn(), kOct, 1, "100000000000000008", "002", "C", "3A", 1000000, {{"BERSIH", 1000000.75}});
    // Asked for 002 alone, the print still numbers the whole run, so 001 takes 1, 002 takes 2 and
    // 050 takes 3. spmPrint, by contrast, draws for the units in its range.
    const Recap r = sp2dPrint(conn(), kOctRun, SpmMode::Skpd, " 002 ", "002", false, QDate(2011, 10, 4));
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.rows.rowCount(), 1);
    EXPECT_EQ(r.rows.text(0, "KDSKPD"), "002");
    EXPECT_EQ(r.rows.text(0, "NOMORSP2D"), "0002/102011");  // all SKPD numbered in code order
    EXPECT_EQ(conn().scalar("SELECT NOMORSP2D FROM NOMORSP2D WHERE KDSKPD = '050'").toString(), "0003/102011");
    EXPECT_EQ(r.rows.integer(0, "JUMPEG"), 2);
    // Cutting each line before adding differs from cutting the sum as soon as two lines have
    // fractions, so the expected value is built with TRUNCATE inside SUM.
    EXPECT_EQ(r.rows.money(0, "BERSIH"),
              conn().scalar("SELECT SUM(TRUNCATE(BERSIH, 0)) FROM FGAJI WHERE KDSKPD = '002' AND TGLGAJI = '2011-10-01'").toLongLong());
    // 002 has no account rows of its own: the region-wide labels.
    const QString region = conn().scalar("SELECT CONCAT(TRIM(KDAKUN), ' (', TRIM(NMAKUN), ')') FROM AKUN_TBL WHERE KDTRANS = 101").toString();
    EXPECT_EQ(r.rows.text(0, "MKDAKUN101"), region.isEmpty() ? " " : region);
    // This person would otherwise raise the counts and sums of 002 in the tests that run later.
    conn().exec("DELETE FROM FGAJI WHERE NIP = '100000000000000008'");

    const Recap both = sp2dPrint(conn(), kOctRun, SpmMode::Skpd, "001", "050", true, QDate(2011, 10, 9));
    ASSERT_EQ(both.rows.rowCount(), 3);
    EXPECT_EQ(both.rows.text(0, "MKDAKUN101"), "5.1.1.999 (GAJI)");
    EXPECT_EQ(both.rows.text(2, "MKDAKUN102"), "5.1.1.102 (AKUN 102)");
    EXPECT_EQ(both.rows.money(0, "GAPOK"), 6000000);  // the sub-unit 050 prints its own
    // The SP2D was first printed on 4 October, and that date stays although this print passes the
    // 9th.
    EXPECT_EQ(both.rows.date(0, "TGLSP2D"), QDate(2011, 10, 4));
    EXPECT_EQ(counter("SP2D", 2011), 4);

    struct Case { SpmMode mode; QString from, to, message; };
    // An SP2D is issued for an SKPD, so a mode per work unit is refused even with a good range,
    // and so is the value 0, which is no valid choice of mode.
    const Case refused[] = {{SpmMode::Skpd, "", "", "RANGE SKPD SALAH"},
                            {SpmMode::Skpd, "050", "001", "RANGE SKPD SALAH"},
                            {SpmMode::Satker, "A", "B", "SP2D DICETAK PER SKPD ATAU PER SUB SKPD"},
                            {SpmMode(0), "001", "002", "SP2D DICETAK PER SKPD ATAU PER SUB SKPD"}};
    // Numbers from the prints above are removed first, so that the count of zero at the end proves
    // the refusals come before any drawing.
    conn().exec("DELETE FROM NOMORSP2D");
    for (const Case& k : refused) EXPECT_EQ(sp2dPrint(conn(), kOctRun, k.mode, k.from, k.to, true, kOct).error, k.message);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM NOMORSP2D").toInt(), 0);
}

TEST_F(Orders, OlderScreensPrintWithoutDrawingNumbers) {
    // form_spm follows its mode: every SKPD, one SKPD, a work unit or all of the SKPD's.
    struct Case { int mode; QString skpd, satker; QStringList units; };
    // Mode 1 takes the region, mode 2 the SKPD, and mode 3 the work unit or, with that box empty,
    // the SKPD's units one by one. Again KDSATKER holds the SKPD code in the first two modes.
    const Case cases[] = {{1, "", "", {"001", "002", "050"}}, {2, "001", "", {"001"}}, {3, "001", "B", {"B"}}, {3, "001", "", {"A", "B"}}};
    for (const Case& k : cases) {
        const Recap r = olderSpm(conn(), kOctRun, k.mode, k.skpd, k.satker);
        ASSERT_TRUE(r.ok()) << r.error.toStdString();
        QStringList units;
        for (int i = 0; i < r.rows.rowCount(); ++i) units << r.rows.text(i, "KDSATKER");
        EXPECT_EQ(units, k.units) << k.mode;
    }
    EXPECT_EQ(olderSpm(conn(), kOctRun, 2, "001", "").rows.integer(0, "JIWA"), 8);

    // sp2d: the view's sums with the stored number, empty when none.
    Recap r = olderSp2d(conn(), kOctRun, "002");
    ASSERT_TRUE(r.ok()) << r.error.toStdString();
    ASSERT_EQ(r.rows.rowCount(), 1);
    // Nothing has been numbered in this test yet, and the older print leaves the number empty
    // where sp2dPrint would have drawn one.
    EXPECT_EQ(r.rows.text(0, "NOMORSP2D"), "");
    EXPECT_EQ(r.rows.integer(0, "JUMPEG"), 1);
    ASSERT_TRUE(createSp2dNumbers(conn(), kOctRun, "002", kOct).error.isEmpty());
    EXPECT_EQ(olderSp2d(conn(), kOctRun, "002").rows.text(0, "NOMORSP2D"), "0001/102011");
    // The one row comes from the createSp2dNumbers call; the older prints before and after it
    // added none.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM NOMORSP2D").toInt(), 1);
    EXPECT_EQ(olderSp2d(conn(), kOctRun, "002").rows.text(0, "MKDAKUN101"), " (Gaji Pokok)");

    // form_sp2d: the region, one work unit, one SKPD only.
    const Recap all = ctkSp2d(conn(), kOctRun, 1, "");
    ASSERT_TRUE(all.ok()) << all.error.toStdString();
    ASSERT_EQ(all.rows.rowCount(), 1);
    EXPECT_EQ(all.rows.integer(0, "PEG"), 5);
    EXPECT_EQ(all.rows.text(0, "NMSATKER"), "KABUPATEN CONTOH");
    const Recap unit = ctkSp2d(conn(), kOctRun, 2, "B");
    ASSERT_EQ(unit.rows.rowCount(), 1);
    EXPECT_EQ(unit.rows.integer(0, "PEG"), 2);
    EXPECT_EQ(unit.rows.text(0, "NMSATKER"), "SD NEGERI 1");
    const Recap one = ctkSp2d(conn(), kOctRun, 3, "002 ");
    ASSERT_EQ(one.rows.rowCount(), 1);
    EXPECT_EQ(one.rows.text(0, "NMSATKER"), "DINAS KESEHATAN");
    // The seeded lines are of kind 1, so the same date with kind 5 matches no one and gives no row
    // at all, not a row of zeros.
    EXPECT_TRUE(ctkSp2d(conn(), treasury::Run{5, kOct}, 1, "").rows.isEmpty());
    for (const char* layout : {"SPM", "ctk_sp2d"}) {
        test::SalaryState st(*db_);
        // The conditional makes a temporary Recap in either case, and binding it to a const
        // reference keeps it alive until the end of the loop body, past the rendering below.
        const Recap& src = std::string(layout) == "SPM" ? olderSpm(conn(), kOctRun, 1, "", "") : all;
        const LayoutRun page = renderLayout(st.state, layout, src.rows, src.variables, "SP2D");
        EXPECT_TRUE(page.ok) << layout << page.error.toStdString() << st.dialogs.texts("message").join("|").toStdString();
        if (std::string(layout) == "SPM") expectOneRupiah(page, layout);
    }
}

// A typed date that does not exist is named with the box, as its caption
// reads, on every order screen: not answered as an empty box, nothing printed.
TEST_F(Orders, ImpossibleTypedDateIsNamedOnTheOrderScreens) {
    test::SalaryState st(*db_);
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    // The state keeps a pointer to the registry, so the registry has to live as long as screens
    // are opened through this state.
    st.state.screens = &registry;
    struct Case { const char* screen; const char* box; const char* button; int kind; const char* message; };
    // The kind is an index in the jenis box, where 0 is the first kind and 1 is a kind paid on a
    // planned date. form_sp2d uses index 0 because its date box stands for the salary month. The
    // captions differ between screens, so each message is written out.
    const Case cases[] = {
        {"form_spm", "tglrencana", "cetak", 1, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"sp2d", "tglrencana", "cetak", 1, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"form_spm1", "tglrencana", "cetak", 1, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"sp2d1", "tglrencana", "cetak", 1, "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"crtnomorspm", "tglrencana", "create", 1, "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"ssbp1", "tglrencana", "cetak", 1, "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"form_sp2d", "tanggal", "cetak", 0, "TANGGAL BULAN TAHUN GAJI 31-02-2012 TIDAK VALID"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        st.dialogs.shown.clear();
        // The callback runs inside registry.open, in the same turn of the loop, so holding the
        // case by reference is fine.
        st.dialogs.screens[c.screen] = [&](QDialog& d) {
            // The boxes are looked up with a check because not every order screen must have them.
            // Index 9 is October, as the list counts from 0.
            if (auto* bulan = d.findChild<QComboBox*>("bulan")) bulan->setCurrentIndex(9);
            if (auto* tahun = d.findChild<QComboBox*>("tahun")) tahun->setCurrentText("2011");
            auto* jenis = d.findChild<QComboBox*>("jenis");
            EXPECT_NE(jenis, nullptr);
            if (jenis) {
                jenis->setCurrentIndex(c.kind);
                // Qt sends activated when a user picks an entry, not when code sets the index, so
                // the signal is raised by hand to let the screen react as it would to a pick.
                emit jenis->activated(c.kind);
            }
            auto* box = d.findChild<QLineEdit*>(c.box);
            EXPECT_NE(box, nullptr);
            if (!box) return int(QDialog::Rejected);
            box->clear();
            // The date is typed key by key, so it passes through the box's own input handling,
            // which setText would go around.
            QTest::keyClicks(box, "31-02-2012");
            d.findChild<QPushButton*>(c.button)->click();
            return int(QDialog::Accepted);
        };
        ASSERT_TRUE(registry.open(c.screen, st.state));
        EXPECT_EQ(st.dialogs.texts("message"), QStringList{c.message});
        EXPECT_EQ(st.dialogs.texts("exec").count("reportpreview"), 0);
    }
}

TEST_F(Orders, ScreensNumberAndPrintThroughTheDialogService) {
    test::SalaryState st(*db_);
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    st.state.screens = &registry;
    // The clicks follow an order that gives one message each: Create without a month, export
    // before any number exists, Create, and Create again. The second Create draws nothing, so the
    // status line is blank, yet it reports completion as well.
    st.dialogs.screens["crtnomorspm"] = [](QDialog& d) {
        auto* create = d.findChild<QPushButton*>("create");
        create->click();  // no month yet
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(9);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2011");
        d.findChild<QPushButton*>("excel")->click();  // nothing numbered yet
        create->click();
        EXPECT_EQ(d.findChild<QLabel*>("status")->text(), "0004/102011");
        create->click();
        EXPECT_EQ(d.findChild<QLabel*>("status")->text(), "");
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(registry.open("crtnomorspm", st.state));
    EXPECT_EQ(st.dialogs.texts("message"),
              QStringList({"Bulan Tahun gaji harus diisi", "NOMOR BELUM DIBENTUK", "PROSES SELESAI\nPEMBENTUKAN NOMOR SPM SELESAI ",
                           "PROSES SELESAI\nPEMBENTUKAN NOMOR SPM SELESAI "}));

    st.dialogs.shown.clear();
    // The preview is answered at once, so printing goes through to its end without a window
    // waiting for a user.
    st.dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Accepted); };
    Recap printed;
    // This screen prints the units that Create numbered just before, so it is expected to show 1
    // to 3 and draw nothing new. Mode 1 is the print per work unit, with A to C as the range.
    st.dialogs.screens["form_spm1"] = [&](QDialog& d) {
        auto& f = static_cast<form_spm1&>(d);
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(9);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2011");
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
        f.chooseMode(1);
        d.findChild<QLineEdit*>("kddari")->setText("A");
        d.findChild<QLineEdit*>("kdsampai")->setText("C");
        d.findChild<QPushButton*>("cetak")->click();
        // The Recap is copied out because the dialog belongs to the callback's call, and the
        // checks run after open has returned.
        printed = f.lastRecap();
        return int(QDialog::Accepted);
    };
    // The name is registered with a function that puts 001 in the state and shows no window. It
    // has to be in place before the screen is opened.
    registry.add("tvwskpd2", [](AppState& s, QWidget*) { s.MKDSKPD = "001"; });
    ASSERT_TRUE(registry.open("form_spm1", st.state));
    ASSERT_EQ(printed.rows.rowCount(), 3) << printed.error.toStdString();
    const LayoutRun page = renderLayout(st.state, printed.layout, printed.rows, printed.variables, "SPM");
    ASSERT_TRUE(page.ok) << page.error.toStdString();
    // One page is made per work unit, so three rows give three pages and the numbers below appear
    // in page order.
    EXPECT_EQ(page.document.pageCount(), 3);
    EXPECT_EQ(page.document.texts("nomor"), QStringList({"Nomor : 0001/102011", "Nomor : 0002/102011", "Nomor : 0003/102011"}));
    EXPECT_EQ(page.document.texts("makun101").first(), "5.1.1.999 (GAJI)");
    ASSERT_EQ(printed.layout, "SPMBARU");
    expectOneRupiah(page, "SPMBARU");
    // C belongs to 002, which has no account rows. The print goes through, and the unit is named
    // in a warning.
    EXPECT_TRUE(st.dialogs.texts("message").join("|").contains("REKENING SP2D BELUM DI ISI UNTUK: C"));

    st.dialogs.shown.clear();
    st.dialogs.screens["sp2d1"] = [&](QDialog& d) {
        auto& f = static_cast<sp2d1&>(d);
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(9);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2011");
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
        d.findChild<QLineEdit*>("kddari")->setText("001");
        d.findChild<QLineEdit*>("kdsampai")->setText("002");
        // The range is complete, so the missing mode is the one reason for the refusal. The second
        // click, after chooseMode(0), prints per SKPD.
        d.findChild<QPushButton*>("cetak")->click();  // no mode chosen
        f.chooseMode(0);
        d.findChild<QPushButton*>("cetak")->click();
        printed = f.lastRecap();
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(registry.open("sp2d1", st.state));
    EXPECT_EQ(st.dialogs.texts("message").value(0), "SP2D DICETAK PER SKPD ATAU PER SUB SKPD");
    // The range 001 to 002 leaves out 050, which gives two rows and two page numbers.
    ASSERT_EQ(printed.rows.rowCount(), 2) << printed.error.toStdString();
    const LayoutRun sp2d = renderLayout(st.state, printed.layout, printed.rows, printed.variables, "SP2D");
    ASSERT_TRUE(sp2d.ok) << sp2d.error.toStdString();
    EXPECT_EQ(sp2d.document.texts("nomor"), QStringList({"Nomor : 0001/102011", "Nomor : 0002/102011"}));
    expectOneRupiah(sp2d, "SP2D");
}

}  // namespace

namespace {

using namespace vendaro::treasury;

// Builds a slip that passes all the checks, so that a test can spoil one field and know which
// check answered. The codes have the lengths asked for: NPWP 15, kdlembaga, unitorg and kdkppn 3,
// kdsatker and map 6, kdprogram and kdgiat 8, kdlokasi 4. The letters in kdlembaga are accepted.
SsbpSlip validSlip() {
    SsbpSlip s;
    s.npwp = "001234567890123";
    s.namawp = "BENDAHARA GAJI";
    s.alamatwp = "JL. MERDEKA 1";
    s.kdlembaga = "AB1";
    s.nmlembaga = "PEMERINTAH DAERAH";
    s.unitorg = "001";
    s.nmorg = "SEKRETARIAT";
    s.kdsatker = "123456";
    s.nmsatker = "SATKER GAJI";
    s.kdprogram = "01020304";
    s.nmprogram = "PROGRAM GAJI";
    s.kdgiat = "11223344";
    s.nmgiat = "KEGIATAN GAJI";
    s.kdlokasi = "3201";
    s.nmlokasi = "KOTA CONTOH";
    s.map = "423141";
    s.nmmap = "IURAN WAJIB PEGAWAI";
    s.jmlsetor = 1500000;
    s.kdkppn = "019";
    s.nmkppn = "KPPN CONTOH";
    s.uraian = "SETORAN IWP";
    return s;
}

class Slips : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("ssbp");
        migrateSchema(db_->conn());
        test::setPemda(db_->conn(), "KABUPATEN CONTOH");
        test::addSkpd(db_->conn(), "001", "DINAS PENDIDIKAN");
        test::addSkpd(db_->conn(), "002", "DINAS KESEHATAN");
        // Three lines of one March run, one in 001 and two in 002. PIWP adds up to 100000 + 100001
        // + 100002 = 300003 and PTAPERUM to 3 × 3000 = 9000; the uneven amounts would show a line
        // left out or counted twice.
        for (int i = 0; i < 3; ++i)
            test::addLine(db_->conn(), QDate(2012, 3, 1), 1, QString("10000000000000000%1").arg(i), i ? "002" : "001", "A", "3A", 2000000,
                          {{"PIWP", 100000 + i}, {"PTAPERUM", 3000}, {"PASKES", 20000}});
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    // Only the stored slips are cleared. The pay lines are common to the suite and are read but
    // not changed by its tests.
    void SetUp() override { ASSERT_TRUE(conn().exec("DELETE FROM SSBP").ok); }
    static db::Connection& conn() { return db_->conn(); }
    static test::TestDatabase* db_;
};
test::TestDatabase* Slips::db_ = nullptr;

TEST_F(Slips, EachCheckStopsTheSaveWithItsMessage) {
    using M = QString SsbpSlip::*;
    // The pointer to member lets a row of the table name the field to spoil, so one loop serves
    // the whole slip.
    struct Case { M member; QString value; QString message; };
    // The messages are compared to the letter, doubled blanks included. Some fields have one
    // message for empty and another for a wrong length, while kdsatker and kdkppn use the same one
    // for both. The printed form of the NPWP is refused at this level; the screen takes the points
    // and the dash out before saving.
    const Case cases[] = {
        {&SsbpSlip::npwp, "01.234.567.8-901.234", "PENGISIAN NOMOR NPWP HARUS 15 DIGIT"},
        {&SsbpSlip::npwp, "00123456789012A", "PENGISIAN NOMOR NPWP SALAH"},
        {&SsbpSlip::npwp, " 001234567890123", "PENGISIAN NOMOR NPWP SALAH"},
        {&SsbpSlip::namawp, "  ", "PENGISIAN NAMA WAJIB PAJAK SALAH"},
        {&SsbpSlip::alamatwp, "", "PENGISIAN ALAMAT WAJIB PAJAK SALAH"},
        {&SsbpSlip::kdlembaga, "", "PENGISIAN KODE LEMBAGA PAJAK SALAH"},
        {&SsbpSlip::kdlembaga, "12", "PENGISIAN KODE LEMBAGA PAJAK HARUS 3 DIGIT"},
        {&SsbpSlip::nmlembaga, "", "PENGISIAN NAMA LEMBAGA SALAH"},
        {&SsbpSlip::unitorg, " ", "PENGISIAN UNIT ORGANISASI SALAH"},
        {&SsbpSlip::unitorg, "1234", "PENGISIAN UNIT ORGANISASI HARUS 3 DIGIT"},
        {&SsbpSlip::nmorg, "", "PENGISIAN NAMA UNIT ORGANISASI SALAH"},
        {&SsbpSlip::kdsatker, "", "PENGISIAN KODE SATKER SALAH"},
        {&SsbpSlip::kdsatker, "12345", "PENGISIAN KODE SATKER SALAH"},
        {&SsbpSlip::nmsatker, "", "PENGISIAN NAMA SATKER SALAH"},
        {&SsbpSlip::kdprogram, "", "PENGISIAN FUNGSI/SUB FUNGSI/PROGRAM SALAH"},
        {&SsbpSlip::kdprogram, "0102", "PENGISIAN FUNGSI/SUB FUNGSI/PROGRAM HARUS 8 DIGIT"},
        {&SsbpSlip::nmprogram, "", "PENGISIAN NAMA FUNGSI/SUB FUNGSI/PROGRAM SALAH"},
        {&SsbpSlip::kdgiat, "", "PENGISIAN KEGIATAN/SUB KEGIATAN SALAH"},
        {&SsbpSlip::kdgiat, "1122334", "PENGISIAN KEGIATAN/SUB KEGIATAN HARUS 8 DIGIT"},
        {&SsbpSlip::nmgiat, "", "PENGISIAN NAMA  KEGIATAN/SUB KEGIATAN SALAH"},
        {&SsbpSlip::kdlokasi, "", "PENGISIAN KODE LOKASI SALAH"},
        {&SsbpSlip::kdlokasi, "32", "PENGISIAN KODE LOKASI HARUS 4 DIGIT"},
        {&SsbpSlip::nmlokasi, "", "PENGISIAN NAMA  LOKASI SALAH"},
        {&SsbpSlip::map, "", "PENGISIAN KODE MAP SALAH"},
        {&SsbpSlip::map, "4231", "PENGISIAN KODE MAP HARIS 6 DIGIT"},
        {&SsbpSlip::nmmap, "", "PENGISIAN URAIAN MAP/PENERIMAAN SALAH"},
        {&SsbpSlip::kdkppn, "", "PENGISIAN KODE KPPN HARUS 3 DIGIT"},
        {&SsbpSlip::kdkppn, "01", "PENGISIAN KODE KPPN HARUS 3 DIGIT"},
        {&SsbpSlip::nmkppn, "", "PENGISIAN NAMA KPPN SALAH"},
    };
    const treasury::Run run{1, QDate(2012, 3, 1)};
    // The unspoiled slip must pass first, otherwise the refusals below could come from a field the
    // case did not touch.
    EXPECT_EQ(ssbpRefusal(validSlip()), "");
    for (const Case& k : cases) {
        SsbpSlip s = validSlip();
        s.*k.member = k.value;
        EXPECT_EQ(simpanSsbp(conn(), run, 1, s), k.message) << k.value.toStdString();
    }
    // No amount and an amount of zero are refused with the same message.
    for (std::optional<int64_t> amount : {std::optional<int64_t>(), std::optional<int64_t>(0)}) {
        SsbpSlip s = validSlip();
        s.jmlsetor = amount;
        EXPECT_EQ(simpanSsbp(conn(), run, 1, s), "PENGISIAN JUMLAH SETORAN SALAH");
    }
    SsbpSlip wide = validSlip();
    wide.nmmap = QString("IURAN \u20AC");  // latin1 cannot hold it
    // The exact text is left open; what counts is that a value the table cannot hold is not
    // reported as saved.
    EXPECT_NE(simpanSsbp(conn(), run, 1, wide), "DATA TELAH DISIMPAN");
    // One count at the end covers the refusals above together, as a single row written by any of
    // them would remain.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM SSBP").toInt(), 0);
}

TEST_F(Slips, SavedTwiceKeepsOneRowAndCariProposesHeaderAndAmount) {
    const treasury::Run jan{1, QDate(2012, 1, 1)}, feb{1, QDate(2012, 2, 1)}, mar{1, QDate(2012, 3, 1)};
    SsbpSlip s = validSlip();
    ASSERT_EQ(simpanSsbp(conn(), jan, 1, s), "DATA TELAH DISIMPAN");
    s.namawp = "BENDAHARA BARU";
    s.jmlsetor = 1600000;
    // Saving again for the same run and deduction replaces the row, so the name and the amount are
    // the later ones.
    ASSERT_EQ(simpanSsbp(conn(), jan, 1, s), "DATA TELAH DISIMPAN");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM SSBP").toInt(), 1);
    // The slip carries no SPN number or date. The number is stored as a blank, the date as NULL.
    EXPECT_EQ(conn().scalar("SELECT NOSPN FROM SSBP").toString(), " ");
    EXPECT_EQ(conn().scalar("SELECT NAMAWP FROM SSBP").toString(), "BENDAHARA BARU");
    EXPECT_TRUE(conn().scalar("SELECT TGLSPN FROM SSBP").isNull());

    SsbpSlip f = validSlip();
    f.namawp = "BENDAHARA FEBRUARI";
    ASSERT_EQ(simpanSsbp(conn(), feb, 1, f), "DATA TELAH DISIMPAN");
    // January has its own header; March takes the newest of the deduction and its run's total.
    const SsbpFound j = cariSsbp(conn(), jan, 1);
    EXPECT_TRUE(j.stored);
    EXPECT_EQ(j.slip.namawp, "BENDAHARA BARU");
    EXPECT_EQ(j.slip.jmlsetor, 1600000);
    const SsbpFound m = cariSsbp(conn(), mar, 1);
    EXPECT_FALSE(m.stored);
    EXPECT_EQ(m.slip.namawp, "BENDAHARA FEBRUARI");
    EXPECT_EQ(m.slip.jmlsetor, 100000 + 100001 + 100002);  // every SKPD of the run
    // Deduction 2 adds up the PTAPERUM column. Its header stays empty because headers are borrowed
    // within one deduction, not from the slips of deduction 1.
    EXPECT_EQ(cariSsbp(conn(), mar, 2).slip.jmlsetor, 9000);
    EXPECT_EQ(cariSsbp(conn(), mar, 2).slip.namawp, "");  // no Taperum slip stored yet
    // April has no pay lines, so there is no amount at all, which is kept apart from a total of
    // zero.
    EXPECT_FALSE(cariSsbp(conn(), treasury::Run{1, QDate(2012, 4, 1)}, 3).slip.jmlsetor.has_value());

    // Printing: only the stored slip, as the boxes show it.
    EXPECT_EQ(ssbpPrint(conn(), mar, 1, m.slip, "", "", "").error, "DATA BELUM DISIMPAN");
    SsbpSlip changed = f;
    changed.uraian = "LAIN";
    EXPECT_EQ(ssbpPrint(conn(), feb, 1, changed, "", "", "").error, "DATA BELUM DISIMPAN");
    // The last three arguments are the signatory's details. They are not part of the stored slip
    // and go straight to the variables of the layout.
    const Recap p = ssbpPrint(conn(), feb, 1, f, "KEPALA DINAS", "NAMA KEPALA", "1960");
    ASSERT_TRUE(p.ok()) << p.error.toStdString();
    EXPECT_EQ(p.variables.at("MNAMAWP").str, "BENDAHARA FEBRUARI");
    EXPECT_EQ(p.variables.at("MNMKEPALA").str, "NAMA KEPALA");
    test::SalaryState st(*db_);
    const LayoutRun page = renderLayout(st.state, p.layout, p.rows, p.variables, "SSBP");
    ASSERT_TRUE(page.ok) << page.error.toStdString();
    expectOneRupiah(page, "ssbp");
}

// Boxes that complete from the typed entries never keep the next click: what
// is typed after clicking the next box goes into that box.
TEST_F(Slips, TypingAfterAClickGoesIntoTheClickedBox) {
    test::SalaryState st(*db_);
    QTemporaryDir dir;
    // The typed entries are kept in a file under this folder, so the test starts from a known list
    // and leaves the user's own untouched.
    st.state.folders.workstation = dir.path();
    {
        // The inner block ends the life of this object before the screen is built, so the screen
        // starts from the file and two objects do not work on it at once.
        ui::TypedEntries earlier(st.state.folders.typedEntriesFile());
        earlier.remember("nmbendahara", "BENDAHARA GAJI");
        earlier.remember("nmbendahara", "BENDAHARA PENGELUARAN");
        earlier.remember("npwp", "123456789012345");
        earlier.remember("almbend", "JL. MERDEKA 1");
    }
    ssbp1 screen(st.state, false);
    screen.show();
    screen.activateWindow();
    // Focus and completion popups depend on the window being active, so the clicks must wait for
    // it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    struct Step { const char* column; const char* typed; };
    // BEN matches two remembered names and should leave a list open when the next box is clicked.
    // 98 matches nothing in the NPWP list, and the last step types nothing and just clicks back to
    // the first box.
    const Step steps[] = {{"NAMAWP", "BEN"}, {"NPWP", "98"}, {"ALAMATWP", "JL"}, {"NAMAWP", ""}};
    for (const Step& step : steps) {
        QLineEdit* box = screen.box(step.column);
        // Clicked on the window, as the pointer does, so an open popup sees it first.
        QTest::mouseClick(screen.windowHandle(), Qt::LeftButton, {}, box->mapTo(&screen, QPoint(4, box->height() / 2)));
        QTest::qWait(20);
        EXPECT_TRUE(box->hasFocus()) << step.column;
        // The keys go to whatever holds the focus and not to the box by name. Had the click been
        // swallowed, the text would land in the wrong box and the checks below would show it.
        QTest::keyClicks(QApplication::focusWidget(), step.typed);
        QTest::qWait(20);
    }
    // A completion may lengthen what was typed, so the names are compared by their beginning. The
    // NPWP has no match and must read exactly 98.
    EXPECT_TRUE(screen.box("NAMAWP")->text().startsWith("BEN")) << screen.box("NAMAWP")->text().toStdString();
    EXPECT_EQ(screen.box("NPWP")->text(), "98");
    EXPECT_EQ(screen.box("ALAMATWP")->text().left(2), "JL");
}

TEST_F(Slips, TypedAmountIsReadTheIndonesianWayOrRefusedBeforeAnyWrite) {
    test::SalaryState st(*db_);
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    st.state.screens = &registry;
    st.dialogs.screens["ssbp1"] = [&](QDialog& d) {
        auto& f = static_cast<ssbp1&>(d);
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(2);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2012");
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
        const SsbpSlip s = validSlip();
        // ssbpFields() pairs a column with its member in the slip, which fills the text boxes in
        // one loop. The amount has its own box and is set case by case.
        for (const SsbpField& fld : ssbpFields()) f.box(fld.column)->setText(s.*fld.member);
        struct Case { const char* typed; std::optional<qlonglong> stored; const char* message; };
        // A point groups thousands and a comma starts the decimals, so 1.500.000,00 is 1500000. A
        // fraction other than zero is refused, not rounded, and commas as group marks are not read
        // as a number. The empty box gets the message of the slip's own amount check.
        const Case cases[] = {
            {"1.500.000,00", 1500000, "DATA TELAH DISIMPAN"},
            {"1.500.000", 1500000, "DATA TELAH DISIMPAN"},
            {"2500000", 2500000, "DATA TELAH DISIMPAN"},
            {"1.500.000,50", std::nullopt, "JUMLAH SETORAN HARUS DALAM RUPIAH PENUH"},
            {"12abc", std::nullopt, "JUMLAH SETORAN HARUS DIISI ANGKA"},
            {"1,500,000", std::nullopt, "JUMLAH SETORAN HARUS DIISI ANGKA"},
            {"", std::nullopt, "PENGISIAN JUMLAH SETORAN SALAH"},
        };
        for (const Case& c : cases) {
            // Without this, the row saved by an earlier case would satisfy or spoil the count and
            // the amount of the next.
            conn().exec("DELETE FROM SSBP");
            d.findChild<QLineEdit*>("jmlsetor")->setText(c.typed);
            d.findChild<QPushButton*>("simpan")->click();
            EXPECT_EQ(st.dialogs.texts("message").last(), c.message) << c.typed;
            if (c.stored) EXPECT_EQ(conn().scalar("SELECT JMLSETOR FROM SSBP").toLongLong(), *c.stored) << c.typed;
            else EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM SSBP").toInt(), 0) << c.typed;
        }
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(registry.open("ssbp1", st.state));
}

// The NPWP may be typed as the program prints it, dots and dash: the slip
// keeps its 15 digits. The amount box takes and shows the largest amount
// with its points and decimals.
TEST_F(Slips, NpwpAsPrintedAndTheLargestAmountAreTakenWhole) {
    test::SalaryState st(*db_);
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    st.state.screens = &registry;
    st.dialogs.screens["ssbp1"] = [&](QDialog& d) {
        auto& f = static_cast<ssbp1&>(d);
        // Widgets get their final sizes when the dialog is laid out for showing, and the checks
        // with showsWhole depend on those sizes.
        d.show();
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(2);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2012");
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
        const SsbpSlip s = validSlip();
        for (const SsbpField& fld : ssbpFields()) f.box(fld.column)->setText(s.*fld.member);
        QLineEdit* npwp = f.box("NPWP");
        QLineEdit* jml = d.findChild<QLineEdit*>("jmlsetor");
        struct Case { const char* npwp; const char* amount; const char* stored; qlonglong jml; const char* message; };
        // The first number has 15 digits once points and dash are dropped. The third has 12, and
        // the fourth contains a letter; both get the message about the length. 99999999999 does
        // not fit in 32 bits, so it also tests the width of the stored amount. A null in stored
        // marks a case that must write nothing.
        const Case cases[] = {
            {"00.825.566.1-421.000", "1.500.000.000,00", "008255661421000", 1500000000, "DATA TELAH DISIMPAN"},
            {"008255661421000", "99.999.999.999,00", "008255661421000", 99999999999, "DATA TELAH DISIMPAN"},
            {"00.825.566.1-421", "1.500.000", nullptr, 0, "PENGISIAN NOMOR NPWP HARUS 15 DIGIT"},
            {"00.825.566.1-42A.000", "1.500.000", nullptr, 0, "PENGISIAN NOMOR NPWP HARUS 15 DIGIT"},
        };
        for (const Case& c : cases) {
            conn().exec("DELETE FROM SSBP");
            for (QLineEdit* b : {npwp, jml}) b->clear();
            // Typing obeys a length limit on the box and setText checks nothing about how keys are
            // taken, so the comparison below proves that the last character still got in.
            QTest::keyClicks(npwp, c.npwp);
            QTest::keyClicks(jml, c.amount);
            EXPECT_EQ(npwp->text(), c.npwp);
            EXPECT_EQ(jml->text(), c.amount);
            EXPECT_TRUE(test::showsWhole(npwp, npwp->text())) << c.npwp;
            EXPECT_TRUE(test::showsWhole(jml, jml->text())) << c.amount;
            d.findChild<QPushButton*>("simpan")->click();
            EXPECT_EQ(st.dialogs.texts("message").last(), c.message) << c.npwp;
            if (c.stored) {
                EXPECT_EQ(conn().scalar("SELECT NPWP FROM SSBP").toString(), c.stored) << c.npwp;
                EXPECT_EQ(conn().scalar("SELECT JMLSETOR FROM SSBP").toLongLong(), c.jml) << c.npwp;
            } else {
                EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM SSBP").toInt(), 0) << c.npwp;
            }
        }
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(registry.open("ssbp1", st.state));
}

TEST_F(Slips, ScreenSavesAndPrintsWithTheCorrectedSignatory) {
    test::SalaryState st(*db_);
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    st.state.screens = &registry;
    conn().exec("UPDATE SKPD_TBL SET JAB_KEPALA = 'KEPALA DINAS', NMKEPALA = 'DR. A', NIPKEPALA = '1960' WHERE KDSKPD = '002'");
    // Takes the place of the picker and chooses 002, whose head was written to SKPD_TBL just
    // above.
    registry.add("tvwkepalaskpd", [](AppState& s, QWidget*) { s.MKDSKPD = "002"; });
    // The picker fills in the stored name, and the test then corrects it by hand. The corrected
    // name, not the one from the table, has to end up in the globals.
    st.dialogs.screens["otorisator"] = [](QDialog& d) {
        d.findChild<QPushButton*>("pilih")->click();
        EXPECT_EQ(d.findChild<QLineEdit*>("nama")->text(), "DR. A");
        d.findChild<QLineEdit*>("nama")->setText("DR. A, M.SI");
        d.findChild<QPushButton*>("oke")->click();
        return int(QDialog::Accepted);
    };
    st.dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Accepted); };
    std::optional<report::Variables> printedVars;
    st.dialogs.screens["reportpreview"] = [&](QDialog&) { return int(QDialog::Accepted); };
    // The clicks give the first three messages in order: Simpan without a run, Cetak before
    // anything is stored, and Simpan with a full slip. The Cetak after that goes on to the
    // signatory and the preview.
    st.dialogs.screens["ssbp1"] = [&](QDialog& d) {
        auto& f = static_cast<ssbp1&>(d);
        d.findChild<QPushButton*>("simpan")->click();  // no run chosen
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(2);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2012");
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
        d.findChild<QPushButton*>("cari")->click();
        EXPECT_EQ(d.findChild<QLineEdit*>("jmlsetor")->text(), "300003");
        d.findChild<QPushButton*>("cetak")->click();  // nothing stored yet
        const SsbpSlip s = validSlip();
        // This fills the text fields and leaves the amount from Cari standing. That is why 300003
        // is stored in the end and not the 1500000 of validSlip.
        for (const SsbpField& fld : ssbpFields()) f.box(fld.column)->setText(s.*fld.member);
        d.findChild<QPushButton*>("simpan")->click();
        d.findChild<QPushButton*>("cetak")->click();
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(registry.open("ssbp1", st.state));
    const QStringList shown = st.dialogs.texts("message");
    // ASSERT, because the entries are read by index right after and a shorter list would be read
    // past its end.
    ASSERT_GE(shown.size(), 3);
    EXPECT_EQ(shown[0], "Bulan Tahun gaji harus diisi");
    EXPECT_EQ(shown[1], "DATA BELUM DISIMPAN");
    EXPECT_EQ(shown[2], "DATA TELAH DISIMPAN");
    EXPECT_EQ(st.state.globals["MNMKEPALA"].toString(), "DR. A, M.SI");
    EXPECT_EQ(conn().scalar("SELECT JMLSETOR FROM SSBP").toLongLong(), 300003);
    EXPECT_TRUE(st.dialogs.texts("exec").contains("otorisator"));
    EXPECT_TRUE(st.dialogs.texts("exec").contains("reportpreview"));
}

}  // namespace

namespace {

// January 2012: seven taxed lines of 001 and its sub-unit 050, one untaxed,
// one refund of 500, and 002.
class TaxSlip : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("ssp");
        db::Connection& c = db_->conn();
        migrateSchema(c);
        test::setPemda(c, "KABUPATEN CONTOH");
        c.exec("UPDATE PEMDA SET NPWP = '009999999999999', NMBENDUM = 'BENDAHARA UMUM', ALAMAT = 'JL. PEMDA 1'");
        for (const char* k : {"001", "002", "050"}) test::addSkpd(c, k, QString("SKPD %1").arg(k));
        c.exec("UPDATE SKPD_TBL SET NPWP = '001111111111111', NMBENDAHARA = 'BENDAHARA 001' WHERE KDSKPD = '001'");
        ASSERT_TRUE(c.exec("INSERT INTO UPT (KDSKPD, SUBSKPD) VALUES ('001', '050')").ok);
        // 001 has 10000 + 20000, its sub-unit 050 has 5000 - 500, and 002 has 7000 + 3000 + 1000.
        // That makes 34500 and 11000, or 45500 in all, from seven lines whose tax is not zero. The
        // suite has no reset between tests, so these rows must be left as found.
        const struct { const char* skpd; qlonglong pajak; } lines[] = {
            {"001", 10000}, {"001", 20000}, {"001", 0}, {"050", 5000}, {"050", -500}, {"002", 7000}, {"002", 3000}, {"002", 1000}};
        int i = 0;
        for (const auto& l : lines)
            test::addLine(c, QDate(2012, 1, 1), 1, QString("1000000000000000%1").arg(++i, 2, 10, QChar('0')), l.skpd, "A", "3A", 2000000,
                          {{"PPAJAK", l.pajak}});
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static test::TestDatabase* db_;
};
test::TestDatabase* TaxSlip::db_ = nullptr;

TEST_F(TaxSlip, FiguresFoldSubUnitsAndCountEveryNonZeroTax) {
    db::Connection& c = db_->conn();
    const treasury::Run jan{1, QDate(2012, 1, 1)};
    struct Case { QString skpd; int64_t total; int count; };
    // 001 counts four lines, two of its own and two of 050; the refund counts as a line and lowers
    // the sum. 050 asked for by itself gives nothing, since its lines belong to the parent, and an
    // empty code means the whole region.
    const Case cases[] = {{"001", 10000 + 20000 + 5000 - 500, 4}, {"002", 11000, 3}, {"050", 0, 0}, {"", 45500, 7}};
    for (const Case& k : cases) {
        const SspFigures f = sspFigures(c, jan, k.skpd);
        EXPECT_EQ(f.total, k.total) << k.skpd.toStdString();
        EXPECT_EQ(f.count, k.count) << k.skpd.toStdString();
    }
    EXPECT_EQ(sspFigures(c, treasury::Run{1, QDate(2012, 2, 1)}, "").count, 0);
    // A sub-unit of the sub-unit folds to the top parent.
    test::addSkpd(c, "060", "SKPD 060");
    ASSERT_TRUE(c.exec("INSERT INTO UPT (KDSKPD, SUBSKPD) VALUES ('050', '060')").ok);
    test::addLine(c, QDate(2012, 1, 1), 1, "100000000000000099", "060", "A", "3A", 2000000, {{"PPAJAK", 1500}});
    EXPECT_EQ(sspFigures(c, jan, "001").total, 10000 + 20000 + 5000 - 500 + 1500);
    EXPECT_EQ(sspFigures(c, jan, "001").count, 5);
    c.exec("DELETE FROM FGAJI WHERE NIP = '100000000000000099'");
    c.exec("DELETE FROM UPT WHERE SUBSKPD = '060'");
    // The kind's name is trimmed, the month is written as a word, and the count is set right in
    // five places, hence the wide gap before the 7.
    EXPECT_EQ(sspUraian(" GAJI INDUK ", jan.date, 7),
              "Setoran potongan pajak atas Pembayaran GAJI INDUK bulan JANUARI 2012 untuk     7 pegawai.");
    // One row per copy is how the layout comes to print the slip several times.
    EXPECT_EQ(sspCopies(5).rowCount(), 5);
    EXPECT_EQ(sspCopies(1).rowCount(), 1);
}

TEST_F(TaxSlip, NoSkpdPickedIsNoSkpdsSlipAndATypedAmountIsReadOrRefused) {
    test::SalaryState st(*db_);
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    st.state.screens = &registry;
    QString picked;  // empty: the picker is cancelled
    // A cancelled picker leaves MKDSKPD as it was. The lambda reads picked when it runs, so the
    // callback below can change the answer midway.
    registry.add("tvwskpd5", [&](AppState& s, QWidget*) {
        if (!picked.isEmpty()) s.MKDSKPD = picked;
    });
    st.dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Accepted); };
    st.dialogs.screens["ssp"] = [&](QDialog& d) {
        auto& f = static_cast<treasury::ssp&>(d);
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(0);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2012");
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
        auto* jumlah = d.findChild<QLineEdit*>("jumlah");
        auto* pilih = d.findChild<QRadioButton*>("pilihskpd");
        auto* seluruh = d.findChild<QRadioButton*>("seluruh");
        // Cancelled with an empty code box, first and after "Seluruh": refused, the earlier scope kept.
        pilih->click();
        EXPECT_EQ(st.dialogs.texts("message").last(), "SKPD BELUM DIPILIH");
        // With no earlier scope to return to, both options end up unchecked, and Cetak then asks
        // for a scope.
        EXPECT_FALSE(pilih->isChecked() || seluruh->isChecked());
        EXPECT_EQ(jumlah->text(), "");
        d.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(st.dialogs.texts("message").last(), "PILIH SKPD ATAU SELURUH");
        seluruh->click();
        pilih->click();
        EXPECT_EQ(st.dialogs.texts("message").last(), "SKPD BELUM DIPILIH");
        // This time there was a scope, so the option, the total and the region's name must all be
        // back as they were before the cancelled pick.
        EXPECT_TRUE(seluruh->isChecked());
        EXPECT_EQ(jumlah->text(), "45500");
        EXPECT_EQ(d.findChild<QLineEdit*>("nmskpd")->text(), "KABUPATEN CONTOH");
        // Amounts typed the Indonesian way print; anything else is refused and prints nothing.
        picked = "002";
        pilih->click();
        EXPECT_EQ(jumlah->text(), "11000");
        struct Case { const char* typed; std::optional<int64_t> printed; const char* message; };
        const Case cases[] = {{"34.500", 34500, nullptr},
                              {"34.500,00", 34500, nullptr},
                              {"34500", 34500, nullptr},
                              {"34.500,50", std::nullopt, "JUMLAH SETORAN HARUS DALAM RUPIAH PENUH"},
                              {"3450O", std::nullopt, "JUMLAH SETORAN HARUS DIISI ANGKA"},
                              {"", std::nullopt, "JUMLAH SETORAN HARUS DIISI"}};
        for (const Case& c : cases) {
            jumlah->setText(c.typed);
            // The record of opened dialogs grows through the test, so each case compares with the
            // count just before its own click.
            const int previews = st.dialogs.texts("exec").count("reportpreview");
            d.findChild<QPushButton*>("cetak")->click();
            if (c.printed) {
                EXPECT_EQ(st.dialogs.texts("exec").count("reportpreview"), previews + 1) << c.typed;
                // The variable is looked up with find, so a missing one fails the check for this
                // case and does not throw out of the callback.
                const auto amount = f.lastRecap().variables.find("MPAJAK");
                EXPECT_TRUE(amount != f.lastRecap().variables.end() && amount->second.num == Decimal::fromInt(*c.printed)) << c.typed;
            } else {
                EXPECT_EQ(st.dialogs.texts("exec").count("reportpreview"), previews) << c.typed;
                EXPECT_EQ(st.dialogs.texts("message").last(), c.message) << c.typed;
            }
        }
        // A scope click the run check refuses (a planned kind without its
        // date): the options go back to the scope and run Cetak prints.
        jumlah->setText("11.000");
        // The planned kind has no date yet, so the click on the whole region is refused and the
        // options return to 002. Cetak then prints with the kind of the last accepted run, 1,
        // although the box now shows another.
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(1);
        seluruh->click();
        EXPECT_EQ(st.dialogs.texts("message").last(), "Tgl rencana bayar harus diisi");
        EXPECT_TRUE(pilih->isChecked());
        EXPECT_FALSE(seluruh->isChecked());
        d.findChild<QPushButton*>("cetak")->click();
        EXPECT_EQ(f.lastRecap().variables.at("MKDSKPD").str, "002");
        EXPECT_EQ(f.lastRecap().variables.at("MKDJNSTRANS").num, Decimal::fromInt(1));
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(registry.open("ssp", st.state));
}

// A typed planned date that is no date is refused naming the box, not taken
// as none: the scope and the figures stay as they were, no SKPD is asked.
TEST_F(TaxSlip, AnImpossiblePlannedDateIsNamedNotTakenAsEmpty) {
    test::SalaryState st(*db_);
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    st.state.screens = &registry;
    // Counts how often the picker is opened, which shows that a bad date is refused before the
    // user is asked for an SKPD.
    int asked = 0;
    registry.add("tvwskpd5", [&](AppState& s, QWidget*) {
        ++asked;
        s.MKDSKPD = "002";
    });
    st.dialogs.screens["ssp"] = [&](QDialog& d) {
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(0);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2012");
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(1);  // a planned kind
        auto* rencana = d.findChild<QLineEdit*>("tglrencana");
        auto* jumlah = d.findChild<QLineEdit*>("jumlah");
        auto* pilih = d.findChild<QRadioButton*>("pilihskpd");
        auto* seluruh = d.findChild<QRadioButton*>("seluruh");
        struct Case { const char* typed; const char* action; const char* message; };
        const Case cases[] = {
            {"31-02-2012", "seluruh", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
            {"31-02-2012", "pilihskpd", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
            {"31-02-2012", "enter", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
            {"", "seluruh", "Tgl rencana bayar harus diisi"},
            {"", "enter", nullptr},
        };
        for (const Case& c : cases) {
            // Each case begins from an accepted scope with a good date, so there is something that
            // a refusal could damage.
            rencana->setText("01-01-2012");
            seluruh->click();
            EXPECT_TRUE(seluruh->isChecked()) << "the scope before: " << c.typed;
            // No computed total would be 123, so any recalculation after this point would
            // overwrite it and be noticed.
            jumlah->setText("123");
            asked = 0;
            rencana->clear();
            QTest::keyClicks(rencana, QString::fromLatin1(c.typed));
            // Cleared after the preparing clicks, so that the list holds just what the action
            // itself caused.
            st.dialogs.shown.clear();
            // Return in the date box is the third way to hand the date over. With an empty box it
            // is silent, whereas a click on a scope complains about the missing date.
            if (QLatin1String(c.action) == QLatin1String("enter")) QTest::keyClick(rencana, Qt::Key_Return);
            else d.findChild<QRadioButton*>(QString::fromLatin1(c.action))->click();
            EXPECT_EQ(st.dialogs.texts("message"), c.message ? QStringList{QString::fromLatin1(c.message)} : QStringList())
                << c.typed << " " << c.action;
            EXPECT_TRUE(seluruh->isChecked() && !pilih->isChecked()) << c.typed << " " << c.action;
            EXPECT_EQ(jumlah->text(), "123") << "the figures stay: " << c.typed << " " << c.action;
            EXPECT_EQ(asked, 0) << c.typed << " " << c.action;
        }
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(registry.open("ssp", st.state));
}

TEST_F(TaxSlip, ScreenFillsTheScopeRecomputesOnChangeAndPrintsTheCopies) {
    test::SalaryState st(*db_);
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    st.state.screens = &registry;
    // The picker is given the run's date in the state before it opens, and answers through the
    // same state with code and name.
    registry.add("tvwskpd5", [](AppState& s, QWidget*) {
        EXPECT_EQ(s.MTGLGAJI, QDate(2012, 1, 1));
        s.MKDSKPD = "001";
        s.MNMSKPD = "SKPD 001";
    });
    st.dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Accepted); };
    Recap printed;
    st.dialogs.screens["ssp"] = [&](QDialog& d) {
        auto& f = static_cast<treasury::ssp&>(d);
        d.findChild<QPushButton*>("cetak")->click();  // no scope yet
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(0);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2012");
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
        // Scope 2 is the whole region and leaves the code box empty; scope 1 goes through the
        // picker and takes one SKPD.
        f.chooseScope(2);
        EXPECT_EQ(d.findChild<QLineEdit*>("jumlah")->text(), "45500");
        EXPECT_EQ(d.findChild<QLineEdit*>("nmskpd")->text(), "KABUPATEN CONTOH");
        EXPECT_EQ(d.findChild<QLineEdit*>("kdskpd")->text(), "");
        EXPECT_EQ(d.findChild<QLineEdit*>("uraian")->text(),
                  "Setoran potongan pajak atas Pembayaran GAJI INDUK bulan JANUARI 2012 untuk     7 pegawai.");
        f.chooseScope(1);
        EXPECT_EQ(d.findChild<QLineEdit*>("jumlah")->text(), "34500");
        EXPECT_EQ(d.findChild<QLineEdit*>("npwp")->text(), "001111111111111");
        EXPECT_EQ(d.findChild<QLineEdit*>("alamat")->text(), "JL. PEMDA 1");  // kept from the region
        // A month without lines recomputes to nothing.
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(1);
        EXPECT_EQ(d.findChild<QLineEdit*>("jumlah")->text(), "0");
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(0);
        // The list starts at one copy, so index 4 means five, which gives five rows and five
        // amounts on the page.
        d.findChild<QComboBox*>("rangkap")->setCurrentIndex(4);
        d.findChild<QPushButton*>("cetak")->click();
        printed = f.lastRecap();
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(registry.open("ssp", st.state));
    EXPECT_EQ(st.dialogs.texts("message").value(0), "PILIH SKPD ATAU SELURUH");
    ASSERT_EQ(printed.rows.rowCount(), 5);
    EXPECT_EQ(printed.variables.at("MPAJAK").num, Decimal::fromInt(34500));
    const LayoutRun page = renderLayout(st.state, printed.layout, printed.rows, printed.variables, "SSP");
    ASSERT_TRUE(page.ok) << page.error.toStdString();
    EXPECT_EQ(page.document.texts("jumlah").size(), 5);
    EXPECT_EQ(page.document.texts("jumlah").first(), "34.500");
    expectOneRupiah(page, "ssp");
}

// Over the demo region, the December 2026 run: the SP2D carries the general
// treasurer's name under "Kuasa Bendahara Umum Daerah", and the SSP the tax
// period as month and year.
TEST(DemoDocuments, Sp2dAndSspPrintTheTreasurerAndTheTaxPeriod) {
    test::TestDatabase db("demo_docs");
    reference::DemoOptions o;
    o.employees = 40;
    o.today = QDate(2026, 12, 1);
    // The order matters: the region is generated first, then the schema is migrated, then rights
    // are granted, and the pay lines are written last, for the people that exist by then.
    ASSERT_TRUE(reference::generateDemoRegion(db.conn(), o).ok);
    migrateSchema(db.conn());
    ASSERT_TRUE(reference::grantDemoRights(db.conn()));
    const QDate december(2026, 12, 1);
    QString error;
    ASSERT_GT(test::writeDemoLines(db.conn(), december, &error), 0) << error.toStdString();
    const QString treasurer = db.conn().scalar("SELECT TRIM(NMBENDUM) FROM PEMDA").toString();
    // An empty name would make the comparison on the page pass without showing anything, so the
    // test stops here in that case.
    ASSERT_FALSE(treasurer.isEmpty());

    const Recap sp2d = sp2dPrint(db.conn(), treasury::Run{1, december}, SpmMode::Skpd, "001", "999", true, QDate(2026, 12, 3));
    ASSERT_TRUE(sp2d.ok()) << sp2d.error.toStdString();
    ASSERT_GT(sp2d.rows.rowCount(), 0);
    test::SalaryState st(db, reference::demoUsers().value(0));
    const LayoutRun page = renderLayout(st.state, sp2d.layout, sp2d.rows, sp2d.variables, "SP2D");
    ASSERT_TRUE(page.ok) << page.error.toStdString();
    // The expected list repeats the name once per SP2D row, so a page without the treasurer or
    // with another name fails.
    EXPECT_EQ(page.document.texts("nmbendum"), QStringList(QVector<QString>(sp2d.rows.rowCount(), treasurer).toList()));

    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    st.state.screens = &registry;
    st.dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Accepted); };
    Recap printed;
    st.dialogs.screens["ssp"] = [&](QDialog& d) {
        auto& f = static_cast<treasury::ssp&>(d);
        d.findChild<QComboBox*>("bulan")->setCurrentIndex(11);
        d.findChild<QComboBox*>("tahun")->setCurrentText("2026");
        d.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
        // The whole region is chosen, so no picker needs to be registered in this test.
        f.chooseScope(2);
        d.findChild<QPushButton*>("cetak")->click();
        printed = f.lastRecap();
        return int(QDialog::Accepted);
    };
    ASSERT_TRUE(registry.open("ssp", st.state));
    const LayoutRun slip = renderLayout(st.state, printed.layout, printed.rows, printed.variables, "SSP");
    ASSERT_TRUE(slip.ok) << slip.error.toStdString();
    ASSERT_FALSE(slip.document.texts("masa").isEmpty());
    EXPECT_EQ(slip.document.texts("masa").first(), "12 / 2026");
}

}  // namespace
