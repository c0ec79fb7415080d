// The payroll exchange over a whole month: a demo region of N employees with
// one GAJI INDUK line each (the monthly run's stand-in, untimed), each SKPD's
// run exported to its exchange file, all files imported into an empty second
// database (twice: first into empty tables, then again over the masters and
// lines the first round wrote), and the month downloaded as a DBF table.
// Prints one line:
//   lines= bytes= export_s= import_s= import_check_s= import_write_s=
//   reimport_s= reimport_check_s= reimport_write_s= download_s=
// (_check_s: reading and checking the files, _write_s: merging them)
//
//   exchange_bench [--generate N]   (default 20000)
//
// Uses the database server of VENDARO_TEST_SERVER_DIR when it is set, else
// starts a private one with scripts/dbserver.sh in a temporary folder.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "core/migrate/migrate.h"
#include "demolines.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"
#include "treasury/exchange/exchange.h"
#include "treasury/exchange/softcopy.h"

using namespace vendaro;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int employees = 20000;
    for (int i = 1; i < argc; ++i)
        if (QString(argv[i]) == "--generate" && i + 1 < argc) employees = QString(argv[++i]).toInt();
    if (employees <= 0) {
        std::fprintf(stderr, "usage: exchange_bench [--generate N]\n");
        return 2;
    }
    QTemporaryDir serverDir, files;
    if (qEnvironmentVariableIsEmpty("VENDARO_TEST_SERVER_DIR")) {
        if (QProcess::execute("bash", {test::installationDir() + "/scripts/dbserver.sh", "start", serverDir.path()}) != 0) {
            std::fprintf(stderr, "database server did not start\n");
            return 1;
        }
        qputenv("VENDARO_TEST_SERVER_DIR", QFile::encodeName(serverDir.path()));
    }
    const QDate month(2012, 5, 1);
    int rc = 0;
    {
        test::TestDatabase sender("exchange_bench_a"), office("exchange_bench_b");
        db::Connection& a = sender.conn();
        reference::DemoOptions o;
        o.employees = employees;
        if (!reference::generateDemoRegion(a, o).ok) return 1;
        migrateSchema(a);
        migrateSchema(office.conn());
        QString err;
        const int lines = test::writeDemoLines(a, month, &err);
        if (lines <= 0) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        const db::ResultSet skpd = a.query("SELECT DISTINCT KDSKPD FROM FGAJI WHERE TGLGAJI = ?m ORDER BY KDSKPD", {{"m", month}});

        QElapsedTimer t;
        t.start();
        QStringList paths;
        qint64 bytes = 0;
        int exported = 0;
        for (int r = 0; r < skpd.rowCount(); ++r) {
            const QString code = skpd.text(r, "KDSKPD");
            const treasury::ExportPlan plan = treasury::planExport(a, 1, month, code);
            const QString path = treasury::exchangeFileName(files.path(), 1, month, code);
            const treasury::ExportResult res = treasury::writeExport(plan, path);
            if (!res.ok) {
                std::fprintf(stderr, "%s\n", qPrintable(res.message));
                return 1;
            }
            exported += res.written;
            bytes += QFileInfo(path).size();
            paths << path;
        }
        const double exportS = t.nsecsElapsed() / 1e9;

        // Every file read and checked, then merged; the second round finds every
        // master present and replaces the run's lines.
        struct Round {
            int taken = 0;
            double all = 0, check = 0, write = 0;
        };
        auto importAll = [&](Round& round) {
            QElapsedTimer all;
            all.start();
            for (const QString& path : paths) {
                QElapsedTimer step;
                step.start();
                const treasury::ImportFile f = treasury::readExchangeFile(office.conn(), path);
                round.check += step.nsecsElapsed() / 1e9;
                step.restart();
                const treasury::ImportResult res = treasury::importExchange(office.conn(), f);
                round.write += step.nsecsElapsed() / 1e9;
                if (!res.ok) {
                    std::fprintf(stderr, "%s\n", qPrintable(res.message));
                    return false;
                }
                round.taken += res.taken;
            }
            round.all = all.nsecsElapsed() / 1e9;
            return true;
        };
        Round first, again;
        if (!importAll(first) || !importAll(again)) return 1;

        t.restart();
        treasury::DownloadRequest req;
        req.kind = 1;
        req.month = month.month();
        req.year = month.year();
        req.allSkpd = true;
        req.user = reference::demoUsers().value(0);
        req.folder = files.path();
        req.name = "GAJIMEI";
        req.dbf = true;
        reference::grantDemoRights(a);
        const treasury::FileResult dl = treasury::downloadRun(a, req);
        const double downloadS = t.nsecsElapsed() / 1e9;
        if (!dl.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(dl.message));
            rc = 1;
        }
        std::printf("lines=%d exported=%d imported=%d downloaded=%d bytes=%lld export_s=%.3f import_s=%.3f import_check_s=%.3f "
                    "import_write_s=%.3f reimported=%d reimport_s=%.3f reimport_check_s=%.3f reimport_write_s=%.3f "
                    "download_s=%.3f\n",
                    lines, exported, first.taken, dl.rows, static_cast<long long>(bytes), exportS, first.all, first.check,
                    first.write, again.taken, again.all, again.check, again.write, downloadS);
    }
    if (!serverDir.path().isEmpty() && !qEnvironmentVariableIsEmpty("VENDARO_TEST_SERVER_DIR") &&
        qgetenv("VENDARO_TEST_SERVER_DIR") == QFile::encodeName(serverDir.path()))
        QProcess::execute("bash", {test::installationDir() + "/scripts/dbserver.sh", "stop", serverDir.path()});
    return rc;
}
