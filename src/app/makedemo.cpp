// makedemo: a demo region on a local MariaDB for trying the program out.
//   makedemo --server-env FILE --database NAME [--employees N] [--seed S]
// FILE is the server.env that scripts/dbserver.sh writes. The database is
// created when missing and filled with the base schema and the demo region;
// the workstation's settings file then points the program at it.
// Exit status: 0 filled, 3 refused (the database already holds a region),
// 1 any other failure.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include "platform/settings/folders.h"
#include "platform/settings/savedvars.h"
#include "platform/settings/serverenv.h"
#include "core/appstate.h"
#include "core/dbconnect.h"
#include "payroll/runs/monthlyrun.h"
#include "reference/demo/demoinstall.h"
#include "reference/demo/demoregion.h"

using namespace vendaro;

namespace {

// The monthly runs of the twelve months before today, each with the tariffs
// in force on its date, so that a new installation's dashboard, recaps and
// payment orders have data to show.
bool formRecentMonths(const settings::ConnectionSettings& server, const QDate& today, QTextStream& out, QTextStream& err) {
    AppState state;
    ConnectAttempt a = connectWithDrivers(server);
    if (!a.connection) {
        err << "Database tidak terkoneksi: " << a.lastError << "\n";
        return false;
    }
    state.db = std::move(a.connection);
    state.con = 1;
    state.muser = reference::demoUsers().value(0);
    state.cpublic(state);
    const QDate thisMonth(today.year(), today.month(), 1);
    for (int i = 12; i >= 1; --i) {
        const QDate month = thisMonth.addMonths(-i);
        payroll::MonthlyRun run(state, 1, month, payroll::RunScope::allOf(state.muser));
        payroll::NoProgress progress;
        const payroll::RunCounts counts = run.form(payroll::RunPath::Bulk, progress);
        if (!counts.stopped.isEmpty()) {
            err << "Gaji " << month.toString(QStringLiteral("MM-yyyy")) << ": " << counts.stopped << "\n";
            return false;
        }
        out << "Gaji induk " << month.toString(QStringLiteral("MM-yyyy")) << ": " << counts.count << " pegawai\n";
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Membuat database demo Vendaro pada server lokal."));
    p.addHelpOption();
    const QCommandLineOption envOpt(QStringLiteral("server-env"), QStringLiteral("File server.env dari scripts/dbserver.sh"),
                                    QStringLiteral("FILE"));
    const QCommandLineOption dbOpt(QStringLiteral("database"), QStringLiteral("Nama database"), QStringLiteral("NAME"),
                                   QStringLiteral("pelmarun"));
    const QCommandLineOption nOpt(QStringLiteral("employees"), QStringLiteral("Jumlah pegawai (50)"), QStringLiteral("N"),
                                  QStringLiteral("50"));
    const QCommandLineOption seedOpt(QStringLiteral("seed"), QStringLiteral("Bilangan awal acak"), QStringLiteral("S"));
    p.addOptions({envOpt, dbOpt, nOpt, seedOpt});
    p.process(app);

    if (!p.isSet(envOpt)) {
        err << "--server-env FILE harus diisi\n";
        return 1;
    }
    const settings::ServerEnv env = settings::readServerEnv(p.value(envOpt));
    if (!env.valid) {
        err << env.problem << "\n";
        return 1;
    }
    if (qEnvironmentVariableIsEmpty("ODBCSYSINI") && !env.odbcDir.isEmpty())
        qputenv("ODBCSYSINI", QFile::encodeName(env.odbcDir));

    bool numOk = false;
    reference::DemoOptions options;
    options.employees = p.value(nOpt).toInt(&numOk);
    if (!numOk || options.employees < 0) {
        err << "Jumlah pegawai tidak sah: " << p.value(nOpt) << "\n";
        return 1;
    }
    if (p.isSet(seedOpt)) {
        options.seed = p.value(seedOpt).toULongLong(&numOk);
        if (!numOk) {
            err << "Bilangan awal tidak sah: " << p.value(seedOpt) << "\n";
            return 1;
        }
    }

    const settings::Folders folders = settings::Folders::fromEnvironment();
    QString problem;
    if (!folders.ensureWorkstation(&problem)) {
        err << problem << "\n";
        return 1;
    }
    const settings::SavedVariables saved(folders.settingsFile(), folders.keyFile());
    const settings::ConnectionSettings server{env.host, p.value(dbOpt), env.port, env.user, env.password};
    const reference::DemoInstallResult r =
        reference::installDemoDatabase(server, folders.schema(), options, &saved, folders.settingsFile());
    (r.outcome == reference::DemoInstallResult::Failed ? err : out) << r.message << "\n";
    if (r.settingsWritten) out << "Setting koneksi disimpan di " << folders.settingsFile() << "\n";
    if (r.outcome == reference::DemoInstallResult::Filled && !formRecentMonths(server, QDate::currentDate(), out, err)) return 1;
    switch (r.outcome) {
    case reference::DemoInstallResult::Filled: return 0;
    case reference::DemoInstallResult::Refused: return 3;
    case reference::DemoInstallResult::Failed: return 1;
    }
    return 1;
}
