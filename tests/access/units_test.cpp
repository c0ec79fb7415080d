/*
 * Checks the wording helpers, the role and code tables, and the operator, admin, guest and login
 * screens without a database. The screen tests use Unconnected, an application state joined to
 * scripted dialogs and an empty screen registry. They register callbacks that note which screen
 * was opened, click items or tiles, and compare the notes with the tables that the screens are
 * built from. Callbacks and state fields must be set before the action that reads them, and the
 * screen is often closed by a block before the final checks.
 */
#include <QLineEdit>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>
#include <gtest/gtest.h>

#include "access/accesscodes.h"
#include "access/exampscreen.h"
#include "access/layaradmin.h"
#include "access/layarguest.h"
#include "access/layaroperator.h"
#include "access/login.h"
#include "access/users.h"
#include "access/widgets.h"
#include "core/screens.h"
#include "platform/settings/savedvars.h"
#include "reference/demo/demoregion.h"

using namespace vendaro;

TEST(DayTimeLabel, WordsEveryDayAndTime) {
    // The seven dates fall on seven different weekdays, so each day name is checked once.
    // Single-digit days, hours and seconds show the zero padding, and midnight and 23:59:59 show
    // the 24-hour clock.
    const struct {
        QDateTime at;
        const char* text;
    } cases[] = {
        {{{2012, 5, 9}, {14, 5, 9}}, "Rabu,09 Mei 2012 : 14:05:09"},
        {{{2012, 2, 7}, {14, 5, 9}}, "Selasa,07 Februari 2012 : 14:05:09"},
        {{{2012, 11, 4}, {0, 0, 0}}, "Minggu,04 Nopember 2012 : 00:00:00"},
        {{{2012, 10, 1}, {23, 59, 59}}, "Senin,01 Oktober 2012 : 23:59:59"},
        {{{2013, 3, 1}, {13, 0, 7}}, "Jumat,01 Maret 2013 : 13:00:07"},
        {{{2012, 12, 29}, {7, 30, 0}}, "Sabtu,29 Desember 2012 : 07:30:00"},
        {{{2012, 8, 16}, {9, 1, 2}}, "Kamis,16 Agustus 2012 : 09:01:02"},
    };
    for (const auto& c : cases) EXPECT_EQ(dayTimeLabel(c.at), QString::fromLatin1(c.text));
}

TEST(DayTimeLabel, ShowsDotsUntilTheFirstTick) {
    // The time source is passed in as a function, which makes the expected text independent of the
    // real clock.
    DayTimeLabel label(nullptr, [] { return QDateTime({2012, 5, 9}, {14, 5, 9}); });
    EXPECT_EQ(label.text(), "..");
    EXPECT_EQ(label.timer()->interval(), 1000);
    EXPECT_TRUE(label.timer()->isActive());
    // Called by hand to avoid waiting a second for the timer.
    label.refresh();
    EXPECT_EQ(label.text(), "Rabu,09 Mei 2012 : 14:05:09");
}

// Flags run from highest to lowest and the first one set decides: {false, true, false, true} gives
// "Operator" although the last flag is set as well.
TEST(Roles, LevelTextIsTheHighestFlag) {
    EXPECT_EQ(levelText({}), "Not Defined");
    EXPECT_EQ(levelText({false, false, false, true}), "E I S");
    EXPECT_EQ(levelText({false, false, true, true}), "Monitor");
    EXPECT_EQ(levelText({false, true, false, true}), "Operator");
    EXPECT_EQ(levelText({true, false, false, false}), "Administrator");
}

// The first two flags fill in all those after them, while the third does not add the fourth:
// {false, false, true, false} comes back unchanged.
TEST(Roles, TickedBoxesImplyLowerRoles) {
    EXPECT_EQ(impliedFlags({true, false, false, false}), (RoleFlags{true, true, true, true}));
    EXPECT_EQ(impliedFlags({false, true, false, false}), (RoleFlags{false, true, true, true}));
    EXPECT_EQ(impliedFlags({false, false, true, false}), (RoleFlags{false, false, true, false}));
    EXPECT_EQ(impliedFlags({false, false, false, true}), (RoleFlags{false, false, false, true}));
    EXPECT_EQ(impliedFlags({}), RoleFlags{});
}

TEST(Region, NameInProperCase) {
    // Outer spaces are dropped but the double space inside stays, and letters after the first of a
    // word become lower case, so "JAYA" gives "Jaya".
    EXPECT_EQ(properCase("  PEMERINTAH KABUPATEN  maju JAYA "), "Pemerintah Kabupaten  Maju Jaya");
    EXPECT_EQ(properCase(""), "");
}

