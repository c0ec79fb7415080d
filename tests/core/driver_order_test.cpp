#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/dbconnect.h"
#include "support/testdb.h"

using namespace vendaro;

// A workstation with only the 5.1 driver name registered connects on the seventh attempt.
TEST(ConnectWithDrivers, RealDriverWithOnlyTheFivePointOneName) {
    ASSERT_TRUE(test::server().valid);
    QTemporaryDir odbc;
    QFile full(test::server().odbcDir + "/odbcinst.ini");
    ASSERT_TRUE(full.open(QIODevice::ReadOnly));
    const QString ini = QString::fromUtf8(full.readAll());
    const int at = ini.indexOf("[MySQL ODBC 5.1 Driver]");
    const int end = ini.indexOf("\n\n", at);
    QFile only(odbc.path() + "/odbcinst.ini");
    ASSERT_TRUE(only.open(QIODevice::WriteOnly));
    only.write(ini.mid(at, end - at + 1).toUtf8());
    only.close();
    QFile(odbc.path() + "/odbc.ini").open(QIODevice::WriteOnly);
    // The driver manager reads its registrations once a process: set them before any connection.
    qputenv("ODBCSYSINI", QFile::encodeName(odbc.path()));
    test::TestDatabase tdb("only51", false);
    ConnectAttempt r = connectWithDrivers(test::settingsFor(tdb.name()));
    EXPECT_EQ(r.con, 1) << r.lastError.toStdString();
    EXPECT_EQ(r.attempts, 7);
    EXPECT_EQ(r.driver, "{MySQL ODBC 5.1 Driver}");
}

