#pragma once
// The login check against TUSER_TBL, the region's settings row copied into the
// application state, and the texts the login screen builds from them.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

#include "core/appstate.h"
#include "core/dbconnect.h"

namespace vendaro {

// The four role flags of a user.
struct RoleFlags {
    bool admin = false;
    bool operator_ = false;
    bool monitor = false;
    bool eis = false;
    bool operator==(const RoleFlags&) const = default;
};

// The highest flag set: "Administrator", "Operator", "Monitor", "E I S", else "Not Defined".
QString levelText(const RoleFlags& f);

// Each word with its first letter in upper case and the rest in lower case,
// surrounding blanks removed.
QString properCase(const QString& text);

// "Rabu,09 Mei 2012 : 14:05:09"
QString dayTimeLabel(const QDateTime& t);

// Reads the PEMDA row into mpemdakey, mkdlevel, mnamapemda (proper case),
// mkota, mkabupaten, mpropinsi and maktif. Returns the trimmed LOGO path, or
// nothing when no row could be read (the globals then stay as they were).
std::optional<QString> readRegion(AppState& state);

// TGLEDISI of the first EDISI row; a null date when there is none.
QDate readEdition(db::Connection& c);

// The user whose id and password match (the password compared through the
// server's PASSWORD()) and whose AKTIF is 1; nothing otherwise.
std::optional<RoleFlags> checkLogin(db::Connection& c, const QString& userId, const QString& password);

// Why the login would refuse this user id whatever the password: no TUSER_TBL
// row ("USER ID <id> TIDAK TERDAFTAR") or AKTIF not 1 ("USER ID <id> TIDAK
// AKTIF"); empty when the user may work; "DATA USER GAGAL DIBACA: <error>"
// when the users cannot be read (then `unreadable`, when given, is set). For
// work started without the login screen (the command-line runs).
QString userRefusal(db::Connection& c, const QString& userId, bool* unreadable = nullptr);

// Opens the connection through the workstation's ODBC data source "pelmar"
// with the database account of the settings file, when none is open.
// Returns state.connected(). The opener is replaceable for tests.
bool reconnectThroughDataSource(AppState& state, const Opener& opener = {});

}  // namespace vendaro
