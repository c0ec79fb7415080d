#pragma once
// The shared steps of the two older login dialogs (formlogin of the menu-tree
// window, login of the tile hub): connect through the "pelmar" data source,
// check the user against TUSER_TBL, copy the region's row into the globals.
#include <QString>
#include <functional>
#include <memory>

#include "core/appstate.h"
#include "platform/db/connection.h"

namespace vendaro::access::older {

// Opens a new connection for a login; nullptr when none opens.
using Connector = std::function<std::unique_ptr<db::Connection>(AppState&)>;

// Connection through the workstation's ODBC data source "pelmar" with the
// database account of the connection settings; where that data source is not
// set up, through the connection settings' server and driver names.
std::unique_ptr<db::Connection> openPelmarSource(AppState& state);
// The connection string of that data source for an account (values that could
// add keys are braced).
QString pelmarConnectionString(const QString& user, const QString& password);

enum class LoginDialog { FormLogin, Login };

// The schema migrations a successful login runs: updateprogram, and for
// formlogin also updateprogram2.
using Migrator = std::function<void(AppState&, LoginDialog)>;
void runLoginMigrations(AppState& state, LoginDialog kind);

enum class LoginResult { NoConnection, Refused, Accepted };

// One press of "Login" with the trimmed boxes. Replaces the connection with a
// new one from connect; on success sets the user and region globals of the
// dialog kind and runs its migrations.
LoginResult olderLogin(AppState& state, LoginDialog kind, const QString& userId, const QString& password,
                       const Connector& connect, const Migrator& migrate = {});

// True when TUSER_TBL has an active user with this id whose stored hash is
// the server's PASSWORD() of the typed password.
bool userAccepted(db::Connection& conn, const QString& userId, const QString& password);

// The region's row copied into the globals, the name as stored.
void readRegionAsStored(AppState& state);

// Each word with its first letter in upper case and the rest in lower case,
// without surrounding blanks.
QString properCase(const QString& text);

// The failure message of both dialogs.
inline const char* const kLoginRefused = "Pengisian User dan Passwrod Salah";
inline const char* const kLoginRefusedTitle = "SQL Authentication";

}  // namespace vendaro::access::older
