#pragma once
// The shared steps of the two older login dialogs (formlogin of the menu-tree
// window, login of the tile hub): connect through the "pelmar" data source,
// check the user against TUSER_TBL, copy the region's row into the globals.
#include <QString>
#include <functional>
#include <memory>

#include "access/login.h"
#include "core/appstate.h"
#include "core/dbconnect.h"
#include "platform/db/connection.h"

namespace vendaro::access::older {

// How a login opens its new connection: through the workstation's ODBC data
// source "pelmar" with the database account of the connection settings, and
// where that data source is not set up, through the settings' own server and
// driver names. A given opener (tests) is asked for the data source only.
using Connector = Opener;
bool reopenForLogin(AppState& state, const Connector& connect);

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

// The failure message of both dialogs.
inline const char* const kLoginRefused = "Pengisian User dan Passwrod Salah";
inline const char* const kLoginRefusedTitle = "SQL Authentication";

}  // namespace vendaro::access::older
