/*
 * Checks the login screen from the outside: a typical test stores users, fills the two boxes,
 * clicks, then reads labels, tiles and the shared AppState. Dialogs the screen opens are answered
 * by lambdas kept in f.dialogs.screens under the dialog's name, so a script has to be in place
 * before the click that opens its dialog. Faked screens leave their name in f.opened instead.
 * Where the window is never shown, the checks use isHidden() and isEnabled(), because isVisible()
 * would be false for every child.
 */
#include <QApplication>
#include <QEnterEvent>
#include <QCheckBox>
#include <QCompleter>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "access/createuser.h"
#include "access/exampscreen.h"
#include "access/userpanel.h"
#include "access/widgets.h"
#include "fixture.h"

using namespace vendaro;

namespace {
struct LoginFixture : test::AccessFixture {
    LoginFixture() : AccessFixture("login") {
        // Both tables are emptied first, so the single region row and the single edition row below
        // are the only ones the screen can read.
        db.conn().exec("DELETE FROM PEMDA");
        db.conn().exec("DELETE FROM EDISI");
        // The blanks and capitals in KODE_PEMDA are deliberate test input: the screen is expected
        // to show it as "Kabupaten Maju Jaya", trimmed and with capital initials.
        db.conn().exec("INSERT INTO PEMDA (PEMDAKEY, KDLEVEL, KODE_PEMDA, KOTA, PROPINSI, AKTIF, LOGO) VALUES "
                       "('P01', '2', '  KABUPATEN MAJU JAYA ', 'MAJU', 'JAWA TENGAH', 1, '')");
        db.conn().exec("INSERT INTO EDISI VALUES ('2012-05-09', '2012-05-09')");
    }
    void typeAndLogin(Exampscreen& s, const QString& id, const QString& pw) {
        // setText() replaces the old content and also works on a disabled box, so this helper can
        // be used again on the same screen.
        s.userBox()->setText(id);
        s.passwordBox()->setText(pw);
        QTest::mouseClick(s.findChild<QPushButton*>("login"), Qt::LeftButton);
    }
    // Which tiles are visible and which can be clicked: "aoge" letters for enabled ones.
    static QString enabledTiles(const Exampscreen& s) {
        // A letter is added only if picture and caption are both enabled, in tile order, so
        // operator and eis alone give "oe". Hidden tiles count too, since isEnabled() does not
        // depend on visibility.
        QString out;
        const char letters[] = "aoge";
        for (int i = 0; i < 4; ++i)
            if (s.tile(i).picture->isEnabled() && s.tile(i).caption->isEnabled()) out += QLatin1Char(letters[i]);
        return out;
    }
};
}  // namespace

TEST(Login, NewUserFromTheUserScreenLogsInWithTheIdAsPassword) {
    LoginFixture f;
    {
        // The inner scope destroys the user screen before the login screen is built, so only the
        // saved row links the two.
        Createuser cu(f.state);
        UserPanel* p = cu.panel();
        // Typed key by key, as a user would, because the default password is expected to follow
        // the id box.
        QTest::keyClicks(p->idBox(), "budi");
        EXPECT_EQ(p->defaultPasswordBox()->text(), "budi");
        p->nameBox()->setText("Budi Santoso");
        p->aktif()->setChecked(true);
        p->operatorBox()->setChecked(true);
        QTest::mouseClick(cu.findChild<QPushButton*>("simpan"), Qt::LeftButton);
        EXPECT_EQ(f.dialogs.texts("message"), QStringList{"Data user telah disimpan"});
        EXPECT_EQ(p->grid()->rowCount(), 1);
        EXPECT_TRUE(p->idBox()->text().isEmpty());
    }
    Exampscreen s(f.state);
    EXPECT_EQ(s.findChild<QLabel*>("edisi")->text(), "Edisi : 09-05-2012");
    EXPECT_EQ(s.findChild<QLabel*>("namapemda")->text(), "Kabupaten Maju Jaya");
    EXPECT_EQ(s.userLine()->text(), "User Not Login..");
    EXPECT_TRUE(s.tile(0).picture->isHidden());
    // The blanks around the id must not matter: the login succeeds and the state keeps "budi"
    // without them.
    f.typeAndLogin(s, " budi ", "budi");
    EXPECT_EQ(f.state.muser, "budi");
    EXPECT_EQ(s.userLine()->text(), "User Name : budi / Level user :Operator");
    // The test ticks only the operator box, yet the guest and eis tiles are enabled as well, so
    // these two rights come from the user panel.
    EXPECT_EQ(LoginFixture::enabledTiles(s), "oge");
    EXPECT_FALSE(s.tile(0).picture->isHidden());
    EXPECT_FALSE(s.userBox()->isEnabled());
    EXPECT_FALSE(s.passwordBox()->isEnabled());
    EXPECT_TRUE(s.failureLine()->isHidden());
    EXPECT_EQ(f.state.mpemdakey, "P01");
    EXPECT_EQ(f.state.mnamapemda, "Kabupaten Maju Jaya");
    EXPECT_EQ(f.state.mkota, "MAJU");
    EXPECT_EQ(f.state.mkabupaten, "MAJU");
    EXPECT_EQ(f.state.mpropinsi, "JAWA TENGAH");
    EXPECT_EQ(f.state.mkdlevel, "2");
    EXPECT_EQ(f.state.maktif, "1");
}

