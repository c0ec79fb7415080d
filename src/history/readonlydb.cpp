/*
 * Lets the history reads reach the connection only with text that isQuery accepts. Refused text
 * comes back as an empty result or an invalid value, which a caller cannot tell from a query that
 * found nothing.
 */
#include "history/readonlydb.h"

namespace vendaro::history {

bool ReadOnlyDb::isQuery(const QString& sql) {
    const QString s = sql.trimmed();
    if (!s.startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) return false;
    // One statement only, and no row locks or file output.
    QString body = s;
    // One trailing semicolon is allowed: "SELECT 1;" passes, "SELECT 1; SELECT 2" does not. A
    // semicolon inside a quoted literal is refused too, so such values belong in the parameters.
    if (body.endsWith(QLatin1Char(';'))) body.chop(1);
    if (body.contains(QLatin1Char(';'))) return false;
    const QString upper = body.toUpper();
    return !upper.contains(QLatin1String(" INTO OUTFILE")) && !upper.contains(QLatin1String(" INTO DUMPFILE")) &&
           !upper.contains(QLatin1String(" FOR UPDATE"));
}

db::ResultSet ReadOnlyDb::query(const QString& sql, const db::Params& params) const {
    if (!isQuery(sql)) return {};
    return conn_.query(sql, params);
}

QVariant ReadOnlyDb::scalar(const QString& sql, const db::Params& params) const {
    if (!isQuery(sql)) return {};
    return conn_.scalar(sql, params);
}

}  // namespace vendaro::history
