#pragma once
// One statement run for many rows of values in a single round trip: the rows
// travel as ODBC parameter arrays, still bound, never pasted into the text.
// For writing thousands of rows (payroll lines, write-backs) where one
// statement per row, or one statement with tens of thousands of markers,
// would take far longer.
#include <QString>
#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro::db {

struct BatchResult {
    bool ok = false;        // every row went through
    QString error;          // the driver's text of the first failure
    int nativeError = 0;
    // Per row: known to have gone through. After a failure the driver does not
    // say which rows of the failed chunk were written, so they count as not done.
    std::vector<bool> rowOk;
};

// Runs sql, whose values are plain "?" markers, once per row; each row holds
// one value per marker, bound as Connection::exec binds values (text as
// encoded bytes, dates as ISO text, an invalid or null value as NULL).
// Rows are sent in chunks of at most chunkRows.
BatchResult execBatch(Connection& c, const QString& sql, const std::vector<QVector<QVariant>>& rows,
                      int chunkRows = 500);

// Rows encoded as execBatch sends them, made ahead of the round trips: the
// encoding needs no connection, so it may run on another thread while the
// connection sends something else.
class EncodedRows {
public:
    size_t rowCount() const { return rows_; }
    struct Chunks;

private:
    friend EncodedRows encodeRows(const std::vector<QVector<QVariant>>& rows, int chunkRows);
    friend BatchResult execBatch(Connection& c, const QString& sql, const EncodedRows& rows);
    std::shared_ptr<const Chunks> chunks_;
    size_t rows_ = 0;
};
EncodedRows encodeRows(const std::vector<QVector<QVariant>>& rows, int chunkRows = 500);
// execBatch of rows encoded beforehand; the same outcome as sending them.
BatchResult execBatch(Connection& c, const QString& sql, const EncodedRows& rows);

// Connection::query for selections of thousands of rows: the rows are read
// in blocks (ODBC row arrays) rather than one value at a time. Parameters as
// Connection::query takes them; values come back as the getters of ResultSet
// take them (text, whole numbers, exact decimals as text, dates).
ResultSet queryBlocks(Connection& c, const QString& sql, const Params& params = {}, ExecResult* status = nullptr);

}  // namespace vendaro::db
