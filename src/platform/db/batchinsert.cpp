/*
 * Gathers rows and writes them as multi-row INSERT statements with bound values. add() checks a
 * row, keeps it in pending_ and calls flush() once rowsPerStatement_ rows are waiting; a shorter
 * remainder stays in memory until the caller calls flush() after the last add(). The first error
 * is kept in error_, and from then on both methods return false without sending anything.
 */
#include "platform/db/batchinsert.h"

#include <algorithm>

namespace vendaro::db {

namespace {
// Bound values per statement. The server takes up to 65535, but the MariaDB
// ODBC driver spends more per value the more a statement binds (and gives up
// with "Memory allocation error" near 60000); a few thousand is fastest.
constexpr int kMaxBoundValues = 4000;
}

BatchInsert::BatchInsert(Connection& c, QString table, QStringList columns, int maxRows)
    : c_(c), table_(std::move(table)), columns_(std::move(columns)) {
    const int cols = std::max<int>(1, static_cast<int>(columns_.size()));
    // With 12 columns 4000 / 12 gives 333 rows; with 3 columns 1333 is held to maxRows. The lower
    // bound of 1 covers tables wider than 4000 columns.
    rowsPerStatement_ = std::clamp(kMaxBoundValues / cols, 1, std::max(1, maxRows));
    pending_.reserve(rowsPerStatement_);
}

bool BatchInsert::add(QVector<QVariant> row) {
    if (!error_.isEmpty()) return false;
    if (row.size() != columns_.size()) {
        error_ = QStringLiteral("%1: baris dengan %2 nilai untuk %3 kolom")
                     .arg(table_).arg(row.size()).arg(columns_.size());
        return false;
    }
    pending_.push_back(std::move(row));
    if (pending_.size() >= rowsPerStatement_) return flush();
    return true;
}

bool BatchInsert::flush() {
    if (!error_.isEmpty()) return false;
    if (pending_.isEmpty()) return true;
    const QString marks = QStringLiteral("(") + QStringList(columns_.size(), QStringLiteral("?")).join(QLatin1Char(',')) +
                          QStringLiteral(")");
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(table_, columns_.join(QLatin1Char(',')));
    sql.reserve(sql.size() + pending_.size() * (marks.size() + 1));
    // The parameters stay unnamed, so they meet the "?" markers purely by order: row by row,
    // column by column.
    Params params;
    params.reserve(static_cast<size_t>(pending_.size()) * columns_.size());
    for (int r = 0; r < pending_.size(); ++r) {
        if (r) sql.append(QLatin1Char(','));
        sql.append(marks);
        for (const QVariant& v : pending_[r]) params.push_back({QString(), v});
    }
    const ExecResult res = c_.exec(sql, params);
    if (!res.ok) {
        // The table prefix keeps error_ non-empty even without driver text, so the failure sticks.
        error_ = QStringLiteral("%1: %2").arg(table_, res.error);
        return false;
    }
    written_ += pending_.size();
    pending_.clear();
    return true;
}

}  // namespace vendaro::db
