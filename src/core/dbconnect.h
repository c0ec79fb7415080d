#pragma once
// Opening the application's database connection from the connection settings.
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/connection.h"
#include "platform/settings/savedvars.h"

namespace vendaro {

// The MySQL ODBC driver names, in the order they are tried.
const QStringList& odbcDriverNames();

// A value of a connection string: in braces when it holds ';', '{', '}' or
// '=', so that it cannot add keys of its own.
QString odbcValue(const QString& v);

// DRIVER=…;SERVER=…;UID=…;PWD=…;DATABASE=…;PORT=…;option=131609
QString connectionString(const QString& driver, const settings::ConnectionSettings& s);

struct ConnectAttempt {
    int con = 0;                               // > 0 connected, else the last attempt's result
    int attempts = 0;                          // how many driver names were tried
    QString driver;                            // the one that worked
    QString lastError;
    std::unique_ptr<db::Connection> connection;
};

// Tries every driver name in order until one opens. The opener is replaceable
// for tests; by default it opens through ODBC.
using Opener = std::function<std::unique_ptr<db::Connection>(const QString& connectionString, QString* error)>;
ConnectAttempt connectWithDrivers(const settings::ConnectionSettings& s, const Opener& opener = {});

// A connection string safe to show or log: the password replaced by "***".
QString maskedConnectionString(const QString& cs);

}  // namespace vendaro
