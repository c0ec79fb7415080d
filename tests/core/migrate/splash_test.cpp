// The splash screen: declares the engine's variables, migrates when connected
// and closes two seconds later; without a connection it reports and closes.
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <cmath>
#include <QTest>
#include <gtest/gtest.h>

#include "core/register.h"
#include "core/splashscreen.h"
#include "core/startup.h"
#include "olderlayout.h"
#include "support/testdb.h"

using namespace vendaro;

namespace {

// The state points at this object's own dialogs and registry, and the callback captures this, so a
// fixture must stay where it was built and outlive the screens that use the state. No database is
// attached here: a test that wants the connected path calls attach itself.
struct SplashFixture {
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    int cpublicRuns = 0;
    SplashFixture() {
        state.folders.installation = test::installationDir();
        state.dialogs = &dialogs;
        state.screens = &registry;
        state.cpublic = [this](AppState&) { ++cpublicRuns; };
        registerCoreScreens(registry);
    }
};

// Compared word for word and in order, so the spelling must match what the screen shows.
const QStringList kConnected = {"Initialize...", "Establish Database Connection..", "Connection sucesfully..",
                                "Initialize Database Config..", "Initialize Completed.."};
const QStringList kNotConnected = {"Initialize...", "Establish Database Connection..", "Failed Database Connection.."};

}  // namespace

TEST(SplashScreen, WithAConnectionMigratesThenClosesTwoSecondsLater) {
    SplashFixture f;
    test::TestDatabase db("splash_on");
    test::ensureWorkingTables(db.conn());
    db.attach(f.state);
    // The checks sit inside the handler, so this flag shows that they really ran.
    bool handled = false;
    f.dialogs.screens["splashscreen"] = [&](QDialog& d) {
        handled = true;
        auto& s = dynamic_cast<SplashScreen&>(d);
        EXPECT_EQ(s.windowTitle(), "Vendaro");
        EXPECT_TRUE(s.windowFlags() & Qt::FramelessWindowHint);
        EXPECT_EQ(s.statusLine()->text(), "Initialize...");
        EXPECT_TRUE(s.findChild<QLabel*>("proses") && s.findChild<QLabel*>("proses")->text() == "Proses ............");
        // The handler calls prepare() itself and checks the outcome on the next line, so the whole
        // sequence has to finish before the call returns.
        s.prepare();
        EXPECT_EQ(s.statusTexts(), kConnected);
        EXPECT_EQ(s.statusLine()->text(), "Initialize Completed..");
        EXPECT_TRUE(s.closingTimer().isActive());
        EXPECT_TRUE(s.closingTimer().isSingleShot());
        EXPECT_EQ(s.closingTimer().interval(), 2000);
        // Rejected is 0, the result a QDialog starts with, so here it means that nothing has
        // accepted the dialog yet.
        EXPECT_EQ(d.result(), QDialog::Rejected);  // still open
        // Restarting with 0 spares the test the two-second wait. It also replaces the interval, so
        // the 2000 check has to come before it; qWaitFor then runs the event loop that lets the
        // timer fire.
        s.closingTimer().start(0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.result() == QDialog::Accepted; }, 2000));
        return d.result();
    };
    EXPECT_TRUE(f.registry.open("splashscreen", f.state));
    EXPECT_TRUE(handled);
    EXPECT_EQ(f.cpublicRuns, 1);
    EXPECT_EQ(f.state.con, 1);
    EXPECT_EQ(f.dialogs.count("message"), 0);
    EXPECT_EQ(f.dialogs.count("tunggu"), 3);
    // Both migrations ran.
    EXPECT_EQ(test::rows(db.conn(), "SELECT TGLEDISI FROM EDISI"), QStringList{"2012-05-09"});
    EXPECT_EQ(test::rows(db.conn(), "SELECT COUNT(*) FROM JENISGAJI_TBL"), QStringList{"7"});
}

// Uses a real window instead of a scripted one: nothing here calls prepare(), so the status lines
// can only come from showing the screen.
TEST(SplashScreen, ShownOnScreenItPreparesItselfAndItsTimerClosesIt) {
    SplashFixture f;
    test::TestDatabase db("splash_shown");
    test::ensureWorkingTables(db.conn());
    db.attach(f.state);
    SplashScreen s(f.state);
    s.show();
    // Ends as soon as the fifth status line is there, or fails after ten seconds. ASSERT stops the
    // test, as the timer checks below would mean nothing on an unfinished screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return s.statusTexts().size() == kConnected.size(); }, 10000));
    EXPECT_EQ(s.statusTexts(), kConnected);
    EXPECT_TRUE(s.isVisible());
    // remainingTime() is -1 for a stopped timer, so this also shows that the countdown is running.
    EXPECT_EQ(s.closingTimer().remainingTime() > 0, true);
    s.closingTimer().start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !s.isVisible(); }, 2000));
    EXPECT_EQ(s.result(), QDialog::Accepted);
    // One run shows that the screen prepared itself once, not again on a later event.
    EXPECT_EQ(f.cpublicRuns, 1);
}

