#pragma once
// The users of TUSER_TBL: listing, reading, saving from the user screen and
// from the older user forms, and deleting (with the user's rights).
#include <QString>
#include <optional>
#include <vector>

#include "access/login.h"
#include "platform/db/connection.h"

namespace vendaro {

struct UserRow {
    QString username;
    QString namauser;
    int aktif = 0;  // 1 "Aktif", 2 "Non Aktif", 0 none chosen
    RoleFlags flags;
};

// The longest id that HAK_AKSES can hold whole: a new user's id must fit.
constexpr int kMaxUserIdLength = 15;
// The width of USERNAME: ids of earlier forms may be this long.
constexpr int kStoredUserIdLength = 20;

enum class UserOrder { ById, Stored };
std::vector<UserRow> listUsers(db::Connection& c, UserOrder order);
std::optional<UserRow> readUser(db::Connection& c, const QString& id);
bool userExists(db::Connection& c, const QString& id);

// The flags stored for the ticked boxes: an administrator holds every role, an
// operator also Guest and EIS.
RoleFlags impliedFlags(const RoleFlags& ticked);

// The width of NAMAUSER.
constexpr int kUserNameLength = 30;

// Why a text cannot be stored as typed: a character latin1 cannot hold, a
// NUL, or more than the column's width (empty when it can).
QString userIdRefusal(const QString& id, int width = kStoredUserIdLength);
QString userNameRefusal(const QString& name);
QString passwordRefusal(const QString& password);

enum class SaveOutcome { Ignored, IdTooLong, Refused, Updated, Inserted, Failed };
// The user screen's save: an empty id is ignored; an existing user gets name,
// status and flags (password kept); a new one the initial password, the id,
// unless the id is too long for the rights tables. An id or name that its
// column cannot hold is refused before anything is written (*refusal says why).
SaveOutcome saveUser(db::Connection& c, const UserRow& input, QString* refusal = nullptr);

enum class DeleteOutcome { Deleted, NotFound, Failed };
// Deletes the user with the user's HAK_AKSES and USER_AKSES rows, so that a
// later user with the same id starts without rights.
DeleteOutcome deleteUser(db::Connection& c, const QString& id);

// The older user forms: the message to show and whether the user was stored.
struct OlderSave {
    bool stored = false;
    QString text;
    QString title;
};
// level: 0 none chosen, 1 "Administrator", 2 "Operator", 3 "Monitor".
OlderSave saveOlderUser(db::Connection& c, const QString& id, const QString& password, const QString& reentered,
                        bool aktif, int level);

}  // namespace vendaro
