/*
 * Checks the figures, labels and chart screen of the payroll statistics against a few payroll
 * lines whose totals can be worked out by hand. The fixture builds one migrated database for the
 * suite, with dated job titles and up to six lines a month. The first test calls draw and compares
 * the full figures with those scaled for the chart, and the second checks the plain helper
 * functions. The last, built only with chart support, drives the screen and watches its query
 * counter to see when it reads the database.
 */
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "fixture.h"
#include "statistics/dashboard.h"
#ifdef VENDARO_HAVE_CHARTS
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QComboBox>
#include <QPieSeries>
#include <QTableWidget>

#include "statistics/screens/layareis.h"
#endif

using namespace vendaro;
using namespace vendaro::statistics;

namespace {

// July and August 2010 monthly runs, a back-pay line of August, and a
// January 2011 run that no second-semester statistic may count.
class Dashboard : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("dashboard");
        db::Connection& c = db_->conn();
        migrateSchema(c);
        // G0001 has two rows, dated 2000 and 2009, both valid by July 2010. Statistic 5 must join
        // just the later one, or the one line with this code would count twice.
        test::insertRow(c, "JABATAN_TBL", {{"TMTJABATAN", QDate(2000, 1, 1)}, {"KDJABATAN", "G0001"}, {"NMJABATAN", "GURU"}, {"KDFUNGSI", 19}});
        test::insertRow(c, "JABATAN_TBL", {{"TMTJABATAN", QDate(2009, 1, 1)}, {"KDJABATAN", "G0001"}, {"NMJABATAN", "GURU MADYA"}, {"KDFUNGSI", 19}});
        test::insertRow(c, "JABATAN_TBL", {{"TMTJABATAN", QDate(2000, 1, 1)}, {"KDJABATAN", "K0001"}, {"NMJABATAN", "DOKTER BIDAN"}, {"KDFUNGSI", 4}});
        test::insertRow(c, "JABATAN_TBL", {{"TMTJABATAN", QDate(2000, 1, 1)}, {"KDJABATAN", "K0002"}, {"NMJABATAN", "APOTEKER"}, {"KDFUNGSI", 4}});
        struct L { const char* rank; const char* eselon; const char* fungsi; int stapeg; qlonglong bersih; };
        // The six lines cover the edges: 7A belongs to none of the four grade groups, 61 to none
        // of the five eselon groups, and 999,999 lies just under a million. Their net pay adds up
        // to 16,499,999, the July figure expected below.
        const L lines[] = {{"1A", "00", "00000", 4, 999999}, {"2B", "21", "00000", 4, 2500000}, {"3C", "00", "G0001", 3, 3000000},
                           {"4A", "31", "K0001", 4, 4000000}, {"7A", "00", "K0002", 4, 5000000}, {"3A", "61", "00000", 4, 1000000}};
        int n = 0;
        for (const QDate& m : {QDate(2010, 7, 1), QDate(2010, 8, 1), QDate(2011, 1, 1)})
            for (const L& l : lines) {
                // n counts lines over the months and also numbers the employees. August begins at
                // n = 6, so n % 6 is 5 at n = 11, its last line (rank 3A), which is skipped. n
                // still moves on, so that January starts at 12 and its lines aren't skipped or
                // renumbered.
                if (m.month() == 8 && n % 6 == 5) {  // August has one line fewer
                    ++n;
                    continue;
                }
                test::addLine(c, m, 1, QString("1000000000000%1").arg(++n, 5, 10, QChar('0')), "001", "A", l.rank, 1000000,
                              {{"KDESELON", l.eselon}, {"KDFUNGSI", l.fungsi}, {"KDSTAPEG", l.stapeg}, {"BERSIH", l.bersih}});
            }
        test::addLine(c, QDate(2010, 8, 20), 5, "100000000000099999", "001", "A", "1A", 1000000, {{"BERSIH", 700000}});
    }
    static void TearDownTestSuite() {
        delete db_;
        db_ = nullptr;
    }
    static test::TestDatabase* db_;
};
test::TestDatabase* Dashboard::db_ = nullptr;

