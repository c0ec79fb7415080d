// Payment orders of a whole month: a demo region of N employees with one
// GAJI INDUK line each (formed untimed), every work unit numbered, then the
// SPM of every SKPD and the SP2D of every SKPD rendered to PDF. Prints one line:
//   lines= units= create_spm_s= spm_pdf_s= sp2d_pdf_s=
//
//   payorder_bench [--generate N]   (default 20000)
//
// Uses the database server of VENDARO_TEST_SERVER_DIR when it is set, else
// starts a private one with scripts/dbserver.sh in a temporary folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "core/migrate/migrate.h"
#include "core/reportprint.h"
#include "demolines.h"
#include "platform/report/painter.h"
#include "platform/ui/dialogservice.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"
#include "statistics/dashboard.h"
#include "treasury/orders/orders.h"

using namespace vendaro;

namespace {

// Renders a recap's layout to a PDF; false with a message on failure.
bool toPdf(AppState& state, const treasury::Recap& r, const QString& path) {
    if (!r.ok()) {
        std::fprintf(stderr, "%s\n", qPrintable(r.error));
        return false;
    }
    const LayoutRun run = renderLayout(state, r.layout, r.rows, r.variables, "BENCH");
    QString err;
    if (!run.ok || !report::writePdf(run.document, path, 0, 0, &err)) {
        std::fprintf(stderr, "%s %s\n", qPrintable(run.error), qPrintable(err));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int employees = 20000;
    for (int i = 1; i < argc; ++i)
        if (QString(argv[i]) == "--generate" && i + 1 < argc) employees = QString(argv[++i]).toInt();
    if (employees <= 0) {
        std::fprintf(stderr, "usage: payorder_bench [--generate N]\n");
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
    const treasury::Run run{1, month};
    int rc = 0;
    {
        test::TestDatabase db("payorder_bench");
        db::Connection& c = db.conn();
        reference::DemoOptions o;
        o.employees = employees;
        if (!reference::generateDemoRegion(c, o).ok) return 1;
        migrateSchema(c);
        QString err;
        const int lines = test::writeDemoLines(c, month, &err);
        if (lines <= 0) {
            std::fprintf(stderr, "%s\n", qPrintable(err));
            return 1;
        }
        AppState state;
        ui::ScriptedDialogs dialogs;
        db.attach(state);
        state.dialogs = &dialogs;
        state.folders.installation = test::installationDir();

        QElapsedTimer t;
        t.start();
        const reference::OrderNumbering n = treasury::createSpmNumbers(c, run, QDate::currentDate());
        const double createS = t.elapsed() / 1000.0;
        if (!n.error.isEmpty()) {
            std::fprintf(stderr, "%s\n", qPrintable(n.error));
            return 1;
        }
        t.restart();
        if (!toPdf(state, treasury::spmPrint(c, run, treasury::SpmMode::Skpd, "000", "zzz", true, QDate::currentDate()),
                   files.filePath("spm.pdf")))
            return 1;
        const double spmS = t.elapsed() / 1000.0;
        t.restart();
        if (!toPdf(state, treasury::sp2dPrint(c, run, treasury::SpmMode::Skpd, "000", "zzz", true, QDate::currentDate()),
                   files.filePath("sp2d.pdf")))
            return 1;
        const double sp2dS = t.elapsed() / 1000.0;
        // Six months of the first half of 2012 for the dashboard.
        int monthLines = lines;
        for (int m : {1, 2, 3, 4, 6}) {
            const int more = test::writeDemoLines(c, QDate(2012, m, 1), &err);
            if (more <= 0) {
                std::fprintf(stderr, "%s\n", qPrintable(err));
                return 1;
            }
            monthLines += more;
        }
        QString dash;
        double worst = 0;
        for (int st = 0; st < int(statistics::statistics().size()); ++st) {
            t.restart();
            const statistics::Drawn d = statistics::draw(c, st, 2012, 1);
            const double s = t.elapsed() / 1000.0;
            if (!d.error.isEmpty()) {
                std::fprintf(stderr, "%s\n", qPrintable(d.error));
                return 1;
            }
            worst = std::max(worst, s);
            dash += QStringLiteral(" dashboard%1_s=%2").arg(st + 2).arg(s, 0, 'f', 3);
        }
        std::printf("lines=%d units=%d create_spm_s=%.3f spm_pdf_s=%.3f sp2d_pdf_s=%.3f dashboard_lines=%d dashboard_max_s=%.3f%s\n", lines,
                    n.drawn, createS, spmS, sp2dS, monthLines, worst, qPrintable(dash));
    }
    if (!serverDir.path().isEmpty() && qgetenv("VENDARO_TEST_SERVER_DIR") == QFile::encodeName(serverDir.path()))
        QProcess::execute("bash", {test::installationDir() + "/scripts/dbserver.sh", "stop", serverDir.path()});
    return rc;
}
