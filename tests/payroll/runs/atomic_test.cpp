// A run is whole or not at all: its connection killed at chosen statements
// leaves the month's lines and the master exactly as before, with one cancel
// message and no success text; a rerun then equals an uninterrupted run. Two
// workstations on the same month and kind never interleave.
#include <QSet>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include "payroll/runs/gaji13run.h"
#include "payroll/runs/runguard.h"
#include "reference/demo/demoregion.h"
#include "killer.h"
#include "runenv.h"

using namespace runtest;

namespace {

// A generated region of several chunks of lines, formed once for May with a
// master that has changed since, so a new run differs from the stored month.
struct BigRegion {
    test::TestDatabase tdb{"runs_atomic"};
    ui::ScriptedDialogs dialogs;
    AppState state;
    RecordingProgress progress;
    QDate month;

    BigRegion() {
        reference::DemoOptions options;
        options.employees = 1300;
        month = options.today;
        const reference::DemoSummary demo = reference::generateDemoRegion(tdb.conn(), options);
        EXPECT_TRUE(demo.ok) << demo.error.toStdString();
        migrateSchema(tdb.conn());
        QString error;
        EXPECT_TRUE(reference::grantDemoRights(tdb.conn(), &error)) << error.toStdString();
        tdb.attach(state);
        state.dialogs = &dialogs;
        state.muser = reference::demoUsers().value(0);
        dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
        run(1);
        tdb.conn().exec("UPDATE MSTPEGAWAI SET JANAK = 0, GAPOK = 1, TMTTABEL = NULL WHERE NIP LIKE '%1' OR NIP LIKE '%7'");
    }
    RunChoice choice(int kind) const {
        RunChoice c;
        c.month = month;
        c.kind = kind;
        c.scope = RunScope::allOf(state.muser);
        return c;
    }
    void run(int kind) {
        dialogs.shown.clear();
        if (kind == 1) crtinduk(state, choice(1), progress, nullptr);
        else if (kind == 7) crtterusan(state, choice(7), progress, nullptr);
    }
    // The month's lines of every kind and the master, as checksummed text.
    QString checksum() {
        db::Connection& c = tdb.conn();
        const QStringList all = dump(c.query("SELECT * FROM FGAJI ORDER BY TGLGAJI, KDJNSTRANS, NIP")) +
                                dump(c.query("SELECT NIP, GAPOK, TMTTABEL, JANAK FROM MSTPEGAWAI ORDER BY NIP"));
        return QString::number(qHash(all.join('\n'))) + "/" + QString::number(all.size());
    }
    int lines(int kind) {
        return tdb.conn()
            .scalar("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = ?k", {{"t", month}, {"k", kind}})
            .toInt();
    }
    // Keeps the tables as they are now, to come back to.
    void save() {
        for (const char* t : {"FGAJI", "MSTPEGAWAI"}) {
            tdb.conn().exec(QStringLiteral("DROP TABLE IF EXISTS SAVED_%1").arg(t));
            ASSERT_TRUE(tdb.conn().exec(QStringLiteral("CREATE TABLE SAVED_%1 AS SELECT * FROM %1").arg(t)).ok);
        }
    }
    void restore() {
        for (const char* t : {"FGAJI", "MSTPEGAWAI"}) {
            ASSERT_TRUE(tdb.conn().exec(QStringLiteral("DELETE FROM %1").arg(t)).ok);
            ASSERT_TRUE(tdb.conn().exec(QStringLiteral("INSERT INTO %1 SELECT * FROM SAVED_%1").arg(t)).ok);
        }
    }
    bool succeeded() const {
        for (const ui::Shown& s : dialogs.shown)
            if (s.text.startsWith("PROSES SELESAI")) return true;
        return false;
    }
};

}  // namespace

TEST(AtomicRun, KilledAtAnyPointTheMonthAndMasterStayAsTheyWere) {
    BigRegion r;
    ASSERT_GT(r.lines(1), 1000);
    r.save();
    const QString before = r.checksum();
    r.run(1);
    ASSERT_TRUE(r.succeeded());
    const QString uninterrupted = r.checksum();
    ASSERT_NE(uninterrupted, before);
    r.restore();
    ASSERT_EQ(r.checksum(), before);

    struct Point {
        const char* prefix;
        int nth;
    };
    // Before the scope's deletes; at the first and between chunks of lines; at the master
    // write-back; at the commit itself.
    for (const Point& p : {Point{"SELECT NIP FROM FGAJI", 1}, Point{"INSERT INTO FGAJI", 1}, Point{"INSERT INTO FGAJI", 3},
                           Point{"REPLACE INTO RUN_WRITEBACK", 2}, Point{"UPDATE MSTPEGAWAI", 1}, Point{"COMMIT", 1}}) {
        SCOPED_TRACE(std::string(p.prefix) + " #" + std::to_string(p.nth));
        {
            Killer k(r.state.conn(), r.tdb.connect(), p.prefix, p.nth);
            r.run(1);
            EXPECT_TRUE(k.fired());
        }
        EXPECT_FALSE(r.succeeded());
        ASSERT_EQ(r.dialogs.count("message"), 1);
        EXPECT_TRUE(r.dialogs.texts("message")[0].startsWith("KONEKSI KE DATABASE TERPUTUS, PROSES DIBATALKAN"))
            << r.dialogs.texts("message")[0].toStdString();
        EXPECT_EQ(r.checksum(), before);
        r.tdb.attach(r.state);  // the workstation connects again
    }
    r.run(1);
    EXPECT_TRUE(r.succeeded());
    EXPECT_EQ(r.checksum(), uninterrupted);
}