TEST(Login, RefusedLoginsShowTheFailureLineAndEmptyBothBoxes) {
    LoginFixture f;
    // These users hold all four flags, so a refusal can only come from the password or from aktif.
    f.addUser("budi", "Rahasia1", 1, true, true, true, true);
    f.addUser("ani", "ani", 2, true, true, true, true);
    f.addUser("tono", "tono", 0, true, true, true, true);
    const struct {
        const char* id;
        const char* pw;
    } refused[] = {{"budi", "rahasia1"}, {"budi", "Rahasia"}, {"ani", "ani"}, {"tono", "tono"}, {"nobody", "nobody"}, {"", ""}};
    // The pairs cover, in order: wrong letter case, a password cut short, aktif 2, aktif 0, an
    // unknown id, and two empty boxes. A new screen per pair keeps the failure line of one round
    // from passing for that of the next.
    for (const auto& c : refused) {
        Exampscreen s(f.state);
        // A value no login here would give, so the 0 expected below proves that a refusal resets
        // the field instead of leaving it alone.
        f.state.koneksiuser = 7;
        f.typeAndLogin(s, c.id, c.pw);
        EXPECT_FALSE(s.failureLine()->isHidden()) << c.id;
        EXPECT_EQ(s.failureLine()->text(), "** Password  Salah !!");
        EXPECT_TRUE(s.userBox()->text().isEmpty());
        EXPECT_TRUE(s.passwordBox()->text().isEmpty());
        EXPECT_TRUE(s.userBox()->isEnabled());
        EXPECT_EQ(f.state.koneksiuser, 0);
        EXPECT_TRUE(f.state.muser.isEmpty());
        EXPECT_TRUE(s.tile(1).picture->isHidden());
        // The line hides again when a box gets the focus.
        QFocusEvent focus(QEvent::FocusIn);
        // The event goes straight to the box, because this screen is never shown and setFocus()
        // would not bring one.
        QApplication::sendEvent(s.passwordBox(), &focus);
        EXPECT_TRUE(s.failureLine()->isHidden());
    }
    // A refusal is told by the failure line alone; no message dialog opened in any of the six
    // rounds.
    EXPECT_EQ(f.dialogs.count("message"), 0);
    Exampscreen s(f.state);
    // The id is matched without regard to letter case, and the state keeps it as typed, "BUDI".
    // The first refused pair shows that the password is matched exactly.
    f.typeAndLogin(s, "BUDI", "Rahasia1");
    EXPECT_EQ(f.state.muser, "BUDI");
}

TEST(Login, TilesFollowTheFlagsAndTheLevelTheHighestFlag) {
    LoginFixture f;
    // Each flag enables its own tile, while the level names just the first flag set in the order
    // admin, operator, monitor, eis. So "opeis" has the tiles "oe" but the level Operator, and
    // "nol" logs in with no enabled tile and "Not Defined".
    const struct {
        const char* id;
        bool a, o, m, e;
        const char* level;
        const char* tiles;
    } cases[] = {
        {"nol", false, false, false, false, "Not Defined", ""},
        {"opeis", false, true, false, true, "Operator", "oe"},
        {"tamu", false, false, true, false, "Monitor", "g"},
        {"eis", false, false, false, true, "E I S", "e"},
        {"admin", true, false, false, false, "Administrator", "a"},
        {"semua", true, true, true, true, "Administrator", "aoge"},
    };
    for (const auto& c : cases) {
        f.addUser(c.id, "pw", 1, c.a, c.o, c.m, c.e);
        Exampscreen s(f.state);
        f.typeAndLogin(s, c.id, "pw");
        EXPECT_EQ(s.levelShown(), c.level) << c.id;
        EXPECT_EQ(s.userLine()->text(), QStringLiteral("User Name : %1 / Level user :%2").arg(c.id, c.level));
        EXPECT_EQ(LoginFixture::enabledTiles(s), c.tiles) << c.id;
        // All four tiles appear after any login; missing rights show only as disabled tiles, never
        // as hidden ones.
        for (int i = 0; i < 4; ++i) EXPECT_FALSE(s.tile(i).picture->isHidden());
    }
}

