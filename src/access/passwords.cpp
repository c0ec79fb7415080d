/*
 * Checks, resets and changes passwords in TUSER_TBL, with the hashing left to the server's
 * PASSWORD() inside the statements. passwordMatches is the common test: changePassword calls it
 * before writing, to check the old password, and again afterwards, to confirm that the new one was
 * stored.
 */
#include "access/passwords.h"

#include "platform/db/columntext.h"

namespace vendaro {

bool passwordMatches(db::Connection& c, const QString& id, const QString& password) {
    const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM TUSER_TBL WHERE USERNAME = ?id AND USERPASS = PASSWORD(?pass)"),
                                {{QStringLiteral("id"), id}, {QStringLiteral("pass"), password}});
    // An invalid result, with no count to read, is treated as no match.
    return n.isValid() && n.toLongLong() > 0;
}

ResetResult resetPassword(db::Connection& c, const QString& idText) {
    const QString id = idText.trimmed();
    if (id.isEmpty()) return {};
    const db::ResultSet rs = c.query(QStringLiteral("SELECT USERNAME FROM TUSER_TBL WHERE USERNAME = ?id"), {{QStringLiteral("id"), id}});
    if (rs.isEmpty()) return {};
    // The new password is the id as the row spells it, not as typed, and the same text is returned
    // for display.
    const QString stored = rs.text(0, QStringLiteral("USERNAME")).trimmed();
    const auto r = c.exec(QStringLiteral("UPDATE TUSER_TBL SET USERPASS = PASSWORD(?pass) WHERE USERNAME = ?id"),
                          {{QStringLiteral("id"), id}, {QStringLiteral("pass"), stored}});
    return {r.ok ? ResetOutcome::Done : ResetOutcome::Failed, stored};
}

ChangeOutcome changePassword(db::Connection& c, const QString& idText, const QString& oldText, const QString& newText,
                             const QString& confirmText) {
    const QString id = idText.trimmed();
    const QString oldPass = oldText.trimmed();
    const QString newPass = newText.trimmed();
    if (!passwordMatches(c, id, oldPass)) return ChangeOutcome::WrongOldPassword;
    if (newPass != confirmText.trimmed()) return ChangeOutcome::Mismatch;
    if (!db::textRefusal(newPass, 0, QStringLiteral("PASSWORD")).isEmpty()) return ChangeOutcome::Refused;
    c.exec(QStringLiteral("UPDATE TUSER_TBL SET USERPASS = PASSWORD(?pass) WHERE USERNAME = ?id"),
           {{QStringLiteral("id"), id}, {QStringLiteral("pass"), newPass}});
    // The update's own result is not looked at; only this second match decides between Done and
    // NotVerified.
    return passwordMatches(c, id, newPass) ? ChangeOutcome::Done : ChangeOutcome::NotVerified;
}

}  // namespace vendaro
