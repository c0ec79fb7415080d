// Time to create a demo region of N employees (default 20000) in a fresh
// database on the server of a server.env; the database is dropped afterwards.
//   demoregion_bench --server-env FILE [--employees N]
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>

#include "core/dbconnect.h"
#include "platform/settings/folders.h"
#include "platform/settings/serverenv.h"
#include "reference/demo/demoinstall.h"

using namespace vendaro;

// Times only the call that creates and fills the database, then reports its message, and the
// figures if it was filled. The drop comes after the timing, on a connection of its own.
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
    // A value already set by the caller wins over the folder from server.env.
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI")) qputenv("ODBCSYSINI", QFile::encodeName(env.odbcDir));
    reference::DemoOptions o;
    o.employees = p.value(nOpt).toInt();
    // The process id keeps runs on one machine apart: process 4711 gets bench_demo_4711. The drop
    // below uses the same name.
    const settings::ConnectionSettings server{env.host, QString("bench_demo_%1").arg(app.applicationPid()), env.port,
                                              env.user, env.password};
    QElapsedTimer t;
    t.start();
    const reference::DemoInstallResult r =
        reference::installDemoDatabase(server, settings::Folders::fromEnvironment().schema(), o, nullptr, QString());
    const double s = t.elapsed() / 1000.0;
    out << r.message << "\n";
    // 20000 employees in 40 s give 500 per second; the floor of 0.001 s avoids a division by zero.
    if (r.outcome == reference::DemoInstallResult::Filled)
        out << QString("employees=%1 family_members=%2 work_units=%3 seconds=%4 employees_per_s=%5\n")
                   .arg(r.summary.employees)
                   .arg(r.summary.familyMembers)
                   .arg(r.summary.workUnits)
                   .arg(s, 0, 'f', 2)
                   .arg(r.summary.employees / std::max(s, 0.001), 0, 'f', 0);
    // Connects through information_schema, which does not depend on the bench database having been
    // created; IF EXISTS covers the same case.
    settings::ConnectionSettings admin = server;
    admin.mdbname = "information_schema";
    ConnectAttempt a = connectWithDrivers(admin);
    if (a.connection) a.connection->exec(QString("DROP DATABASE IF EXISTS `%1`").arg(server.mdbname));
    return r.outcome == reference::DemoInstallResult::Filled ? 0 : 1;
}
