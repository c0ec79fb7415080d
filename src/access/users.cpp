/*
 * Lists, reads, saves and deletes the users of TUSER_TBL over a connection that the caller
 * supplies. Both saves check the typed values first, then look the id up and update the row found
 * or insert a new one. Role flags pass through one parameter builder, so both saves bind them
 * under the same names. Rights rows in HAK_AKSES and USER_AKSES hang on the user id alone, so an
 * insert and a delete clear them in the same transaction as the user row.
 */
#include "access/users.h"

#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro {

namespace {
// Shared by listUsers() and readUser(). rowAt() looks each of these columns up by name, so a
// column added there must be added here too.
const QString kUserColumns = QStringLiteral("USERNAME, NAMAUSER, AKTIF, USER_ADMIN, USER_OPERATOR, USER_MONITOR, USER_EIS");

// A flag is on only when its column holds exactly 1; a stored 2 reads as off.
UserRow rowAt(const db::ResultSet& rs, int r) {
    UserRow u;
    u.username = rs.text(r, QStringLiteral("USERNAME"));
    u.namauser = rs.text(r, QStringLiteral("NAMAUSER"));
    u.aktif = static_cast<int>(rs.integer(r, QStringLiteral("AKTIF")));
    u.flags.admin = rs.integer(r, QStringLiteral("USER_ADMIN")) == 1;
    u.flags.operator_ = rs.integer(r, QStringLiteral("USER_OPERATOR")) == 1;
    u.flags.monitor = rs.integer(r, QStringLiteral("USER_MONITOR")) == 1;
    u.flags.eis = rs.integer(r, QStringLiteral("USER_EIS")) == 1;
    return u;
}

// The names adm, opr, mon and eis must match the placeholders in the statements of saveUser() and
// saveOlderUser(), which append their own parameters to this list.
db::Params flagParams(const RoleFlags& f) {
    return {{QStringLiteral("adm"), f.admin ? 1 : 0},
            {QStringLiteral("opr"), f.operator_ ? 1 : 0},
            {QStringLiteral("mon"), f.monitor ? 1 : 0},
            {QStringLiteral("eis"), f.eis ? 1 : 0}};
}

// Rights left behind under an id (by a user deleted before rights went with
// the user) must not pass to a new user of that id.
bool dropRightsOf(db::Connection& c, const QString& id) {
    const db::Params p{{QStringLiteral("id"), id}};
    // Both deletes are sent even when the first one fails, and the result is true only when both
    // worked. No transaction is opened here; the callers hold one.
    const bool a = c.exec(QStringLiteral("DELETE FROM HAK_AKSES WHERE PEMAKAI = ?id"), p).ok;
    const bool b = c.exec(QStringLiteral("DELETE FROM USER_AKSES WHERE PEMAKAI = ?id"), p).ok;
    return a && b;
}
}  // namespace

std::vector<UserRow> listUsers(db::Connection& c, UserOrder order) {
    QString sql = QStringLiteral("SELECT ") + kUserColumns + QStringLiteral(" FROM TUSER_TBL");
    // UserOrder::Stored adds no ORDER BY, so the rows come in whatever order the server returns
    // them.
    if (order == UserOrder::ById) sql += QStringLiteral(" ORDER BY USERNAME");
    const db::ResultSet rs = c.query(sql);
    std::vector<UserRow> out;
    out.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) out.push_back(rowAt(rs, r));
    return out;
}

std::optional<UserRow> readUser(db::Connection& c, const QString& id) {
    const db::ResultSet rs = c.query(QStringLiteral("SELECT ") + kUserColumns + QStringLiteral(" FROM TUSER_TBL WHERE USERNAME = ?id"),
                                     {{QStringLiteral("id"), id}});
    if (rs.isEmpty()) return std::nullopt;
    return rowAt(rs, 0);
}

