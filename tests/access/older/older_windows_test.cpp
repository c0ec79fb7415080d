/*
 * Runs the two older main windows, the menu tree and the tile hub, through logins against a test
 * database. The Fixture hands each window a connector and a migrator of its own, so that a login
 * reaches the test database and its migrations are recorded. script() queues what the login dialog
 * will do, one list per showing, and the next click on a login link or picture uses up the front
 * list. A test therefore queues its showings first, then clicks, then reads the window and the
 * AppState.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include "access/older/formlogin.h"
#include "access/older/linklabel.h"
#include "access/older/login.h"
#include "access/older/menutree.h"
#include "access/older/olderlogin.h"
#include "access/older/register_older.h"
#include "access/older/utama.h"
#include "access/older/utamaform.h"
#include "core/screens.h"
#include "core/startup.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::access::older;

namespace {

// The tables these windows read, where the base schema does not have them yet.
void fixtureTables(db::Connection& c) {
    c.exec("CREATE TABLE IF NOT EXISTS TUSER_TBL (USERNAME VARCHAR(15) NOT NULL PRIMARY KEY, USERPASS VARCHAR(50), "
           "AKTIF SMALLINT, OTORISASI SMALLINT)");
    c.exec("CREATE TABLE IF NOT EXISTS PEMDA (PEMDAKEY VARCHAR(10), KDLEVEL VARCHAR(2), KODE_PEMDA VARCHAR(60), "
           "KOTA VARCHAR(40), PROPINSI VARCHAR(40), AKTIF SMALLINT, LOGO VARCHAR(100))");
    c.exec("CREATE TABLE IF NOT EXISTS MENUTBL (Mkey VARCHAR(10), Mparent VARCHAR(10), Mtext VARCHAR(60), "
           "NamaForm VARCHAR(100), Mimage VARCHAR(100))");
    // Emptied in every case, since the tables may have existed with rows of their own before the
    // statements above.
    c.exec("DELETE FROM TUSER_TBL");
    c.exec("DELETE FROM PEMDA");
    c.exec("DELETE FROM MENUTBL");
    // The server hashes the password on insert, so the plain text given here is what a test has to
    // type.
    auto user = [&](const char* id, const char* pass, int aktif, int level) {
        c.exec("INSERT INTO TUSER_TBL (USERNAME, USERPASS, AKTIF, OTORISASI) VALUES (?u, PASSWORD(?p), ?a, ?o)",
               {{"u", id}, {"p", pass}, {"a", aktif}, {"o", level}});
    };
    // Level 1 is shown as Administrator and level 3 as Guest/Monitor. "lama" has aktif 2 and is
    // refused even with the right password.
    user("admin", "rahasia1", 1, 1);
    user("tamu", "tamu123", 1, 3);
    user("lama", "lama", 2, 1);
    c.exec("INSERT INTO PEMDA (PEMDAKEY, KDLEVEL, KODE_PEMDA, KOTA, PROPINSI, AKTIF, LOGO) "
           "VALUES ('01', '2', '  KABUPATEN SUKAMAJU  ', 'SUKAMAJU', 'JAWA BARAT', 1, '')");
    // Server order: a group, its entries, an entry whose parent is missing,
    // an entry under a parent listed after it.
    const char* rows[][4] = {
        {"1", "", "  Data Pegawai ", ""},
        {"2", "1", "Pemeliharaan", "c:\\pelmar\\form\\formdikenal.scx"},
        {"3", "1", "Hapus Data", "formasing"},
        {"4", "9", "Tanpa Induk", "formdikenal"},
        {"5", "6", "Anak Belakang", "formdikenal"},
        {"6", "", "Root", ""},
    };
    // Rows 2 and 3 belong under 1. Row 4 names parent 9, which no row has, so it is kept at the
    // top. Row 5 comes before its parent 6 but must still end up under it. The expected top level
    // is therefore 1, 4 and 6.
    for (auto& r : rows)
        c.exec("INSERT INTO MENUTBL (Mkey, Mparent, Mtext, NamaForm) VALUES (?k, ?p, ?t, ?f)",
               {{"k", r[0]}, {"p", r[1]}, {"t", r[2]}, {"f", r[3]}});
}

// Owns all that a window under test points to. The state starts without a connection: tdb is not
// attached to it here, so a login has to bring its own through the connector.
struct Fixture {
    test::TestDatabase tdb{"accessolder"};
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    QStringList opened;
    int connects = 0;
    bool serverReachable = true;

    Fixture() {
        fixtureTables(tdb.conn());
        state.dialogs = &dialogs;
        state.screens = &registry;
        registry.add("formdikenal", [this](AppState&, QWidget*) { opened << "formdikenal"; });
    }
    // Declared after the state, dialogs and database, so it is destroyed before them.
    std::unique_ptr<Utama> window;
    // The menu-tree window, shown, logging in through the given showings.
    Utama& utama(std::vector<std::vector<std::pair<QString, QString>>> showings) {
        window = std::make_unique<Utama>(state);
        // Connector and migrator have to be set before the first click on a login link, because
        // the login uses them.
        window->setConnector(connector());
        window->setMigrator(migrator());
        window->show();
        script("formlogin", std::move(showings));
        return *window;
    }
    // Records the migrations a login runs; with realMigrations they run.
    bool realMigrations = false;
    Migrator migrator() {
        return [this](AppState& s, LoginDialog kind) {
            // Off by default: a test then learns which set of migrations was asked for without
            // running it. The name is recorded either way, with "+2" for the formlogin dialog.
            if (realMigrations) runLoginMigrations(s, kind);
            opened << (kind == LoginDialog::FormLogin ? "updateprogram+2" : "updateprogram");
        };
    }
    Connector connector() {
        return [this](const QString& cs, QString*) -> std::unique_ptr<db::Connection> {
            // Counted before the outcome is known, so a failed attempt counts as well.
            ++connects;
            EXPECT_TRUE(cs.startsWith("DSN=pelmar;")) << cs.toStdString();
            // The caller owns the connection it gets; nullptr stands for a server that cannot be
            // reached.
            return serverReachable ? tdb.connect() : nullptr;
        };
    }
    // Each showing of the login dialog types one of these, then leaves with
    // "Keluar" unless the login succeeded; an empty list abandons at once.
    void script(const QString& dialogName, std::vector<std::vector<std::pair<QString, QString>>> showings) {
        // Held by a shared pointer, because the lambda outlives this call and copies of it must
        // draw from one queue. Otherwise a copy could replay a showing already used.
        auto queue = std::make_shared<std::deque<std::vector<std::pair<QString, QString>>>>(showings.begin(), showings.end());
        dialogs.screens[dialogName] = [queue](QDialog& d) {
            // Not checked at run time: dialogName must belong to a dialog derived from LoginBox.
            auto& box = static_cast<LoginBox&>(d);
            std::vector<std::pair<QString, QString>> tries;
            // When the queue has run out, tries stays empty and the showing is abandoned like one
            // with an empty list.
            if (!queue->empty()) {
                tries = queue->front();
                queue->pop_front();
            }
            bool finished = false;
            QObject::connect(&d, &QDialog::finished, &d, [&finished] { finished = true; });
            for (const auto& [u, p] : tries) {
                // The dialog may close itself after a success or after too many refusals; the
                // remaining pairs are then skipped.
                if (finished) break;
                box.userBox()->setText(u);
                box.passwordBox()->setText(p);
                QTest::keyClick(box.passwordBox(), Qt::Key_Return);
            }
            // Pressed only if the dialog is still open, so the result of a successful login is not
            // overwritten.
            if (!finished) box.keluarButton()->click();
            return d.result();
        };
    }
};

// Gives the first column of the direct children only, in tree order; deeper levels are left out.
QStringList captions(QTreeWidgetItem* parent) {
    QStringList out;
    for (int i = 0; i < parent->childCount(); ++i) out << parent->child(i)->text(0);
    return out;
}

}  // namespace

TEST(OlderMainWindow, LoginFillsTheTreeFromMenuRows) {
    Fixture f;
    // Needed for the edition date checked below, which only the real migrations write.
    f.realMigrations = true;
    // The password carries blanks on both sides, and the login must still succeed.
    Utama& w = f.utama({{{"admin", " rahasia1 "}}});
    EXPECT_TRUE(w.tree()->isHidden());
    QTest::mouseClick(w.loginLink(), Qt::LeftButton);

    EXPECT_EQ(f.state.koneksiuser, 1);
    EXPECT_EQ(f.state.muser, "admin");
    EXPECT_EQ(f.state.pemakai, "admin");
    EXPECT_EQ(f.state.motorisasi, 1);
    EXPECT_EQ(f.state.mnamapemda, "KABUPATEN SUKAMAJU");
    EXPECT_EQ(f.state.mkota, "SUKAMAJU");
    EXPECT_EQ(f.state.mkabupaten, "SUKAMAJU");
    EXPECT_EQ(f.state.mpropinsi, "JAWA BARAT");
    EXPECT_EQ(f.opened, QStringList{"updateprogram+2"});
    // Both migrations ran on the new connection: the edition mark is set.
    EXPECT_EQ(db::valueDate(f.tdb.conn().scalar("SELECT TGLEDISI FROM EDISI LIMIT 1")), QDate(2012, 5, 9));
    // After the login the tree takes the place of the login link and the picture.
    EXPECT_FALSE(w.tree()->isHidden());
    EXPECT_TRUE(w.loginLink()->isHidden());
    EXPECT_TRUE(w.picture()->isHidden());
    EXPECT_EQ(w.regionLine()->text(), "KABUPATEN SUKAMAJU");

    QTreeWidget* t = w.tree();
    ASSERT_EQ(t->topLevelItemCount(), 3);
    EXPECT_EQ(t->topLevelItem(0)->text(0), "Data Pegawai");
    EXPECT_EQ(captions(t->topLevelItem(0)), (QStringList{"Pemeliharaan", "Hapus Data"}));
    EXPECT_EQ(t->topLevelItem(1)->text(0), "Tanpa Induk");  // its parent is missing: kept at the top
    EXPECT_EQ(t->topLevelItem(2)->text(0), "Root");
    EXPECT_EQ(captions(t->topLevelItem(2)), QStringList{"Anak Belakang"});
    EXPECT_EQ(t->currentItem(), t->topLevelItem(0));
    EXPECT_FALSE(t->topLevelItem(0)->isExpanded());
    EXPECT_FALSE(t->topLevelItem(2)->isExpanded());
}

TEST(OlderMainWindow, EntriesOpenOnlyScreensTheProgramKnows) {
    Fixture f;
    Utama& w = f.utama({{{"admin", "rahasia1"}}});
    QTest::mouseClick(w.loginLink(), Qt::LeftButton);
    // The login has already recorded its migrations here; without this the comparison below would
    // find an extra entry.
    f.opened.clear();
    QTreeWidgetItem* group = w.tree()->topLevelItem(0);
    ASSERT_TRUE(group);

    w.entryClicked(group->child(0));  // a path under the form folder names a known screen
    EXPECT_EQ(f.opened, QStringList{"formdikenal"});

    f.opened.clear();
    w.entryClicked(group->child(1));  // a name the program does not know: the stand-in, nothing runs
    EXPECT_TRUE(f.opened.isEmpty());
    // The stand-in names the entry's text the user clicked, not the form's name.
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{ScreenRegistry::standInText(group->child(1)->text(0))});
    EXPECT_FALSE(f.dialogs.texts("message")[0].contains("formasing"));

    f.dialogs.shown.clear();
    w.entryClicked(group);  // a group names no screen
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_EQ(f.dialogs.count("message"), 0);

    // The folder, the extension in any letter case and the blank at the end are cut off, leaving
    // "formpeg". The next check makes sure that a plain name starting with "form" is kept whole.
    EXPECT_EQ(screenNameOf("C:\\PELMAR\\FORM\\formpeg.SCX "), "formpeg");
    EXPECT_EQ(screenNameOf("formpemeliharaandata"), "formpemeliharaandata");
    EXPECT_EQ(screenNameOf(""), "");
}

TEST(OlderMainWindow, FourthAbandonedLoginClosesTheWindow) {
    Fixture f;
    Utama& w = f.utama({{}, {}, {}, {}});
    // An abandoned showing counts like a failed one. Three leave the window open with looping() at
    // 3; the fourth closes it.
    for (int i = 0; i < 3; ++i) QTest::mouseClick(w.loginLink(), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.looping(), 3);
    QTest::mouseClick(w.loginLink(), Qt::LeftButton);
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.looping(), 4);
}

TEST(OlderMainWindow, FourthFailedLoginClosesFormloginAndTheWindow) {
    Fixture f;
    // One showing with a refused password, then one with three more tries.
    Utama& w = f.utama({{{"admin", "salah"}}, {{"admin", "x"}, {"lama", "lama"}, {"nobody", "x"}, {"admin", "rahasia1"}}});
    // The script types the wrong password once and then leaves with Keluar, so this showing gives
    // one message and adds 1 to looping().
    QTest::mouseClick(w.loginLink(), Qt::LeftButton);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.looping(), 1);
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"Pengisian User dan Passwrod Salah"});
    EXPECT_EQ(f.dialogs.shown.back().title, "SQL Authentication");
    EXPECT_EQ(f.dialogs.shown.back().icon, ui::Icon::Error);

    // Refusals add up across showings: one from before, then admin with "x", lama with aktif 2,
    // and nobody make four. The correct pair at the end of the list is never typed.
    QTest::mouseClick(w.loginLink(), Qt::LeftButton);
    // The fourth refusal closed the dialog before the right password was tried.
    EXPECT_EQ(f.dialogs.count("message"), 4);
    EXPECT_EQ(f.state.koneksiuser, 0);
    EXPECT_TRUE(f.state.muser.isEmpty());
    EXPECT_FALSE(w.isVisible());
    // A login that failed for good must not leave an open connection behind.
    EXPECT_FALSE(f.state.connected());
}

TEST(OlderMainWindow, FailedCreditLoginKeepsTheSession) {
    Fixture f;
    Utama& w = f.utama({{{"admin", "rahasia1"}}, {{"tamu", "salah"}}});
    QTest::mouseClick(w.loginLink(), Qt::LeftButton);
    ASSERT_EQ(w.tree()->topLevelItemCount(), 3);
    // A second login from a credit line while admin is logged in. Its refusal must leave user,
    // tree and link untouched.
    QTest::mouseClick(w.creditLink(0), Qt::LeftButton);
    EXPECT_EQ(f.state.muser, "admin");
    EXPECT_EQ(f.state.pemakai, "admin");
    EXPECT_EQ(w.tree()->topLevelItemCount(), 3);
    EXPECT_FALSE(w.tree()->isHidden());
    EXPECT_FALSE(w.creditLink(0)->isHidden());
    // Only the refused login is counted; the successful one before it added nothing.
    EXPECT_EQ(w.looping(), 1);
}

TEST(OlderMainWindow, CreditLineLoginShowsAFilledTree) {
    Fixture f;
    Utama& w = f.utama({{{"tamu", "tamu123"}}});
    QTest::mouseClick(w.creditLink(1), Qt::LeftButton);
    EXPECT_FALSE(w.tree()->isHidden());
    // A successful login hides the link it came from; the main login link stays, unlike after a
    // login through that link itself.
    EXPECT_TRUE(w.creditLink(1)->isHidden());
    EXPECT_FALSE(w.loginLink()->isHidden());
    EXPECT_EQ(w.tree()->topLevelItemCount(), 3);
    // Taken from the OTORISASI column of "tamu".
    EXPECT_EQ(f.state.motorisasi, 3);
}

TEST(OlderMainWindow, NoConnectionShowsNothing) {
    Fixture f;
    f.serverReachable = false;
    Utama& w = f.utama({{{"admin", "rahasia1"}}});
    QTest::mouseClick(w.loginLink(), Qt::LeftButton);
    // One attempt is made and not repeated. It fails without a message, but it still counts as a
    // failed login, as looping() shows below.
    EXPECT_EQ(f.connects, 1);
    EXPECT_EQ(f.dialogs.count("message"), 0);
    EXPECT_EQ(f.state.koneksiuser, 0);
    EXPECT_TRUE(w.tree()->isHidden());
    EXPECT_EQ(w.looping(), 1);
}

TEST(OlderMainWindow, RootCaptionCannotBeEdited) {
    Fixture f;
    Utama& w = f.utama({{{"admin", "rahasia1"}}});
    QTest::mouseClick(w.loginLink(), Qt::LeftButton);
    QTreeWidget* t = w.tree();
    QTreeWidgetItem* root = t->topLevelItem(2);
    t->setCurrentItem(root);
    // F2 is the edit key of Qt's item views. An open editor would be a QLineEdit inside the tree,
    // which is what the count below looks for.
    QTest::keyClick(t, Qt::Key_F2);
    EXPECT_FALSE(t->isPersistentEditorOpen(root));
    EXPECT_EQ(t->findChildren<QLineEdit*>().size(), 0);
    t->setCurrentItem(t->topLevelItem(0));
    QTest::keyClick(t, Qt::Key_F2);
    // The same key does open an editor on "Data Pegawai". This proves that the key reaches the
    // tree, so the zero above comes from the "Root" entry.
    EXPECT_EQ(t->findChildren<QLineEdit*>().size(), 1);
}

TEST(OlderMainWindow, StartProgramMainOpensTheTree) {
    Fixture f;
    // Adds the older screens to the registry, so that the start program can find "utama" by name.
    registerOlderAccessScreens(f.registry);
    QString seen;
    // The script only notes name and title and returns, so the window is not run.
    f.dialogs.screens["utama"] = [&](QDialog& d) {
        seen = d.objectName() + "|" + d.windowTitle();
        return 0;
    };
    runStartProgram(StartProgram::Main, f.state);
    EXPECT_EQ(seen, "utama|Vendaro");
}

TEST(OlderTileHub, LevelsEnableTheTiles) {
    Fixture f;
    UtamaForm hub(f.state);
    // The hub is built by hand and not by utama(), so it needs its connector and migrator set
    // here.
    hub.setConnector(f.connector());
    hub.setMigrator(f.migrator());
    hub.show();
    for (auto t : {UtamaForm::Admin, UtamaForm::Operator, UtamaForm::Guest, UtamaForm::Eis})
        EXPECT_FALSE(hub.tile(t)->isEnabled());
    EXPECT_EQ(hub.userLine()->text(), "User Name : Not Login");

    // The hub uses the dialog "login", not "formlogin". The three lists serve the three clicks on
    // the login picture below, in this order.
    f.script("login", {{{"admin", "rahasia1"}}, {{"tamu", "tamu123"}}, {{"tamu", "salah"}}});
    QTest::mouseClick(hub.loginPicture(), Qt::LeftButton);
    EXPECT_EQ(f.state.muser, "admin");
    EXPECT_EQ(f.state.pemakai, "admin");
    // Without "+2", because this login dialog is not of the FormLogin kind.
    EXPECT_EQ(f.opened, QStringList{"updateprogram"});
    // The same region row that the menu window shows in capitals appears here with capital
    // initials.
    EXPECT_EQ(hub.regionLine()->text(), "Kabupaten Sukamaju");
    EXPECT_EQ(hub.userLine()->text(), "User Name : admin / Level user :Administrator");
    for (auto t : {UtamaForm::Admin, UtamaForm::Operator, UtamaForm::Guest, UtamaForm::Eis})
        EXPECT_TRUE(hub.tile(t)->isEnabled());

    QTest::mouseClick(hub.loginPicture(), Qt::LeftButton);
    // A second login replaces the first, and with it the rights: level 3 switches Admin and
    // Operator off again and leaves Guest and Eis on.
    EXPECT_EQ(hub.userLine()->text(), "User Name : tamu / Level user :Guest/Monitor");
    EXPECT_FALSE(hub.tile(UtamaForm::Admin)->isEnabled());
    EXPECT_FALSE(hub.tile(UtamaForm::Operator)->isEnabled());
    EXPECT_TRUE(hub.tile(UtamaForm::Guest)->isEnabled());
    EXPECT_TRUE(hub.tileCaption(UtamaForm::Eis)->isEnabled());

    // A later refused login changes nothing.
    QTest::mouseClick(hub.loginPicture(), Qt::LeftButton);
    EXPECT_EQ(hub.userLine()->text(), "User Name : tamu / Level user :Guest/Monitor");
    EXPECT_EQ(f.state.muser, "tamu");
    EXPECT_TRUE(hub.tile(UtamaForm::Guest)->isEnabled());

    // A caption can be clicked like its picture; choosing Eis takes the hub off the screen.
    QTest::mouseClick(hub.tileCaption(UtamaForm::Eis), Qt::LeftButton);
    EXPECT_FALSE(hub.isVisible());
}

TEST(OlderTileHub, LoginDialogShowsTipsAndResetsTheConnection) {
    Fixture f;
    // Attached first, so that there is a connection to lose: building the Login dialog alone,
    // before it is shown, must already drop it.
    f.tdb.attach(f.state);
    Login d(f.state);
    EXPECT_FALSE(f.state.connected());
    EXPECT_EQ(f.state.globals["koneksi"].toInt(), 0);
    d.show();
    // The tips follow the focus, and focus changes only reach widgets of the active window. The
    // processEvents() calls let pending events through before each check.
    QApplication::setActiveWindow(&d);
    d.userBox()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.currentTip(), (QStringList{"Nama Pemakai", "Masukkan nama user anda (tanpa spasi)."}));
    d.passwordBox()->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(d.currentTip(), (QStringList{"Password", "Masukkan password anda\nJika lupa hubungi Admin Gaji"}));
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);

    FormLogin fl(f.state);
    EXPECT_EQ(fl.windowTitle(), "Login");
    // Day, month, hour, minute and second are filled up to two digits, so hour 14, minute 5,
    // second 9 reads "14:05:09".
    EXPECT_EQ(hubClockText(QDateTime(QDate(2012, 5, 9), QTime(14, 5, 9))), "09-05-2012 : 14:05:09");
    // 7 stands for a level outside the known ones, which must give a text of its own and not an
    // empty line.
    EXPECT_EQ(hubLevelText(7), "Not Defined");
}