TEST(AccessCodes, OneItemPerCodeInItsGroup) {
    const auto& items = operatorItems();
    ASSERT_EQ(items.size(), 36u);
    // A set drops repeats, so 36 codes from 36 items proves that no code is used twice.
    QSet<QString> codes;
    for (const auto& it : items) {
        codes.insert(it.code);
        // The first digit of a code is its group, for example 3 for "31"; a new item has to keep
        // to this.
        EXPECT_EQ(it.group, it.code.left(1).toInt()) << it.code.toStdString();
        // Code "11" is the single item that is not modal.
        EXPECT_EQ(it.modal, it.code != "11") << it.code.toStdString();
    }
    EXPECT_EQ(codes.size(), 36);
    EXPECT_FALSE(codes.contains("111"));
    // The rights screen has a box for every item's code and for "111".
    QSet<QString> boxes;
    for (const auto& b : rightBoxes()) boxes.insert(b.code);
    // The 36 item codes plus "111".
    EXPECT_EQ(boxes.size(), 37);
    EXPECT_TRUE(boxes.contains("111"));
    for (const QString& c : codes) EXPECT_TRUE(boxes.contains(c)) << c.toStdString();
    // The demo region's users hold exactly the codes of the rights screen.
    const QStringList demo = reference::allAccessCodes();
    EXPECT_EQ(QSet<QString>(demo.begin(), demo.end()), boxes);
    // Set equality ignores repeats, so the sizes are compared too, to catch a code listed twice.
    EXPECT_EQ(demo.size(), boxes.size());
}

namespace {
// An application state without a database, with the scripted dialogs.
struct Unconnected {
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    // The state points at its sibling members. They are declared before it and so outlive it, and
    // a copy of this struct would still point into the original.
    Unconnected() {
        state.dialogs = &dialogs;
        state.screens = &registry;
    }
};
}  // namespace

// Without a connection cekapl answers 0: every item shows the denial.
TEST(OperatorScreen, NoConnectionDeniesEveryItem) {
    Unconnected u;
    // Binds by position, so the names must follow the order in which Unconnected declares its
    // members.
    auto& [dialogs, registry, state] = u;
    state.muser = "budi";
    Layaroperator screen(state);
    for (const auto& it : operatorItems()) {
        ASSERT_NE(screen.item(it.code), nullptr);
        EXPECT_EQ(screen.item(it.code)->text(), it.caption);
        screen.item(it.code)->click();
    }
    EXPECT_EQ(dialogs.count("message"), 36);
    EXPECT_EQ(dialogs.texts("message").front(), "ANDA TIDAK BERHAK AKSES DI PROGRAM INI");
    EXPECT_EQ(dialogs.shown.front().title, "Info");
    EXPECT_EQ(dialogs.shown.front().icon, ui::Icon::Error);
}

TEST(AdminScreen, FifteenTilesOpenTheirScreensWithoutCodes) {
    Unconnected u;
    auto& [dialogs, registry, state] = u;
    QStringList opened;
    // The tile is copied into the callback, while opened is shared by reference and collects names
    // in click order.
    for (const auto& t : adminTiles()) registry.add(t.screen, [&opened, t](AppState&, QWidget*) { opened << t.screen; });
    // A leftover entry that has to be gone once the admin screen has been used and closed.
    state.cursors["PJK"] = db::ResultSet();
    {
        Layaradmin screen(state);
        EXPECT_EQ(screen.windowFlags() & Qt::FramelessWindowHint, Qt::FramelessWindowHint);
        // No event loop has run yet, so the timer has not fired and the placeholder is still
        // there.
        EXPECT_EQ(screen.clock()->text(), "..");
        ASSERT_EQ(adminTiles().size(), 15u);
        for (const auto& t : adminTiles()) screen.tile(t.caption)->click();
        screen.findChild<ClickLabel*>("kembali")->click();
    }
    EXPECT_EQ(opened.size(), 15);
    EXPECT_EQ(opened.at(14), "hakakses");
    EXPECT_TRUE(state.cursors.empty());
}

TEST(GuestScreen, EachViewGetsTheNipOfTheBox) {
    Unconnected u;
    auto& [dialogs, registry, state] = u;
    QStringList seen;
    // Views with an empty screen name have nothing to open and are not registered.
    for (const auto& v : guestViews())
        if (!v.screen.isEmpty())
            registry.add(v.screen, [&seen, v](AppState& s, QWidget*) { seen << v.screen + "=" + s.MNIP; });
    Layarguest screen(state);
    screen.nipBox()->setText("196501011990031001");
    screen.item("Bio Data Pegawai")->click();
    // An empty box must pass an empty number on, not the one from the previous click.
    screen.nipBox()->setText("");
    screen.item("Riwayat Pendidikan")->click();
    screen.nipBox()->setText("123");
    screen.item("Komponen Gaji")->click();
    // This item is expected to open nothing and to show no message, so seen stays at three
    // entries.
    screen.item("Riwayat Mutasi Unit Kerja")->click();
    EXPECT_EQ(seen, (QStringList{"displaypeg=196501011990031001", "display_historis_pendidikan=",
                                 "displaykomponengaji=123"}));
    EXPECT_EQ(state.MNIP, "123");
    EXPECT_EQ(dialogs.count("message"), 0);
}

