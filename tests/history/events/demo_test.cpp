// The monthly mutations end to end on a generated demo region: propose,
// review, delete one, apply and print, with the dialogs scripted.
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "eventsfixture.h"
#include "history/events/automut.h"
#include "history/events/cetakautomut.h"
#include "history/events/mutations.h"
#include "history/events/personnel.h"
#include "reference/demo/demoregion.h"

using namespace vendaro;
using namespace vendaro::history;

// The steps depend on each other: proses() fills AUTOMUT, the review screen lists and thins out
// those rows, update() carries the remaining ones into MSTPEGAWAI, and cetak() prints them. The
// later checks therefore rely on the state the earlier steps left in the database.
TEST(MutationsOnTheDemoRegion, ProposeReviewDeleteApplyAndPrint) {
    test::TestDatabase tdb("events_demo");
    db::Connection& c = tdb.conn();
    reference::DemoOptions options;
    options.employees = 800;
    const reference::DemoSummary demo = reference::generateDemoRegion(c, options);
    ASSERT_TRUE(demo.ok) << demo.error.toStdString();
    migrateSchema(c);
    test::SalaryState s(tdb);
    // A fixed day handed to both screens, so the outcome does not hang on the clock. It lies in
    // the month being proposed, January 2013.
    const QDate today(2013, 1, 20);

    automut propose(s.state, nullptr, today);
    propose.setMonth(1, 2013);
    const ProposalRun run = propose.proses();
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    EXPECT_EQ(s.dialogs.texts("message").back(), "PROSES MUTASI OTOMATIS SELESAI");
    EXPECT_GT(run.employees, 700);
    // Stops the test unless there are at least two proposals: one is deleted below, and one must
    // remain or the loop over the master would check nothing.
    ASSERT_GT(run.proposals, 1);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM AUTOMUT WHERE TGLGAJI = '2013-01-01'").toInt(), run.proposals);

    cetakautomut review(s.state, nullptr, today);
    review.setMonth(1, 2013);
    review.browse();
    const int listed = review.grid()->rowCount();
    EXPECT_EQ(listed, run.proposals);
    // Column 0 holds the NIP. It is read before the deletion, because the row is gone from the
    // grid afterwards and the NIP is still needed to look up the master.
    const QString deleted = review.grid()->item(0, 0)->text();
    review.tick(0, true);
    review.deleteTicked();
    EXPECT_EQ(review.grid()->rowCount(), listed - 1);

    // The master before and after, against the proposals that stay.
    const db::ResultSet props = c.query("SELECT a.NIP, a.KDJIWA_L, a.KDJIWA_B, a.KDSTAPEG_L, a.KDSTAPEG_B, a.TGLPENSIUN "
                                        "FROM AUTOMUT a WHERE a.TGLGAJI = '2013-01-01' ORDER BY a.NIP");
    // Taken before update(), as is the list of proposals above: both must show the state that the
    // master is later measured against.
    const db::ResultSet before = c.query("SELECT NIP, JISTRI, JANAK, KDSTAPEG, TMTSTOP FROM MSTPEGAWAI WHERE NIP = ?n",
                                         {{"n", deleted}});
    // The scripted answer has to be in place before update() runs, since no one is there to answer
    // a dialog.
    s.dialogs.answers = {true};
    EXPECT_TRUE(review.update());
    EXPECT_EQ(s.dialogs.texts("message").back(), "DATA GAJI TELAH DIUPDATE");
    for (int r = 0; r < props.rowCount(); ++r) {
        const QString nip = props.text(r, "NIP");
        SCOPED_TRACE(nip.toStdString());
        const db::ResultSet m = c.query("SELECT JISTRI, JANAK, KDSTAPEG, TMTSTOP, TMTBERLAKU FROM MSTPEGAWAI WHERE NIP = ?n",
                                        {{"n", nip}});
        EXPECT_EQ(m.date(0, "TMTBERLAKU"), QDate(2013, 1, 1));
        // Only a change into status 23 counts as a new retirement; an employee who already had 23
        // goes to the family check instead.
        if (props.integer(r, "KDSTAPEG_B") == 23 && props.integer(r, "KDSTAPEG_L") != 23) {
            const QDate p = props.date(r, "TGLPENSIUN");
            EXPECT_EQ(m.integer(0, "KDSTAPEG"), 23);
            // The stop date is the last day of the month of TGLPENSIUN: a pension date of
            // 2013-02-01 gives 2013-02-28.
            EXPECT_EQ(m.date(0, "TMTSTOP"), QDate(p.year(), p.month(), p.daysInMonth()));
        } else {
            // KDJIWA_B is rebuilt from the master as "1", JISTRI, "0", JANAK: one spouse and two
            // children give "1102".
            EXPECT_EQ("1" + QString::number(m.integer(0, "JISTRI")) + "0" + QString::number(m.integer(0, "JANAK")),
                      props.text(r, "KDJIWA_B"));
        }
    }
    // The employee whose proposal was deleted must come through update() with family counts and
    // status unchanged.
    const db::ResultSet after = c.query("SELECT NIP, JISTRI, JANAK, KDSTAPEG, TMTSTOP FROM MSTPEGAWAI WHERE NIP = ?n",
                                        {{"n", deleted}});
    for (const char* col : {"JISTRI", "JANAK", "KDSTAPEG"}) EXPECT_EQ(after.integer(0, col), before.integer(0, col)) << col;

    QTemporaryDir dir;
    const report::OutputPlan pdf = test::pdfPlan(dir.filePath("automut.pdf"));
    review.setPlan(pdf);
    EXPECT_TRUE(review.cetak());
    // The size of a file that does not exist is 0, so this also fails when nothing was written. It
    // has to run while dir exists, because the folder is removed with it.
    EXPECT_GT(QFileInfo(pdf.pdfPath).size(), 1000);
}