bool userExists(db::Connection& c, const QString& id) {
    // A blank id is answered without a query. Otherwise the id is compared as passed, so callers
    // trim it first.
    if (id.trimmed().isEmpty()) return false;
    const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM TUSER_TBL WHERE USERNAME = ?id"), {{QStringLiteral("id"), id}});
    return n.isValid() && n.toLongLong() > 0;
}

// Each flag is worked out from the ticked boxes, not from flags already derived. Operator alone
// gives operator, monitor and EIS; monitor alone gives only monitor, whereas level 3 in
// saveOlderUser() gives monitor and EIS.
RoleFlags impliedFlags(const RoleFlags& t) {
    RoleFlags f;
    f.admin = t.admin;
    f.operator_ = t.operator_ || t.admin;
    f.monitor = t.monitor || t.admin || t.operator_;
    f.eis = t.eis || t.admin || t.operator_;
    return f;
}

QString userIdRefusal(const QString& id, int width) { return db::textRefusal(id, width, QStringLiteral("USER ID")); }
QString userNameRefusal(const QString& name) {
    return db::textRefusal(name, kUserNameLength, QStringLiteral("NAMA USER"));
}
QString passwordRefusal(const QString& password) { return db::textRefusal(password, 0, QStringLiteral("PASSWORD")); }

SaveOutcome saveUser(db::Connection& c, const UserRow& input, QString* refusal) {
    const QString id = input.username.trimmed();
    if (id.isEmpty()) return SaveOutcome::Ignored;
    // The id is checked here against the stored width of 20, because the limit of 15 holds only
    // for new users. An id of 18 characters is updated if it exists and gives IdTooLong if it does
    // not. The name is checked and stored untrimmed.
    QString why = userIdRefusal(id);
    if (why.isEmpty()) why = userNameRefusal(input.namauser);
    if (!why.isEmpty()) {
        if (refusal) *refusal = why;
        return SaveOutcome::Refused;
    }
    const bool exists = userExists(c, id);
    if (!exists && id.size() > kMaxUserIdLength) return SaveOutcome::IdTooLong;
    const RoleFlags f = impliedFlags(input.flags);
    db::Params p = flagParams(f);
    p.push_back({QStringLiteral("id"), id});
    p.push_back({QStringLiteral("nama"), input.namauser});
    p.push_back({QStringLiteral("aktif"), input.aktif});
    if (exists) {
        // USERPASS and OTORISASI are not in the SET list, so an update leaves both as they were.
        const auto r = c.exec(QStringLiteral("UPDATE TUSER_TBL SET NAMAUSER = ?nama, AKTIF = ?aktif, USER_ADMIN = ?adm, "
                                             "USER_OPERATOR = ?opr, USER_MONITOR = ?mon, USER_EIS = ?eis WHERE USERNAME = ?id"),
                              p);
        return r.ok ? SaveOutcome::Updated : SaveOutcome::Failed;
    }
    // The new user and the clearing of rights left by an earlier one go together.
    db::Transaction tx(c);
    const auto r = c.exec(QStringLiteral("INSERT INTO TUSER_TBL (USERNAME, USERPASS, AKTIF, OTORISASI, USER_ADMIN, USER_OPERATOR, "
                                         "USER_MONITOR, USER_EIS, NAMAUSER) VALUES (?id, PASSWORD(?id), ?aktif, 1, ?adm, ?opr, ?mon, ?eis, ?nama)"),
                          p);
    // Tested from left to right: rights are cleared only after the insert worked, and the commit
    // is tried only when everything before it succeeded.
    if (!tx.ok() || !r.ok || !dropRightsOf(c, id) || !tx.commit()) return SaveOutcome::Failed;
    return SaveOutcome::Inserted;
}

