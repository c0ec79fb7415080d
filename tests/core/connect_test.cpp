/*
 * Checks how connection settings become an ODBC connection string, how the driver names are tried
 * in turn, and how the SelectDb dialog loads, saves and uses settings. The string and driver loop
 * tests need no database, because a passed-in opener takes the place of the real connect. The
 * dialog tests share DialogFixture, whose AppState points at a temporary workstation folder and
 * scripted dialogs; they drive the widgets, then look at state.con, the messages and the files on
 * disk. SelectDb reads its settings while it is constructed, so a test has to prepare the files
 * before it makes the dialog.
 */
#include <QAbstractItemModel>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/dbconnect.h"
#include "core/selectdb.h"
#include "platform/settings/savedvars.h"
#include "support/testdb.h"

using namespace vendaro;

TEST(ConnectionString, KeysInOrderWithTheOptionNumber) {
    // The spaces around the server are trimmed before it enters the string. The account goes
    // before the database and port there, although the settings list it last.
    settings::ConnectionSettings s{" 10.1.1.2 ", "pelmarun", "3306", "app", "pw"};
    EXPECT_EQ(connectionString("{MySQL ODBC 5.1 Driver}", s),
              "DRIVER={MySQL ODBC 5.1 Driver};SERVER=10.1.1.2;UID=app;PWD=pw;DATABASE=pelmarun;PORT=3306;option=131609");
    // A value cannot add keys of its own.
    settings::ConnectionSettings evil{"h;DRIVER={x}", "d", "1", "u", "p;q"};
    // A value holding a semicolon is wrapped in braces and a closing brace inside it is doubled:
    // h;DRIVER={x} becomes {h;DRIVER={x}}}, where the last brace ends the value. Plain values such
    // as u and d stay unwrapped.
    const QString cs = connectionString("{MySQL ODBC 5.1 Driver}", evil);
    EXPECT_EQ(cs, "DRIVER={MySQL ODBC 5.1 Driver};SERVER={h;DRIVER={x}}};UID=u;PWD={p;q};DATABASE=d;PORT=1;option=131609");
    // The mask has to cover the whole password, also when a semicolon inside it looks like the end
    // of the PWD value.
    EXPECT_FALSE(maskedConnectionString(cs).contains("p;q"));
}

TEST(ConnectionString, ElevenDriverNamesInOrder) {
    const QStringList& n = odbcDriverNames();
    ASSERT_EQ(n.size(), 11);
    EXPECT_EQ(n.first(), "{MySQL ODBC 3.1 Driver}");
    // Index 6 is the seventh name, so a machine with just this driver registered connects on
    // attempt seven; adding or moving a name before it shifts that count.
    EXPECT_EQ(n[6], "{MySQL ODBC 5.1 Driver}");
    EXPECT_EQ(n.last(), "{MySQL ODBC 5.5.0 Driver}");
}

TEST(ConnectWithDrivers, TriesEachNameUntilOneOpens) {
    QStringList tried;
    // Notes the DRIVER part, the text before the first semicolon, and fails by returning null, so
    // the loop has to go through the whole list.
    auto opener = [&](const QString& cs, QString* err) -> std::unique_ptr<db::Connection> {
        tried << cs.section(';', 0, 0);
        *err = "no driver";
        return nullptr;
    };
    ConnectAttempt r = connectWithDrivers({"h", "d", "1", "u", "p"}, opener);
    EXPECT_EQ(r.attempts, 11);
    EXPECT_LT(r.con, 1);
    ASSERT_EQ(tried.size(), 11);
    EXPECT_EQ(tried[0], "DRIVER={MySQL ODBC 3.1 Driver}");
    EXPECT_EQ(tried[10], "DRIVER={MySQL ODBC 5.5.0 Driver}");
}

namespace {
// The state keeps a plain pointer to dialogs, so dialogs is declared before it and outlives it.
// The temporary folder comes first and is removed last, after everything that may still refer to
// its files.
struct DialogFixture {
    QTemporaryDir ws;
    ui::ScriptedDialogs dialogs;
    AppState state;
    DialogFixture() {
        state.folders.workstation = ws.path();
        state.folders.installation = test::installationDir();
        state.dialogs = &dialogs;
    }
    // Loads through a new SavedVariables, so a test sees what reached the disk and not what the
    // dialog holds in memory.
    settings::LoadResult saved() const {
        return settings::SavedVariables(state.folders.settingsFile(), state.folders.keyFile()).load();
    }
};
}  // namespace