TEST(Login, TilesOpenTheRoleScreensInsideTheLoginScreen) {
    LoginFixture f;
    f.addUser("op", "op", 1, false, true, false, true);
    // The eis screen is a fake that only notes its name, while the operator screen is a real
    // dialog answered by the script below. That is why the two openings are checked in different
    // lists.
    f.addFake("layareis");
    QWidget* parentSeen = nullptr;
    f.dialogs.screens["layaroperator"] = [&](QDialog& d) {
        parentSeen = d.parentWidget();
        d.findChild<ClickLabel*>("kembali")->click();
        return d.result();
    };
    Exampscreen s(f.state);
    f.typeAndLogin(s, "op", "op");
    s.tile(Exampscreen::Admin).picture->click();  // disabled: nothing
    s.tile(Exampscreen::Operator).picture->click();
    s.tile(Exampscreen::Eis).picture->click();
    EXPECT_EQ(f.dialogs.texts("exec"), QStringList{"layaroperator"});
    // The role screen must have the login screen as its parent, so it opens on top of it and not
    // as a window of its own.
    EXPECT_EQ(parentSeen, &s);
    EXPECT_EQ(f.opened, QStringList{"layareis"});
    // The login screen is as before.
    EXPECT_EQ(f.state.muser, "op");
    EXPECT_EQ(LoginFixture::enabledTiles(s), "oe");
}

TEST(Login, GantiUserLogsOutAndOffersTheUserList) {
    LoginFixture f;
    f.addUser("op", "op", 1, false, true, false, false);
    f.addUser("ani", "ani", 1, false, true, false, false);
    Exampscreen s(f.state);
    f.typeAndLogin(s, "op", "op");
    QStringList listed;
    // Both scripts are set before the click: choosing "gantiuser" in the log-off dialog leads on
    // to the user list within the same call.
    f.dialogs.screens["logoffscreen"] = [](QDialog& d) {
        d.findChild<ClickLabel*>("gantiuser")->click();
        return d.result();
    };
    f.dialogs.screens["listuser"] = [&](QDialog& d) {
        auto* list = d.findChild<QListWidget*>("daftar");
        for (int i = 0; i < list->count(); ++i) listed << list->item(i)->text();
        QTest::mouseClick(d.findChild<QPushButton*>("keluar"), Qt::LeftButton);
        return d.result();
    };
    QTest::mouseClick(s.findChild<QPushButton*>("logoff"), Qt::LeftButton);
    // This text tells the ways out apart: "1" here for a change of user, "0" after "batal" and "2"
    // after "keluar" in the next test.
    EXPECT_EQ(f.state.keluar, "1");
    EXPECT_TRUE(f.state.muser.isEmpty());
    EXPECT_EQ(s.userLine()->text(), "User Not Login..");
    // The list was left without a choice, so the id of the user who logged out stays as the
    // suggestion; only the password is emptied.
    EXPECT_EQ(s.userBox()->text(), "op");
    EXPECT_TRUE(s.passwordBox()->text().isEmpty());
    EXPECT_TRUE(s.userBox()->isEnabled());
    EXPECT_TRUE(s.tile(Exampscreen::Operator).picture->isHidden());
    // Hiding is not enough: the rights of the old user must be gone too, or the next login could
    // start with them.
    EXPECT_FALSE(s.tile(Exampscreen::Operator).picture->isEnabled());
    // "op" was stored first, so this checks that the list comes in alphabetical order.
    EXPECT_EQ(listed, (QStringList{"ani", "op"}));

    // Picking a user from the list fills the id box.
    f.dialogs.screens["listuser"] = [](QDialog& d) {
        // Row 0 is "ani", by the order checked above.
        d.findChild<QListWidget*>("daftar")->setCurrentRow(0);
        QTest::mouseClick(d.findChild<QPushButton*>("pilih"), Qt::LeftButton);
        return d.result();
    };
    s.listUser();
    EXPECT_EQ(s.userBox()->text(), "ani");
    f.typeAndLogin(s, "ani", "ani");
    EXPECT_EQ(f.state.muser, "ani");
    // While logged in, the choice changes nothing.
    s.listUser();
    EXPECT_EQ(s.userBox()->text(), "ani");
    EXPECT_EQ(f.state.muser, "ani");
}

