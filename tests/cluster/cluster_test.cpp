// A region on a three-node cluster: made through node 1, run through node 2,
// read through node 3, every line as a single server forms it; a tariff saved
// on one node is used by a run on another; two runs of one month on two nodes
// leave one run's lines; a node killed during a run leaves the other two all
// old or all new, and the run killed with its node reports no success.
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <csignal>
#include <gtest/gtest.h>
#include <iostream>
#include <thread>

#include "core/baseschema.h"
#include "core/dbconnect.h"
#include "core/migrate/migrate.h"
#include "payroll/runs/monthlyrun.h"
#include "payroll/runs/runguard.h"
#include "reference/demo/demoregion.h"
#include "reference/tables/params.h"
#include "platform/settings/serverenv.h"
#include "support/testdb.h"

using namespace vendaro;
using payroll::RunCounts;
using payroll::RunPath;

namespace {

QString clusterDir() { return qEnvironmentVariable("VENDARO_CLUSTER_DIR"); }

settings::ServerEnv nodeEnv(int n) {
    return settings::readServerEnv(QStringLiteral("%1/node%2/server.env").arg(clusterDir()).arg(n));
}

std::unique_ptr<db::Connection> openNode(int n, const QString& database) {
    const settings::ServerEnv env = nodeEnv(n);
    if (!env.valid) return nullptr;
    QString error;
    auto c = db::Connection::openOdbc(
        connectionString(odbcDriverNames().at(6), {env.host, database, env.port, env.user, env.password}), &error);
    if (!c) ADD_FAILURE() << "node " << n << ": " << error.toStdString();
    // A read sees every write the cluster has committed before it.
    else c->exec(QStringLiteral("SET SESSION wsrep_sync_wait = 1"));
    return c;
}

struct NoProgress : payroll::RunProgress {
    void bar(int, int) override {}
    void status(const QString&) override {}
};

QStringList dump(const db::ResultSet& rs) {
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < rs.columnCount(); ++c)
            cells << rs.columns()[c] + "=" + (rs.value(r, c).isNull() ? QStringLiteral("NULL") : db::valueText(rs.value(r, c)));
        out << cells.join(' ');
    }
    return out;
}

const QDate kMonth(2012, 5, 1);

QStringList lines(db::Connection& c, const QDate& month = kMonth) {
    return dump(c.query("SELECT * FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = 1 ORDER BY NIP", {{"t", month}}));
}

// The demo region made as the installation makes it, on a connection.
void makeRegion(db::Connection& c) {
    QString error;
    ASSERT_TRUE(createBaseSchema(c, test::installationDir() + "/schema", &error)) << error.toStdString();
    reference::DemoOptions options;
    options.employees = 400;
    const reference::DemoSummary demo = reference::generateDemoRegion(c, options);
    ASSERT_TRUE(demo.ok) << demo.error.toStdString();
    ASSERT_TRUE(migrateSchema(c).ok());
    ASSERT_TRUE(reference::grantDemoRights(c, &error)) << error.toStdString();
}

RunCounts monthlyRun(std::unique_ptr<db::Connection> conn, const QDate& month = kMonth) {
    AppState state;
    state.db = std::move(conn);
    state.con = state.db ? 1 : 0;
    state.muser = reference::demoUsers().value(0);
    NoProgress progress;
    payroll::MonthlyRun run(state, 1, month, payroll::RunScope::allOf(state.muser));
    return run.form(RunPath::Bulk, progress);
}

// A new parameter row from the month on, the rice value raised, saved as the
// tariff screen saves it.
void raiseRice(db::Connection& c) {
    const QList<QDate> dates = reference::paramDates(c);
    ASSERT_FALSE(dates.isEmpty());
    std::optional<reference::ParamEntry> e = reference::loadParams(c, dates.first());
    ASSERT_TRUE(e.has_value());
    e->tmt = kMonth;
    e->shown["TBERAS"] = e->shown["TBERAS"] + Decimal::fromInt(1000);
    const reference::StoreOutcome saved = reference::saveParams(c, *e);
    ASSERT_TRUE(saved.error.isEmpty()) << saved.error.toStdString();
}

