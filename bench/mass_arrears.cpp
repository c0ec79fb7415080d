// mass_arrears: the time of a mass arrears run over twelve months.
//
//   mass_arrears --generate N --from 2011-01 --to 2011-12 --variant beras|gapok
//       the demo region of N employees on a private MariaDB (the test server of
//       VENDARO_TEST_SERVER_DIR when set, else one started for the purpose),
//       the monthly run formed for each month (untimed), then the mass run of
//       the period for a user holding every SKPD (timed).
//
//   mass_arrears [DATABASE] --user ID --from YYYY-MM --to YYYY-MM
//                --variant beras --lama RP --baru RP --rencana YYYY-MM-DD
//   mass_arrears [DATABASE] --user ID --from YYYY-MM --to YYYY-MM
//                --variant gapok --lama YYYY-MM-DD --baru YYYY-MM-DD --rencana YYYY-MM-DD
//       an existing database, its schema brought up to date first as the
//       start does (a table the start would stop at stops the run), the user
//       checked as the login checks it. Without a planned date the run is
//       refused as the screen refuses it. DATABASE as for payroll_run:
//       --connect "ODBC", --server-env FILE [--database NAME], else
//       VENDARO_CONNECT, else the workstation's settings.
//
// Prints employees=N months=M rows=R run_s=S on one line, with the seconds
// the run spent reading the months (read_s), writing their rows (write_s)
// and waiting for their computation (wait_s). The exit status is
// 0 when the run ended with the screen's success text, 1 when it was refused
// or stopped or the database could not be used (its message on standard
// error), 2 for bad arguments or a user refused (the run changes nothing then).
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "backpay/arrears/massarrears.h"
#include "core/migrate/migrate.h"
#include "payroll/runs/monthlyrun.h"
#include "payroll/runs/runscope.h"
#include "reference/demo/demoregion.h"
#include "runtool.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::backpay;

namespace {

QDate monthOf(const QString& text) { return QDate::fromString(text + QStringLiteral("-01"), QStringLiteral("yyyy-MM-dd")); }

int report(const MassOutcome& o, double seconds) {
    if (!o.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(o.message));
        return 1;
    }
    std::printf("employees=%d months=%d rows=%d run_s=%.3f read_s=%.3f write_s=%.3f wait_s=%.3f\n", o.employees,
                o.months, o.lamaRows + o.baruRows, seconds, o.readSeconds, o.writeSeconds, o.waitSeconds);
    return 0;
}

MassOutcome timedRun(AppState& state, const MassInput& in, double* seconds) {
    MassProgress progress;
    QElapsedTimer t;
    t.start();
    MassOutcome o = runMassArrears(state, in, progress);
    *seconds = t.nsecsElapsed() / 1e9;
    return o;
}

int generate(int employees, const QDate& from, const QDate& to, MassVariant variant) {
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
        test::TestDatabase db(QStringLiteral("mass_arrears"));
        db::Connection& c = db.conn();
        reference::DemoOptions options;
        options.employees = employees;
        options.today = from;
        const reference::DemoSummary demo = reference::generateDemoRegion(c, options);
        QString error;
        if (!demo.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(demo.error));
        } else if (const migrate::StorageResult storage = migrateSchema(c); !storage.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(storage.stop));
        } else if (!reference::grantDemoRights(c, &error)) {
            std::fprintf(stderr, "hak akses: %s\n", qPrintable(error));
        } else {
            AppState state;
            db.attach(state);
            state.muser = reference::demoUsers().value(0);
            // The monthly lines the run reads for its months.
            // Every employee in force before the period, so that each month has its monthly lines.
            c.exec(QStringLiteral("UPDATE MSTPEGAWAI SET TMTBERLAKU = ?d WHERE TMTBERLAKU > ?d"),
                   {{QStringLiteral("d"), from.addYears(-1)}});
            int monthly = 0;
            for (QDate m = from; m <= to; m = m.addMonths(1)) {
                payroll::NoProgress none;
                monthly += payroll::MonthlyRun(state, 1, m, payroll::RunScope::allOf(state.muser))
                               .form(payroll::RunPath::Bulk, none)
                               .count;
            }
            std::fprintf(stderr, "monthly lines formed: %d\n", monthly);
            MassPeriod p;
            p.awal = from;
            p.akhir = to;
            if (variant == MassVariant::Beras) {
                p.beraslama = 50000;
                p.berasbaru = 62000;
            } else {
                // A new scale, ten per cent above the newest one.
                p.tmtlama = c.scalar(QStringLiteral("SELECT MAX(TMT_GAPOK) FROM GAPOK_TBL")).toDate();
                p.tmtbaru = p.tmtlama.addDays(1);
                c.exec(QStringLiteral("INSERT INTO GAPOK_TBL (KDPANGKAT, KDKELOMPOK, MASKER, TMT_GAPOK, NILAI_BAWAH) "
                                      "SELECT KDPANGKAT, KDKELOMPOK, MASKER, ?n, NILAI_BAWAH * 11 DIV 10 "
                                      "FROM GAPOK_TBL WHERE TMT_GAPOK = ?o"),
                       {{QStringLiteral("n"), p.tmtbaru}, {QStringLiteral("o"), p.tmtlama}});
            }
            MassInput in;
            in.variant = variant;
            in.rencana = to.addMonths(2);
            in.periods = {p};
            double seconds = 0;
            const MassOutcome o = timedRun(state, in, &seconds);
            rc = report(o, seconds);
        }
    }
    if (ownServer) QProcess::execute(QStringLiteral("bash"), {script, QStringLiteral("stop"), serverDir.path()});
    return rc;
}

