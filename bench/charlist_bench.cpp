// The 161-column character salary list of every work unit of the demo region
// of N employees (one GAJI INDUK line each), built into one listing and
// written to the text file. Prints one line:
//   units= pages= bytes= build_s= write_s=
//
//   charlist_bench [employees=20000] [file=charlist_bench.txt]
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
#include "demolines.h"
#include "printing/charlist.h"
#include "printing/charsalarylist.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"

using namespace vendaro;

// Fills a private demo database, reads the rows of one salary month in a single query, cuts them
// into work units and lays each unit into one shared listing, which is written to the file at the
// end. Setup is untimed. The exit status is 1 when the server, the demo data or the file write
// fails.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? QString(argv[1]).toInt() : 20000;
    const QString file = argc > 2 ? QString(argv[2]) : QStringLiteral("charlist_bench.txt");

    QTemporaryDir serverDir;
    // Recorded before the variable is set below, because afterwards it is no longer empty and
    // could not tell whether this run started the server and has to stop it.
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
        // The enclosing block ends before the server is stopped, so the test database is destroyed
        // while its server is still running.
        test::TestDatabase db("charlist_bench");
        const QDate month(2012, 5, 1);
        reference::DemoOptions o;
        o.employees = employees;
        const reference::DemoSummary sum = reference::generateDemoRegion(db.conn(), o);
        migrateSchema(db.conn());
        QString err;
        // The checks run from left to right, so no lines are written unless the region and the
        // rights succeeded. The count must equal the employees: 20000 employees need exactly 20000
        // lines.
        if (!sum.ok || !reference::grantDemoRights(db.conn(), &err) ||
            test::writeDemoLines(db.conn(), month, &err) != sum.employees) {
            std::fprintf(stderr, "demo region: %s %s\n", qPrintable(sum.error), qPrintable(err));
            rc = 1;
        } else {
            AppState state;
            ui::ScriptedDialogs dialogs;
            db.attach(state);
            state.dialogs = &dialogs;
            state.folders.installation = test::installationDir();
            state.muser = "operator";
            printing::SalaryListInputs in;
            in.kind = printing::GajiInduk;
            // Month and year must name the same month as the lines written above, May 2012.
            in.month = 5;
            in.year = 2012;
            in.golongan = 1;

            QElapsedTimer t;
            t.start();
            db::ExecResult st;
            const db::ResultSet rows = printing::characterRows(state, in, &st);
            const double querySec = t.elapsed() / 1000.0;
            textprint::Listing listing;
            int units = 0;
            const printing::UnitHeadings headings(state);
            // The loop has no step of its own; the inner while moves r past each unit and takes at
            // least one row, so it ends. It relies on the rows of a unit being adjacent: with
            // units A, A, B, r goes 0, 2, 3 and two groups are made.
            for (int r = 0; r < rows.rowCount();) {
                const QString unit = rows.text(r, "KDSATKER");
                db::ResultSet unitRows(rows.columns());
                while (r < rows.rowCount() && rows.text(r, "KDSATKER") == unit) unitRows.appendRow(rows.row(r++));
                printing::DaftarGajiInput dg;
                dg.rows = &unitRows;
                dg.heading = headings.of(unit);
                dg.today = QDate(2012, 5, 25);
                if (printing::daftargaji(listing, dg).written) ++units;
            }
            // Counted from the same start as query_s, so build_s includes the query time.
            const double buildSec = t.elapsed() / 1000.0;
            t.restart();
            if (!listing.writeFile(file, false, &err)) {
                std::fprintf(stderr, "%s\n", qPrintable(err));
                // A failed write only sets the exit status; the figures are still printed.
                rc = 1;
            }
            const double writeSec = t.elapsed() / 1000.0;
            std::printf("employees=%d units=%d pages=%d bytes=%lld build_s=%.2f query_s=%.2f write_s=%.2f\n",
                        rows.rowCount(), units, listing.pageCount(), static_cast<long long>(QFileInfo(file).size()),
                        buildSec, querySec, writeSec);
        }
    }
    if (ownServer) QProcess::execute("bash", {script, "stop", serverDir.path()});
    return rc;
}
