// The recaps by grade group and by deduction over one monthly run: a demo
// region of N employees with one GAJI INDUK line each (formed untimed), then
// per recap the statement, the layout and the PDF. One line per recap:
//   recap= rows= query_s= layout_s= pdf_s=
//
//   recaps_grade_bench [--generate N]   (default 20000)
//   recaps_grade_bench --connect "ODBC connection string" --month YYYY-MM [--kind K]
//     (an existing database and run; nothing is generated)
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
#include "recaps/graderecaps.h"
#include "recaps/regionalforms.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::recaps;

namespace {

// Times every recap over the run; 0 when all went well.
// readOnly leaves out the whole-region grade recap, which fills blank SSBP codes.
int runRecaps(db::Connection& c, AppState& state, const Run& run, int lines, bool readOnly) {
    const QDate month = run.date;
    QTemporaryDir files;
    QString err;
    int rc = 0;
    // The four bounds span every line of the month, whatever its kind. They feed the recaps that
    // take a from-to range of units (doberas, nominaberas, BERASPERSATKER) and are read before
    // timing, so their cost is in no figure.
    const QString first = c.scalar("SELECT MIN(KDSKPD) FROM FGAJI WHERE TGLGAJI = ?m", {{"m", month}}).toString();
    const QString last = c.scalar("SELECT MAX(KDSKPD) FROM FGAJI WHERE TGLGAJI = ?m", {{"m", month}}).toString();
    const QString firstSatker = c.scalar("SELECT MIN(KDSATKER) FROM FGAJI WHERE TGLGAJI = ?m", {{"m", month}}).toString();
    const QString lastSatker = c.scalar("SELECT MAX(KDSATKER) FROM FGAJI WHERE TGLGAJI = ?m", {{"m", month}}).toString();
    // Each build is a deferred call, which lets the loop skip a case without running its
    // statement.
    struct Case { const char* name; std::function<Recap()> build; };
    const std::vector<Case> cases = {
        {"rekapgajigolongan_skpd", [&] { return rekapGajiGolongan(c, run, GradeMode::Skpd, Status::Seluruh, "", ""); }},
        {"rekapgajigolongan_satker", [&] { return rekapGajiGolongan(c, run, GradeMode::Satker, Status::Seluruh, "", ""); }},
        {"rekapgajigolongan_seluruh", [&] { return rekapGajiGolongan(c, run, GradeMode::Seluruh, Status::Seluruh, "", ""); }},
        {"rekappegawaigol", [&] { return rekapPegawaiGol(c, month, "", ""); }},
        {"REKAPGAJIBARU", [&] { return rekapGajiBaru(c, run, Scope::Seluruh, "", "", false); }},
        {"rekapgaji_views", [&] { return rekapGajiViews(c, run, Scope::Skpd, "", ""); }},
        {"rekapiwp1", [&] { return rekapIwp(c, run, ""); }},
        {"CTK_TPR", [&] { return rekapTaperum(c, run, "", ""); }},
        {"rekappajak", [&] { return rekapPajak(c, run, Scope::Satker); }},
        {"REKAPASKES", [&] { return rekapAskes(c, run, Scope::Skpd, "", ""); }},
        {"doberas", [&] { return doBeras(c, run, Scope::Satker, firstSatker, lastSatker); }},
        {"nominaberas", [&] { return nominatifBeras(c, run, Scope::Skpd, first, last); }},
        {"BERASPERSATKER", [&] { return berasPerUnit(c, run, Scope::Satker, firstSatker, lastSatker); }},
        {"pemdaform1", [&] { return regionalForm(c, 1, month, month); }},
        {"pemdaform2", [&] { return regionalForm(c, 2, month, month); }},
    };
    for (const Case& k : cases) {
        // The case is recognised by its name text. Renaming it in the table but not here would let
        // a recap that writes run against an existing database.
        if (readOnly && QLatin1String(k.name) == QLatin1String("rekapgajigolongan_seluruh")) continue;
        QElapsedTimer t;
        t.start();
        const Recap r = k.build();
        const double queryS = t.nsecsElapsed() / 1e9;
        // A recap that fails goes to standard error and has no timing line. The remaining cases
        // still run, and rc keeps the 1 to the end.
        if (!r.ok()) {
            std::fprintf(stderr, "%s: %s\n", k.name, qPrintable(r.error));
            rc = 1;
            continue;
        }
        // Restarting between stages keeps the three times separate, so they can be added up for
        // total_s.
        t.restart();
        const LayoutRun page = renderLayout(state, r.layout, r.rows, r.variables, "BENCH");
        const double layoutS = t.nsecsElapsed() / 1e9;
        if (!page.ok) {
            std::fprintf(stderr, "%s: %s\n", k.name, qPrintable(page.error));
            rc = 1;
            continue;
        }
        t.restart();
        // Unlike the two failures above, a failed PDF does not skip the rest: rc becomes 1, but
        // the timing line is still printed.
        if (!report::writePdf(page.document, files.filePath(QString::fromLatin1(k.name) + ".pdf"), 0, 0, &err)) {
            std::fprintf(stderr, "%s: %s\n", k.name, qPrintable(err));
            rc = 1;
        }
        const double pdfS = t.nsecsElapsed() / 1e9;
        // lines is the caller's count for the whole run and is the same on each line, while rows
        // belongs to this recap. Stages of 0.8, 0.3 and 0.2 s give total_s=1.300.
        std::printf("recap=%s lines=%d rows=%d query_s=%.3f layout_s=%.3f pdf_s=%.3f total_s=%.3f\n", k.name, lines, r.rows.rowCount(), queryS,
                    layoutS, pdfS, queryS + layoutS + pdfS);
    }
    return rc;
}

}  // namespace

