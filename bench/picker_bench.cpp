// The pickers over the demo region of N employees: the slowest opening of
// any picker, a formsearchnama search, a vwlokasinama search and choice over
// 80,000 TBLOKASI rows and one vwjabatan keystroke over 5,000 positions.
// Prints one line of key=value figures.
//
//   picker_bench [employees=20000]
//
// Uses the database server of VENDARO_TEST_SERVER_DIR when it is set, else
// starts a private one with scripts/dbserver.sh in a temporary folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "platform/db/batchinsert.h"
#include "reference/demo/demoregion.h"
#include "reference/pickers/pickerdialog.h"
#include "reference/register.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::reference::pickers;

namespace {

// 80,000 villages: 4 provinces x 20 regencies x 20 districts x 50 villages.
bool addLocations(db::Connection& c) {
    // The village names repeat in each of the 1,600 districts, because they depend on v alone: v =
    // 3 gives 23757 % 1000, thus "DESA 757 NO 4". A search for "DESA 7" therefore has hits spread
    // over the whole table.
    db::BatchInsert b(c, "TBLOKASI", {"KDDATI1", "NMDATI1", "KDDATI2", "NMDATI2", "KDDATI3", "NMDATI3", "KDDATI4", "NMDATI4"});
    for (int p = 0; p < 4; ++p)
        for (int k = 0; k < 20; ++k)
            for (int d = 0; d < 20; ++d)
                for (int v = 0; v < 50; ++v)
                    b.add({QStringLiteral("%1").arg(50 + p), QStringLiteral("PROPINSI %1").arg(p + 1),
                           QStringLiteral("%1").arg(k + 1, 2, 10, QLatin1Char('0')), QStringLiteral("KABUPATEN %1-%2").arg(p + 1).arg(k + 1),
                           QStringLiteral("%1").arg(d + 1, 2, 10, QLatin1Char('0')), QStringLiteral("KECAMATAN %1-%2-%3").arg(p + 1).arg(k + 1).arg(d + 1),
                           QStringLiteral("%1").arg(v + 1, 3, 10, QLatin1Char('0')), QStringLiteral("DESA %1 NO %2").arg(v * 7919 % 1000).arg(v + 1)});
    return b.flush();
}

// 5,000 functional positions over 20 groups, two dates each.
bool addPositions(db::Connection& c) {
    // The codes run from 90000 to 94999, and each is written twice, once per date, which makes
    // 10,000 rows. The level is i % 7, so "TINGKAT 3" stands in the names of 714 positions.
    db::BatchInsert b(c, "JABATAN_TBL", {"TMTJABATAN", "KDJABATAN", "NMJABATAN", "JML", "PENSIUN", "KDFUNGSI"});
    for (int i = 0; i < 5000; ++i)
        for (int y : {2010, 2012})
            b.add({QDate(y, 1, 1), QStringLiteral("9%1").arg(i, 4, 10, QLatin1Char('0')),
                   QStringLiteral("JABATAN FUNGSIONAL %1 TINGKAT %2").arg(i).arg(i % 7), 100000 + i * 10, 58, 1 + i % 20});
    return b.flush();
}

// Reads the timer without restarting it, in milliseconds with their fraction.
double msSince(QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

}  // namespace

int main(int argc, char** argv) {
    // Must come before the QApplication, which picks its platform plugin when it is built. A value
    // set by the caller is kept, so the run can also be watched on a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? QString(argv[1]).toInt() : 20000;

    QTemporaryDir serverDir;
    const bool ownServer = qEnvironmentVariableIsEmpty("VENDARO_TEST_SERVER_DIR");
    const QString script = test::installationDir() + "/scripts/dbserver.sh";
    if (ownServer) {
        if (QProcess::execute("bash", {script, "start", serverDir.path()}) != 0) {
            std::fprintf(stderr, "database server did not start\n");
            return 1;
        }
        // Set before the TestDatabase is built, as this variable names the server to use.
        // ownServer was read earlier and still tells whether the server is ours to stop.
        qputenv("VENDARO_TEST_SERVER_DIR", QFile::encodeName(serverDir.path()));
    }
    int rc = 0;
    {
        // Lives in a block of its own so that it is destroyed before the server is stopped at the
        // end.
        test::TestDatabase db("picker_bench");
        reference::DemoOptions o;
        o.employees = employees;
        const reference::DemoSummary sum = reference::generateDemoRegion(db.conn(), o);
        migrateSchema(db.conn());
        if (!sum.ok || !addLocations(db.conn()) || !addPositions(db.conn())) {
            std::fprintf(stderr, "demo region: %s\n", qPrintable(sum.error));
            return 1;
        }
        // Key statistics as a live installation has them after its loads.
        for (const char* t : {"JABATAN_TBL", "TBLOKASI", "MSTPEGAWAI", "SKPD_TBL", "GAPOK_TBL"})
            db.conn().query(QStringLiteral("ANALYZE TABLE %1").arg(QLatin1String(t)));
        // The state holds only the addresses of the dialogs and the registry, so both must stay
        // alive through the last open(). The session values are filled in before the first picker
        // opens.
        AppState state;
        ui::ScriptedDialogs dialogs;
        ScreenRegistry registry;
        registerPickerScreens(registry);
        db.attach(state);
        state.dialogs = &dialogs;
        state.screens = &registry;
        state.engine.MKDPANGKAT = "3A";
        state.MKDSKPD = "001";
        state.MTGLGAJI = QDate(2012, 5, 1);
        state.MKDJNSTRANS = 1;
        state.cursors["TVWSKPD"] = db.conn().query("SELECT KDSKPD, NMSKPD FROM SKPD_TBL ORDER BY KDSKPD");

        // Opening: every picker three times; its best opening counts (the
        // others wait on a busy machine), the slowest picker's is printed.
        double openMax = 0, restMax = 0;
        QString slowest;
        // The added name is not in pickerNames(), which is why the printed number of pickers is
        // that list's size plus one.
        const QStringList names = pickerNames() << QStringLiteral("vwlokasi");
        for (const QString& name : names) {
            double best = 1e9;
            for (int i = 0; i < 3; ++i) {
                QElapsedTimer t;
                t.start();
                registry.open(name, state);
                best = std::min(best, msSince(t));
            }
            // Keeps the two highest figures in one pass. Best times of 12, 30 and 20 leave 30 as
            // the slowest and 20 as the highest of the others: the 12 moves to restMax when 30
            // arrives, and 20 then replaces it.
            if (best > openMax) {
                restMax = openMax;
                openMax = best;
                slowest = name;
            } else {
                restMax = std::max(restMax, best);
            }
        }

        double searchMs = 0, lokasiMs = 0, keyMs = 0;
        int found = 0, lokasiFound = 0, positions = 0;
        // The timer starts inside the dialog, after the name is typed, so neither the opening nor
        // the typing is part of the search figure. The cast is to a reference and throws if
        // another kind of dialog turns up.
        dialogs.screens["formsearchnama"] = [&](QDialog& d) {
            auto& p = dynamic_cast<PickerDialog&>(d);
            p.type("SRI");
            QElapsedTimer t;
            t.start();
            p.search();
            searchMs = msSince(t);
            found = p.grid()->rowCount();
            return 0;
        };
        registry.open("formsearchnama", state);
        dialogs.screens["vwlokasinama"] = [&](QDialog& d) {
            auto& p = dynamic_cast<PickerDialog&>(d);
            p.type("DESA 7");
            QElapsedTimer t;
            t.start();
            p.search();
            // The choice of the first row is timed together with the search, unlike in
            // formsearchnama above.
            p.choose(0);
            lokasiMs = msSince(t);
            lokasiFound = p.logic().rows.rowCount();
            return p.result();
        };
        registry.open("vwlokasinama", state);
        dialogs.screens["vwjabatan"] = [&](QDialog& d) {
            auto& p = dynamic_cast<PickerDialog&>(d);
            positions = p.logic().rows.rowCount();
            // The first text is set outside the timing, so keyMs covers only the step from
            // "TINGKAT" to "TINGKAT 3" on a list already filtered once.
            p.type("TINGKAT");
            QElapsedTimer t;
            t.start();
            p.type("TINGKAT 3");
            keyMs = msSince(t);
            return 0;
        };
        registry.open("vwjabatan", state);
        const int locations = db.conn().scalar("SELECT COUNT(*) FROM TBLOKASI").toInt();
        std::printf("employees=%d pickers=%d open_max_ms=%.1f open_slowest=%s open_others_max_ms=%.1f search_ms=%.1f search_found=%d "
                    "locations=%d lokasi_ms=%.1f lokasi_found=%d positions=%d keystroke_ms=%.1f\n",
                    sum.employees, static_cast<int>(pickerNames().size()) + 1, openMax, qPrintable(slowest), restMax, searchMs, found,
                    locations, lokasiMs, lokasiFound, positions, keyMs);
        // A time for a search that found nothing would say little, so such a run ends with code 1,
        // though its figures are still printed.
        if (positions == 0 || found == 0 || lokasiFound == 0) rc = 1;
    }
    // Only a server started here is stopped; one named by the caller goes on running. The folder
    // is removed later, when serverDir is destroyed.
    if (ownServer) QProcess::execute("bash", {script, "stop", serverDir.path()});
    return rc;
}
