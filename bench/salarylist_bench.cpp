// The salary list of the demo region of N employees, one GAJI INDUK line
// each written straight into FGAJI (the monthly run's stand-in), built, laid
// out over daftargajib and written to PDF. Prints the rows, the pages and the seconds
// of each stage.
//
//   salarylist_bench [employees=20000] [pdf=salarylist_bench.pdf]
//
//   salarylist_bench --connect "ODBC connection string" --month YYYY-MM --kind K
//                    [--skpd CODE] [--user ID] [--planned YYYY-MM-DD] FILE.pdf
//       the list of an existing database as the salary-list screen prints it
//       ("Cetak" with the month, kind K 1..7, every golongan, all SKPDs of the
//       user or the one given; --user defaults to the first user holding an
//       SKPD, --planned is the planned payment date of kinds 4 and 5), written
//       to FILE.pdf. Prints rows=... pages=... seconds=... on one line.
//
// Uses the database server of VENDARO_TEST_SERVER_DIR when it is set, else
// starts a private one with scripts/dbserver.sh in a temporary folder.
#include <QApplication>
#include <QCommandLineParser>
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

// The list of an existing database, as "Cetak" on the screen makes it.
int printExisting(const QStringList& args) {
    QCommandLineParser p;
    const QCommandLineOption connectOpt("connect", "ODBC", "ODBC");
    const QCommandLineOption monthOpt("month", "YYYY-MM", "YYYY-MM");
    const QCommandLineOption kindOpt("kind", "1..7", "K");
    const QCommandLineOption skpdOpt("skpd", "SKPD", "CODE");
    const QCommandLineOption userOpt("user", "user", "ID");
    const QCommandLineOption plannedOpt("planned", "planned payment date", "YYYY-MM-DD");
    p.addOptions({connectOpt, monthOpt, kindOpt, skpdOpt, userOpt, plannedOpt});
    p.addPositionalArgument("FILE.pdf", "output");
    p.process(args);
    const QDate month = QDate::fromString(p.value(monthOpt) + "-01", "yyyy-MM-dd");
    const int kind = p.value(kindOpt).toInt();
    if (!month.isValid() || kind < 1 || kind > 7 || p.positionalArguments().size() != 1) {
        std::fprintf(stderr, "usage: salarylist_bench --connect ODBC --month YYYY-MM --kind K [--skpd CODE] FILE.pdf\n");
        return 2;
    }
    const QString pdf = p.positionalArguments().first();
    AppState state;
    ui::ScriptedDialogs dialogs;
    QString err;
    state.db = db::Connection::openOdbc(p.value(connectOpt), &err);
    if (!state.db) {
        std::fprintf(stderr, "Database Tidak terkoneksi: %s\n", qPrintable(err));
        return 1;
    }
    state.con = 1;
    state.dialogs = &dialogs;
    state.folders.installation = test::installationDir();
    state.muser = p.value(userOpt);
    if (state.muser.isEmpty())
        state.muser = state.conn().scalar("SELECT PEMAKAI FROM USER_AKSES ORDER BY PEMAKAI LIMIT 1").toString();
    printing::SalaryListInputs in;
    in.kind = kind;
    in.month = month.month();
    in.year = month.year();
    in.golongan = 1;
    in.plannedDate = QDate::fromString(p.value(plannedOpt), "yyyy-MM-dd");
    if (p.isSet(skpdOpt)) {
        in.optionSkpd = 2;
        in.kdskpd = p.value(skpdOpt).left(3);
        in.nmskpd = state.conn().scalar("SELECT NMSKPD FROM SKPD_TBL WHERE KDSKPD = ?k", {{"k", in.kdskpd}}).toString();
    }
    QElapsedTimer t;
    t.start();
    const printing::CetakOutcome out = printing::cetak(state, in);
    if (!out.run.ok) {
        std::fprintf(stderr, "%s\n", qPrintable(out.stoppedAt.isEmpty() ? out.run.error : out.stoppedAt));
        for (const ui::Shown& s : dialogs.shown)
            if (s.kind == "message") std::fprintf(stderr, "%s\n", qPrintable(s.text));
        return 1;
    }
    if (!report::writePdf(out.run.document, pdf, 0, 0, &err)) {
        std::fprintf(stderr, "%s\n", qPrintable(err));
        return 1;
    }
    std::printf("rows=%d pages=%d seconds=%.2f pdf=%s\n", out.list ? out.list->rows.rowCount() : 0,
                out.run.document.pageCount(), t.elapsed() / 1000.0, qPrintable(pdf));
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (app.arguments().contains(QStringLiteral("--connect"))) return printExisting(app.arguments());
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
