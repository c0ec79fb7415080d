// The older all-in-one editor on a 1600 x 1000 screen without a window
// manager: the window fits the screen's free area when it opens and
// after a load or a change of page.
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTabWidget>
#include <gtest/gtest.h>

#include "core/appstate.h"
#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "employees/allinone.h"
#include "employees/master.h"
#include "employees/nipchange.h"
#include "employees/older/formpemeliharaandata.h"
#include "employees/register.h"
#include "platform/ui/dialogservice.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {

// Set before the first test of the suite and deleted after the last, so conn() may be used only
// between those two points.
test::TestDatabase* g_db = nullptr;
db::Connection& conn() { return g_db->conn(); }
// A failed ASSERT leaves just this helper. The failure is recorded with its SQL, but the calling
// test runs on.
void exec(const QString& sql) {
    const db::ExecResult r = conn().exec(sql);
    ASSERT_TRUE(r.ok) << sql.toStdString() << " : " << r.error.toStdString();
}

const QString kNip = QStringLiteral("198001012005011001");

// Empty when the window's frame lies within the screen's free area.
std::string outside(const QWidget& w, const char* when) {
    // Pending layout and resize events are handled first; otherwise the size measured could be the
    // one from before the change.
    QApplication::processEvents();
    const QRect area = w.screen()->availableGeometry();
    // The frame is measured rather than the content, since a title bar or border outside the
    // screen counts too.
    const QRect frame = w.frameGeometry();
    if (area.contains(frame)) return {};
    // Returning text instead of a bool puts the sizes into the test output, for example "loaded:
    // frame 1650x900+0+0 on 1600x1000".
    return std::string(when) + ": frame " + std::to_string(frame.width()) + "x" + std::to_string(frame.height()) + "+" +
           std::to_string(frame.x()) + "+" + std::to_string(frame.y()) + " on " + std::to_string(area.width()) + "x" +
           std::to_string(area.height());
}

}  // namespace

class ScreenFit : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Creating and migrating the database happens once for the suite; SetUp only resets the
        // rows.
        g_db = new test::TestDatabase("empfit");
        migrateSchema(conn());
    }
    static void TearDownTestSuite() {
        delete g_db;
        g_db = nullptr;
    }
    void SetUp() override {
        // The database outlives a single test, so rows left by the previous one are removed before
        // new ones go in.
        for (const QString& t : nipTables()) conn().exec(QStringLiteral("DELETE FROM %1").arg(t));
        for (const char* t : {"SKPD_TBL", "SATKER_TBL", "TUSER_TBL", "HAK_AKSES", "USER_AKSES", "HUTANG_TBL"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'DINAS SATU')");
        exec("INSERT INTO SATKER_TBL (KDSATKER, KDSKPD, KDSSBP, NMSATKER) VALUES ('S1', '001', '101', 'DINAS SATU')");
        exec("INSERT INTO TUSER_TBL (USERNAME, USER_ADMIN) VALUES ('op', 1)");
        exec("INSERT INTO HAK_AKSES (PEMAKAI, KODEAKSES) VALUES ('op', '111')");
        exec("INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('op', '001')");
        exec("INSERT INTO HUTANG_TBL (KDHUTANG, NMHUTANG) VALUES (1, 'BANK')");
        // The NIP is the one in kNip, and the employee belongs to SKPD 001, which the row in
        // USER_AKSES opens to the user "op".
        exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDJENKEL, AGAMA, TGLLHR, PENDIDIKAN, KDSTAPEG, KDSTAWIN, KDPANGKAT, "
             "KDSATKER, KDSKPD, KDJNSTRANS, TMTBERLAKU) VALUES ('198001012005011001', 'ANI RAHAYU', 2, 1, '1980-01-01', "
             "'S1', 4, 2, '3A', 'S1', '001', 1, '2024-01-01')");
        // The state gets its database, user, dialogs and registry before a screen is opened,
        // because the screens receive nothing but this state and a parent.
        g_db->attach(state);
        state.muser = "op";
        state.dialogs = &dialogs;
        state.screens = &registry;
        registerEmployeeRecordScreens(registry);
        registerOlderEmployeeScreens(registry);
    }
    // The editor is opened without a parent and stays open when the test ends, so it is closed
    // here and its events are handled before the fixture goes away.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets()) w->close();
        QApplication::processEvents();
    }
    AppState state;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
};

// The measurements of the other test mean what they claim only on a screen of this size, so a
// different display setup shows up here by itself.
TEST_F(ScreenFit, ScreenIs1600x1000) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(area.width(), 1600);
    EXPECT_EQ(area.height(), 1000);
}

TEST_F(ScreenFit, AllInOneEditorFitsTheScreenOpenLoadedAndOnEveryPage) {
    // Opened as the menu tree opens it, through the screen registry.
    state.screens->open(QStringLiteral("formpemeliharaandata"), state, nullptr);
    // The window opened through the registry is found again by its object name among the visible
    // top-level windows.
    QWidget* w = nullptr;
    for (QWidget* t : QApplication::topLevelWidgets())
        if (t->objectName() == QLatin1String("formpemeliharaandata") && t->isVisible()) w = t;
    // Ends the test when no window was found, before the pointer is cast and used. The cast itself
    // relies on the object name alone.
    ASSERT_NE(w, nullptr);
    auto& f = *static_cast<Formpemeliharaandata*>(w);
    EXPECT_EQ(outside(f, "opened"), "");
    f.findChild<QLineEdit*>(QStringLiteral("nip"))->setText(kNip);
    f.findNip();
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("nama"))->text().toStdString(), "ANI RAHAYU");
    EXPECT_EQ(outside(f, "loaded"), "");
    // Steps through the pages with next(), measuring after each step because another page can ask
    // for another window size.
    for (int page = 0; page < 4; ++page) {
        f.next();
        EXPECT_EQ(outside(f, ("next to page " + std::to_string(f.pages()->currentIndex() + 1)).c_str()), "");
    }
    // The same pages reached by their tabs, in an order that also goes backwards and jumps.
    for (int page : {2, 1, 0, 3}) {
        f.pages()->setCurrentIndex(page);
        f.showPage(page);
        EXPECT_EQ(outside(f, ("tab " + std::to_string(page + 1)).c_str()), "");
    }
    // Emptying the form for a new entry must not make the window outgrow the screen either.
    f.baru();
    EXPECT_EQ(outside(f, "after Baru"), "");
}