TEST_F(Dashboard, EachStatisticCountsItsMonthsAndSeries) {
    db::Connection& c = db_->conn();
    struct Case { int stat; QStringList columns; QList<qlonglong> july; int type; };
    // Totals are counted on their own and need not equal the sum of the groups. In statistic 2 the
    // eselons 21, 31 and 61 give one each in gol2 and gol3 but a total of 3. In statistic 6 DOKTER
    // BIDAN counts under both DOKTER and BIDAN, yet the total is 2 employees.
    const Case cases[] = {
        {0, {"tglgaji", "bulan", "jumpeg"}, {6}, 13},
        {1, {"tglgaji", "bulan", "gol1", "gol2", "gol3", "gol4", "jumpeg"}, {1, 1, 2, 1, 6}, 8},  // 7A only in the total
        {2, {"tglgaji", "bulan", "gol1", "gol2", "gol3", "gol4", "gol5", "jumpeg"}, {0, 1, 1, 0, 0, 3}, 8},
        {3, {"tglgaji", "bulan", "staff", "struktural", "fungsional", "jumpeg"}, {1, 2, 2, 6}, 8},
        {4, {"tglgaji", "bulan", "cpns", "pns", "jumpeg"}, {1, 5, 6}, 8},
        {5, {"tglgaji", "bulan", "jumpeg"}, {1}, 7},  // the latest dated row of the code, once
        {6, {"tglgaji", "bulan", "DOKTER", "PERAWAT", "BIDAN", "LAINNYA", "JUMPEG"}, {1, 0, 1, 1, 2}, 8},
        {7, {"periode", "bulan", "bersih"}, {16499999}, 7},
        {8, {"periode", "bulan", "gol1", "gol2", "gol3", "gol4", "bersih"}, {999999, 2500000, 4000000, 4000000, 16499999}, 8},
    };
    for (const Case& k : cases) {
        const Drawn d = draw(c, k.stat, 2010, 2);
        ASSERT_TRUE(d.error.isEmpty()) << k.stat;
        EXPECT_EQ(d.aaa.columns(), k.columns) << k.stat;
        ASSERT_EQ(d.aaa.rowCount(), 2) << k.stat;
        EXPECT_EQ(d.aaa.text(0, "bulan"), "Jul ,10");
        QList<qlonglong> july;
        // Columns 0 and 1 hold the date and the month label, so the figures begin at column 2.
        for (int col = 2; col < d.aaa.columnCount(); ++col) july << d.aaa.value(0, col).toLongLong();
        EXPECT_EQ(july, k.july) << k.stat;
        EXPECT_EQ(vendaro::statistics::statistics()[k.stat].type, k.type);
        EXPECT_EQ(d.sample.columns().mid(0, 2), QStringList({"period", "pdesc"}));
        EXPECT_EQ(d.subtitle, vendaro::statistics::statistics()[k.stat].pay ? "Semester 2 tahun 2010 ( dalam juta )" : "Semester 2 tahun 2010");
    }
    // Pay in whole millions for the chart, every kind in its month.
    const Drawn pay = draw(c, 8, 2010, 2);
    EXPECT_EQ(pay.sample.value(0, "gol1").toLongLong(), 0);  // 999,999 under a million
    EXPECT_EQ(pay.aaa.value(0, "gol1").toLongLong(), 999999);
    EXPECT_EQ(pay.aaa.value(1, "gol1").toLongLong(), 999999 + 700000);
    // A half year without lines gives an empty result, and the January 2011 run appears in the
    // first semester of its own year.
    EXPECT_EQ(draw(c, 0, 2010, 1).aaa.rowCount(), 0);
    EXPECT_EQ(draw(c, 0, 2011, 1).aaa.rowCount(), 1);
}

TEST_F(Dashboard, ListsLabelsAndRefusals) {
    EXPECT_EQ(yearList(QDate(2012, 5, 3)), QStringList({"2012", "2011", "2010", "2009", "2008", "2007"}));
    EXPECT_EQ(monthLabel(QDate(2010, 5, 1)), "Mei ,10");
    EXPECT_EQ(monthLabel(QDate(2009, 11, 1)), "Nop ,09");
    // With neither year nor semester chosen, the year is asked for first.
    EXPECT_EQ(drawRefusal(true, false), "Semester Belum di Pilih !!");
    EXPECT_EQ(drawRefusal(false, false), "Tahun Belum di Pilih !!");
    EXPECT_EQ(drawRefusal(true, true), "");
    EXPECT_EQ(chartTypes().size(), 14);
    // Type 3 is drawn as type 5, while type 11 stays itself.
    EXPECT_EQ(drawnType(3), 5);
    EXPECT_EQ(drawnType(11), 11);
}