TEST(LoginScreen, WithoutAnyConnectionTheLoginDoesNothingVisible) {
    Unconnected u;
    QTemporaryDir ws;
    u.state.folders.workstation = ws.path();
    // Written first because the reconnect reads its login from these files. The password holds a
    // semicolon and a closing brace, both special in a connection string.
    settings::SavedVariables(u.state.folders.settingsFile(), u.state.folders.keyFile())
        .save({"db.example", "pelmarun", "3306", "gaji", "rah;asia}"});
    QString asked;
    // Records the connection string and returns a null connection, which stands for a failed
    // attempt.
    const bool ok = reconnectThroughDataSource(u.state, [&](const QString& cs, QString*) {
        asked = cs;
        return std::unique_ptr<db::Connection>();
    });
    EXPECT_FALSE(ok);
    EXPECT_LT(u.state.con, 1);
    // Values are wrapped in braces and a closing brace inside is doubled, so a}b would become
    // {a}}b}. Without this the semicolon would end the value early. The saved host, database and
    // port do not appear in the string.
    EXPECT_EQ(asked, "DSN=pelmar;UID={gaji};PWD={rah;asia}}};option=131609");

    int declared = 0;
    // Assigned before the screen is built, as the hook is expected to run during construction.
    u.state.cpublic = [&](AppState&) { ++declared; };
    Exampscreen s(u.state);
    EXPECT_EQ(declared, 1);  // the engine's variables are declared on opening
    s.userBox()->setText("budi");
    s.passwordBox()->setText("budi");
    s.login();
    EXPECT_EQ(s.userBox()->text(), "budi");
    EXPECT_EQ(s.passwordBox()->text(), "budi");
    // Uses isHidden because the screen is never shown: isVisible would be false here whatever the
    // label's own setting.
    EXPECT_TRUE(s.failureLine()->isHidden());
    EXPECT_EQ(s.userLine()->text(), "User Not Login..");
    EXPECT_TRUE(u.dialogs.shown.empty());
}

// Every item and tile of the role screens carries an icon that acts as the item.
TEST(RoleScreens, ItemsAndTilesHaveIconsThatActAsTheItem) {
    Unconnected u;
    auto& [dialogs, registry, state] = u;
    QStringList opened;
    for (const auto& t : adminTiles()) registry.add(t.screen, [&opened, t](AppState&, QWidget*) { opened << t.screen; });
    for (const auto& v : guestViews())
        if (!v.screen.isEmpty()) registry.add(v.screen, [&opened, v](AppState&, QWidget*) { opened << v.screen; });

    // Uses EXPECT because ASSERT returns without a value, which does not compile in a lambda that
    // returns a pointer. A missing icon gives null, and the callers then skip the click.
    auto iconOf = [](QWidget& screen, const QString& name) {
        auto* icon = screen.findChild<ClickLabel*>(name);
        EXPECT_NE(icon, nullptr) << name.toStdString();
        if (icon) EXPECT_FALSE(icon->pixmap().isNull()) << name.toStdString();
        return icon;
    };
    {
        Layaroperator screen(state);
        EXPECT_NE(screen.findChild<QLabel*>("gambarjudul"), nullptr);
        for (const auto& it : operatorItems())
            if (ClickLabel* icon = iconOf(screen, "icon" + it.code)) icon->click();
        EXPECT_EQ(dialogs.count("message"), 36);  // each icon asked for the item's code
    }
    {
        Layaradmin screen(state);
        EXPECT_NE(screen.findChild<QLabel*>("gambarjudul"), nullptr);
        for (const auto& t : adminTiles())
            if (ClickLabel* icon = iconOf(screen, "icon_" + t.screen)) icon->click();
    }
    {
        Layarguest screen(state);
        EXPECT_NE(screen.findChild<QLabel*>("gambarjudul"), nullptr);
        int n = 0;
        // Icon names count from 1 in view order, and views without a screen use up a number too.
        for (const auto& v : guestViews())
            if (ClickLabel* icon = iconOf(screen, QStringLiteral("iconview%1").arg(++n))) icon->click();
    }
    // Operator icons add nothing here since they end in the denial, so the list is the admin tiles
    // followed by the guest views that have a screen.
    QStringList expected;
    for (const auto& t : adminTiles()) expected << t.screen;
    for (const auto& v : guestViews())
        if (!v.screen.isEmpty()) expected << v.screen;
    EXPECT_EQ(opened, expected);
}
