#pragma once
// Passwords live only as the server's PASSWORD() hash in TUSER_TBL.USERPASS;
// every text is hashed exactly as typed (surrounding blanks removed).
#include <QString>

#include "platform/db/connection.h"

namespace vendaro {

enum class ResetOutcome { NoUser, Done, Failed };
struct ResetResult {
    ResetOutcome outcome = ResetOutcome::NoUser;
    QString newPassword;  // the id as stored, blanks removed
};
// Sets the user's password back to the id.
ResetResult resetPassword(db::Connection& c, const QString& id);

enum class ChangeOutcome { WrongOldPassword, Mismatch, Refused, Done, NotVerified };
// Gives the user a new password when the old one matches; the update is read
// back with the new hash before it is reported done. A new password with a
// character latin1 cannot hold (or a NUL) is refused: the server would hash
// it as "?", and two different passwords would open the same login.
ChangeOutcome changePassword(db::Connection& c, const QString& id, const QString& oldPassword, const QString& newPassword,
                             const QString& confirmation);

// Whether id and password match a user (whatever the user's status).
bool passwordMatches(db::Connection& c, const QString& id, const QString& password);

}  // namespace vendaro