DeleteOutcome deleteUser(db::Connection& c, const QString& id) {
    const QString key = id.trimmed();
    if (key.isEmpty()) return DeleteOutcome::NotFound;
    // The user and the user's rights go together or not at all.
    db::Transaction tx(c);
    if (!tx.ok()) return DeleteOutcome::Failed;
    const auto r = c.exec(QStringLiteral("DELETE FROM TUSER_TBL WHERE USERNAME = ?id"), {{QStringLiteral("id"), key}});
    if (!r.ok) return DeleteOutcome::Failed;
    // No user row means a return before the rights tables are touched. Rights left under such an
    // id are cleared when a user is next inserted with it.
    if (r.rowsAffected == 0) return DeleteOutcome::NotFound;
    if (!dropRightsOf(c, key) || !tx.commit()) return DeleteOutcome::Failed;
    return DeleteOutcome::Deleted;
}

OlderSave saveOlderUser(db::Connection& c, const QString& idText, const QString& password, const QString& reentered,
                        bool aktif, int level) {
    // Tested before the other fields, so a missing level is reported first. The comparisons that
    // set the flags below count on a level from 1 to 3.
    if (level < 1 || level > 3) return {false, QStringLiteral("OTORISASI HARUS DI ISI"), QStringLiteral("INFO")};
    const QString id = idText.trimmed();
    const QString pass = password.trimmed();
    const QString again = reentered.trimmed();
    const QString info = QStringLiteral("info");
    if (id.isEmpty()) return {false, QStringLiteral("User ID Harus di Isi"), info};
    if (pass.isEmpty() || again.isEmpty()) return {false, QStringLiteral("Password Harus diisi"), info};
    if (pass != again) return {false, QStringLiteral("Password Tidak Match"), info};
    // This limit holds for existing users as well, unlike in saveUser(): a stored id of 18
    // characters cannot be saved from here.
    if (id.size() > kMaxUserIdLength)
        return {false, QStringLiteral("User ID paling banyak %1 karakter").arg(kMaxUserIdLength), info};
    for (const QString& why : {userIdRefusal(id, kMaxUserIdLength), passwordRefusal(pass)})
        if (!why.isEmpty()) return {false, why, info};

    // The roles follow the chosen level: an administrator holds all four, an
    // operator all but Admin, a monitor Guest and EIS only.
    RoleFlags f;
    f.admin = level == 1;
    f.operator_ = level <= 2;
    f.monitor = true;
    f.eis = true;
    db::Params p = flagParams(f);
    p.push_back({QStringLiteral("id"), id});
    p.push_back({QStringLiteral("pass"), pass});
    p.push_back({QStringLiteral("aktif"), aktif ? 1 : 0});
    p.push_back({QStringLiteral("oto"), level});
    // An existing user is replaced in place, so a failed write cannot lose it.
    db::ExecResult r;
    db::Transaction tx(c);
    const bool existed = userExists(c, id);
    if (existed) {
        // DEFAULT(NAMAUSER) resets the name to the column's default, the same value the insert
        // below gets by leaving the column out.
        r = c.exec(QStringLiteral("UPDATE TUSER_TBL SET USERPASS = PASSWORD(?pass), AKTIF = ?aktif, OTORISASI = ?oto, "
                                  "USER_ADMIN = ?adm, USER_OPERATOR = ?opr, USER_MONITOR = ?mon, USER_EIS = ?eis, "
                                  "NAMAUSER = DEFAULT(NAMAUSER) WHERE USERNAME = ?id"),
                   p);
    } else {
        r = c.exec(QStringLiteral("INSERT INTO TUSER_TBL (USERNAME, USERPASS, AKTIF, OTORISASI, USER_ADMIN, USER_OPERATOR, "
                                  "USER_MONITOR, USER_EIS) VALUES (?id, PASSWORD(?pass), ?aktif, ?oto, ?adm, ?opr, ?mon, ?eis)"),
                   p);
    }
    // Rights are cleared for a new id only; a user who already existed keeps them.
    if (!tx.ok() || !r.ok || (!existed && !dropRightsOf(c, id)) || !tx.commit())
        return {false, QStringLiteral("Data user gagal disimpan"), info};
    return {true, QStringLiteral("User telah ditambah"), info};
}

}  // namespace vendaro
