/*
 * Sends SQL over a borrowed connection and, when a log is given, counts what goes through send()
 * and read() and keeps the failures. A failure comes back as a result, so the caller can go on to
 * its next statement. The column and key lookups query information_schema directly and leave the
 * log untouched; rekey() builds on the key lookup.
 */
#include "core/migrate/runner.h"

#include <QRegularExpression>

namespace vendaro::migrate {

// Only classifies a number: send() and read() note every failure, whether or not it is listed
// here.
bool isRefusal(int e) {
    switch (e) {
    case 1050:  // table exists
    case 1054:  // unknown column (the column an AFTER names is not there)
    case 1060:  // column exists
    case 1061:  // key name exists
    case 1062:  // row with that key exists
    case 1068:  // primary key exists
    case 1091:  // nothing to drop
    case 1146:  // table does not exist
    case 1304:  // routine exists
    case 1359:  // trigger exists
    case 1360:  // trigger does not exist
        return true;
    default:
        return false;
    }
}

db::ExecResult Runner::send(const QString& sql, const db::Params& params) {
    const db::ExecResult r = c_.exec(sql, params);
    if (log_) {
        ++log_->sent;
        if (!r.ok) log_->refused.push_back({sql, r.nativeError, r.error});
        // An ALTER TABLE can report the rows it copied as affected, so only statements that begin
        // with a row verb add to rowsWritten.
        static const QRegularExpression rowStatement(QStringLiteral("^\\s*(INSERT|REPLACE|UPDATE|DELETE)\\b"),
                                                     QRegularExpression::CaseInsensitiveOption);
        if (r.ok && r.rowsAffected > 0 && rowStatement.match(sql).hasMatch()) log_->rowsWritten += r.rowsAffected;
    }
    return r;
}

db::ResultSet Runner::read(const QString& sql, const db::Params& params, bool* ok) {
    db::ExecResult st;
    db::ResultSet rs = c_.query(sql, params, &st);
    if (log_) {
        ++log_->sent;
        if (!st.ok) log_->refused.push_back({sql, st.nativeError, st.error});
    }
    // The status travels apart from the rows because a table that is there but empty also gives no
    // rows.
    if (ok) *ok = st.ok;
    return rs;
}

namespace {
// The COLUMN_NAME values of an information_schema query about one table.
QStringList columnNames(db::Connection& c, const QString& sql, const QString& table) {
    // The name is bound in lower case: PANGKAT_TBL is looked up as pangkat_tbl.
    const db::ResultSet rs = c.query(sql, {{QStringLiteral("t"), table.toLower()}});
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, QStringLiteral("COLUMN_NAME"));
    return out;
}
}  // namespace

QStringList Runner::columns(const QString& table) {
    return columnNames(c_, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.COLUMNS "
                                          "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?t ORDER BY ORDINAL_POSITION"),
                       table);
}

QStringList Runner::primaryKey(const QString& table) {
    return columnNames(c_, QStringLiteral("SELECT COLUMN_NAME FROM information_schema.STATISTICS "
                                          "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?t AND INDEX_NAME = 'PRIMARY' "
                                          "ORDER BY SEQ_IN_INDEX"),
                       table);
}

void Runner::rekey(const QString& table, const QStringList& keyColumns) {
    const QStringList present = primaryKey(table);
    // Column order counts, letter case does not: a present key (nip, tglgaji) matches NIP, TGLGAJI
    // but not TGLGAJI, NIP.
    if (present.join(QLatin1Char(',')).compare(keyColumns.join(QLatin1Char(',')), Qt::CaseInsensitive) == 0) return;
    const QString key = QStringLiteral("ADD PRIMARY KEY (%1)").arg(keyColumns.join(QStringLiteral(", ")));
    // Dropping a key that is not there is refused (1091), and the ADD in the same statement would
    // fail with it.
    if (present.isEmpty())
        send(QStringLiteral("ALTER TABLE %1 %2").arg(table, key));
    else
        send(QStringLiteral("ALTER TABLE %1 DROP PRIMARY KEY, %2").arg(table, key));
}

}  // namespace vendaro::migrate
