/*
 * Employees get old and new monthly pay rows in the database, and the tests check what is made of
 * them: validationRows joins months into stretches, the validasirapel screen lists and prints
 * those stretches, and two pickers list planned dates and cases. ValEnv registers the back pay
 * screens and its months() stages each month as a pair in FGAJI_LAMA and FGAJI_BARU. Tests then
 * query the same connection or drive a screen through env.state, which also carries the chosen
 * employee and planned date from one screen to the next. Picker handlers and answers have to be
 * set before the picker is opened.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include "backpay/register.h"
#include "backpay/susulan/pickers.h"
#include "backpay/susulan/validasirapel.h"
#include "backpay/susulan/validation.h"
#include "payroll/postings/postenv.h"

using namespace posttest;
using namespace vendaro::backpay;

namespace {

struct ValEnv : PostEnv {
    explicit ValEnv(const QString& name) : PostEnv(name) {
        registerBackpayScreens(registry);
        state.folders.installation = test::installationDir();
    }
    // Old and new rows of employee n for the months, by line number.
    void months(int n, const std::vector<std::tuple<QDate, int, int64_t, int64_t>>& rows, int kind = 4,
                const QDate& date = rencana()) {
        // Both sides get the same month, kind, line number and planned date, so each old row has
        // its new counterpart. Kind 4 and rencana() are the defaults; a test passes another kind
        // or date to place rows next to the ones it checks.
        for (const auto& [month, norut, oldNet, newNet] : rows) {
            staged("FGAJI_LAMA", n, month, kind, norut, {{"BERSIH", oldNet}, {"GAPOK", oldNet}}, {{"JISTRI", 1}, {"JANAK", 2}}, date);
            // Besides the net pay, the new side has TJBERAS 10, which the old side does not set,
            // and JANAK 3 against 2. ColumnsOfAStretch counts on these fixed differences.
            staged("FGAJI_BARU", n, month, kind, norut, {{"BERSIH", newNet}, {"GAPOK", newNet}, {"TJBERAS", 10}},
                   {{"JISTRI", 1}, {"JANAK", 3}}, date);
        }
    }
};

QDate m(int y, int mo) { return QDate(y, mo, 1); }

struct Stretch {
    QDate awal, akhir;
    int months;
    int64_t bersihs;
};

// Keeps the order of the result rows, so a comparison by index also checks the order in which
// validationRows returns the stretches.
std::vector<Stretch> stretches(const db::ResultSet& rs) {
    std::vector<Stretch> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.date(r, "AWAL"), rs.date(r, "AKHIR"), int(rs.integer(r, "JUMBULAN")), rs.money(r, "BERSIHS")});
    return out;
}

}  // namespace

// A stretch continues only while the months follow each other on one line number and both the old
// and the new net stay the same. Each case breaks one of these conditions, and A, B, A shows that
// equal amounts on either side of another amount are not joined.
TEST(Validation, StretchesOfUnchangedNetPay) {
    struct Case {
        const char* what;
        std::vector<std::tuple<QDate, int, int64_t, int64_t>> rows;
        std::vector<std::tuple<QDate, QDate, int>> expected;
    };
    std::vector<std::tuple<QDate, int, int64_t, int64_t>> year;
    // January to June goes from 1000 to 1500, July to December from 2000 to 2600. The differences
    // are 6 x 500 + 6 x 600 = 6600, which is the total the BERSIHR sum has to reach.
    for (int i = 1; i <= 12; ++i) year.emplace_back(m(2011, i), 1, i <= 6 ? 1000 : 2000, i <= 6 ? 1500 : 2600);
    const Case cases[] = {
        {"Jan-Jun a, Jul-Dec b", year, {{m(2011, 1), m(2011, 6), 6}, {m(2011, 7), m(2011, 12), 6}}},
        {"A, B, A",
         {{m(2011, 1), 1, 1000, 1100}, {m(2011, 2), 1, 2000, 2100}, {m(2011, 3), 1, 1000, 1100}},
         {{m(2011, 1), m(2011, 1), 1}, {m(2011, 2), m(2011, 2), 1}, {m(2011, 3), m(2011, 3), 1}}},
        {"new net changes within one old net",
         {{m(2011, 1), 1, 1000, 1100}, {m(2011, 2), 1, 1000, 1200}},
         {{m(2011, 1), m(2011, 1), 1}, {m(2011, 2), m(2011, 2), 1}}},
        {"a gap breaks the stretch",
         {{m(2011, 1), 1, 1000, 1100}, {m(2011, 3), 1, 1000, 1100}},
         {{m(2011, 1), m(2011, 1), 1}, {m(2011, 3), m(2011, 3), 1}}},
        {"two line numbers over the same months",
         {{m(2011, 1), 1, 1000, 1100}, {m(2011, 2), 1, 1000, 1100}, {m(2011, 1), 2, 1000, 1100}},
         {{m(2011, 1), m(2011, 2), 2}, {m(2011, 1), m(2011, 1), 1}}},
        {"none", {}, {}},
    };
    int k = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own numbered environment, because all of them stage employee 1 under
        // the same planned date.
        ValEnv env(QStringLiteral("val_%1").arg(k++));
        env.months(1, c.rows);
        const db::ResultSet rs = validationRows(env.conn(), nip(1), rencana());
        const std::vector<Stretch> got = stretches(rs);
        // Has to stop the test on a mismatch, since the loop below indexes c.expected with the
        // positions of got.
        ASSERT_EQ(got.size(), c.expected.size());
        int64_t sumR = 0, sumNew = 0, sumOld = 0;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].awal, std::get<0>(c.expected[i]));
            EXPECT_EQ(got[i].akhir, std::get<1>(c.expected[i]));
            EXPECT_EQ(got[i].months, std::get<2>(c.expected[i]));
            sumR += rs.money(int(i), "BERSIHR");
        }
        // The total is taken from the input rows, independently of the grouping: a month lost or
        // counted twice in a stretch would make the sums differ. With no rows both sides are 0.
        for (const auto& [month, norut, o, n] : c.rows) {
            sumOld += o;
            sumNew += n;
        }
        EXPECT_EQ(sumR, sumNew - sumOld);
    }
}

// The suffix tells the columns apart: none is the new amount, L the old one, S the difference per
// month and R that difference times the months. For GAPOK that is 1500, 1000, 500 and 500 x 2 =
// 1000; TJBERASR is 10 x 2 = 20.
TEST(Validation, ColumnsOfAStretch) {
    ValEnv env("val_cols");
    env.months(1, {{m(2011, 1), 1, 1000, 1500}, {m(2011, 2), 1, 1000, 1500}});
    // Its nets of 9 and 9 match no other row, so they would appear as a second stretch if the
    // planned date were ignored.
    env.months(1, {{m(2011, 1), 1, 9, 9}}, 4, QDate(2013, 1, 1));  // another planned date
    const db::ResultSet rs = validationRows(env.conn(), nip(1), rencana());
    ASSERT_EQ(rs.rowCount(), 1);
    // The texts differ only in the last digit, which follows JANAK: 3 on the new row, 2 on the old
    // one.
    EXPECT_EQ(rs.text(0, "JIWA"), "1103");
    EXPECT_EQ(rs.text(0, "JIWAL"), "1102");
    EXPECT_EQ(rs.money(0, "GAPOK"), 1500);
    EXPECT_EQ(rs.money(0, "GAPOKL"), 1000);
    EXPECT_EQ(rs.money(0, "GAPOKS"), 500);
    EXPECT_EQ(rs.money(0, "GAPOKR"), 1000);
    EXPECT_EQ(rs.money(0, "TJBERASR"), 20);
    EXPECT_EQ(rs.money(0, "BERSIHR"), 1000);
}

// Calendar months are counted and the day is ignored: 31 January to 1 February gives 2, and
// November 2010 to February 2011 gives 4 across the year end. A reversed period or a missing start
// gives 0, not a negative number.
TEST(Validation, CarimasaCountsBothEnds) {
    ValEnv env("val_carimasa");
    struct Case {
        QVariant a, b;
        int months;
    };
    const Case cases[] = {{m(2011, 1), m(2011, 1), 1},        {m(2011, 1), m(2011, 6), 6},
                          {QDate(2011, 1, 31), QDate(2011, 2, 1), 2}, {m(2010, 11), m(2011, 2), 4},
                          {m(2011, 6), m(2011, 1), 0},        {QVariant(), m(2011, 1), 0}};
    for (const Case& c : cases)
        EXPECT_EQ(env.conn().scalar("SELECT CARIMASA(?a, ?b)", {{"a", c.a}, {"b", c.b}}).toInt(), c.months)
            << db::valueText(c.a).toStdString();
}

// The screen shows the caller's employee and date and previews the sheet.
TEST(Validation, ScreenAndPreview) {
    ValEnv env("val_screen");
    env.months(1, {{m(2011, 1), 1, 1000, 1500}, {m(2011, 2), 1, 1000, 1500}, {m(2011, 3), 1, 2000, 2500}});
    // The state has to be filled before the screen is constructed, as the grid is expected to hold
    // the list without any further call.
    env.state.MNIP = nip(1);
    env.state.MNAMA = "PEGAWAI 1";
    env.state.MTGLRENCANA = rencana();
    validasirapel f(env.state);
    EXPECT_EQ(f.windowTitle(), "Perhitungan Rapel Beras");
    auto* grid = f.findChild<QTableWidget*>("grid");
    // January and February share 1000 and 1500 and form one row; March with 2000 and 2500 forms
    // the other.
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "01-01-2011");
    EXPECT_EQ(grid->item(0, 1)->text(), "01-02-2011");
    EXPECT_EQ(grid->item(0, 3)->text(), "1.500");
    EXPECT_EQ(db::valueDate(env.state.globals["MTGLBAYAR"]), rencana());
    f.preview();
    ASSERT_TRUE(f.lastPrint().ok) << f.lastPrint().error.toStdString();
    const report::Document& doc = f.lastPrint().document;
    ASSERT_GE(doc.pages.size(), 1u);
    EXPECT_TRUE(doc.pages[0].allTexts().contains("LEMBAR VERIFIKASI PERHITUNGAN RAPEL / KEKURANGAN GAJI"));
    EXPECT_EQ(doc.texts("jumlahbersih"), QStringList{"1.500"});  // 2 x 500 + 1 x 500
    EXPECT_EQ(doc.texts("periode").size(), 2);

    // "Nama Penuh": the name search's employee, birth date and list.
    env.registry.add("formsearchnama", [](AppState& s, QWidget*) {
        s.MNIP = nip(3);
        s.MNAMA = "PEGAWAI 3";
    });
    env.months(3, {{m(2011, 5), 1, 1000, 1200}});
    f.namaPenuh();
    EXPECT_EQ(f.findChild<QLineEdit*>("nama")->text(), "PEGAWAI 3");
    // Down from two rows to one: the new employee's list replaces the previous one and is not
    // added to it.
    ASSERT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "01-05-2011");
    // The sheet prints the birth date of the employee it now lists.
    env.conn().exec("UPDATE MSTPEGAWAI SET TGLLHR = ?d WHERE NIP = ?n", {{"d", QDate(1975, 6, 7)}, {"n", nip(3)}});
    // The birth date was changed in MSTPEGAWAI after the first search, so the search runs again
    // before the sheet is printed.
    f.namaPenuh();
    f.preview();
    ASSERT_TRUE(f.lastPrint().ok) << f.lastPrint().error.toStdString();
    EXPECT_EQ(f.lastPrint().document.texts("lahir"), QStringList{"TGL LAHIR 07-06-1975"});
}

// vwtglrencanakekurangan counts employees per date; vwdisplaykekurangan
// takes the period and amount from the case's rows and deletes only the
// listed date's case (the mass kind-5 rows stay).
TEST(ArrearsPickers, DatesListAndDelete) {
    ValEnv env("arr_pickers");
    const QDate other(2012, 9, 1);
    // These rows tie an employee to a planned date. Employees 3 and 9 get no staged pay rows, so
    // their case is listed with the month of this row as its period and an amount of 0.
    for (int n : {1, 3, 9}) insert(env.conn(), "FGAJI_DETIL_UKP", {{"TGLRENCANA", rencana()}, {"TGLGAJI", m(2012, 1)}, {"NIP", nip(n)}});
    insert(env.conn(), "FGAJI_DETIL_UKP", {{"TGLRENCANA", other}, {"TGLGAJI", m(2012, 1)}, {"NIP", nip(1)}});
    env.months(1, {{m(2011, 11), 1, 1000, 1500}, {m(2012, 1), 1, 1000, 1700}});
    env.months(1, {{m(2011, 11), 1, 1000, 1500}}, 4, other);
    // Same employee and planned date as the case, but kind 5. Counted by mistake, its 800 would
    // raise the listed amount from 1.200 to 2.000.
    env.months(1, {{m(2011, 12), 1, 100, 900}}, 5);  // mass rice back pay of the date

    QStringList dates;
    env.dialogs.screens["vwtglrencanakekurangan"] = [&](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grid");
        for (int r = 0; r < grid->rowCount(); ++r) dates << grid->item(r, 0)->text() + " " + grid->item(r, 1)->text();
        // The newest date comes first, so row 1 is 15-06-2012. Choosing it sets MTGLRENCANA, the
        // date whose cases the second picker lists.
        grid->setCurrentCell(1, 0);
        QTest::mouseClick(d.findChild<QPushButton*>("pilih"), Qt::LeftButton);
        return d.result();
    };
    env.registry.open("vwtglrencanakekurangan", env.state);
    EXPECT_EQ(dates, (QStringList{"01-09-2012 1", "15-06-2012 3"}));
    EXPECT_EQ(env.state.MTGLRENCANA, rencana());

    QStringList rows;
    env.dialogs.answers = {true};
    int after = -1;
    env.dialogs.screens["vwdisplaykekurangan"] = [&](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grid");
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << QStringList{grid->item(r, 0)->text().right(2), grid->item(r, 2)->text(), grid->item(r, 3)->text(),
                                grid->item(r, 4)->text()}.join(' ');
        grid->setCurrentCell(0, 0);
        QTest::mouseClick(d.findChild<QPushButton*>("hapus"), Qt::LeftButton);
        // Read between the two clicks, while the dialog is still open, to show that the deleted
        // case has left the grid.
        after = grid->rowCount();
        QTest::mouseClick(d.findChild<QPushButton*>("databaru"), Qt::LeftButton);
        return d.result();
    };
    // A filled MNIP makes the later check meaningful: "databaru" has to empty it.
    env.state.MNIP = nip(3);
    env.registry.open("vwdisplaykekurangan", env.state);
    // Employee 1 runs from November 2011 to January 2012 with 500 + 700 = 1.200; December belongs
    // to kind 5 and adds nothing.
    EXPECT_EQ(rows, (QStringList{"01 01-11-2011 01-01-2012 1.200", "03 01-01-2012 01-01-2012 0",
                                 "09 01-01-2012 01-01-2012 0"}));
    EXPECT_EQ(after, 2);
    EXPECT_EQ(env.state.MNIP, "");
    auto count = [&](const char* sql) { return env.conn().scalar(sql, {{"n", nip(1)}}).toInt(); };
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_DETIL_UKP WHERE NIP = ?n"), 1);  // the other date's marker
    // Employee 1 had three kind-4 rows here. The two of the listed date are gone and the one of 1
    // September remains.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_BARU WHERE NIP = ?n AND KDJNSTRANS = 4"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_BARU WHERE NIP = ?n AND KDJNSTRANS = 5"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_LAMA WHERE NIP = ?n AND KDJNSTRANS = 5"), 1);
}
