#pragma once
// What the command-line runs (payroll_run, mass_arrears) share on an
// existing database: where they take the connection from, and the steps the
// program takes before the same work (the start's schema and storage step,
// the login's user check).
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QList>
#include <memory>

#include "core/appstate.h"
#include "platform/db/connection.h"

namespace vendaro::runtool {

// The exit statuses of the tools.
enum Status { Done = 0, Failed = 1, BadArguments = 2 };

// --connect ODBC, --server-env FILE and --database NAME.
struct DatabaseOptions {
    QCommandLineOption connect{QStringLiteral("connect"),
                               QStringLiteral("String koneksi ODBC (password di sini terlihat oleh pemakai lain)"),
                               QStringLiteral("ODBC")};
    QCommandLineOption serverEnv{QStringLiteral("server-env"), QStringLiteral("File server.env dari scripts/dbserver.sh"),
                                 QStringLiteral("FILE")};
    QCommandLineOption database{QStringLiteral("database"), QStringLiteral("Nama database (dengan --server-env)"),
                                QStringLiteral("NAME"), QStringLiteral("pelmarun")};
    QList<QCommandLineOption> all() const { return {connect, serverEnv, database}; }
};

// Opens the database the command line names: --connect, else --server-env
// (with --database), else the connection string in VENDARO_CONNECT, else the
// workstation's settings file as the connection dialog saved it (the folder
// of VENDARO_WORKSTATION). VENDARO_DB_PASSWORD gives the password of a
// connection string that has none. Null with the reason in *error.
std::unique_ptr<db::Connection> openDatabase(const QCommandLineParser& p, const DatabaseOptions& o, QString* error);

// Brings the database up to date as the start does (the base tables first
// when createWhenEmpty and it has none) and stops where the start stops: a
// table the storage step cannot convert. Then checks the user as the login
// does. Every message goes to standard error, with a line saying what the
// schema step changed when it changed anything. Done, or the exit status.
Status prepare(AppState& state, const QString& user, bool createWhenEmpty);

// The same steps on the database of the command line: opens it into state.
Status openAndPrepare(AppState& state, const QCommandLineParser& p, const DatabaseOptions& o, const QString& user,
                      bool createWhenEmpty);

}  // namespace vendaro::runtool
