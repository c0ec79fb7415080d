// The salary list of the demo region of N employees, one GAJI INDUK line
// each written straight into FGAJI (the monthly run's stand-in), built, laid
// out over daftargajib and written to PDF. Prints the rows, the pages and the seconds
// of each stage.
//
//   salarylist_bench [employees=20000] [pdf=salarylist_bench.pdf] [--compare]
//       ends with one line employees=... pages=... pdf_s=... total_s=... peak_mb=...
//       (peak_mb: the process's peak from the build on); --compare also writes
//       the same page model through QPainter on QPdfWriter (what the preview
//       and the printer draw with) and through libharu's page objects one page
//       after the other, and prints their seconds as pdf_qt_s and pdf_haru_s.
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
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QFile>
#include <cstdio>

#include "core/migrate/migrate.h"
#include "core/reportprint.h"
#include "pdf_haru.h"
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

// The process's peak resident memory in MB so far (VmHWM), and its reset.
double peakMb() {
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly)) return 0;
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return 0;
}
void resetPeak() {
    QFile f("/proc/self/clear_refs");
    if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// The page model through QPainter on QPdfWriter (600 dpi), for comparison.
bool writePdfQt(const report::Document& doc, const QString& path) {
    QPdfWriter writer(path);
    writer.setResolution(600);
    writer.setPageLayout(QPageLayout(QPageSize(doc.page.size, QPageSize::Millimeter, doc.page.sizeName),
                                     doc.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                     QPageLayout::Millimeter));
    QPainter painter;
    if (!painter.begin(&writer)) return false;
    const double dpm = writer.resolution() / 25.4;
    for (int p = 0; p < doc.pageCount(); ++p) {
        if (p > 0) writer.newPage();
        report::paintPage(painter, doc.pages[static_cast<size_t>(p)], dpm);
    }
    return painter.end();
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
    QStringList args = app.arguments().mid(1);
    const bool compare = args.removeAll(QStringLiteral("--compare")) > 0;
    const int employees = args.size() > 0 ? args[0].toInt() : 20000;
    const QString pdf = args.size() > 1 ? args[1] : QStringLiteral("salarylist_bench.pdf");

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

        resetPeak();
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
            const double peak = peakMb();
            double qtSec = -1, haruSec = -1;
            if (compare) {
                t.restart();
                if (!writePdfQt(r.document, pdf + ".qt.pdf")) rc = 1;
                qtSec = t.elapsed() / 1000.0;
                t.restart();
                if (!report::writePdfHaru(r.document, pdf + ".haru.pdf")) rc = 1;
                haruSec = t.elapsed() / 1000.0;
            }
            size_t items = 0;
            for (const auto& p : r.document.pages) items += p.items.size();
            std::printf("salary list of the demo region of %d employees\n", employees);
            std::printf("  demo region and lines  %8.2f s\n", genSec);
            std::printf("  build SPLGAJI          %8.2f s  (%d rows)\n", buildSec, list->rows.rowCount());
            std::printf("  lay out daftargajib    %8.2f s  (%d pages, %zu items)\n", renderSec, r.document.pageCount(), items);
            std::printf("  write PDF              %8.2f s  (%s, %.1f MB)\n", pdfSec, qPrintable(pdf),
                        QFileInfo(pdf).size() / 1e6);
            std::printf("  list to PDF in all     %8.2f s\n", buildSec + renderSec + pdfSec);
            if (compare) {
                std::printf("  QPdfWriter instead     %8.2f s\n", qtSec);
                std::printf("  libharu pages instead  %8.2f s\n", haruSec);
            }
            std::printf("employees=%d rows=%d pages=%d items=%zu build_s=%.2f layout_s=%.2f pdf_s=%.2f total_s=%.2f peak_mb=%.0f",
                        employees, list->rows.rowCount(), r.document.pageCount(), items, buildSec, renderSec, pdfSec,
                        buildSec + renderSec + pdfSec, peak);
            if (compare) std::printf(" pdf_qt_s=%.2f pdf_haru_s=%.2f", qtSec, haruSec);
            std::printf("\n");
        }
    }
    if (ownServer) QProcess::execute("bash", {script, "stop", serverDir.path()});
    return rc;
}
