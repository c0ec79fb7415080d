// The recaps by unit of one GAJI INDUK run of a demo region (one line per
// employee written straight into FGAJI, the monthly run's stand-in): each
// recap and mode built and written to PDF, one line each:
//   recap= mode= rows= pages= build_s= pdf_s=
// and the 160-column listing of every line to a text file.
//
//   recaps_bench [employees=20000]
//
// Uses the database server of VENDARO_TEST_SERVER_DIR when it is set, else
// starts a private one with scripts/dbserver.sh in a temporary folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

#include "core/migrate/migrate.h"
#include "core/reportprint.h"
#include "demolines.h"
#include "platform/report/painter.h"
#include "recaps/listing160.h"
#include "recaps/recaps.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::recaps;

// Runs from setup to shutdown in one pass: server, demo database, the recap cases, then the text
// listing. Setup steps that fail end the run with 1, while a recap that fails later only marks its
// own output line.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Text that is not a number becomes 0 here, and the value goes to the generator without a
    // further check.
    const int employees = argc > 1 ? QString(argv[1]).toInt() : 20000;
    QTemporaryDir serverDir, out;
    if (qEnvironmentVariableIsEmpty("VENDARO_TEST_SERVER_DIR")) {
        if (QProcess::execute("bash", {test::installationDir() + "/scripts/dbserver.sh", "start", serverDir.path()}) != 0) return 1;
        // The variable now names the private folder, which is also how the end of main recognises
        // a server that this run started.
        qputenv("VENDARO_TEST_SERVER_DIR", QFile::encodeName(serverDir.path()));
    }
    {
        // The enclosing block ends before the server is stopped, so the database object and its
        // connection are destroyed while the server can still answer.
        test::TestDatabase db("recaps_bench");
        db::Connection& c = db.conn();
        reference::DemoOptions o;
        o.employees = employees;
        if (!reference::generateDemoRegion(c, o).ok) return 1;
        migrateSchema(c);
        const QDate month(2012, 5, 1);
        if (test::writeDemoLines(c, month) <= 0) return 1;
        const Run run{1, month};
        AppState state;
        ui::ScriptedDialogs dialogs;
        db.attach(state);
        state.dialogs = &dialogs;
        state.folders.installation = test::installationDir();
        QStringList allSkpd;
        // The unit codes are gathered before any timer starts, so the rekap_kotor1 case is charged
        // only for its own recap.
        for (const TickRow& t : tickUnits(c, run, false, "")) allSkpd << t.code;
        struct Case { const char* recap; const char* mode; std::function<Recap()> build; };
        // The closures hold references to c, run and allSkpd and do nothing until the loop calls
        // them. The rekap_penguji case numbers the work units first, so its build_s includes that
        // step.
        const std::vector<Case> cases = {
            {"rekapkulit", "skpd", [&] { return rekapKulit(c, run, CoverMode::Skpd, "", "", false); }},
            {"rekapkulit", "satker", [&] { return rekapKulit(c, run, CoverMode::Satker, "", "", true); }},
            {"ikhtisargaji", "all", [&] { return ikhtisar(c, run, "", " GAJI INDUK"); }},
            {"rekap_bendahara", "skpd", [&] { return rekapBendahara(c, run, false, "", ""); }},
            {"rekap_bersih1", "skpd", [&] { return rekapBersih1(c, run, false, "", ""); }},
            {"rekap_penguji", "all", [&] { numberWorkUnits(c, run); return rekapPenguji(c, run, ""); }},
            {"rekap_kotor1", "skpd", [&] { return tickRecap(c, run, TickRecap::Kotor, 1, allSkpd); }},
            {"rekap_penjabaran", "all", [&] { return tickRecap(c, run, TickRecap::Penjabaran, 1, {}); }},
            {"form_benda", "all", [&] { return printShell(c, run, Shell::Benda, 1, ""); }},
            {"form_gabungan", "all", [&] { return printShell(c, run, Shell::Gabungan, 1, ""); }},
        };
        for (const Case& k : cases) {
            QElapsedTimer t;
            t.start();
            const Recap r = k.build();
            const double buildS = t.nsecsElapsed() / 1e9;
            // From here the clock covers layout and PDF together, so pdf_s is not the writing time
            // alone.
            t.restart();
            const LayoutRun lr = renderLayout(state, r.layout, r.rows, r.variables, "REKAP");
            QString err;
            // A failed layout skips the PDF and prints pages=0 with failed=1. The file name comes
            // from the recap alone, so both rekapkulit cases use rekapkulit.pdf.
            const bool pdf = lr.ok && report::writePdf(lr.document, out.filePath(QString::fromLatin1(k.recap) + ".pdf"), 0, 0, &err);
            std::printf("recap=%s mode=%s rows=%d pages=%d build_s=%.3f pdf_s=%.3f%s\n", k.recap, k.mode, r.rows.rowCount(),
                        lr.ok ? static_cast<int>(lr.document.pages.size()) : 0, buildS, t.nsecsElapsed() / 1e9, pdf ? "" : " failed=1");
        }
        QElapsedTimer t;
        t.start();
        const db::ResultSet lines = listingLines(c, run, {});
        const double readS = t.nsecsElapsed() / 1e9;
        const textprint::Listing l = cetak_dg(lines, listingHead(c, run, "bench"));
        // The timer has run since before the read, so this figure includes readS: a read of 0.4 s
        // and a listing of 0.3 s print read_s=0.400 and build_s=0.700.
        const double buildS = t.nsecsElapsed() / 1e9;
        t.restart();
        QString err;
        l.writeFile(out.filePath("dfgaji.txt"), true, &err);
        std::printf("recap=cetak_dg lines=%d pages=%d read_s=%.3f build_s=%.3f write_s=%.3f\n", lines.rowCount(), l.pageCount(), readS, buildS,
                    t.nsecsElapsed() / 1e9);
    }
    // The temporary folder has a path even when another server was used, so it is the comparison
    // with the variable that keeps a server supplied from outside running.
    if (!serverDir.path().isEmpty() && qgetenv("VENDARO_TEST_SERVER_DIR") == QFile::encodeName(serverDir.path()))
        QProcess::execute("bash", {test::installationDir() + "/scripts/dbserver.sh", "stop", serverDir.path()});
    return 0;
}