TEST(Login, KeluarClosesTheConnectionAndBatalChangesNothing) {
    LoginFixture f;
    f.addUser("op", "op", 1, false, true, false, false);
    Exampscreen s(f.state);
    f.typeAndLogin(s, "op", "op");
    f.dialogs.screens["logoffscreen"] = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("batal"), Qt::LeftButton);
        return d.result();
    };
    s.logOff();
    EXPECT_EQ(f.state.keluar, "0");
    EXPECT_EQ(f.state.muser, "op");
    // Cancelling keeps the user and also the database connection; the second half of the test sees
    // con fall to 0.
    EXPECT_GT(f.state.con, 0);
    f.dialogs.screens["logoffscreen"] = [](QDialog& d) {
        d.findChild<ClickLabel*>("keluar")->click();
        return d.result();
    };
    // Shown here because the last check needs it: isVisible() would be false anyway on a window
    // that was never shown.
    s.show();
    s.logOff();
    EXPECT_EQ(f.state.keluar, "2");
    EXPECT_EQ(f.state.con, 0);
    EXPECT_FALSE(f.state.connected());
    EXPECT_FALSE(s.isVisible());
}

TEST(Login, GantiPasswordOffersTheTypedIdToThePasswordChange) {
    LoginFixture f;
    f.addUser("budi", "lama", 1, false, true, false, false);
    QString offered;
    // The script plays the whole change: it notes the id it was offered, enters the old password
    // once and the new one twice, and confirms.
    f.dialogs.screens["rubahpassword"] = [&](QDialog& d) {
        offered = d.findChild<QLineEdit*>("userid")->text();
        d.findChild<QLineEdit*>("passwordlama")->setText("lama");
        d.findChild<QLineEdit*>("passwordbaru")->setText("Baru123");
        d.findChild<QLineEdit*>("konfirmasi")->setText("Baru123");
        QTest::mouseClick(d.findChild<QPushButton*>("oke"), Qt::LeftButton);
        return 0;
    };
    Exampscreen s(f.state);
    s.userBox()->setText("budi");
    s.findChild<ClickLabel*>("gantipassword")->click();
    EXPECT_EQ(offered, "budi");
    // The change alone already puts the id into the state, before any login on this screen.
    EXPECT_EQ(f.state.muser, "budi");
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"PERUBAHAN PASSWORD BERHASIL"});
    // Logging in with the new password shows that the stored hash was replaced, beyond the success
    // message.
    f.typeAndLogin(s, "budi", "Baru123");
    EXPECT_EQ(s.userLine()->text(), "User Name : budi / Level user :Operator");
}

