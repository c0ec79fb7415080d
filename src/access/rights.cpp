/*
 * Reads and writes a user's function codes in HAK_AKSES and spending units in USER_AKSES. Both
 * writers check first that the user exists, then delete the old rows and insert the new ones
 * inside a transaction; a failed step returns before the commit. The readers turn rows into a
 * number set, a name list and a tick list, and saveUnitTicks takes a list of the shape unitTicks
 * returns.
 */
#include "access/rights.h"

#include "access/users.h"
#include "platform/db/transaction.h"

namespace vendaro {

WriteOutcome updakses(db::Connection& c, const QString& xuser, int klik, const QString& xkode) {
    if (!userExists(c, xuser)) return WriteOutcome::NoUser;
    const db::Params p{{QStringLiteral("user"), xuser.trimmed()}, {QStringLiteral("kode"), xkode}};
    // The old row goes only when the new one comes.
    db::Transaction tx(c);
    if (!tx.ok()) return WriteOutcome::Failed;
    // The delete runs for a grant too, so granting the same code twice leaves one row and not two.
    if (!c.exec(QStringLiteral("DELETE FROM HAK_AKSES WHERE PEMAKAI = ?user AND KODEAKSES = ?kode"), p).ok) return WriteOutcome::Failed;
    if (klik != 0 && !c.exec(QStringLiteral("INSERT INTO HAK_AKSES VALUES (?user, ?kode)"), p).ok) return WriteOutcome::Failed;
    return tx.commit() ? WriteOutcome::Done : WriteOutcome::Failed;
}

QSet<int> heldCodeNumbers(db::Connection& c, const QString& user) {
    const db::ResultSet rs = c.query(QStringLiteral("SELECT KODEAKSES FROM HAK_AKSES WHERE PEMAKAI = ?user"), {{QStringLiteral("user"), user}});
    QSet<int> out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        bool ok = false;
        // Codes become plain numbers, so "07" and " 7" both give 7 and enter the set once; text
        // that is no number clears ok and is skipped.
        const int n = rs.text(r, QStringLiteral("KODEAKSES")).trimmed().toInt(&ok);
        if (ok) out.insert(n);
    }
    return out;
}

QStringList userUnitNames(db::Connection& c, const QString& user) {
    const db::ResultSet rs = c.query(QStringLiteral("SELECT S.NMSKPD FROM SKPD_TBL S JOIN USER_AKSES U ON U.KDSKPD = S.KDSKPD "
                                                    "WHERE U.PEMAKAI = ?user ORDER BY S.KDSKPD"),
                                     {{QStringLiteral("user"), user}});
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, QStringLiteral("NMSKPD"));
    return out;
}

std::vector<UnitTick> unitTicks(db::Connection& c, const QString& user) {
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT S.KDSKPD, S.NMSKPD, (SELECT COUNT(*) FROM USER_AKSES U WHERE U.PEMAKAI = ?user "
                       "AND U.KDSKPD = S.KDSKPD) AS ADA FROM SKPD_TBL S"),
        {{QStringLiteral("user"), user}});
    std::vector<UnitTick> out;
    out.reserve(rs.rowCount());
    // ADA is a row count, so a unit held in several rows is simply ticked; code and name are cut
    // to the widths UnitTick states.
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.text(r, QStringLiteral("KDSKPD")).left(3), rs.text(r, QStringLiteral("NMSKPD")).left(40),
                       rs.integer(r, QStringLiteral("ADA")) > 0});
    return out;
}

WriteOutcome saveUnitTicks(db::Connection& c, const QString& user, const std::vector<UnitTick>& ticks) {
    if (!userExists(c, user)) return WriteOutcome::NoUser;
    const QString id = user.trimmed();
    db::Params p{{QStringLiteral("user"), id}};
    QStringList rows;
    for (const UnitTick& t : ticks) {
        if (!t.cek) continue;
        // Numbered by the rows so far, not by the position in ticks: with the first and third of
        // three entries ticked, rows becomes (?user, ?k0) and (?user, ?k1), and p holds their
        // codes in the same order.
        const QString name = QStringLiteral("k%1").arg(rows.size());
        rows << QStringLiteral("(?user, ?") + name + QLatin1Char(')');
        p.push_back({name, t.kdskpd});
    }
    // The old units are replaced by the ticked ones in one transaction.
    db::Transaction tx(c);
    if (!tx.ok()) return WriteOutcome::Failed;
    // With no entry ticked this delete is the only write, and the commit leaves the user without
    // units.
    if (!c.exec(QStringLiteral("DELETE FROM USER_AKSES WHERE PEMAKAI = ?user"), {{QStringLiteral("user"), id}}).ok)
        return WriteOutcome::Failed;
    // All ticked units in one statement.
    if (!rows.isEmpty() && !c.exec(QStringLiteral("INSERT INTO USER_AKSES VALUES ") + rows.join(QStringLiteral(", ")), p).ok)
        return WriteOutcome::Failed;
    return tx.commit() ? WriteOutcome::Done : WriteOutcome::Failed;
}

}  // namespace vendaro