#ifdef VENDARO_HAVE_CHARTS
TEST_F(Dashboard, ScreenDrawsInTheStatisticsTypeAndRedrawsWithoutAQuery) {
    test::SalaryState st(*db_);
    statistics::layareis screen(st.state, nullptr, QDate(2012, 4, 1));
    // The window takes the whole screen by itself, window manager or not.
    EXPECT_EQ(screen.geometry(), QGuiApplication::primaryScreen()->geometry());
    auto* tahun = screen.findChild<QComboBox*>("tahun");
    EXPECT_EQ(tahun->currentText(), "2012");
    // The year is preset from the date but no semester is chosen, so both calls are refused with
    // the same message and no query runs.
    screen.chooseType(7);  // nothing drawn yet
    screen.chooseReport(1);
    EXPECT_EQ(st.dialogs.texts("message"), QStringList({"Semester Belum di Pilih !!", "Semester Belum di Pilih !!"}));
    EXPECT_EQ(screen.queriesRun(), 0);
    tahun->setCurrentText("2010");
    screen.findChild<QComboBox*>("semester")->setCurrentIndex(1);
    screen.chooseType(7);
    EXPECT_EQ(screen.chart()->series().size(), 0);  // still no statistic
    screen.chooseReport(0);
    EXPECT_EQ(screen.queriesRun(), 0);

    // The screen counts reports from 1 and draw counts statistics from 0: report 2 is statistic 1,
    // hence type 8 and the four grade groups as bar sets. The total gets no bars.
    screen.chooseReport(2);  // by grade group: grouped bars
    EXPECT_EQ(screen.chartType(), 8);
    ASSERT_EQ(screen.chart()->series().size(), 1);
    auto* bars = qobject_cast<QAbstractBarSeries*>(screen.chart()->series().first());
    ASSERT_NE(bars, nullptr);
    EXPECT_EQ(bars->count(), 4);
    EXPECT_EQ(bars->barSets().first()->label(), "GOL.I");
    EXPECT_TRUE(screen.chart()->title().contains("Semester 2 tahun 2010"));
    EXPECT_EQ(screen.table()->horizontalHeaderItem(2)->text(), "Gol.I");
    EXPECT_EQ(screen.table()->rowCount(), 2);

    // A statement that fails keeps the last chart and table.
    ASSERT_TRUE(db_->conn().exec("RENAME TABLE JABATAN_TBL TO JABATAN_TBL_X").ok);
    screen.chooseReport(6);
    // The table gets its name back before the checks, so the later reports find it again.
    db_->conn().exec("RENAME TABLE JABATAN_TBL_X TO JABATAN_TBL");
    EXPECT_EQ(st.dialogs.texts("message").last(), "DATA GAGAL DIBACA");
    EXPECT_EQ(screen.chartType(), 8);
    EXPECT_EQ(screen.table()->horizontalHeaderItem(2)->text(), "Gol.I");

    screen.chooseType(0);  // pie: one pie per series, no query
    // Report 2 and the failed report 6 make two queries; changing the type adds none.
    EXPECT_EQ(screen.queriesRun(), 2);
    EXPECT_EQ(screen.chart()->series().size(), 4);
    auto* pie = qobject_cast<QPieSeries*>(screen.chart()->series().first());
    ASSERT_NE(pie, nullptr);
    // Each slice carries its value: the table's figure of its row.
    ASSERT_GT(pie->count(), 0);
    const QString firstValue = QString::number(qlonglong(pie->slices().first()->value()));
    EXPECT_TRUE(pie->slices().first()->label().endsWith(": " + firstValue)) << pie->slices().first()->label().toStdString();
    screen.chooseReport(8);  // net pay starts in its own type
    EXPECT_EQ(screen.chartType(), 7);
    EXPECT_TRUE(screen.chart()->title().contains("( dalam juta )"));
    screen.chooseReport(9);
    // The table shows the full amount, while the chart gets the same figure in whole millions,
    // here 0.
    EXPECT_EQ(screen.table()->item(0, 2)->text(), "999.999");
}
#endif

}  // namespace
