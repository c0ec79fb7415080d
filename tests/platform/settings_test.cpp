/*
 * Tests how connection settings are saved and loaded through SavedVariables, which works on two
 * files: one of name=value lines and a separate key file needed to recover the password. Each test
 * has its own temporary folder, so the tests share no state. When something is wrong, load() is
 * expected to describe it in problem and still fill values with what could be read.
 */
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/settings/savedvars.h"

using namespace vendaro::settings;

namespace {
// QTemporaryDir deletes the folder when this object goes, so it must outlive the use of both
// paths.
struct Files {
    QTemporaryDir dir;
    QString file() const { return dir.path() + "/systemdb.ocx"; }
    QString key() const { return dir.path() + "/systemdb.key"; }
    QByteArray content() const {
        QFile f(file());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }
};
}  // namespace

TEST(SavedVariables, NoFileGivesTheDefaults) {
    Files f;
    LoadResult r = SavedVariables(f.file(), f.key()).load();
    EXPECT_FALSE(r.fileExisted);
    EXPECT_TRUE(r.problem.isEmpty());
    EXPECT_EQ(r.values.mcserver, "Masukkan IP Server");
    EXPECT_EQ(r.values.mdbname, "pelmarun");
    EXPECT_EQ(r.values.mport, "3306");
    EXPECT_EQ(r.values.mcuser, "");
    EXPECT_EQ(r.values.mcpassword, "");
}

TEST(SavedVariables, RoundTripTrimsAndNeverStoresTheClearPassword) {
    Files f;
    SavedVariables sv(f.file(), f.key());
    ASSERT_TRUE(sv.save({"  10.0.0.5 ", " pelmarun\t", " 3306 ", " app ", "  Rahasia;123  "}));
    const QByteArray raw = f.content();
    EXPECT_FALSE(raw.contains("Rahasia"));
    EXPECT_TRUE(raw.contains("mcpassword=sodium:"));
    EXPECT_EQ(QFile::permissions(f.key()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    LoadResult r = sv.load();
    EXPECT_TRUE(r.problem.isEmpty()) << r.problem.toStdString();
    // The password is trimmed like the other fields, and the semicolon inside it survives.
    EXPECT_EQ(r.values, (ConnectionSettings{"10.0.0.5", "pelmarun", "3306", "app", "Rahasia;123"}));
    // A second save reuses the same key.
    const QByteArray keyBefore = [&] { QFile k(f.key()); k.open(QIODevice::ReadOnly); return k.readAll(); }();
    ASSERT_TRUE(sv.save(r.values));
    QFile k(f.key());
    k.open(QIODevice::ReadOnly);
    EXPECT_EQ(k.readAll(), keyBefore);
}

TEST(SavedVariables, MissingOrDamagedKeyOrFileGivesAMessageNotACrash) {
    Files f;
    SavedVariables sv(f.file(), f.key());
    ASSERT_TRUE(sv.save({"db.local", "pelmarun", "3307", "app", "pw"}));

    // The steps build on one another: the key is removed, then replaced by text that is no key,
    // and last the settings file is overwritten while that bad key is still there.
    QFile::remove(f.key());
    LoadResult noKey = sv.load();
    EXPECT_FALSE(noKey.problem.isEmpty());
    EXPECT_EQ(noKey.values.mcserver, "db.local");  // what can be read is kept
    EXPECT_EQ(noKey.values.mcpassword, "");

    QFile key(f.key());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("not a key");
    key.close();
    EXPECT_FALSE(sv.load().problem.isEmpty());

    QFile file(f.file());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The length is given because the data starts with a zero byte, where a C string would end: 2
    // + 7 + 1 + 8 + 1 = 19 bytes. The mcserver line has no = sign.
    file.write(QByteArray("\x00\x01garbage\nmcserver\n", 19));
    file.close();
    LoadResult damaged = sv.load();
    EXPECT_FALSE(damaged.problem.isEmpty());
    EXPECT_EQ(damaged.values.mdbname, "pelmarun");  // defaults for the rest
}

TEST(SavedVariables, ForeignEntriesAreIgnoredAndTamperedPasswordRefused) {
    Files f;
    QFile file(f.file());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("other=1\nmcserver= host \nmcpassword=sodium:AAAA\n");
    file.close();
    SavedVariables sv(f.file(), f.key());
    LoadResult r = sv.load();
    EXPECT_EQ(r.values.mcserver, "host");
    EXPECT_EQ(r.values.mcpassword, "");
    EXPECT_FALSE(r.problem.isEmpty());
}