TEST(SelectDb, WithoutSettingsOkeTriesThePromptAsServerAndStaysOpen) {
    DialogFixture f;
    SelectDb d(f.state);
    EXPECT_EQ(d.windowTitle(), "Database Properties");
    EXPECT_EQ(d.serverBox()->text(), "Masukkan IP Server");
    EXPECT_EQ(d.databaseBox()->text(), "pelmarun");
    EXPECT_EQ(d.portBox()->text(), "3306");
    EXPECT_FALSE(d.userBox()->isEnabled());
    EXPECT_FALSE(d.passwordBox()->isEnabled());
    EXPECT_EQ(d.passwordBox()->echoMode(), QLineEdit::Password);
    int attempts = 0;
    d.setOpener([&](const QString&, QString*) { ++attempts; return std::unique_ptr<db::Connection>(); });
    d.show();
    // One click walks the whole driver list: the opener runs 11 times, but the user gets a single
    // message, after the last failure.
    QTest::mouseClick(d.okeButton(), Qt::LeftButton);
    EXPECT_EQ(attempts, 11);
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"Database Tidak terkoneksi"});
    EXPECT_EQ(f.dialogs.shown.back().title, "Error");
    EXPECT_EQ(f.dialogs.shown.back().icon, ui::Icon::Error);
    EXPECT_TRUE(d.isVisible());
    EXPECT_LT(f.state.con, 1);
    // The values are saved even though no connection was made, and the prompt text is saved like a
    // typed server name.
    EXPECT_EQ(f.saved().values.mcserver, "Masukkan IP Server");
    // The window's close box keeps the last attempt's result.
    d.close();
    EXPECT_LT(f.state.con, 1);
    EXPECT_NE(f.state.con, 1);
}

TEST(SelectDb, KeluarAfterFailuresLeavesZero) {
    DialogFixture f;
    SelectDb d(f.state);
    d.setOpener([](const QString&, QString*) { return std::unique_ptr<db::Connection>(); });
    d.show();
    QTest::mouseClick(d.okeButton(), Qt::LeftButton);
    QTest::mouseClick(d.keluarButton(), Qt::LeftButton);
    // Leaving through this button sets con to exactly 0; after a failed attempt alone the tests
    // rely just on a value below 1.
    EXPECT_EQ(f.state.con, 0);
    EXPECT_EQ(d.result(), QDialog::Rejected);
}

TEST(SelectDb, TrimmedValuesAreSavedAndUsedAndTheConnectionIsKept) {
    DialogFixture f;
    test::TestDatabase tdb("selectdb", false);
    const settings::ConnectionSettings real = test::settingsFor(tdb.name());
    // The account comes from the installation's settings file, not from typing.
    settings::SavedVariables(f.state.folders.settingsFile(), f.state.folders.keyFile())
        .save({"x", "y", "1", real.mcuser, real.mcpassword});
    SelectDb d(f.state);
    EXPECT_EQ(d.userBox()->text(), real.mcuser);
    // Spaces and a tab are put around the real values. The checks below hold only if they are
    // trimmed in the saved file and in the server box as well as for the connection.
    d.serverBox()->setText("  " + real.mcserver + "  ");
    d.databaseBox()->setText(" " + real.mdbname);
    d.portBox()->setText(real.mport + "\t");
    d.show();
    QTest::keyClick(d.databaseBox(), Qt::Key_Return);  // Enter in "Database" is "Oke"
    EXPECT_EQ(f.state.con, 1);
    ASSERT_TRUE(f.state.db && f.state.db->isOpen());
    EXPECT_TRUE(f.dialogs.texts("message").isEmpty());
    // The first driver name opened, so the loop stopped there.
    EXPECT_EQ(d.lastAttempts(), 1);
    EXPECT_EQ(f.saved().values, real);
    EXPECT_EQ(d.serverBox()->text(), real.mcserver);
    // The typed entries are offered again next time.
    SelectDb again(f.state);
    ASSERT_NE(again.serverBox()->completer(), nullptr);
    EXPECT_EQ(again.serverBox()->completer()->model()->rowCount(), 1);
}

TEST(SelectDb, DamagedSettingsShowAMessageAndTheDefaults) {
    DialogFixture f;
    QFile file(f.state.folders.settingsFile());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the first byte is zero: without it QByteArray would stop there
    // and write an empty file.
    file.write(QByteArray("\x00\xff\xfe junk", 8));
    file.close();
    SelectDb d(f.state);
    // The message comes from the constructor; the dialog has not been shown yet.
    EXPECT_EQ(f.dialogs.count("message"), 1);
    EXPECT_EQ(d.databaseBox()->text(), "pelmarun");
}