TEST(Login, PointerOverATileEnlargesItAndMarksItsCaption) {
    LoginFixture f;
    f.addUser("ops", "pw", 1, false, true, false, false);
    Exampscreen s(f.state);
    f.typeAndLogin(s, "ops", "pw");
    // Sends the enter or leave event directly to the widget, so neither a real pointer nor a shown
    // window is needed.
    auto hover = [](QWidget* w, bool enter) {
        if (enter) {
            QEnterEvent e(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
            QApplication::sendEvent(w, &e);
        } else {
            QEvent e(QEvent::Leave);
            QApplication::sendEvent(w, &e);
        }
    };
    const Exampscreen::Tile& op = s.tile(Exampscreen::Operator);
    // Taken before the first hover, as the measure for both the enlarged and the restored picture.
    const int normal = op.picture->pixmap().width();
    hover(op.picture, true);
    EXPECT_GT(op.picture->pixmap().width(), normal);
    EXPECT_TRUE(op.caption->styleSheet().contains("red"));
    EXPECT_TRUE(op.caption->styleSheet().contains("underline"));
    hover(op.picture, false);
    EXPECT_EQ(op.picture->pixmap().width(), normal);
    EXPECT_TRUE(op.caption->styleSheet().isEmpty());

    // A disabled tile stays as it is; its caption turns grey.
    const Exampscreen::Tile& adm = s.tile(Exampscreen::Admin);
    hover(adm.picture, true);
    // Compared with the operator tile's normal width, so this check relies on both tiles being
    // drawn equally wide.
    EXPECT_EQ(adm.picture->pixmap().width(), normal);
    EXPECT_TRUE(adm.caption->styleSheet().contains("grey"));
    hover(adm.picture, false);
    EXPECT_TRUE(adm.caption->styleSheet().isEmpty());
}

// The home screen ends the program only through its own ways out, not by Escape.
TEST(Login, EscapeDoesNotEndTheProgram) {
    LoginFixture f;
    Exampscreen s(f.state);
    s.show();
    bool finished = false;
    QObject::connect(&s, &QDialog::finished, [&] { finished = true; });
    QTest::keyClick(&s, Qt::Key_Escape);
    // A key the line edit does not use is passed on to the dialog, and a plain QDialog closes on
    // Escape. Both routes are tried.
    QTest::keyClick(s.passwordBox(), Qt::Key_Escape);
    EXPECT_FALSE(finished);
    // One of the screen's own ways out. It also proves that the signal is connected, which gives
    // the check for false above its meaning.
    s.findChild<ClickLabel*>("selamatdatang")->click();
    EXPECT_TRUE(finished);
}

// A second start: the id box offers the ids typed before without a list that
// could cover the password box; a click on the password box takes the focus
// there, and the password goes into it, never into the id box in clear.
TEST(Login, SuggestedIdsNeverCoverThePasswordBox) {
    LoginFixture f;
    f.addUser("budi", "rahasia", 1, false, true, true, true);
    {
        // A successful login on a first screen is what makes "budi" a suggestion on the second
        // one. If it failed, the rest would test nothing, hence the ASSERT below.
        Exampscreen first(f.state);
        f.typeAndLogin(first, "budi", "rahasia");
        ASSERT_TRUE(first.failureLine()->isHidden());
    }
    Exampscreen s(f.state);
    s.show();
    s.activateWindow();
    // Focus is only given in an active window, so everything below depends on this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&s));
    QLineEdit* id = s.userBox();
    QLineEdit* pw = s.passwordBox();
    ASSERT_NE(id->completer(), nullptr);
    EXPECT_EQ(id->completer()->completionMode(), QCompleter::InlineCompletion);
    id->setFocus();
    QTest::keyClicks(id, "bu");
    // Two typed letters are enough: inline completion writes the rest, "di", into the box itself,
    // so no popup list is needed.
    EXPECT_EQ(id->text(), "budi");
    for (QAbstractItemView* list : s.findChildren<QAbstractItemView*>()) EXPECT_FALSE(list->isVisible());
    QTest::mouseClick(pw, Qt::LeftButton);
    EXPECT_TRUE(pw->hasFocus());
    // The keys go to whichever widget has the focus, not to pw by name. Had the focus stayed in
    // the id box, the password would land there and the next two checks would fail.
    QTest::keyClicks(QApplication::focusWidget(), "rahasia");
    EXPECT_EQ(pw->text(), "rahasia");
    EXPECT_EQ(id->text(), "budi");
    QTest::keyClick(pw, Qt::Key_Return);
    EXPECT_TRUE(s.failureLine()->isHidden());
}

// A tile under the pointer at the moment of login is drawn as what it is
// then, not grey as it was while still disabled.
TEST(Login, ATileUnderThePointerAtLoginIsNotLeftGrey) {
    LoginFixture f;
    f.addUser("budi", "rahasia", 1, true, true, true, true);
    Exampscreen s(f.state);
    QLabel* caption = s.tile(Exampscreen::Operator).caption;
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(s.tile(Exampscreen::Operator).picture, &enter);  // still disabled
    // The starting point of the test: a tile entered while disabled has a grey caption.
    EXPECT_EQ(caption->styleSheet(), "color: grey;");
    f.typeAndLogin(s, "budi", "rahasia");
    ASSERT_TRUE(s.tile(Exampscreen::Operator).picture->isEnabled());
    // No leave event was sent in between, so the login itself has to redraw the caption.
    EXPECT_NE(caption->styleSheet(), "color: grey;");
}
