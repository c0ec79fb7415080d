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
// encoded bytes, dates as ISO text, whole numbers as numbers, an invalid or
// null value as NULL). Rows are sent in chunks of at most chunkRows.
BatchResult execBatch(Connection& c, const QString& sql, const std::vector<QVector<QVariant>>& rows,
                      int chunkRows = 500);

// Rows encoded as execBatch sends them, in chunks of at most chunkRows: made
// on any thread without a connection (rows computed on other threads are
// encoded there), sent later on the connection's own. Copies share the chunks.
class EncodedRows {
public:
    struct Chunk;
    EncodedRows() = default;
    explicit EncodedRows(const std::vector<QVector<QVariant>>& rows, int chunkRows = 500);
    // Appends the rows of other after these.
    void append(const EncodedRows& other);
    size_t size() const { return rows_; }
    bool empty() const { return rows_ == 0; }
    const std::vector<std::shared_ptr<const Chunk>>& chunks() const { return chunks_; }

private:
    std::vector<std::shared_ptr<const Chunk>> chunks_;
    size_t rows_ = 0;
};

// execBatch for rows encoded before.
BatchResult execEncoded(Connection& c, const QString& sql, const EncodedRows& rows);

// Connection::query for selections of thousands of rows: the rows are read
// in blocks (ODBC row arrays) rather than one value at a time. Parameters as
// Connection::query takes them; values come back as the getters of ResultSet
// take them (text, whole numbers, exact decimals as text, dates).
ResultSet queryBlocks(Connection& c, const QString& sql, const Params& params = {}, ExecResult* status = nullptr);

}  // namespace vendaro::db