namespace {
// A file that cannot be opened gives the same empty result as an empty one, so callers check for
// emptiness where it matters.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
// A failed ASSERT leaves this helper only; the calling test goes on.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}
// Returns the stored line without its newline, or an empty array when there is none, so two saves
// can be compared byte for byte.
QByteArray passwordLine(const QString& settingsFile) {
    for (const QByteArray& line : fileBytes(settingsFile).split('\n'))
        if (line.startsWith("mcpassword=")) return line;
    return {};
}
}  // namespace

// A key that cannot open the sealed password (removed, or another
// workstation's): the Password box can be typed into; "Oke" without typing
// keeps the sealed password; the key put back connects again; a typed
// password is sealed with a new key and connects.
TEST(SelectDb, AKeyThatCannotOpenThePasswordLetsItBeTypedAndKeepsTheSealedOne) {
    test::TestDatabase tdb("selectdb_key", false);
    const settings::ConnectionSettings real = test::settingsFor(tdb.name());
    ASSERT_FALSE(real.mcpassword.isEmpty());
    QTemporaryDir other;
    ASSERT_TRUE(settings::SavedVariables(other.filePath("systemdb.ocx"), other.filePath("systemdb.key")).save(real));
    // Saving the same settings in another folder creates a valid key that does not belong to the
    // sealed password under test.
    const QByteArray foreignKey = fileBytes(other.filePath("systemdb.key"));
    for (const bool foreign : {false, true}) {
        SCOPED_TRACE(foreign ? "another workstation's key" : "key removed");
        DialogFixture f;
        const QString keyFile = f.state.folders.keyFile(), settingsFile = f.state.folders.settingsFile();
        ASSERT_TRUE(settings::SavedVariables(settingsFile, keyFile).save(real));
        // Both are taken before the key is touched: ownKey is put back later, and sealed shows
        // whether the stored password was rewritten.
        const QByteArray ownKey = fileBytes(keyFile), sealed = passwordLine(settingsFile);
        ASSERT_TRUE(sealed.startsWith("mcpassword=sodium:"));
        if (foreign) writeBytes(keyFile, foreignKey);
        else ASSERT_TRUE(QFile::remove(keyFile));

        {
            // Each dialog lives in its own block, so the next one reads the files afresh.
            SelectDb d(f.state);
            EXPECT_EQ(f.dialogs.count("message"), 1);  // "password harus diisi ulang"
            EXPECT_TRUE(f.dialogs.texts("message").value(0).contains("diisi ulang"));
            EXPECT_TRUE(d.passwordBox()->isEnabled());
            EXPECT_FALSE(d.userBox()->isEnabled());
            EXPECT_TRUE(d.passwordBox()->text().isEmpty());
            d.show();
            QTest::mouseClick(d.okeButton(), Qt::LeftButton);
            EXPECT_LT(f.state.con, 1);
            EXPECT_EQ(f.dialogs.texts("message").value(1), "Database Tidak terkoneksi");
            // The empty box was not saved over the sealed password; otherwise putting the key back
            // could not connect.
            EXPECT_EQ(passwordLine(settingsFile), sealed);
        }
        // The key back: the sealed password opens and connects.
        writeBytes(keyFile, ownKey);
        {
            SelectDb d(f.state);
            EXPECT_FALSE(d.passwordBox()->isEnabled());
            d.show();
            QTest::mouseClick(d.okeButton(), Qt::LeftButton);
            EXPECT_EQ(f.state.con, 1);
            f.state.disconnect();
        }
        // The key lost again, the password typed: sealed anew and connected.
        if (foreign) writeBytes(keyFile, foreignKey);
        else ASSERT_TRUE(QFile::remove(keyFile));
        {
            SelectDb d(f.state);
            d.show();
            QTest::keyClicks(d.passwordBox(), real.mcpassword);
            QTest::mouseClick(d.okeButton(), Qt::LeftButton);
            EXPECT_EQ(f.state.con, 1);
            f.state.disconnect();
        }
        const QByteArray newKey = fileBytes(keyFile);
        EXPECT_FALSE(newKey.isEmpty());
        EXPECT_NE(newKey, ownKey);
        // With a foreign key in place the new password is not sealed with it: that key is replaced
        // too.
        EXPECT_NE(newKey, foreignKey);
        EXPECT_NE(passwordLine(settingsFile), sealed);
        // Loading succeeds without a problem only if the new key on disk fits the newly sealed
        // line.
        EXPECT_EQ(f.saved().values.mcpassword, real.mcpassword);
        EXPECT_TRUE(f.saved().problem.isEmpty());
    }
}