// Chooses between two ways into runRecaps: an existing database, which is opened and measured
// without the recap that writes, or a generated demo region in a test database. Wrong arguments
// return 2, a failed setup returns 1, and otherwise the result of runRecaps is the exit status.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int employees = 20000, kind = 1;
    QString connection, monthText;
    // The bound i + 1 < argc guarantees that a matched option has a value to read, so an option
    // standing last is ignored. A match also consumes its value: with --generate 500, i moves from
    // 1 to 2 inside the body and the loop goes on at 3. Unknown words are passed over.
    for (int i = 1; i + 1 < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (a == "--generate") employees = QString(argv[++i]).toInt();
        else if (a == "--connect") connection = QString::fromLocal8Bit(argv[++i]);
        else if (a == "--month") monthText = QString(argv[++i]);
        else if (a == "--kind") kind = QString(argv[++i]).toInt();
    }
    // A connection string takes precedence, and a --generate given with it has no effect.
    if (!connection.isEmpty()) {
        const QDate month = QDate::fromString(monthText + "-01", "yyyy-MM-dd");
        // The month is parsed with -01 added, so a missing or malformed --month gives an invalid
        // date and stops here, before any connection is opened.
        if (!month.isValid() || kind < 1) {
            std::fprintf(stderr, "usage: recaps_grade_bench --connect \"ODBC\" --month YYYY-MM [--kind K]\n");
            return 2;
        }
        QString error;
        AppState state;
        state.db = db::Connection::openOdbc(connection, &error);
        if (!state.db) {
            std::fprintf(stderr, "%s\n", qPrintable(error));
            return 1;
        }
        ui::ScriptedDialogs dialogs;
        state.dialogs = &dialogs;
        state.folders.installation = test::installationDir();
        // This count is limited to the chosen kind and serves only as the lines= figure. A count
        // of 0 does not stop the run.
        const int lines = state.conn().scalar("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = ?k", {{"m", month}, {"k", kind}}).toInt();
        // The final true is readOnly, which drops the recap that would fill in codes in this
        // database.
        return runRecaps(state.conn(), state, Run{kind, month}, lines, true);
    }
    // Text that is not a number was turned into 0 above, so it is refused here together with zero
    // and negative counts.
    if (employees <= 0) {
        std::fprintf(stderr, "usage: recaps_grade_bench [--generate N]\n");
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
    // The lines are written for this month and the run carries the same date. Changing one without
    // the other would leave the recaps looking at a month without lines.
    const QDate month(2012, 5, 1);
    const Run run{1, month};
    // Declared outside the block so that the result survives the closing of the test database,
    // which has to happen before the server stops.
    int rc = 0;
    {
        test::TestDatabase db("recaps_grade_bench");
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
        // Rice in kind for every line, so the delivery order lists the whole run.
        c.exec("UPDATE FGAJI SET PBULOG = 1 WHERE TGLGAJI = ?m", {{"m", month}});
        // The state borrows the dialogs object by pointer, so both live in this block for as long
        // as the recaps run.
        AppState state;
        ui::ScriptedDialogs dialogs;
        db.attach(state);
        state.dialogs = &dialogs;
        state.folders.installation = test::installationDir();
        // The generated database may be changed, so readOnly is false and the whole-region grade
        // recap is measured too.
        rc = runRecaps(c, state, run, lines, false);
    }
    // Only a server whose folder is this run's own temporary one is stopped.
    if (!serverDir.path().isEmpty() && !qEnvironmentVariableIsEmpty("VENDARO_TEST_SERVER_DIR") &&
        qgetenv("VENDARO_TEST_SERVER_DIR") == QFile::encodeName(serverDir.path()))
        QProcess::execute("bash", {test::installationDir() + "/scripts/dbserver.sh", "stop", serverDir.path()});
    return rc;
}
