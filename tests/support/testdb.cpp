/*
 * Connects to the test server and gives a suite a database of its own. server() reads the server's
 * data once, and settingsFor and openTo build connections from it. The TestDatabase constructor
 * uses openTo twice, first for an administrative connection that creates the database and then for
 * the shared connection to it. Failures are reported through ADD_FAILURE and don't throw, so a
 * suite may go on with an object that has no connection; conn() must not be used then.
 */
#include "support/testdb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "core/baseschema.h"
#include "core/dbconnect.h"

#include <QThread>
#include "platform/settings/serverenv.h"

namespace vendaro::test {

const ServerInfo& server() {
    // A function-local static is filled once, on the first call, even with several threads.
    // Changes to the environment after that have no effect.
    static ServerInfo info = [] {
        ServerInfo s;
        const QString dir = qEnvironmentVariable("VENDARO_TEST_SERVER_DIR");
        if (dir.isEmpty()) return s;
        const settings::ServerEnv env = settings::readServerEnv(dir + QStringLiteral("/server.env"));
        s.host = env.host;
        s.port = env.port;
        s.user = env.user;
        s.password = env.password;
        s.socket = env.socket;
        s.odbcDir = env.odbcDir;
        s.valid = env.valid;
        // The ODBC driver manager finds its configuration through this variable, so it must be set
        // before a connection is opened; openTo calls server() first for that.
        if (!s.odbcDir.isEmpty() && qEnvironmentVariableIsEmpty("VENDARO_KEEP_ODBCSYSINI"))
            qputenv("ODBCSYSINI", QFile::encodeName(s.odbcDir));
        return s;
    }();
    return info;
}

settings::ConnectionSettings settingsFor(const QString& database) {
    const ServerInfo& s = server();
    return {s.host, database, s.port, s.user, s.password};
}

QString installationDir() {
    const QString home = qEnvironmentVariable("VENDARO_HOME");
    if (!home.isEmpty()) return home;
#ifdef VENDARO_SOURCE_HOME
    return QStringLiteral(VENDARO_SOURCE_HOME);
#else
    return QDir::currentPath();
#endif
}

namespace {
std::unique_ptr<db::Connection> openTo(const QString& database) {
    const ServerInfo& s = server();
    if (!s.valid) return nullptr;
    QString err;
    // The test server restarts itself after a crash; a connection asked for
    // meanwhile waits for it a while.
    std::unique_ptr<db::Connection> c;
    // Up to 40 tries with half a second before each but the first, so 19.5 seconds of waiting at
    // most besides the tries themselves.
    for (int attempt = 0; attempt < 40 && !c; ++attempt) {
        if (attempt > 0) QThread::msleep(500);
        c = db::Connection::openOdbc(connectionString(odbcDriverNames().at(6), settingsFor(database)), &err);
    }
    if (!c) ADD_FAILURE() << "cannot connect to the test server: " << err.toStdString();
    return c;
}
}  // namespace

TestDatabase::TestDatabase(const QString& name, bool withBaseSchema) {
    // The process id keeps test programs that run at the same time apart. Within one process a
    // name must not be used twice, as the second object would drop the first one's database.
    name_ = QStringLiteral("t_%1_%2").arg(name.toLower()).arg(QCoreApplication::applicationPid());
    if (!server().valid) {
        ADD_FAILURE() << "no test server: VENDARO_TEST_SERVER_DIR/server.env not found";
        return;
    }
    {
        // Connects to the mysql database because the new one does not exist yet. The block closes
        // this connection before the shared one opens.
        auto admin = openTo(QStringLiteral("mysql"));
        if (!admin) return;
        admin->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
        auto r = admin->exec(QStringLiteral("CREATE DATABASE `%1` DEFAULT CHARACTER SET latin1").arg(name_));
        if (!r.ok) ADD_FAILURE() << "create database: " << r.error.toStdString();
    }
    conn_ = openTo(name_);
    if (conn_ && withBaseSchema) {
        QString err;
        if (!createBaseSchema(*conn_, installationDir() + QStringLiteral("/schema"), &err))
            ADD_FAILURE() << "base schema: " << err.toStdString();
    }
}

TestDatabase::~TestDatabase() {
    if (!conn_) return;
    if (qEnvironmentVariableIsEmpty("VENDARO_KEEP_TEST_DB"))
        conn_->exec(QStringLiteral("DROP DATABASE IF EXISTS `%1`").arg(name_));
    conn_.reset();
}

std::unique_ptr<db::Connection> TestDatabase::connect() const { return openTo(name_); }

void TestDatabase::attach(AppState& state) const {
    state.db = connect();
    state.con = state.db ? 1 : 0;
}

}  // namespace vendaro::test
