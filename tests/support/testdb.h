#pragma once
// Test databases on the private server that the test run started.
#include <QString>
#include <memory>

#include "core/appstate.h"
#include "platform/db/connection.h"
#include "platform/settings/savedvars.h"

namespace vendaro::test {

struct ServerInfo {
    QString host, port, user, password, odbcDir, socket;
    bool valid = false;
};
// Reads $VENDARO_TEST_SERVER_DIR/server.env (and points ODBCSYSINI at its odbc folder).
const ServerInfo& server();

// Connection settings of the test server for a database.
settings::ConnectionSettings settingsFor(const QString& database);

// A fresh database of its own for a test suite: created on construction
// (dropped first if left over), dropped on destruction unless VENDARO_KEEP_TEST_DB is set.
class TestDatabase {
public:
    // name: a short suite name; the database becomes "t_<name>_<pid>".
    // withBaseSchema: create the base tables of schema/.
    explicit TestDatabase(const QString& name, bool withBaseSchema = true);
    ~TestDatabase();
    const QString& name() const { return name_; }
    // A new connection to this database through ODBC, as the program makes it.
    std::unique_ptr<db::Connection> connect() const;
    // The suite's shared connection.
    db::Connection& conn() { return *conn_; }
    // Makes state connected to this database (its own connection, con = 1).
    void attach(AppState& state) const;

private:
    QString name_;
    std::unique_ptr<db::Connection> conn_;
};

// The installation folder (source tree) for schema, reporting, images.
QString installationDir();

}  // namespace vendaro::test
