// Figures of the reference data over a demo region of N employees (default
// 20000) in a fresh database on the server of a server.env, dropped after:
// the newest scale written into every employee, 4 connections drawing 1,000
// numbers each, and the newest row per code over 10,000 tariff rows.
//   reference_bench --server-env FILE [--employees N]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <set>
#include <thread>

#include "core/appstate.h"
#include "core/dbconnect.h"
#include "platform/db/batchinsert.h"
#include "platform/settings/folders.h"
#include "platform/settings/serverenv.h"
#include "reference/demo/demoinstall.h"
#include "reference/numbers.h"
#include "reference/rowchoice.h"
#include "reference/tables/scale.h"

using namespace vendaro;

// Installs a demo database, takes the three measurements on it and prints them as one line. The
// drop at the end is also reached when the installation fails, because that case only leaves rc at
// 1 instead of returning.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QCommandLineParser p;
    const QCommandLineOption envOpt("server-env", "server.env of the server", "FILE");
    const QCommandLineOption nOpt("employees", "employees", "N", "20000");
    p.addOptions({envOpt, nOpt});
    p.addHelpOption();
    p.process(app);
    const settings::ServerEnv env = settings::readServerEnv(p.value(envOpt));
    if (!env.valid) {
        out << env.problem << "\n";
        return 1;
    }
    // Set before the first connection, since the ODBC driver manager finds its driver list through
    // this variable. A value already in the environment is kept.
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI")) qputenv("ODBCSYSINI", QFile::encodeName(env.odbcDir));
    reference::DemoOptions o;
    o.employees = p.value(nOpt).toInt();
    // The process id in the name keeps two simultaneous runs apart: process 4321 works in, and
    // later drops, bench_ref_4321.
    const settings::ConnectionSettings server{env.host, QString("bench_ref_%1").arg(app.applicationPid()), env.port, env.user,
                                              env.password};
    const reference::DemoInstallResult demo =
        reference::installDemoDatabase(server, settings::Folders::fromEnvironment().schema(), o, nullptr, QString());
    int rc = 1;
    if (demo.outcome != reference::DemoInstallResult::Filled) {
        out << demo.message << "\n";
    } else {
        ConnectAttempt a = connectWithDrivers(server);
        db::Connection& c = *a.connection;
        QElapsedTimer t;

        // The newest group-1 scale into the employees' rows.
        t.start();
        // Planning is inside the timed span, so bulk_s covers both finding the employees and
        // writing them.
        const reference::BulkPlan plan = reference::planBulkUpdate(c);
        const reference::StoreOutcome bulk = reference::runBulkUpdate(c, plan);
        const double bulkS = t.elapsed() / 1000.0;

        // 4 workstations drawing 1,000 numbers each at once.
        constexpr int kWorkers = 4, kDraws = 1000;
        // One vector per worker, and each thread appends only to its own, so the appends need no
        // lock.
        std::vector<QString> drawn[kWorkers];
        bool drawOk = true;
        t.restart();
        std::vector<std::thread> workers;
        for (int w = 0; w < kWorkers; ++w)
            workers.emplace_back([&, w] {
                // Each thread opens a connection of its own, as a separate workstation would. The
                // time to connect is part of draws_s.
                ConnectAttempt mine = connectWithDrivers(server);
                if (!mine.connection) {
                    drawOk = false;
                    return;
                }
                for (int i = 0; i < kDraws; ++i) {
                    // The date and the type are the same for all workers, so they draw at the same
                    // time with identical arguments and a number given out twice would show up
                    // below.
                    const reference::DrawnNumber d = reference::getnomor(*mine.connection, QDate(2012, 6, 1), QStringLiteral("SP2D"));
                    if (!d.ok) {
                        drawOk = false;
                        return;
                    }
                    drawn[w].push_back(d.text);
                }
            });
        // The vectors may be read only after every thread has ended.
        for (auto& w : workers) w.join();
        const double drawS = t.elapsed() / 1000.0;
        // The set drops repeated numbers. 4 workers with 1,000 draws should leave 4,000; a single
        // number drawn twice leaves 3,999 and makes the exit status 1.
        std::set<QString> distinct;
        for (const auto& d : drawn) distinct.insert(d.begin(), d.end());

        // 2,000 position codes with 5 dated rows each; the newest row per code.
        c.exec(QStringLiteral("DELETE FROM JABATAN_TBL"));
        // The values given to add below must follow this column order.
        db::BatchInsert batch(c, QStringLiteral("JABATAN_TBL"),
                              {QStringLiteral("TMTJABATAN"), QStringLiteral("KDJABATAN"), QStringLiteral("NMJABATAN"), QStringLiteral("JML"),
                               QStringLiteral("PENSIUN"), QStringLiteral("KDFUNGSI")});
        // Codes run from 10000 to 11999. Each has rows dated 1 January of 2010 to 2014 with JML
        // from 100000 to 104000, so the newest row of a code is the one with 104000.
        for (int code = 0; code < 2000; ++code)
            for (int y = 0; y < 5; ++y)
                batch.add({QDate(2010 + y, 1, 1), QStringLiteral("%1").arg(code + 10000, 5, 10, QLatin1Char('0')), QStringLiteral("JABATAN"),
                           100000 + y * 1000, 58, 1});
        // Sends the rows still held in the batch. A failure shows as tariff_rows=0 and does not
        // change the exit status.
        const bool filled = batch.flush();
        const reference::RowChoice newest = reference::RowChoice::newest();
        t.restart();
        const db::ResultSet rows = c.query(QStringLiteral("SELECT T.KDJABATAN, T.NMJABATAN, T.JML FROM JABATAN_TBL T WHERE ") +
                                               newest.condition({QStringLiteral("JABATAN_TBL"), {QStringLiteral("KDJABATAN")}, QStringLiteral("TMTJABATAN")}) +
                                               QStringLiteral(" ORDER BY T.KDJABATAN"),
                                           newest.params());
        const double newestMs = t.nsecsElapsed() / 1e6;

        // draws is the number asked for, not the number obtained; distinct and draws_ok tell how
        // the drawing went.
        out << QStringLiteral("employees=%1 bulk_updated=%2 bulk_ok=%3 bulk_s=%4 draws=%5 distinct=%6 draws_ok=%7 draws_s=%8 "
                              "tariff_rows=%9 newest_rows=%10 newest_ms=%11\n")
                   .arg(demo.summary.employees)
                   .arg(plan.employees)
                   .arg(bulk.ok ? 1 : 0)
                   .arg(bulkS, 0, 'f', 3)
                   .arg(kWorkers * kDraws)
                   .arg(distinct.size())
                   .arg(drawOk ? 1 : 0)
                   .arg(drawS, 0, 'f', 3)
                   .arg(filled ? batch.written() : 0)
                   .arg(rows.rowCount())
                   .arg(newestMs, 0, 'f', 1);
        // Only the bulk update and the drawing decide the status. The newest-row figures are just
        // printed.
        rc = bulk.ok && drawOk && distinct.size() == size_t(kWorkers * kDraws) ? 0 : 1;
    }
    // The drop goes through information_schema, which exists on the server even if the
    // installation never created the bench database; IF EXISTS covers that case. A failed
    // connection here leaves rc as it was.
    settings::ConnectionSettings admin = server;
    admin.mdbname = "information_schema";
    ConnectAttempt ad = connectWithDrivers(admin);
    if (ad.connection) ad.connection->exec(QString("DROP DATABASE IF EXISTS `%1`").arg(server.mdbname));
    return rc;
}