int connectAndRun(const QCommandLineParser& cl, const runtool::DatabaseOptions& from, const QString& user, MassInput in,
                  const QString& lama, const QString& baru) {
    AppState state;
    if (const runtool::Status st = runtool::openAndPrepare(state, cl, from, user, false); st != runtool::Done) return st;
    // The run covers every SKPD of the user.
    if (const QString refusal = payroll::scopeRefusal(state.conn(), payroll::RunScope::allOf(user)); !refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refusal));
        return runtool::BadArguments;
    }
    MassPeriod& p = in.periods.front();
    if (in.variant == MassVariant::Beras) {
        p.beraslama = lama.toLongLong();
        p.berasbaru = baru.toLongLong();
    } else {
        p.tmtlama = QDate::fromString(lama, Qt::ISODate);
        p.tmtbaru = QDate::fromString(baru, Qt::ISODate);
    }
    const QString refusal = periodRefusal(state.conn(), in.variant, p, {});
    if (!refusal.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(refusal));
        return 2;
    }
    double seconds = 0;
    const MassOutcome o = timedRun(state, in, &seconds);
    return report(o, seconds);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCommandLineParser cl;
    cl.setApplicationDescription(QStringLiteral("Waktu perhitungan rapel kolektif"));
    cl.addHelpOption();
    const QCommandLineOption generateOpt(QStringLiteral("generate"), QStringLiteral("Jumlah pegawai"), QStringLiteral("N"));
    const runtool::DatabaseOptions databaseOpts;
    const QCommandLineOption userOpt(QStringLiteral("user"), QStringLiteral("Pemakai"), QStringLiteral("ID"));
    const QCommandLineOption fromOpt(QStringLiteral("from"), QStringLiteral("Rapel dari"), QStringLiteral("YYYY-MM"));
    const QCommandLineOption toOpt(QStringLiteral("to"), QStringLiteral("Sampai dengan"), QStringLiteral("YYYY-MM"));
    const QCommandLineOption variantOpt(QStringLiteral("variant"), QStringLiteral("beras atau gapok"), QStringLiteral("V"),
                                        QStringLiteral("beras"));
    const QCommandLineOption lamaOpt(QStringLiteral("lama"), QStringLiteral("Nilai lama"), QStringLiteral("X"));
    const QCommandLineOption baruOpt(QStringLiteral("baru"), QStringLiteral("Nilai baru"), QStringLiteral("X"));
    const QCommandLineOption rencanaOpt(QStringLiteral("rencana"), QStringLiteral("Tanggal rencana bayar"),
                                        QStringLiteral("YYYY-MM-DD"));
    cl.addOptions(databaseOpts.all());
    cl.addOptions({generateOpt, userOpt, fromOpt, toOpt, variantOpt, lamaOpt, baruOpt, rencanaOpt});
    cl.process(app);

    const QDate from = monthOf(cl.value(fromOpt)), to = monthOf(cl.value(toOpt));
    const QString v = cl.value(variantOpt);
    if (!from.isValid() || !to.isValid() || to < from || (v != QLatin1String("beras") && v != QLatin1String("gapok"))) {
        std::fprintf(stderr, "--from, --to YYYY-MM dan --variant beras|gapok harus diisi\n");
        return 2;
    }
    const MassVariant variant = v == QLatin1String("beras") ? MassVariant::Beras : MassVariant::Gapok;
    if (cl.isSet(generateOpt)) return generate(cl.value(generateOpt).toInt(), from, to, variant);
    if (cl.isSet(userOpt) && cl.isSet(lamaOpt) && cl.isSet(baruOpt)) {
        MassInput in;
        in.variant = variant;
        in.rencana = QDate::fromString(cl.value(rencanaOpt), QStringLiteral("yyyy-MM-dd"));
        MassPeriod p;
        p.awal = from;
        p.akhir = to;
        in.periods = {p};
        // What the screen refuses before it reads anything.
        const QString refusal = massInputRefusal(in);
        if (!refusal.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(refusal));
            return 2;
        }
        return connectAndRun(cl, databaseOpts, cl.value(userOpt), in, cl.value(lamaOpt), cl.value(baruOpt));
    }
    cl.showHelp(2);
}
