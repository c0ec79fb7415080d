/*
 * Turns a RunScope into an SQL condition together with the values it binds, and decides whether a
 * user may have a scope at all. The condition text and the entries added to params belong to the
 * same statement. The conditions do not check a single chosen SKPD against the user's rights; that
 * is the part of scopeRefusal.
 */
#include "payroll/runs/runscope.h"

#include <QStringList>

#include "payroll/runs/unitviews.h"

namespace vendaro::payroll {

namespace {
QString userSkpds() { return QStringLiteral("SELECT UA.KDSKPD FROM USER_AKSES UA WHERE UA.PEMAKAI = ?scope_user"); }
}  // namespace

// column is pasted into the SQL as it stands, so it has to be a column name fixed in the code.
QString scopeCondition(const RunScope& scope, const QString& column, db::Params& params) {
    if (scope.all) {
        params.push_back({QStringLiteral("scope_user"), scope.user});
        return column + QStringLiteral(" IN (") + userSkpds() + QLatin1Char(')');
    }
    params.push_back({QStringLiteral("scope_skpd"), scope.kdskpd});
    return column + QStringLiteral(" = ?scope_skpd");
}

QString listedScopeCondition(db::Connection& c, const RunScope& scope, const QString& column, db::Params& params) {
    if (!scope.all) return scopeCondition(scope, column, params);
    db::ExecResult read;
    const db::ResultSet rs = c.query(userSkpds(), {{QStringLiteral("scope_user"), scope.user}}, &read);
    if (!read.ok) return scopeCondition(scope, column, params);
    QStringList marks;
    for (int r = 0; r < rs.rowCount(); ++r) {
        // A NULL code matches no row, in the list as in the subquery.
        if (rs.isNull(r, QStringLiteral("KDSKPD"))) continue;
        // Numbered by the marks made so far, not by r, so a skipped NULL leaves no gap: two codes
        // give IN (?scope_skpd0, ?scope_skpd1).
        const QString name = QStringLiteral("scope_skpd%1").arg(marks.size());
        params.push_back({name, rs.rawText(r, QStringLiteral("KDSKPD"))});
        marks << QLatin1Char('?') + name;
    }
    // IN () with nothing inside is no valid SQL; this matches no row, as the subquery does for a
    // user without SKPDs.
    if (marks.isEmpty()) return QStringLiteral("1 = 0");
    return column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString scopeRefusal(db::Connection& c, const RunScope& scope) {
    const std::vector<SkpdEntry> offered = userSkpds(c, scope.user);
    if (scope.all) return offered.empty() ? QStringLiteral("ANDA TIDAK BERWENANG MERUBAH DATA INI") : QString();
    for (const SkpdEntry& e : offered)
        if (e.kdskpd == scope.kdskpd) return {};
    // Reached only once the scope is refused: the count merely picks which message is given.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM VWSKPD WHERE KDSKPD = ?skpd"), {{QStringLiteral("skpd"), scope.kdskpd}})
            .toLongLong() == 0)
        return QStringLiteral("KODE SKPD %1 TIDAK ADA").arg(scope.kdskpd);
    return QStringLiteral("ANDA TIDAK BERWENANG MERUBAH DATA INI");
}

}  // namespace vendaro::payroll
