// The salary list of a generated region: N employees in work units of 50,
// one GAJI INDUK line each written straight into FGAJI, built, laid out over
// daftargajib and written to PDF. Prints the rows, the pages and the seconds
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
#include "printing/salarylist.h"
#include "support/testdb.h"

using namespace vendaro;

namespace {

bool run(db::Connection& c, const QString& sql, const db::Params& p = {}) {
    const db::ExecResult r = c.exec(sql, p);
    if (!r.ok && r.nativeError != 1060 && r.nativeError != 1050) {
        std::fprintf(stderr, "%s\n  %s\n", qPrintable(sql.left(200)), qPrintable(r.error));
        return false;
    }
    return true;
}

// The region: SKPDs of ten work units, 50 employees a unit.
bool generate(db::Connection& c, int employees, const QDate& month) {
    // The schema as the start leaves it.
    migrateSchema(c);
    run(c, "INSERT INTO PEMDA (PEMDAKEY, KODE_PEMDA, KOTA) VALUES ('1', 'KABUPATEN BENCHMARK', 'BENCHMARK')");

    const int units = (employees + 49) / 50;
    for (int u = 0; u < units; ++u) {
        const QString skpd = QStringLiteral("%1").arg(u / 10 + 1, 3, 10, QLatin1Char('0'));
        const QString satker = QStringLiteral("D01001%1%2").arg(skpd).arg(u + 1, 6, 10, QLatin1Char('0'));
        if (u % 10 == 0) {
            if (!run(c, "INSERT INTO SKPD_TBL (KDSKPD, KDSSBP, NMSKPD) VALUES (?k, '001', ?n)",
                     {{"k", skpd}, {"n", "DINAS " + skpd}}))
                return false;
            run(c, "INSERT INTO USER_AKSES VALUES ('bench', ?k)", {{"k", skpd}});
        }
        if (!run(c, "INSERT INTO SATKER_TBL (KDSATKER, KDSKPD, NMSATKER, KOTA, NMKEPALA, NIPKEPALA, JAB_KEPALA, "
                    "NMBENDAHARA, NIPBENDAHARA, JAB_BENDAHARA, NMPEMBUATDAFTAR, NIPPEMBUATDAFTAR, JAB_PEMBUATDAFTAR) "
                    "VALUES (?s, ?k, ?n, 'BENCHMARK', 'KEPALA', '196001011980011001', 'KEPALA SATKER', 'BENDAHARA', "
                    "'197002021990022002', 'BENDAHARA PENGELUARAN', 'PEMBUAT', '198003032000031003', 'PEMBUAT DAFTAR')",
                 {{"s", satker}, {"k", skpd}, {"n", "SATKER " + satker.right(6)}}))
            return false;
    }

    const QStringList cols = {"TGLGAJI", "KDJNSTRANS", "NIP",    "NAMA",    "KDSTAWIN", "JISTRI",  "JANAK", "KDSTAPEG",
                              "KDPANGKAT", "MASKER",   "TGLLHR", "GAPOK",   "TJISTRI",  "TJANAK",  "TJBERAS", "TJUMUM",
                              "TJPAJAK",  "KOTOR",     "PIWP",   "PPAJAK",  "POTONGAN", "BERSIH",  "KDSSBP", "KDSKPD",
                              "KDSATKER", "NOREK",     "NPWP"};
    const char* ranks[] = {"4B", "4A", "3D", "3C", "3B", "3A", "2D", "2C", "2B", "2A", "1D", "1C"};
    const int batch = 200;
    for (int start = 0; start < employees; start += batch) {
        QString sql = QStringLiteral("INSERT INTO FGAJI (%1) VALUES ").arg(cols.join(','));
        db::Params p;
        for (int i = start; i < std::min(employees, start + batch); ++i) {
            const int u = i / 50;
            const QString skpd = QStringLiteral("%1").arg(u / 10 + 1, 3, 10, QLatin1Char('0'));
            const QString satker = QStringLiteral("D01001%1%2").arg(skpd).arg(u + 1, 6, 10, QLatin1Char('0'));
            const qlonglong gapok = 1500000 + (i * 7919) % 2500000;
            const qlonglong istri = gapok / 10, anak = gapok / 50 * (i % 3), beras = 72420 + 72420 * (i % 3);
            const qlonglong umum = 185000, pajak = (i % 5) * 12500;
            const qlonglong kotor = gapok + istri + anak + beras + umum + pajak;
            const qlonglong iwp = (gapok + istri + anak) / 10, potongan = iwp + pajak;
            const QVariantList v = {month, 1, QStringLiteral("19%1").arg(i + 1, 16, 10, QLatin1Char('0')),
                                    QStringLiteral("PEGAWAI NOMOR %1").arg(i + 1), 2, 1, i % 3, 4, ranks[i % 12],
                                    5 + i % 25, QDate(1960 + i % 35, 1 + i % 12, 1 + i % 28), gapok, istri, anak, beras,
                                    umum, pajak, kotor, iwp, pajak, potongan, kotor - potongan, "001", skpd, satker,
                                    QStringLiteral("REK%1").arg(i, 8, 10, QLatin1Char('0')),
                                    QStringLiteral("09.254.%1.0-000").arg(i % 1000, 3, 10, QLatin1Char('0'))};
            QStringList marks;
            for (int k = 0; k < v.size(); ++k) {
                const QString name = QStringLiteral("v%1_%2").arg(i - start).arg(k);
                marks << "?" + name;
                p.push_back({name, v[k]});
            }
            sql += (i > start ? "," : "") + QStringLiteral("(%1)").arg(marks.join(','));
        }
        if (!run(c, sql, p)) return false;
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
        const QDate month(2024, 1, 1);
        QElapsedTimer t;
        t.start();
        if (!generate(db.conn(), employees, month)) return 1;
        const double genSec = t.elapsed() / 1000.0;

        AppState state;
        ui::ScriptedDialogs dialogs;
        db.attach(state);
        state.dialogs = &dialogs;
        state.folders.installation = test::installationDir();
        state.muser = "bench";
        printing::SalaryListInputs in;
        in.kind = printing::GajiInduk;
        in.month = 1;
        in.year = 2024;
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
            std::printf("salary list of %d employees in %d work units\n", employees, (employees + 49) / 50);
            std::printf("  generate FGAJI lines   %8.2f s\n", genSec);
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