// The retirement list of a month names every employee whose retirement month it
// is (the month before the pension date the monthly mutations propose), with a
// functional position or without one.
TEST(RetirementListOnTheDemoRegion, NamesEveryoneTheMutationsRetireTheMonthAfter) {
    test::TestDatabase tdb("events_bup");
    db::Connection& c = tdb.conn();
    const reference::DemoSummary demo = reference::generateDemoRegion(c, reference::DemoOptions());
    ASSERT_TRUE(demo.ok) << demo.error.toStdString();
    migrateSchema(c);
    const db::ResultSet all = c.query("SELECT NIP, TGLLHR, BUP, KDFUNGSI FROM MSTPEGAWAI WHERE BUP > 0 AND TGLLHR IS NOT NULL");
    // A region with too few usable employees would make the monthly comparisons below say little,
    // so the test stops here.
    ASSERT_GT(all.rowCount(), 40);
    int listed = 0, withoutPosition = 0;
    for (int year = 2020; year <= 2040; ++year) {
        for (int month = 1; month <= 12; ++month) {
            // The list of a month belongs to the pension date on the first of the next one: May
            // 2012 goes with 2012-06-01, and December runs over into January of the following
            // year.
            const QDate pension = QDate(year, month, 1).addMonths(1);
            QStringList expected;
            for (int r = 0; r < all.rowCount(); ++r)
                if (pensionDate(all.date(r, "TGLLHR"), static_cast<int>(all.integer(r, "BUP"))) == pension) {
                    expected << all.text(r, "NIP");
                    if (all.text(r, "KDFUNGSI") == "00000") ++withoutPosition;
                }
            const db::ResultSet rs = bupList(c, month, year);
            QStringList shown;
            for (int r = 0; r < rs.rowCount(); ++r) shown << rs.text(r, "NIP");
            // Both sides are sorted because only who is listed matters here, not the order in
            // which bupList() returns them.
            expected.sort();
            shown.sort();
            EXPECT_EQ(shown, expected) << year << "-" << month;
            listed += static_cast<int>(shown.size());
        }
    }
    // Two empty lists compare equal, so the totals prove that the 252 months really held
    // retirements.
    EXPECT_GT(listed, 30);
    EXPECT_GT(withoutPosition, 20);  // most of the region holds no functional position
}
