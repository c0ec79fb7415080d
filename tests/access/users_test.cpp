/*
 * Exercises the forms that create, change, delete and reset users, along with the save and login
 * functions beneath them, on a test database. Most tests load a user by emitting the grid's
 * cellClicked signal or by filling the boxes, press a button, and then check both the last
 * scripted message and the stored row. Createuser and Resetpassword share UserPanel, while
 * Formuser is a separate form with its own level list and status values. Confirmation questions
 * take their reply from dialogs.answers, which has to be set before the click.
 */
#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "access/createuser.h"
#include "access/formuser.h"
#include "access/login.h"
#include "access/passwords.h"
#include "access/resetpassword.h"
#include "access/rubahpassword.h"
#include "access/userhakakses.h"
#include "access/userpanel.h"
#include "access/users.h"
#include "fixture.h"

using namespace vendaro;

namespace {
// Reports just success or refusal; a wrong password and a user who is not active look the same
// here.
bool canLogin(test::AccessFixture& f, const QString& id, const QString& pw) { return checkLogin(f.db.conn(), id, pw).has_value(); }

// Compares the id exactly, letter case included, and needs an item in column 0 of the rows it
// passes. Returns -1 when no row matches, so callers that go on to use the row should check it.
int rowOf(QTableWidget* g, const QString& id) {
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 0)->text() == id) return r;
    return -1;
}
}  // namespace