TEST(AtomicRun, TheThirteenthSalaryKilledMidwayLeavesItsLinesAsTheyWere) {
    BigRegion r;
    const Tax13 method = Tax13::Difference;
    auto form = [&] {
        Gaji13Run g(r.state, r.month, method, RunScope::allOf(r.state.muser));
        NoProgress none;
        return g.form(none);
    };
    const RunCounts first = form();
    ASSERT_TRUE(first.stopped.isEmpty()) << first.stopped.toStdString();
    ASSERT_GT(first.written, 1000);
    // The base month changes, so forming again gives other kind-3 lines.
    ASSERT_TRUE(r.tdb.conn().exec("UPDATE FGAJI SET GAPOK = GAPOK + 100000 WHERE KDJNSTRANS = 1").ok);
    const QString before = r.checksum();
    for (int nth : {1, 2}) {
        RunCounts killed;
        {
            Killer k(r.state.conn(), r.tdb.connect(), "INSERT INTO FGAJI", nth);
            killed = form();
            EXPECT_TRUE(k.fired());
        }
        EXPECT_TRUE(killed.stopped.startsWith("KONEKSI KE DATABASE TERPUTUS")) << killed.stopped.toStdString();
        EXPECT_EQ(killed.written, 0);
        EXPECT_EQ(r.checksum(), before);
        r.tdb.attach(r.state);
    }
    const RunCounts again = form();
    EXPECT_EQ(again.written, first.written);
    EXPECT_TRUE(again.stopped.isEmpty()) << again.stopped.toStdString();
    EXPECT_NE(r.checksum(), before);
}

TEST(AtomicRun, ASecondWorkstationWaitsForTheRunOrIsToldItIsInProgress) {
    BigRegion r;
    r.save();
    r.run(1);
    const QString single = r.checksum();
    r.restore();
    const QString before = r.checksum();

    // The other workstation holds the run of May, kind 1.
    std::atomic<bool> held{false}, release{false};
    std::thread other([&] {
        auto c = r.tdb.connect();
        db::ServerLock lock(*c, db::runLockName(r.month, 1), 0);
        held = lock.held();
        while (!release) QThread::msleep(10);
    });
    while (!held) QThread::msleep(10);

    // Not waiting: told, and nothing changed.
    MonthlyRun quick(r.state, 1, r.month, RunScope::allOf(r.state.muser));
    quick.setLockWait(0);
    NoProgress none;
    const RunCounts refused = quick.form(RunPath::Bulk, none);
    EXPECT_EQ(refused.stopped, runBusyMessage());
    EXPECT_EQ(refused.written, 0);
    EXPECT_EQ(r.checksum(), before);
    // Another kind of the same month is not held up.
    MonthlyRun terusan(r.state, 7, r.month, RunScope::allOf(r.state.muser));
    terusan.setLockWait(0);
    EXPECT_TRUE(terusan.form(RunPath::Bulk, none).stopped.isEmpty());
    r.restore();

    // Waiting: the run goes on once the other one ends, and equals a single run.
    std::thread ender([&] {
        QThread::msleep(700);
        release = true;
    });
    MonthlyRun patient(r.state, 1, r.month, RunScope::allOf(r.state.muser));
    patient.setLockWait(20);
    const RunCounts waited = patient.form(RunPath::Bulk, none);
    ender.join();
    other.join();
    EXPECT_TRUE(waited.stopped.isEmpty()) << waited.stopped.toStdString();
    EXPECT_EQ(r.checksum(), single);
}

// The run computes on a second thread while the screen shows its progress:
// what the screen may read meanwhile (the engine variables, the SKPD) stays
// as it was until the run ends with the last employee's.
TEST(AtomicRun, TheStateTheScreenReadsStaysStillWhileTheRunComputes) {
    BigRegion r;
    struct Watching : RunProgress {
        AppState& state;
        QSet<QString> nips, skpds;
        explicit Watching(AppState& s) : state(s) {}
        void bar(int, int) override { look(); }
        void status(const QString&) override { look(); }
        void look() {
            nips.insert(state.engine.MNIP);
            skpds.insert(state.MKDSKPD);
        }
    } watching(r.state);
    MonthlyRun run(r.state, 1, r.month, RunScope::allOf(r.state.muser));
    const RunCounts counts = run.form(RunPath::Bulk, watching);
    ASSERT_TRUE(counts.stopped.isEmpty()) << counts.stopped.toStdString();
    ASSERT_GT(counts.written, 100);
    EXPECT_EQ(watching.nips.size(), 1) << "the engine changed under the screen";
    EXPECT_EQ(watching.skpds.size(), 1) << "the SKPD changed under the screen";
    EXPECT_FALSE(r.state.engine.MNIP.isEmpty());
    EXPECT_EQ(r.state.MKDSKPD, r.state.engine.MKDSKPD);
}
