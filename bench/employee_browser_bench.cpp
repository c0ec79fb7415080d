// The employee browser on the demo region of N employees: the median of five
// runs of each search mode, from the query to the filled list, and of each
// re-sort of the whole list in memory. Prints one line of key=value figures.
//
//   employee_browser_bench [employees=20000]
//
// Uses the database server of VENDARO_TEST_SERVER_DIR when it is set, else
// starts a private one with scripts/dbserver.sh in a temporary folder.
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QTableWidget>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>

#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "employees/browser.h"
#include "employees/records/caritgl.h"
#include "employees/records/listdatabaru3.h"
#include "employees/older/listdatabaru2.h"
#include "platform/ui/dialogservice.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {

// Runs the work five times and returns the middle time in seconds, so a single slow run does not
// shift the figure: 0.9, 0.2, 0.3, 0.2 and 0.25 sort to 0.2, 0.2, 0.25, 0.3 and 0.9, giving 0.25.
// The work must be repeatable and hand back results through what it captures.
double medianOfFive(const std::function<void()>& work) {
    std::vector<double> t;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        t.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e9);
    }
    std::sort(t.begin(), t.end());
    return t[2];
}

}  // namespace

// Fills a demo region, picks one employee whose values become the search terms, and replaces the
// lookup screens with functions that answer at once. The newer browser's modes, the bare queries,
// the sorts and the older browser are then timed in turn, each adding to one output line.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int employees = argc > 1 ? QString(argv[1]).toInt() : 20000;

    QTemporaryDir serverDir;
    if (qEnvironmentVariableIsEmpty("VENDARO_TEST_SERVER_DIR")) {
        const QString script = test::installationDir() + "/scripts/dbserver.sh";
        if (QProcess::execute("bash", {script, "start", serverDir.path()}) != 0) {
            std::fprintf(stderr, "database server did not start\n");
            return 1;
        }
        // TestDatabase below finds the server through this variable, so it has to be set first.
        qputenv("VENDARO_TEST_SERVER_DIR", QFile::encodeName(serverDir.path()));
    }
    int rc = 0;
    {
        test::TestDatabase db("browser_bench");
        reference::DemoOptions o;
        o.employees = employees;
        const reference::DemoSummary sum = reference::generateDemoRegion(db.conn(), o);
        if (!sum.ok) {
            std::fprintf(stderr, "demo region: %s\n", qPrintable(sum.error));
            return 1;
        }
        migrateSchema(db.conn());
        // Values that each mode searches for, taken from one employee.
        const db::ResultSet one = db.conn().query(
            "SELECT NIP, NAMA, KDSATKER, KDSKPD, KDPANGKAT, TGLLHR FROM MSTPEGAWAI ORDER BY NIP LIMIT 1 OFFSET 77");
        // OFFSET 77 selects the 78th employee by NIP, so the region must hold at least 78
        // employees.
        const QString nip = one.text(0, "NIP"), kdsatker = one.text(0, "KDSATKER"), kdskpd = one.text(0, "KDSKPD"),
                      rank = one.text(0, "KDPANGKAT");
        // At most four letters of the first word: BAMBANG SUTRISNO is searched as BAMB.
        const QString namePart = one.text(0, "NAMA").section(' ', 0, 0).left(4);
        const QDate born = one.date(0, "TGLLHR");

        AppState state;
        ui::ScriptedDialogs dialogs;
        ScreenRegistry registry;
        db.attach(state);
        state.dialogs = &dialogs;
        state.screens = &registry;
        state.muser = "operator";
        registry.add("tvwsatker", [&](AppState& st, QWidget*) {
            st.MKDSATKER = kdsatker;
            st.MNMSATKER = "UNIT";
        });
        registry.add("tvwskpd2", [&](AppState& st, QWidget*) {
            st.MKDSKPD = kdskpd;
            st.MNMSKPD = "SKPD";
        });
        registry.add("vwpangkat", [&](AppState& st, QWidget*) { st.MKODE = rank; });
        // Enters the whole birth year of the chosen employee: a birth on 14-03-1970 searches
        // 01-01-1970 to 31-12-1970, which includes that employee. The boxes are found by object
        // name, so renaming them in the dialog breaks this.
        dialogs.screens["caritgl"] = [&](QDialog& d) {
            d.findChild<QLineEdit*>("Dari tanggal_box")->setText(QDate(born.year(), 1, 1).toString("dd-MM-yyyy"));
            d.findChild<QLineEdit*>("Sampai Dengan_box")->setText(QDate(born.year(), 12, 31).toString("dd-MM-yyyy"));
            static_cast<Caritgl&>(d).submit();
            return QDialog::Accepted;
        };

        Listdatabaru3 browser(state);
        QLineEdit* search = browser.findChild<QLineEdit*>("search");
        struct Mode {
            const char* key;
            int position;
            QString text;
        };
        const std::vector<Mode> modes = {{"all", 1, {}},      {"nip", 2, nip},      {"nama", 3, namePart},
                                         {"satker", 4, {}},   {"skpd", 5, {}},      {"golongan", 6, {}},
                                         {"tgllahir", 7, {}}};
        QString line = QStringLiteral("employees=%1").arg(sum.employees);
        for (const Mode& m : modes) {
            int rows = 0;
            // The time covers choosing the mode, any typed search and filling the list. The row
            // count kept is that of the fifth run.
            const double t = medianOfFive([&] {
                browser.chooseMode(m.position);
                if (!m.text.isEmpty()) {
                    search->setText(m.text);
                    browser.runSearch();
                }
                rows = browser.list().rowCount();
            });
            // The key fills both places marked %1, giving for example nip_s=0.0123 nip_rows=1.
            line += QStringLiteral(" %1_s=%2 %1_rows=%3").arg(QLatin1String(m.key)).arg(t, 0, 'f', 4).arg(rows);
            // The search values come from an employee in the table, so an empty list means the
            // mode did not work and the run must fail.
            if (rows == 0) rc = 1;
        }
        {
            // The search without the list widget, next to a plain read of seven columns with no
            // join or order, shows how much of all_s goes to the database and how much to the
            // rest.
            SearchRequest everyone{SearchMode::All};
            const double q = medianOfFive([&] { searchEmployees(db.conn(), everyone); });
            const double raw = medianOfFive([&] {
                db.conn().query("SELECT M.NIP, M.NAMA, M.KDJENKEL, M.TGLLHR, M.KDSTAPEG, M.KDPANGKAT, M.KDSATKER FROM MSTPEGAWAI M");
            });
            line += QStringLiteral(" all_query_s=%1 all_plain_read_s=%2").arg(q, 0, 'f', 4).arg(raw, 0, 'f', 4);
        }
        // The last mode left only one birth year in the list, so everyone is loaded again before
        // the sorts.
        browser.chooseMode(1);
        const std::vector<ListRow> all = browser.shown();
        const char* sortKeys[] = {"nip", "nama", "tgllahir", "pangkat", "status", "satker"};
        // The names in sortKeys must stay in the order of sortKeyAt, which counts from 1. The
        // third argument alternates: true for nama, pangkat and satker, false for the others. Each
        // run sorts from the same unchanged list.
        for (int k = 1; k <= 6; ++k) {
            const double t = medianOfFive([&] {
                const auto sorted = sortedRows(all, sortKeyAt(k), k % 2 == 0);
                if (sorted.size() != all.size()) rc = 1;
            });
            line += QStringLiteral(" sort_%1_s=%2").arg(QLatin1String(sortKeys[k - 1])).arg(t, 0, 'f', 4);
        }
        // The older browser listdatabaru2, its six modes from choosing the mode to the filled grid.
        {
            registry.add("tvwskpd2", [&](AppState& st, QWidget*) {
                st.MKDSKPD = kdskpd;
                st.MNMSKPD = "SKPD";
                st.globals["gantiskpd"] = 1;
            });
            registry.add("tvwsatker2", [&](AppState& st, QWidget*) {
                st.MKDSATKER = kdsatker;
                st.MNMSATKER = "UNIT";
                st.globals["gantisatker"] = 1;
            });
            Listdatabaru2 older(state);
            // The prefix keeps these keys apart from those of the newer browser on the same output
            // line. There is no birth date mode here.
            const std::vector<Mode> olderModes = {{"older_all", 1, {}},    {"older_nip", 2, nip},   {"older_nama", 3, namePart},
                                                  {"older_satker", 4, {}}, {"older_skpd", 5, {}}, {"older_golongan", 6, {}}};
            for (const Mode& m : olderModes) {
                int rows = 0;
                const double t = medianOfFive([&] {
                    older.chooseMode(m.position);
                    if (!m.text.isEmpty()) {
                        older.searchBox()->setText(m.text);
                        older.runSearch();
                    }
                    rows = older.rowCount();
                });
                line += QStringLiteral(" %1_s=%2 %1_rows=%3").arg(QLatin1String(m.key)).arg(t, 0, 'f', 4).arg(rows);
                if (rows == 0) rc = 1;
            }
            const double q = medianOfFive([&] { searchOlder(db.conn(), {OlderMode::All, {}, {}, {}}); });
            line += QStringLiteral(" older_all_query_s=%1").arg(q, 0, 'f', 4);
        }
        // Printed even when a mode found nothing; the exit status carries that failure.
        std::printf("%s\n", qPrintable(line));
    }
    // Stops the server only if the variable names this run's own temporary folder; a server
    // supplied by the caller has another path and keeps running.
    if (serverDir.isValid() && !serverDir.path().isEmpty() && qgetenv("VENDARO_TEST_SERVER_DIR") == QFile::encodeName(serverDir.path()))
        QProcess::execute("bash", {test::installationDir() + "/scripts/dbserver.sh", "stop", serverDir.path()});
    return rc;
}