int nodePid(int n) {
    QFile f(QStringLiteral("%1/node%2/mysqld.pid").arg(clusterDir()).arg(n));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    return f.readAll().trimmed().toInt();
}

void restartCluster() {
    QProcess p;
    p.start("bash", {test::installationDir() + "/scripts/cluster.sh", "start", clusterDir()});
    ASSERT_TRUE(p.waitForFinished(300000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

class Cluster : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ASSERT_FALSE(clusterDir().isEmpty()) << "VENDARO_CLUSTER_DIR not set";
        ASSERT_TRUE(test::server().valid);  // also points ODBCSYSINI at the driver names
        name_ = QStringLiteral("t_cluster_%1").arg(QCoreApplication::applicationPid());
        auto admin = openNode(1, "mysql");
        ASSERT_TRUE(admin);
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
        ASSERT_TRUE(admin->exec(QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARACTER SET latin1").arg(name_)).ok);
        single_ = new test::TestDatabase("cluster_single", false);
    }
    static void TearDownTestSuite() {
        if (auto admin = openNode(1, "mysql")) admin->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
        delete single_;
    }
    static QString name_;
    static test::TestDatabase* single_;
};
QString Cluster::name_;
test::TestDatabase* Cluster::single_ = nullptr;

}  // namespace

TEST_F(Cluster, ARegionRunsOnTheClusterAsOnASingleServer) {
    // Made through node 1; every table the cluster replicates.
    auto n1 = openNode(1, name_);
    ASSERT_TRUE(n1);
    makeRegion(*n1);
    makeRegion(single_->conn());
    const db::ResultSet other = n1->query("SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES WHERE "
                                          "TABLE_SCHEMA = DATABASE() AND TABLE_TYPE = 'BASE TABLE' AND ENGINE <> 'InnoDB'");
    EXPECT_TRUE(other.isEmpty()) << dump(other).join("; ").toStdString();

    // Formed through node 2, read through node 3: the single server's lines.
    const RunCounts onNode2 = monthlyRun(openNode(2, name_));
    ASSERT_TRUE(onNode2.stopped.isEmpty()) << onNode2.stopped.toStdString();
    const RunCounts onSingle = monthlyRun(single_->connect());
    ASSERT_TRUE(onSingle.stopped.isEmpty()) << onSingle.stopped.toStdString();
    EXPECT_GT(onSingle.written, 300);
    EXPECT_EQ(onNode2.written, onSingle.written);
    auto n3 = openNode(3, name_);
    ASSERT_TRUE(n3);
    const QStringList single = lines(single_->conn());
    EXPECT_EQ(lines(*n3), single);
    for (const char* t : {"TPARAM_TBL", "GAPOK_TBL", "MSTPEGAWAI"})
        EXPECT_EQ(dump(n3->query(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(t))),
                  dump(single_->conn().query(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2, 3").arg(t))))
            << t;

    // A tariff saved through node 3 is the one the next run through node 1 uses.
    raiseRice(*n3);
    raiseRice(single_->conn());
    ASSERT_TRUE(monthlyRun(openNode(1, name_)).stopped.isEmpty());
    ASSERT_TRUE(monthlyRun(single_->connect()).stopped.isEmpty());
    const QStringList raised = lines(single_->conn());
    EXPECT_NE(raised, single);
    EXPECT_EQ(lines(*openNode(2, name_)), raised);
}

// Two runs of one month started through nodes 1 and 2 at once: one commits,
// the other ends with the message of the run going on elsewhere (or its
// cancel message), never with success; the month holds one run's lines.
TEST_F(Cluster, TwoRunsOfOneMonthOnTwoNodesLeaveOneRunsLines) {
    auto n3 = openNode(3, name_);
    ASSERT_TRUE(n3);
    const QStringList expected = lines(single_->conn());
    ASSERT_FALSE(expected.isEmpty());
    // The month differs from a run now, so a half-run would show.
    n3->exec("UPDATE FGAJI SET BERSIH = 0, TJBERAS = 0 WHERE TGLGAJI = ?t AND KDJNSTRANS = 1", {{"t", kMonth}});
    for (int round = 0; round < 3; ++round) {
        RunCounts a, b;
        // Both runs have written their lines before either commits: a run
        // whose writes all came after the other's commit had reached its node
        // would, rightly, be a second run of the month after the first.
        std::atomic<int> arrived{0};
        auto together = [&](int node) {
            auto c = openNode(node, name_);
            bool waited = false;
            if (c)
                c->setStatementHook([&arrived, waited](const QString& sql) mutable {
                    if (waited || sql != QLatin1String("COMMIT")) return;
                    waited = true;
                    ++arrived;
                    for (int i = 0; i < 6000 && arrived < 2; ++i) QThread::msleep(10);
                });
            return c;
        };
        std::thread first([&] { a = monthlyRun(together(1)); });
        std::thread second([&] { b = monthlyRun(together(2)); });
        first.join();
        second.join();
        for (const RunCounts* r : {&a, &b})
            if (!r->stopped.isEmpty())
                EXPECT_TRUE(r->stopped == payroll::runBusyMessage() ||
                            r->stopped.startsWith("DATA GAGAL DISIMPAN, PROSES DIBATALKAN"))
                    << r->stopped.toStdString();
        EXPECT_NE(a.stopped.isEmpty(), b.stopped.isEmpty()) << a.stopped.toStdString() << b.stopped.toStdString();
        auto outcome = [](const RunCounts& r) {
            return r.stopped.isEmpty() ? std::string("committed") : r.stopped.section('\n', 0, 0).toStdString();
        };
        std::cout << "[ outcome  ] node 1: " << outcome(a) << "; node 2: " << outcome(b) << std::endl;
        EXPECT_EQ(lines(*n3), expected) << "round " << round;
        n3->exec("UPDATE FGAJI SET BERSIH = 0, TJBERAS = 0 WHERE TGLGAJI = ?t AND KDJNSTRANS = 1", {{"t", kMonth}});
    }
}

// A node killed in the middle of a run: the two others hold the month all old
// (the run's own node) or all new (another node), and the run whose node was
// killed reports no success.
TEST_F(Cluster, ANodeKilledDuringARunLeavesTheOthersAllOldOrAllNew) {
    auto n1 = openNode(1, name_);
    ASSERT_TRUE(n1);
    const QStringList expected = lines(single_->conn());
    struct Case {
        int runOn, killed;
    };
    for (const Case k : {Case{2, 2}, Case{2, 3}}) {
        ASSERT_TRUE(n1->exec("UPDATE FGAJI SET BERSIH = 0 WHERE TGLGAJI = ?t AND KDJNSTRANS = 1", {{"t", kMonth}}).ok);
        const QStringList old = lines(*n1);
        auto conn = openNode(k.runOn, name_);
        ASSERT_TRUE(conn);
        // Killed when the run sends its lines.
        std::atomic<bool> killed{false};
        const int pid = nodePid(k.killed);
        ASSERT_GT(pid, 0);
        conn->setStatementHook([&](const QString& sql) {
            if (!killed && sql.startsWith("INSERT INTO FGAJI")) {
                killed = true;
                ::kill(pid, SIGKILL);
                QThread::msleep(500);
            }
        });
        const RunCounts r = monthlyRun(std::move(conn));
        EXPECT_TRUE(killed);
        const int other = k.killed == 2 ? 3 : 2;
        for (int n : {1, other}) {
            if (n == k.runOn) continue;
            auto survivor = openNode(n, name_);
            ASSERT_TRUE(survivor) << n;
            const QStringList now = lines(*survivor);
            if (k.runOn == k.killed) {
                EXPECT_FALSE(r.stopped.isEmpty());
                EXPECT_TRUE(r.stopped.startsWith("KONEKSI KE DATABASE TERPUTUS, PROSES DIBATALKAN") ||
                            r.stopped.startsWith("DATA GAGAL DISIMPAN, PROSES DIBATALKAN"))
                    << r.stopped.toStdString();
                EXPECT_EQ(now, old) << "node " << n;
            } else {
                EXPECT_TRUE(r.stopped.isEmpty()) << r.stopped.toStdString();
                EXPECT_EQ(now, expected) << "node " << n;
            }
        }
        restartCluster();
        auto back = openNode(k.killed, name_);
        ASSERT_TRUE(back) << "node " << k.killed;
        EXPECT_EQ(lines(*back), k.runOn == k.killed ? old : expected);
    }
}