TEST(Users, SaveUpdatesAnExistingUserAndKeepsThePassword) {
    test::AccessFixture f("users_save");
    f.addUser("budi", "Rahasia1", 1, false, true, true, true, "Budi");
    Createuser cu(f.state);
    UserPanel* p = cu.panel();
    const int row = rowOf(p->grid(), "budi");
    // Stops the test here, because row -1 must not reach cellClicked.
    ASSERT_GE(row, 0);
    // Emitting the signal by hand loads the row into the panel just as a click would.
    emit p->grid()->cellClicked(row, 1);
    EXPECT_EQ(p->idBox()->text(), "budi");
    EXPECT_EQ(p->nameBox()->text(), "Budi");
    EXPECT_TRUE(p->aktif()->isChecked());
    EXPECT_TRUE(p->operatorBox()->isChecked());
    // The stored password is not shown, so saving with this box empty must not be taken as a new
    // password.
    EXPECT_TRUE(p->defaultPasswordBox()->text().isEmpty());

    p->nameBox()->setText("Budi Baru");
    // Choosing this button is stored as AKTIF 2, not 0.
    p->nonAktif()->setChecked(true);
    // A real click is used so that the box's own handling runs as it does for a user.
    QTest::mouseClick(p->adminBox(), Qt::LeftButton);  // ticks the other three
    p->guestBox()->setChecked(false);                   // the stored flags still follow Admin
    QTest::mouseClick(cu.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    const auto u = readUser(f.db.conn(), "budi");
    ASSERT_TRUE(u);
    EXPECT_EQ(u->namauser, "Budi Baru");
    EXPECT_EQ(u->aktif, 2);
    // Guest was unticked by hand, yet it is stored as set because Admin implies all four flags.
    EXPECT_EQ(u->flags, (RoleFlags{true, true, true, true}));
    EXPECT_TRUE(passwordMatches(f.db.conn(), "budi", "Rahasia1"));
    // Still one row, so the save updated the user and did not insert a second.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM TUSER_TBL"), 1);
}

TEST(Users, NewUsersStatusFlagsAndEmptyId) {
    test::AccessFixture f("users_new");
    Createuser cu(f.state);
    UserPanel* p = cu.panel();
    // Empty id: nothing happens, nothing is shown.
    QTest::mouseClick(cu.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    EXPECT_TRUE(f.dialogs.shown.empty());

    // No status, no role: stored with AKTIF 0 and no flag; cannot log in.
    p->idBox()->setText("Tamu");
    QTest::mouseClick(cu.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    // The row was typed as "Tamu" and is found as "tamu", so the lookup by id ignores letter case,
    // unlike the password check below.
    auto u = readUser(f.db.conn(), "tamu");
    ASSERT_TRUE(u);
    // AKTIF has three values on this form: 0 when no status is chosen, 1 for active and 2 for not
    // active.
    EXPECT_EQ(u->aktif, 0);
    EXPECT_EQ(u->flags, RoleFlags{});
    // The password itself is right, as the next check shows, so the refusal comes from the user's
    // status or flags.
    EXPECT_FALSE(canLogin(f, "Tamu", "Tamu"));
    // The initial password keeps the letter case of the typed id.
    EXPECT_TRUE(passwordMatches(f.db.conn(), "tamu", "Tamu"));
    EXPECT_FALSE(passwordMatches(f.db.conn(), "tamu", "tamu"));

    // Changing the id of a shown user and saving makes a second user.
    emit p->grid()->cellClicked(rowOf(p->grid(), "Tamu"), 0);
    // The id box decides which row is saved, not the row clicked earlier, so "Tamu" stays and the
    // count rises to 2.
    p->idBox()->setText("tamu2");
    p->aktif()->setChecked(true);
    QTest::mouseClick(cu.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM TUSER_TBL"), 2);
    // No role is ticked for this user either, so being active is enough for checkLogin.
    EXPECT_TRUE(canLogin(f, "tamu2", "tamu2"));

    // " Tambah" empties the boxes.
    p->idBox()->setText("x");
    p->aktif()->setChecked(true);
    QTest::mouseClick(cu.findChild<QPushButton*>("tambah"), Qt::LeftButton);
    EXPECT_TRUE(p->idBox()->text().isEmpty());
    EXPECT_FALSE(p->aktif()->isChecked());
    // Both buttons must be off, the state that is saved as AKTIF 0; leaving the last choice set
    // would carry it over to the next user.
    EXPECT_FALSE(p->nonAktif()->isChecked());

    // An id too long for the rights table is refused.
    UserRow longId;
    // Sixteen characters, which is already too many for a new id.
    longId.username = "abcdefghijklmnop";
    EXPECT_EQ(saveUser(f.db.conn(), longId), SaveOutcome::IdTooLong);
}

TEST(Users, DeleteTakesTheRightsAlongAndSaysWhenNothingWasDeleted) {
    test::AccessFixture f("users_delete");
    f.addUser("budi", "budi", 1, false, true, true, true);
    f.grant("budi", "31");
    f.grant("budi", "111");
    f.db.conn().exec("INSERT INTO USER_AKSES VALUES ('budi', '001')");
    // Rights left behind by a user deleted long ago.
    f.grant("lama", "21");
    f.db.conn().exec("INSERT INTO USER_AKSES VALUES ('lama', '002')");

    Createuser cu(f.state);
    UserPanel* p = cu.panel();
    // The spaces are expected to be trimmed, as the question below names plain "budi".
    p->idBox()->setText(" budi ");
    // Declines the question, so the user must still exist afterwards and the question is the last
    // dialog shown.
    f.dialogs.answers = {false};
    QTest::mouseClick(cu.findChild<QPushButton*>("hapus"), Qt::LeftButton);
    EXPECT_EQ(f.dialogs.shown.back().text, "Yakin User \nbudi Akan dihapus");
    EXPECT_EQ(f.dialogs.shown.back().title, " ");
    EXPECT_TRUE(userExists(f.db.conn(), "budi"));

    f.dialogs.answers = {true};
    QTest::mouseClick(cu.findChild<QPushButton*>("hapus"), Qt::LeftButton);
    EXPECT_EQ(f.dialogs.texts("message").back(), "User Telah diHapus");
    EXPECT_FALSE(userExists(f.db.conn(), "budi"));
    // Rights and units are tied to the user by id alone, so rows left here would pass to the next
    // user given that id.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM HAK_AKSES WHERE PEMAKAI = 'budi'"), 0);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM USER_AKSES WHERE PEMAKAI = 'budi'"), 0);
    // The grid has to be reloaded after the delete, or it would still offer a user who is gone.
    EXPECT_EQ(p->grid()->rowCount(), 0);

    // Deleting again, or an empty id, deletes nothing and says so.
    for (const char* id : {"budi", ""}) {
        p->idBox()->setText(id);
        // Set again for each round, so that a question would be answered with yes and the delete
        // really attempted.
        f.dialogs.answers = {true};
        QTest::mouseClick(cu.findChild<QPushButton*>("hapus"), Qt::LeftButton);
        EXPECT_EQ(f.dialogs.texts("message").back(), "User tidak ditemukan, tidak ada yang dihapus");
    }

    // A new user under an id with rights left behind starts without them.
    UserRow lama;
    lama.username = "lama";
    lama.aktif = 1;
    // The insert has to clear old rows for the id first; otherwise the new user would start with
    // right 21 and unit 002.
    EXPECT_EQ(saveUser(f.db.conn(), lama), SaveOutcome::Inserted);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM HAK_AKSES WHERE PEMAKAI = 'lama'"), 0);
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM USER_AKSES WHERE PEMAKAI = 'lama'"), 0);
}

TEST(Passwords, ResetSetsThePasswordBackToTheStoredId) {
    test::AccessFixture f("passwords_reset");
    // Stored with a capital B, which matters because the reset password is taken from this
    // spelling.
    f.addUser("Budi", "lupa", 1, false, true, true, true, "Budi");
    Resetpassword rp(f.state);
    UserPanel* p = rp.panel();
    // The same panel can be edited in Createuser; here it just displays the chosen user.
    EXPECT_TRUE(p->idBox()->isReadOnly());
    EXPECT_FALSE(p->adminBox()->isEnabled());
    QTest::mouseClick(rp.findChild<QPushButton*>("reset"), Qt::LeftButton);  // no user shown
    // With no user loaded the button does nothing, not even a message.
    EXPECT_TRUE(f.dialogs.shown.empty());
    emit p->grid()->cellClicked(0, 0);
    QTest::mouseClick(rp.findChild<QPushButton*>("reset"), Qt::LeftButton);
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"Password user telah direset\nPassword baru = Budi"});
    // The id is typed in lower case but the password must be "Budi", exactly as the id is stored.
    EXPECT_TRUE(canLogin(f, "budi", "Budi"));
    EXPECT_FALSE(canLogin(f, "budi", "lupa"));
    EXPECT_EQ(readUser(f.db.conn(), "budi")->namauser, "Budi");
    // The panel is emptied after a reset, back to the state in which the button does nothing.
    EXPECT_TRUE(p->idBox()->text().isEmpty());
}

TEST(Passwords, ChangeKeepsTheLetterCaseAndChecksTheOldPasswordFirst) {
    test::AccessFixture f("passwords_change");
    f.addUser("budi", "lama", 1, false, true, true, true);
    // A hash stored from lower-cased text by an older workstation.
    f.addUser("ani", "rahasia", 1, false, true, true, true);
    // Set before the form is built, since the form takes its first user id from here.
    f.state.muser = "budi";
    Rubahpassword rp(f.state);
    // Fills all four boxes, presses the button and returns the newest message, so a call can be
    // compared directly with the text it should produce.
    auto set = [&](const char* id, const char* old, const char* nw, const char* conf) {
        rp.findChild<QLineEdit*>("userid")->setText(id);
        rp.findChild<QLineEdit*>("passwordlama")->setText(old);
        rp.findChild<QLineEdit*>("passwordbaru")->setText(nw);
        rp.findChild<QLineEdit*>("konfirmasi")->setText(conf);
        QTest::mouseClick(rp.findChild<QPushButton*>("oke"), Qt::LeftButton);
        return f.dialogs.texts("message").back();
    };
    EXPECT_EQ(rp.findChild<QLineEdit*>("userid")->text(), "budi");
    // Both the old password and the confirmation are wrong here; the login message shows that the
    // old password is checked first.
    EXPECT_EQ(set("budi", "salah", "a", "b"), "Nama user atau Password Salah");
    // An unknown user gets the same message as a wrong password.
    EXPECT_EQ(set("siapa", "lama", "a", "a"), "Nama user atau Password Salah");
    // The two differ in letter case alone, which is enough for a mismatch.
    EXPECT_EQ(set("budi", "lama", "Baru1", "baru1"), "Kombinasi password baru tidak match");
    // None of the three refused attempts may have changed the stored password.
    EXPECT_TRUE(canLogin(f, "budi", "lama"));
    // Spaces around the new password are trimmed before comparing and storing, so " Baru1 "
    // matches "Baru1" and the login below works without them.
    EXPECT_EQ(set("budi", "lama", " Baru1 ", "Baru1"), "PERUBAHAN PASSWORD BERHASIL");
    EXPECT_EQ(f.dialogs.shown.back().title, "INFO");
    EXPECT_EQ(f.state.pemakai, "budi");
    EXPECT_TRUE(canLogin(f, "budi", "Baru1"));
    EXPECT_FALSE(canLogin(f, "budi", "baru1"));
    EXPECT_TRUE(canLogin(f, "ani", "rahasia"));
    // An empty new password is accepted, and the user can then log in with an empty box.
    EXPECT_EQ(set("ani", "rahasia", "", ""), "PERUBAHAN PASSWORD BERHASIL");
    EXPECT_TRUE(canLogin(f, "ani", ""));
    // Drops the connection and clears the flag, so the form has to report this before it checks
    // any password.
    f.state.disconnect();
    f.state.con = 0;
    EXPECT_EQ(set("budi", "Baru1", "x", "x"), "Tidak terhubung ke Database");
}

TEST(Users, OlderFormChecksItsBoxesAndStoresTheChosenLevel) {
    test::AccessFixture f("users_older");
    Formuser fu(f.state, "formuser");
    auto* level = fu.findChild<QListWidget*>("otorisasi");
    // Row -1 leaves the level list without a current row, which is how a missing choice is made.
    auto set = [&](const char* id, const char* pw, const char* again, int row) {
        fu.findChild<QLineEdit*>("userid")->setText(id);
        fu.findChild<QLineEdit*>("password")->setText(pw);
        fu.findChild<QLineEdit*>("reenter")->setText(again);
        level->setCurrentRow(row);
        QTest::mouseClick(fu.findChild<QPushButton*>("simpan"), Qt::LeftButton);
        return f.dialogs.texts("message").back();
    };
    EXPECT_TRUE(fu.findChild<QCheckBox*>("aktif")->isChecked());
    // The refusals come one after another, and the count below confirms that none of them stored a
    // user.
    EXPECT_EQ(set("tono", "a", "a", -1), "OTORISASI HARUS DI ISI");
    EXPECT_EQ(set("", "a", "a", 0), "User ID Harus di Isi");
    // The password is empty and also differs from the repeated one; the message shows that the
    // empty check comes first.
    EXPECT_EQ(set("tono", "", "a", 0), "Password Harus diisi");
    EXPECT_EQ(set("tono", "Abc", "abc", 0), "Password Tidak Match");
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM TUSER_TBL"), 0);
    // The leading space in the repeated password is trimmed, so the two match.
    EXPECT_EQ(set("tono", "Abc9", " Abc9", 2), "User telah ditambah");
    auto u = readUser(f.db.conn(), "tono");
    ASSERT_TRUE(u);
    // List row 2 also sets the flag after it, whereas impliedFlags leaves a lone third flag as it
    // is. The two forms therefore store different flags for the same level.
    EXPECT_EQ(u->flags, (RoleFlags{false, false, true, true}));
    EXPECT_EQ(u->aktif, 1);
    EXPECT_TRUE(canLogin(f, "tono", "Abc9"));
    // Saving the same id again replaces the user.
    fu.findChild<QCheckBox*>("aktif")->setChecked(false);
    EXPECT_EQ(set("tono", "x", "x", 1), "User telah ditambah");
    u = readUser(f.db.conn(), "tono");
    // Unticked is stored as 0 on this form, while Createuser stores 2 for a user who is not
    // active.
    EXPECT_EQ(u->aktif, 0);
    EXPECT_EQ(u->flags, (RoleFlags{false, true, true, true}));
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM TUSER_TBL"), 1);
    // Here count reads one number straight from the column: list row 1 is stored as OTORISASI 2.
    EXPECT_EQ(f.count("SELECT OTORISASI FROM TUSER_TBL"), 2);
}

// Ids of up to 20 characters exist from earlier forms; such a user is shown,
// changed and reset whole, while a new id still has to fit the rights tables.
TEST(Users, AnExistingLongIdIsKeptWhole) {
    test::AccessFixture f("users_longid");
    // Seventeen characters, more than a new id may have; addUser places it in the table without
    // going through saveUser.
    const QString longId = "operatorkeuangan1";
    f.addUser(longId, "lama", 1, false, true, true, true, "Lama");

    Createuser cu(f.state);
    UserPanel* p = cu.panel();
    emit p->grid()->cellClicked(rowOf(p->grid(), longId), 0);
    // A box that cut the id would make the next save look for a different user.
    EXPECT_EQ(p->idBox()->text(), longId);
    p->nameBox()->setText("Baru");
    QTest::mouseClick(cu.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    EXPECT_EQ(f.dialogs.texts("message").back(), "Data user telah disimpan");
    // One row means the save found the existing user by the whole id and updated it.
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM TUSER_TBL"), 1);
    EXPECT_EQ(readUser(f.db.conn(), longId)->namauser, "Baru");

    Resetpassword rp(f.state);
    emit rp.panel()->grid()->cellClicked(rowOf(rp.panel()->grid(), longId), 0);
    EXPECT_EQ(rp.panel()->idBox()->text(), longId);
    QTest::mouseClick(rp.findChild<QPushButton*>("reset"), Qt::LeftButton);
    // The new password is the id at full length, so a cut at any point would make this login fail.
    EXPECT_TRUE(canLogin(f, longId, longId));

    UserRow fresh;
    // Differs from the stored id in its last character alone, so comparing a shortened id would
    // mistake it for the existing user.
    fresh.username = "operatorkeuangan2";
    EXPECT_EQ(saveUser(f.db.conn(), fresh), SaveOutcome::IdTooLong);
}

// Moving through the older form with Tab puts the list's cursor on its first
// level without choosing it: the form still asks for a level.
TEST(Users, OlderFormLevelMustBeChosenNotJustFocused) {
    test::AccessFixture f("users_older_focus");
    Formuser fu(f.state, "formuser1");
    auto* level = fu.findChild<QListWidget*>("otorisasi");
    // The other boxes are filled correctly, which leaves the level as the one thing the form can
    // complain about.
    fu.findChild<QLineEdit*>("userid")->setText("tamu");
    fu.findChild<QLineEdit*>("password")->setText("a");
    fu.findChild<QLineEdit*>("reenter")->setText("a");
    QFocusEvent tabIn(QEvent::FocusIn, Qt::TabFocusReason);
    // Delivers the focus event directly, since the form is never shown and could not be reached
    // with the Tab key.
    QApplication::sendEvent(level, &tabIn);
    QTest::mouseClick(fu.findChild<QPushButton*>("simpan"), Qt::LeftButton);
    EXPECT_EQ(f.dialogs.texts("message").back(), "OTORISASI HARUS DI ISI");
    EXPECT_FALSE(userExists(f.db.conn(), "tamu"));
}

// Text that TUSER_TBL cannot hold as typed is refused with a message naming
// the field, and nothing is written: no "???" ids or names, no cut names, no
// two different passwords hashed alike.
TEST(Users, TextTheColumnsCannotHoldIsRefusedBeforeAnyWrite) {
    test::AccessFixture f("users_badtext");
    f.addUser("budi", "lama", 1, false, true, true, true, "Budi");
    // Characters outside latin1, which would turn into question marks if they were converted
    // without a check.
    const QString chinese = QString::fromUtf8("\u738b\u5c0f\u660e");
    const QString emoji = QString::fromUtf8("ANI \U0001F600");
    // Joined from parts because a plain C string would end at the zero character and lose the last
    // letter.
    const QString nul = QString("AN") + QChar(0) + "I";
    // The field member is the name that the refusal message must begin with.
    struct Case {
        QString id, name, field;
    };
    // A case has one unacceptable value, so the field named in the message is unambiguous. The
    // names of 31 characters are too long for their column.
    const Case cases[] = {
        {chinese, "Wang", "USER ID"},
        {emoji, "Ani", "USER ID"},
        {nul, "Ani", "USER ID"},
        {"ani", chinese, "NAMA USER"},
        {"ani", emoji, "NAMA USER"},
        {"ani", QString(31, 'N'), "NAMA USER"},
        {"budi", QString(31, 'N'), "NAMA USER"},  // an existing user keeps the stored name
    };
    Createuser cu(f.state);
    UserPanel* p = cu.panel();
    EXPECT_EQ(p->nameBox()->maxLength(), kUserNameLength);
    for (const Case& c : cases) {
        // Taken before the attempt, so the check after the click shows that neither the direct
        // call nor the screen added a row.
        const int users = f.count("SELECT COUNT(*) FROM TUSER_TBL");
        QString why;
        // The function is called without the form first; the reason it writes to why is then
        // compared with the message the screen shows.
        EXPECT_EQ(saveUser(f.db.conn(), UserRow{c.id, c.name, 1, {}}, &why), SaveOutcome::Refused) << c.name.toStdString();
        EXPECT_TRUE(why.startsWith(c.field + " ")) << why.toStdString();
        // Through the screen: a box takes no more than its column's width;
        // what it takes whole is refused with the same message.
        p->idBox()->setText(c.id);
        p->nameBox()->setText(c.name);
        // setText cuts text at the box's maximum length, so a 31-character name arrives shorter
        // and would be valid to save. The round ends there, because the refusal can no longer
        // occur on the screen.
        if (p->nameBox()->text() != c.name) {
            EXPECT_EQ(p->nameBox()->text().size(), kUserNameLength);
            continue;
        }
        // Emptied so that the list compared below holds the message of this click alone.
        f.dialogs.shown.clear();
        QTest::mouseClick(cu.findChild<QPushButton*>("simpan"), Qt::LeftButton);
        EXPECT_EQ(f.dialogs.texts("message"), QStringList{why});
        EXPECT_EQ(f.count("SELECT COUNT(*) FROM TUSER_TBL"), users);
    }
    // The refused name for budi must not have been stored, not even in a shortened form.
    EXPECT_EQ(readUser(f.db.conn(), "budi")->namauser, "Budi");
    EXPECT_EQ(f.count("SELECT COUNT(*) FROM TUSER_TBL WHERE USERNAME LIKE '%?%' OR NAMAUSER LIKE '%?%'"), 0);

    // A new password latin1 cannot hold is refused, the old one still opens.
    Rubahpassword rp(f.state);
    for (const QString& pw : {chinese, emoji, nul}) {
        rp.findChild<QLineEdit*>("userid")->setText("budi");
        rp.findChild<QLineEdit*>("passwordlama")->setText("lama");
        rp.findChild<QLineEdit*>("passwordbaru")->setText(pw);
        // Both boxes get the same text, so the refusal cannot come from a mismatch between them.
        rp.findChild<QLineEdit*>("konfirmasi")->setText(pw);
        QTest::mouseClick(rp.findChild<QPushButton*>("oke"), Qt::LeftButton);
        EXPECT_TRUE(f.dialogs.texts("message").back().startsWith("PASSWORD ")) << f.dialogs.texts("message").back().toStdString();
        // Run after each refusal, so a password overwritten by any one of them is noticed at once.
        EXPECT_TRUE(canLogin(f, "budi", "lama"));
    }
    // The older form: the same refusals before anything is stored.
    for (const QString& id : {chinese, emoji}) {
        const OlderSave r = saveOlderUser(f.db.conn(), id, "x", "x", true, 2);
        EXPECT_FALSE(r.stored);
        EXPECT_TRUE(r.text.startsWith("USER ID ")) << r.text.toStdString();
    }
    // Here the id is fine and the password is not, so the refusal has to come from the password
    // check.
    EXPECT_FALSE(saveOlderUser(f.db.conn(), "ani", chinese, chinese, true, 2).stored);
    EXPECT_FALSE(userExists(f.db.conn(), "ani"));
}

// The user screens size their columns to the content: no name cut short, and
// the tick column no wider than it needs.
TEST(Users, GridColumnsFitTheirContent) {
    test::AccessFixture f("users_columns");
    // The name is 29 characters long, close to the column's limit, to make the grid deal with a
    // wide entry.
    f.addUser("administrator", "x", 1, true, true, true, true, "ADMINISTRATOR SISTEM APLIKASI");
    f.db.conn().exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'DINAS PENDIDIKAN PEMUDA DAN OLAHRAGA')");
    Createuser cu(f.state);
    QTableWidget* g = cu.panel()->grid();
    const int row = rowOf(g, "administrator");
    ASSERT_GE(row, 0);
    // Measured in the grid's own font, so the check holds whatever font the platform supplies.
    const QFontMetrics fm(g->font());
    EXPECT_GE(g->columnWidth(1), fm.horizontalAdvance("ADMINISTRATOR SISTEM APLIKASI"));
    // A stretched last section would take up the spare width, and its size would no longer follow
    // its content.
    EXPECT_FALSE(g->horizontalHeader()->stretchLastSection());

    // Names the user for the next dialog, which reads this field when it is built.
    f.state.cpemakai = "administrator";
    Userhakakses u(f.state);
    QTableWidget* units = u.grid();
    EXPECT_GE(units->columnWidth(1), fm.horizontalAdvance("DINAS PENDIDIKAN PEMUDA DAN OLAHRAGA"));
    // The tick column must stay narrower than the name column, which the long unit name makes
    // wide.
    EXPECT_LT(units->columnWidth(2), units->columnWidth(1));
    EXPECT_TRUE(u.findChild<QLineEdit*>("userid")->isReadOnly());
}
