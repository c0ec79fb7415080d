// rapel_beras: the time of the older rice back pay over a period.
//
//   rapel_beras --generate N --from 2011-01 --to 2011-12
//       the demo region of N employees on a private MariaDB (the test server of
//       VENDARO_TEST_SERVER_DIR when set, else one started for the purpose),
//       the monthly run formed for each month (untimed), the rice tariff then
//       raised, and the rice back pay of the period (timed).
//
// Prints employees=N months=M rows=R run_s=S on one line.
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "backpay/older/ricebackpay.h"
#include "core/migrate/migrate.h"
#include "payroll/runs/monthlyrun.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::backpay;

namespace {

QDate monthOf(const QString& text) { return QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")); }

int generate(int employees, const QDate& from, const QDate& to) {
    QTemporaryDir serverDir;
    const bool ownServer = qEnvironmentVariableIsEmpty("VENDARO_TEST_SERVER_DIR");
    const QString script = test::installationDir() + QStringLiteral("/scripts/dbserver.sh");
    if (ownServer) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("bash"), {script, QStringLiteral("start"), serverDir.path()});
        if (!p.waitForFinished(-1) || p.exitCode() != 0) {
            std::fprintf(stderr, "server tidak dapat dijalankan\n");
            return 1;
        }
        qputenv("VENDARO_TEST_SERVER_DIR", QFile::encodeName(serverDir.path()));
    }
    int rc = 1;
    {
        test::TestDatabase db(QStringLiteral("rapel_beras"));
        db::Connection& c = db.conn();
        reference::DemoOptions options;
        options.employees = employees;
        options.today = from;
        const reference::DemoSummary demo = reference::generateDemoRegion(c, options);
        QString error;
        if (!demo.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(demo.error));
        } else if (migrateSchema(c), !reference::grantDemoRights(c, &error)) {
            std::fprintf(stderr, "hak akses: %s\n", qPrintable(error));
        } else {
            AppState state;
            db.attach(state);
            state.muser = reference::demoUsers().value(0);
            // Every employee in force from the first month of the period.
            c.exec(QStringLiteral("UPDATE MSTPEGAWAI SET TMTBERLAKU = ?f WHERE TMTBERLAKU > ?f"), {{"f", from}});
            int months = 0;
            for (QDate m = from; m <= to; m = m.addMonths(1), ++months) {
                payroll::NoProgress none;
                payroll::MonthlyRun(state, 1, m, payroll::RunScope::allOf(state.muser))
                    .form(payroll::RunPath::Bulk, none);
            }
            // The rice tariff raised with retroactive effect.
            c.exec(QStringLiteral("UPDATE TPARAM_TBL SET TBERAS = TBERAS + 5000, TBULOG = TBULOG + 5000"));
            QElapsedTimer t;
            t.start();
            const RiceBackPayOutcome o = runRiceBackPay(state, {from, to, to.addMonths(2)});
            const double seconds = t.nsecsElapsed() / 1e9;
            if (!o.ok) {
                std::fprintf(stderr, "%s\n", qPrintable(o.message));
            } else {
                std::printf("employees=%d months=%d rows=%d run_s=%.3f\n", o.employees, months, 2 * o.rows, seconds);
                rc = 0;
            }
        }
    }
    if (ownServer) QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("stop"), serverDir.path()});
    return rc;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Waktu perhitungan rapel beras"));
    cl.addHelpOption();
    const QCommandLineOption generateOpt(QStringLiteral("generate"), QStringLiteral("Jumlah pegawai"), QStringLiteral("N"));
    const QCommandLineOption fromOpt(QStringLiteral("from"), QStringLiteral("Rapel dari"), QStringLiteral("YYYY-MM"));
    const QCommandLineOption toOpt(QStringLiteral("to"), QStringLiteral("Sampai dengan"), QStringLiteral("YYYY-MM"));
    cl.addOptions({generateOpt, fromOpt, toOpt});
    cl.process(app);
    const QDate from = monthOf(cl.value(fromOpt)), to = monthOf(cl.value(toOpt));
    if (!cl.isSet(generateOpt) || !from.isValid() || !to.isValid() || to < from) {
        std::fprintf(stderr, "--generate N, --from dan --to YYYY-MM harus diisi\n");
        return 2;
    }
    return generate(cl.value(generateOpt).toInt(), from, to);
}
