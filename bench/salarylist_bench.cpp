// The salary list of the demo region of N employees, one GAJI INDUK line
// each written straight into FGAJI (the monthly run's stand-in), built, laid
// out over daftargajib and written to PDF. Prints the rows, the pages and the seconds
// of each stage.
//
//   salarylist_bench [employees=20000] [pdf=salarylist_bench.pdf]
//
// Uses the database server of VENDARO_TEST_SERVER_DIR when it is set, else
// starts a private one with scripts/dbserver.sh in a temporary folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "core/migrate/migrate.h"
#include "core/reportprint.h"
#include "platform/report/painter.h"
#include "demolines.h"
#include "printing/salarylist.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"

using namespace vendaro;

namespace {

// The demo region with its rights, and one GAJI INDUK line per employee.
bool prepare(db::Connection& c, int employees, const QDate& month) {
    reference::DemoOptions o;
    o.employees = employees;
    const reference::DemoSummary sum = reference::generateDemoRegion(c, o);
    if (!sum.ok) {
        std::fprintf(stderr, "demo region: %s\n", qPrintable(sum.error));
        return false;
    }
    migrateSchema(c);
    QString err;
    if (!reference::grantDemoRights(c, &err) || test::writeDemoLines(c, month, &err) != sum.employees) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? QString(argv[1]).toInt() : 20000;
    const QString pdf = argc > 2 ? QString(argv[2]) : QStringLiteral("salarylist_bench.pdf");

    QTemporaryDir serverDir;
    const bool ownServer = qEnvironmentVariableIsEmpty("VENDARO_TEST_SERVER_DIR");
    const QString script = test::installationDir() + "/scripts/dbserver.sh";
    if (ownServer) {
        if (QProcess::execute("bash", {script, "start", serverDir.path()}) != 0) {
            std::fprintf(stderr, "database server did not start\n");
            return 1;
        }
        qputenv("VENDARO_TEST_SERVER_DIR", QFile::encodeName(serverDir.path()));
    }
    int rc = 0;
    {
        test::TestDatabase db("salarylist_bench");
        const QDate month(2012, 5, 1);
        QElapsedTimer t;
        t.start();
        if (!prepare(db.conn(), employees, month)) return 1;
        const double genSec = t.elapsed() / 1000.0;

        AppState state;
        ui::ScriptedDialogs dialogs;
        db.attach(state);
        state.dialogs = &dialogs;
        state.folders.installation = test::installationDir();
        state.muser = "operator";
        printing::SalaryListInputs in;
        in.kind = printing::GajiInduk;
        in.month = 5;
        in.year = 2012;
        in.golongan = 1;
        printing::publishInputs(state, in);
        state.MTGLGAJI = month;
        state.globals["BULANGAJI"] = printing::bulanGaji(month);

        t.restart();
        auto list = printing::buildSalaryList(state, in);
        const double buildSec = t.elapsed() / 1000.0;
        t.restart();
        const LayoutRun r = renderLayout(state, list->layout, list->rows, printing::layoutVariables(state), "BENCH");
        const double renderSec = t.elapsed() / 1000.0;
        if (!r.ok) {
            std::fprintf(stderr, "%s\n", qPrintable(r.error));
            rc = 1;
        } else {
            t.restart();
            QString err;
            if (!report::writePdf(r.document, pdf, 0, 0, &err)) {
                std::fprintf(stderr, "%s\n", qPrintable(err));
                rc = 1;
            }
            const double pdfSec = t.elapsed() / 1000.0;
            size_t items = 0;
            for (const auto& p : r.document.pages) items += p.items.size();
            std::printf("salary list of the demo region of %d employees\n", employees);
            std::printf("  demo region and lines  %8.2f s\n", genSec);
            std::printf("  build SPLGAJI          %8.2f s  (%d rows)\n", buildSec, list->rows.rowCount());
            std::printf("  lay out daftargajib    %8.2f s  (%d pages, %zu items)\n", renderSec, r.document.pageCount(), items);
            std::printf("  write PDF              %8.2f s  (%s, %.1f MB)\n", pdfSec, qPrintable(pdf),
                        QFileInfo(pdf).size() / 1e6);
            std::printf("  list to PDF in all     %8.2f s\n", buildSec + renderSec + pdfSec);
        }
    }
    if (ownServer) QProcess::execute("bash", {script, "stop", serverDir.path()});
    return rc;
}