TEST(SplashScreen, WithoutAConnectionItReportsAndClosesAtOnce) {
    SplashFixture f;
    f.dialogs.screens["splashscreen"] = [&](QDialog& d) {
        auto& s = dynamic_cast<SplashScreen&>(d);
        s.prepare();
        EXPECT_EQ(s.statusTexts(), kNotConnected);
        EXPECT_FALSE(s.closingTimer().isActive());
        return d.result();
    };
    // Goes through the start program rather than the registry, so that whatever would follow the
    // splash is covered too.
    runStartProgram(StartProgram::Setmain, f.state);
    EXPECT_EQ(f.cpublicRuns, 1);
    // The failure box and nothing after it: the login screen is not opened.
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"Database tidak terkoneksi program gagal..."});
    // ASSERT protects the back() calls below, which are undefined on an empty list. As the box is
    // the last of the three, no further screen came after it.
    ASSERT_EQ(f.dialogs.shown.size(), 3u);  // the splash, its first notice, the box
    EXPECT_EQ(f.dialogs.shown.back().title, "Info");
    EXPECT_EQ(f.dialogs.shown.back().icon, ui::Icon::Information);
    EXPECT_EQ(f.state.con, 0);
}

namespace {
// The contrast ratio of two colours (1 to 21) by their relative luminance.
double contrast(const QColor& a, const QColor& b) {
    // Relative luminance as WCAG defines it: each channel is turned from its sRGB value into
    // linear light, then weighted. The weights add up to 1, so white gives 1 and black 0.
    auto lum = [](const QColor& c) {
        auto ch = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * ch(c.redF()) + 0.7152 * ch(c.greenF()) + 0.0722 * ch(c.blueF());
    };
    const double x = lum(a), y = lum(b);
    // Dividing the lighter by the darker makes the argument order irrelevant, and the 0.05 keeps
    // the divisor above zero: white on black is 1.05 / 0.05 = 21, two equal colours give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}
}  // namespace

// The boxes that explain a stop at start-up (the storage refusal, the
// duplicate-key notice) are shown over the splash by the real dialog
// service: their text stays readable on the box, and the splash's own lines
// stay white on its blue.
TEST(SplashScreen, ItsStopMessagesAreReadableOverIt) {
    SplashFixture f;
    SplashScreen s(f.state);
    s.show();
    // Only this service opens real boxes; the fixture's state keeps its scripted dialogs.
    ui::QtDialogService service(f.state.folders.images(), f.state.folders.icons());
    const QColor own = s.statusLine()->palette().color(s.statusLine()->foregroundRole());
    EXPECT_EQ(own, QColor(Qt::white));
    for (const ui::Icon icon : {ui::Icon::Error, ui::Icon::Warning}) {
        QColor text, back;
        bool seen = false;
        // message() blocks in the box's own event loop, so the box can only be examined from a
        // timer that fires inside that loop.
        QTimer look;
        QObject::connect(&look, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // The box may not be up at the first tick; the next one, 20 ms later, looks again.
            if (!box) return;
            // The object name Qt gives the text label of a QMessageBox.
            auto* label = box->findChild<QLabel*>("qt_msgbox_label");
            if (label) {
                text = label->palette().color(label->foregroundRole());
                back = box->palette().color(box->backgroundRole());
                seen = true;
            }
            // Closes the box even when the label was not found, so the test then fails on seen
            // instead of hanging in message().
            box->done(0);
        });
        look.start(20);
        service.message(&s, "TABEL X TIDAK DAPAT DIUBAH KE PENYIMPANAN TRANSAKSI (InnoDB)\nPROGRAM DIHENTIKAN", "Info", icon);
        look.stop();
        ASSERT_TRUE(seen);
        // 4.5 is the least contrast WCAG level AA accepts for text of normal size.
        EXPECT_GE(contrast(text, back), 4.5) << text.name().toStdString() << " on " << back.name().toStdString();
    }
}
