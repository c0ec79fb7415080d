/*
 * Sends many rows at a time as ODBC parameter arrays and reads query results in blocks, on the
 * ODBC handle beneath the Qt connection. For sending, encodeChunk lays rows out as one byte buffer
 * per column, and sendChunks binds and executes these on one prepared statement while noting which
 * rows went through. EncodedRows keeps chunks encoded ahead of time, whereas execBatch encodes
 * each as it goes. The public calls hand Connection::journaled a function holding its own copy of
 * the SQL and values. ODBC keeps only pointers to bound buffers, so these must stay in place until
 * the execute or fetch is over.
 */
#include "platform/db/batch.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QStringEncoder>
#include <algorithm>
#include <charconv>
#include <cstring>
#include <functional>
#include <string>

#include <sql.h>
#include <sqlext.h>

namespace vendaro::db {

namespace {

// Refers to the string inside the variant without a copy or conversion, so the caller must have
// checked that the type is QString. The reference lasts only as long as the variant.
const QString& asString(const QVariant& v) { return *static_cast<const QString*>(v.constData()); }
const QByteArray& asBytes(const QVariant& v) { return *static_cast<const QByteArray*>(v.constData()); }

// An invalid date or time counts as NULL, because it has no text to fill the fixed 10 or 19 bytes
// that encode writes for it.
bool isNull(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::UnknownType: return true;
    case QMetaType::QDate: return !static_cast<const QDate*>(v.constData())->isValid();
    case QMetaType::QDateTime: return !static_cast<const QDateTime*>(v.constData())->isValid();
    // A value read from a NULL column keeps its type and is null: it goes as NULL.
    default: return v.isNull();
    }
}

// Room a value takes as sent: at most three UTF-8 bytes for each UTF-16 unit.
SQLLEN encodedSize(const QVariant& v, QStringEncoder& utf8) {
    // This switch and the one in encode must stay in step: encode writes without checking the
    // room, so a type given too little here would run into the next row's slot.
    if (isNull(v)) return 0;
    switch (v.typeId()) {
    case QMetaType::QString: return static_cast<SQLLEN>(utf8.requiredSpace(asString(v).size()));
    case QMetaType::QByteArray: return static_cast<SQLLEN>(asBytes(v).size());
    case QMetaType::QDate: return 10;
    case QMetaType::QDateTime: return 19;
    case QMetaType::Bool: return 1;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    case QMetaType::UInt:
    // The longest 64-bit numbers, -9223372036854775808 and 18446744073709551615, both take 20
    // characters.
    case QMetaType::ULongLong: return 20;
    default: return static_cast<SQLLEN>(utf8.requiredSpace(v.toString().size()));
    }
}

// Writes the value as the bytes sent for it into out; its length, or
// SQL_NULL_DATA for NULL. Text goes as UTF-8, dates as ISO text.
SQLLEN encode(const QVariant& v, char* out, QStringEncoder& utf8) {
    if (isNull(v)) return SQL_NULL_DATA;
    auto text = [&](const QString& s) {
        // One encoder serves many values. The reset keeps half a surrogate pair at the end of one
        // string from affecting the next.
        utf8.resetState();
        return static_cast<SQLLEN>(utf8.appendToBuffer(out, s) - out);
    };
    auto number = [&](auto x) {
        // The limit of 20 matches the room encodedSize gives whole numbers; no terminating NUL is
        // written, as the length is returned.
        auto r = std::to_chars(out, out + 20, x);
        return static_cast<SQLLEN>(r.ptr - out);
    };
    switch (v.typeId()) {
    case QMetaType::QString: return text(asString(v));
    case QMetaType::QByteArray: {
        const QByteArray& b = asBytes(v);
        std::memcpy(out, b.constData(), static_cast<size_t>(b.size()));
        return b.size();
    }
    case QMetaType::QDate: {
        const QDate& d = *static_cast<const QDate*>(v.constData());
        int year = 0, month = 0, day = 0;
        d.getDate(&year, &month, &day);
        // The digits are placed by hand, which avoids building a string per date: 2024-03-07 gives
        // 2 0 2 4 0 3 0 7, set around the dashes at 4 and 7. This relies on a year of at most four
        // digits.
        const int digits[8] = {year / 1000 % 10, year / 100 % 10, year / 10 % 10, year % 10,
                               month / 10,        month % 10,       day / 10,       day % 10};
        const int at[8] = {0, 1, 2, 3, 5, 6, 8, 9};
        out[4] = out[7] = '-';
        for (int i = 0; i < 8; ++i) out[at[i]] = static_cast<char>('0' + digits[i]);
        return 10;
    }
    case QMetaType::QDateTime: {
        // The format has no fraction, so milliseconds are dropped and a four-digit year gives
        // exactly the 19 characters copied below.
        const QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        std::memcpy(out, t.constData(), 19);
        return 19;
    }
    case QMetaType::Bool: *out = v.toBool() ? '1' : '0'; return 1;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long: return number(v.toLongLong());
    case QMetaType::UInt:
    case QMetaType::ULongLong: return number(v.toULongLong());
    default: return text(v.toString());
    }
}

// Reads only the first diagnostic record. Call it right after the failing call, since the next
// ODBC call on the handle clears the records. When there is no record, native keeps its old value.
QString diagnostic(SQLHSTMT st, int* native) {
    SQLCHAR state[6] = {0};
    SQLCHAR msg[1024] = {0};
    SQLINTEGER nat = 0;
    SQLSMALLINT len = 0;
    if (SQL_SUCCEEDED(SQLGetDiagRec(SQL_HANDLE_STMT, st, 1, state, &nat, msg, sizeof msg, &len))) {
        if (native) *native = static_cast<int>(nat);
        return QString::fromUtf8(reinterpret_cast<const char*>(msg));
    }
    return QStringLiteral("statement failed");
}

// Frees the statement on every way out of the function that declares it. Pass it by reference, as
// a copy would free the same handle twice.
struct StatementHandle {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~StatementHandle() {
        if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

// A prepared statement on the connection's own ODBC handle.
bool prepare(Connection& c, const QString& sql, StatementHandle& st, QString& error, int& native) {
    if (!c.isOpen()) {
        error = QStringLiteral("no database connection");
        return false;
    }
    // The variant from the Qt driver holds the connection handle itself, so its data pointer is
    // read as a pointer to SQLHDBC. A statement made on it shares the connection's transaction
    // with those run through Qt.
    const QVariant hv = c.handle().driver()->handle();
    if (!hv.isValid() || !hv.constData()) {
        error = QStringLiteral("no ODBC connection handle");
        return false;
    }
    const SQLHDBC hdbc = *static_cast<const SQLHDBC*>(hv.constData());
    // From here on st owns the handle, so the later error returns need no cleanup of their own.
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &st.h))) {
        error = QStringLiteral("cannot allocate a statement");
        return false;
    }
    const QByteArray text = sql.toUtf8();
    if (!SQL_SUCCEEDED(SQLPrepare(st.h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                  static_cast<SQLINTEGER>(text.size())))) {
        error = diagnostic(st.h, &native);
        return false;
    }
    return true;
}

// A fetched cell as the getters of ResultSet take it: whole numbers, dates
// (a date the calendar lacks, such as 0000-00-00, stays text), else text.
QVariant cellValue(SQLSMALLINT type, const char* data, SQLLEN len) {
    const qsizetype n = static_cast<qsizetype>(len);
    switch (type) {
    case SQL_TINYINT:
    case SQL_SMALLINT:
    case SQL_INTEGER:
    case SQL_BIGINT: {
        qlonglong x = 0;
        const auto r = std::from_chars(data, data + n, x);
        // The whole cell must be consumed to count as a number. What from_chars refuses, such as a
        // leading plus, goes to Qt's slower reading below.
        if (r.ec == std::errc() && r.ptr == data + n) return QVariant(x);
        return QVariant(QByteArray(data, n).toLongLong());
    }
    case SQL_TYPE_DATE:
    case SQL_DATE: {
        // Gives -1 at the first character that isn't a digit, which real parts can't be, so one
        // sign check per part is enough.
        auto digits = [data](int from, int count) {
            int v = 0;
            for (int i = from; i < from + count; ++i) {
                if (data[i] < '0' || data[i] > '9') return -1;
                v = v * 10 + (data[i] - '0');
            }
            return v;
        };
        // Fast path for the usual yyyy-mm-dd; the length is tested first so that the fixed
        // positions exist. Other shapes go to Qt's ISO parser after it.
        if (n == 10 && data[4] == '-' && data[7] == '-') {
            const int y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
            if (y >= 0 && m >= 0 && d >= 0) {
                const QDate date(y, m, d);
                return date.isValid() ? QVariant(date) : QVariant(QString::fromLatin1(data, n));
            }
        }
        const QDate d = QDate::fromString(QString::fromLatin1(data, n), Qt::ISODate);
        return d.isValid() ? QVariant(d) : QVariant(QString::fromLatin1(data, n));
    }
    default:
        return QVariant(QString::fromUtf8(data, n));
    }
}

// The value of a column's cell, shared with the cell above when the bytes are
// the same: codes and blanks repeat down a column, and a shared value is
// neither converted nor held twice.
class ColumnCells {
public:
    // Only the bytes are compared, not the type, so an instance must serve a single column.
    QVariant value(SQLSMALLINT type, const char* data, SQLLEN len) {
        const size_t n = static_cast<size_t>(len);
        // Without has_, an empty first cell would match the empty last_ and come back as the unset
        // value_, which reads as NULL instead of as empty text.
        if (!has_ || n != last_.size() || std::memcmp(data, last_.data(), n) != 0) {
            // The bytes are copied because the next fetch overwrites the block they came from;
            // this also lets a value be shared from one block to the next.
            last_.assign(data, n);
            value_ = cellValue(type, data, len);
            has_ = true;
        }
        return value_;
    }

private:
    bool has_ = false;
    std::string last_;
    QVariant value_;
};

}  // namespace

// One chunk of rows as bound: per column the C and SQL types, the room of
// one value, the values side by side and their lengths.
struct EncodedRows::Chunk {
    size_t rows = 0;
    std::vector<SQLSMALLINT> ctype, sqltype;
    std::vector<SQLLEN> width;
    // Row i of column k starts at byte i * width[k] of buffers[k], and lengths[k][i] holds its
    // byte count or SQL_NULL_DATA.
    std::vector<std::vector<char>> buffers;
    std::vector<std::vector<SQLLEN>> lengths;
};

namespace {

bool isWholeNumber(const QVariant& v) {
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long:
    // ULongLong is left out because its upper half doesn't fit the signed 64-bit type used for
    // number columns; such a column goes as text.
    case QMetaType::UInt: return true;
    default: return false;
    }
}

// Rows [start, start + n) of rows with `columns` values each. A column whose
// values are all whole numbers (or NULL) goes as 64-bit numbers, any other
// as text.
std::shared_ptr<const EncodedRows::Chunk> encodeChunk(const std::vector<QVector<QVariant>>& rows, size_t start,
                                                      size_t n, int columns, QStringEncoder& utf8) {
    auto chunk = std::make_shared<EncodedRows::Chunk>();
    EncodedRows::Chunk& c = *chunk;
    c.rows = n;
    c.ctype.assign(columns, SQL_C_SBIGINT);
    c.sqltype.assign(columns, SQL_BIGINT);
    // Starting at one gives a slot of non-zero size even to a column that holds nothing but empty
    // byte arrays.
    c.width.assign(columns, 1);
    c.buffers.resize(columns);
    c.lengths.resize(columns);
    std::vector<char> numeric(columns, 1);
    // The widest value of each column, then every value written in its slot.
    for (size_t i = 0; i < n; ++i) {
        const QVector<QVariant>& row = rows[start + i];
        for (int k = 0; k < columns && k < row.size(); ++k) {
            const QVariant& v = row[k];
            // ODBC takes one type per column, so a single other value turns the whole column to
            // text: 5, NULL, 12 go as numbers, but with 5 and "A1" the 5 is sent as the character
            // "5". A column of NULLs stays numeric.
            if (numeric[k] && !isNull(v) && !isWholeNumber(v)) numeric[k] = 0;
            c.width[k] = std::max<SQLLEN>(c.width[k], encodedSize(v, utf8));
        }
    }
    for (int k = 0; k < columns; ++k) {
        if (numeric[k]) {
            // Replaces the text width measured above, since numbers are stored as eight raw bytes.
            c.width[k] = static_cast<SQLLEN>(sizeof(int64_t));
        } else {
            c.ctype[k] = SQL_C_CHAR;
            c.sqltype[k] = SQL_VARCHAR;
        }
        c.buffers[k].assign(n * static_cast<size_t>(c.width[k]), '\0');
        // Every cell starts as NULL, so the filling loop can skip NULL numbers, and a row shorter
        // than the first leaves its missing columns NULL.
        c.lengths[k].assign(n, SQL_NULL_DATA);
    }
    for (size_t i = 0; i < n; ++i) {
        const QVector<QVariant>& row = rows[start + i];
        for (int k = 0; k < columns && k < row.size(); ++k) {
            char* at = c.buffers[k].data() + i * static_cast<size_t>(c.width[k]);
            const QVariant& v = row[k];
            if (!numeric[k]) {
                c.lengths[k][i] = encode(v, at, utf8);
            } else if (!isNull(v)) {
                const int64_t x = v.toLongLong();
                std::memcpy(at, &x, sizeof x);
                c.lengths[k][i] = static_cast<SQLLEN>(sizeof x);
            }
        }
    }
    return chunk;
}

// Sends the chunks on one prepared statement; chunkAt(i) gives chunk i.
BatchResult sendChunks(Connection& c, const QString& sql, int columns, size_t totalRows, size_t chunkCount,
                       const std::function<std::shared_ptr<const EncodedRows::Chunk>(size_t)>& chunkAt) {
    BatchResult res;
    res.rowOk.assign(totalRows, false);
    // No rows is a success, and nothing is prepared.
    if (totalRows == 0) {
        res.ok = true;
        return res;
    }
    StatementHandle st;
    if (!prepare(c, sql, st, res.error, res.nativeError)) return res;
    SQLSMALLINT markers = 0;
    // A mismatch stops here, before any row is sent. If the driver can't count the markers, the
    // check is passed over.
    if (SQL_SUCCEEDED(SQLNumParams(st.h, &markers)) && markers != columns) {
        res.error = QStringLiteral("statement has %1 markers, rows have %2 values").arg(markers).arg(columns);
        return res;
    }
    SQLSetStmtAttr(st.h, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);
    std::vector<SQLUSMALLINT> status;
    bool allOk = true;
    size_t start = 0;
    for (size_t ci = 0; ci < chunkCount; ++ci) {
        // Holding the pointer for the whole turn keeps the buffers alive until SQLExecute has read
        // them; with execBatch nothing else owns the chunk.
        const std::shared_ptr<const EncodedRows::Chunk> chunk = chunkAt(ci);
        const EncodedRows::Chunk& ch = *chunk;
        const size_t n = ch.rows;
        // Slots the driver leaves untouched keep this mark, which the check after the execute
        // counts as done if the call succeeded and as not done if it failed.
        status.assign(n, SQL_PARAM_UNUSED);
        // Set for each chunk because the last one may hold fewer rows.
        SQLSetStmtAttr(st.h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(n)), 0);
        SQLSetStmtAttr(st.h, SQL_ATTR_PARAM_STATUS_PTR, status.data(), 0);
        for (int k = 0; k < columns; ++k) {
            // Repeated for each chunk, as buffers, widths and even column types can differ between
            // them. The width passed as buffer length is the step from one row's text to the next.
            const SQLRETURN r = SQLBindParameter(
                st.h, static_cast<SQLUSMALLINT>(k + 1), SQL_PARAM_INPUT, ch.ctype[k], ch.sqltype[k],
                static_cast<SQLULEN>(ch.width[k]), 0, const_cast<char*>(ch.buffers[k].data()), ch.width[k],
                const_cast<SQLLEN*>(ch.lengths[k].data()));
            // Returns at once: rows of this and later chunks stay marked false, while earlier
            // chunks have already been executed.
            if (!SQL_SUCCEEDED(r)) {
                res.error = diagnostic(st.h, &res.nativeError);
                return res;
            }
        }
        c.noteStatement(sql);
        const SQLRETURN r = SQLExecute(st.h);
        // SQL_NO_DATA is what an update or delete that matched no row returns, and it isn't an
        // error here.
        const bool executed = SQL_SUCCEEDED(r) || r == SQL_NO_DATA;
        // Taken only while no earlier row has failed, so a later chunk can't replace the first
        // message. It must come before SQLFreeStmt, which clears the diagnostics.
        if (!executed && allOk) res.error = diagnostic(st.h, &res.nativeError);
        for (size_t i = 0; i < n; ++i) {
            // After a success only rows marked as errors are failures. After a failed call a row
            // counts only if the driver marked it as successful.
            const bool rowDone = executed ? (status[i] != SQL_PARAM_ERROR)
                                          : (status[i] == SQL_PARAM_SUCCESS || status[i] == SQL_PARAM_SUCCESS_WITH_INFO);
            res.rowOk[start + i] = rowDone;
            if (!rowDone) allOk = false;
        }
        // Closes any open cursor but keeps the prepared statement, so the next chunk can run
        // without another prepare. A failed chunk doesn't stop those after it.
        SQLFreeStmt(st.h, SQL_CLOSE);
        start += n;
    }
    res.ok = allOk;
    return res;
}

}  // namespace

EncodedRows::EncodedRows(const std::vector<QVector<QVariant>>& rows, int chunkRows) {
    if (rows.empty()) return;
    const size_t chunk = static_cast<size_t>(std::max(1, chunkRows));
    // The first row sets the column count for all the rows; values beyond it in longer rows are
    // not sent.
    const int columns = static_cast<int>(rows.front().size());
    QStringEncoder utf8(QStringEncoder::Utf8);
    // 2,500 rows in chunks of 1,000 give chunks of 1,000, 1,000 and 500, each with its own column
    // widths and types.
    for (size_t start = 0; start < rows.size(); start += chunk)
        chunks_.push_back(encodeChunk(rows, start, std::min(chunk, rows.size() - start), columns, utf8));
    rows_ = rows.size();
}

void EncodedRows::append(const EncodedRows& other) {
    // Copies the pointers, not the buffers, so both objects share the chunks. Both need the same
    // number of columns, because execEncoded takes the count from the first chunk alone.
    chunks_.insert(chunks_.end(), other.chunks_.begin(), other.chunks_.end());
    rows_ += other.rows_;
}

static BatchResult execBatchOnce(Connection& c, const QString& sql, const std::vector<QVector<QVariant>>& rows, int chunkRows) {
    // Each chunk encoded just before it is sent.
    const size_t chunk = static_cast<size_t>(std::max(1, chunkRows));
    const int columns = rows.empty() ? 0 : static_cast<int>(rows.front().size());
    QStringEncoder utf8(QStringEncoder::Utf8);
    // The count rounds up: 2,500 rows by 1,000 is 3,499 / 1,000 = 3 chunks. Encoding on demand
    // holds one encoded chunk in memory at a time.
    return sendChunks(c, sql, columns, rows.size(), (rows.size() + chunk - 1) / chunk, [&](size_t i) {
        const size_t start = i * chunk;
        return encodeChunk(rows, start, std::min(chunk, rows.size() - start), columns, utf8);
    });
}

static ResultSet queryBlocksOnce(Connection& c, const QString& sql, const Params& named, ExecResult* status) {
    ExecResult st;
    ResultSet rs;
    // Every exit goes through here, so status is filled in on each, and a failure gives an empty
    // set even when some rows had been read.
    auto done = [&](bool ok) {
        st.ok = ok;
        if (status) *status = st;
        return ok ? rs : ResultSet();
    };
    // The named markers become plain ones, their values in marker order.
    const ParsedSql parsed = parseNamedParameters(sql);
    QVector<QVariant> values;
    size_t positional = 0;
    for (const QString& name : parsed.names) {
        const Param* found = nullptr;
        // The first unnamed marker takes the first unnamed parameter, the second the next. A named
        // one matches without regard to case and may recur: markers x, unnamed, x give the values
        // x, first unnamed, x.
        if (name.isEmpty()) {
            size_t seen = 0;
            for (const Param& p : named)
                if (p.name.isEmpty() && seen++ == positional) found = &p;
            ++positional;
        } else {
            for (const Param& p : named)
                if (!found && p.name.compare(name, Qt::CaseInsensitive) == 0) found = &p;
        }
        if (!found) {
            st.error = QStringLiteral("parameter ?%1 has no value").arg(name);
            return done(false);
        }
        values.append(found->value);
    }
    StatementHandle h;
    if (!prepare(c, parsed.sql, h, st.error, st.nativeError)) return done(false);

    QStringEncoder utf8(QStringEncoder::Utf8);
    // Both vectors get their full size before the loop, because SQLBindParameter stores addresses
    // inside them that growth would move.
    std::vector<std::vector<char>> params(static_cast<size_t>(values.size()));
    std::vector<SQLLEN> paramLen(static_cast<size_t>(values.size()));
    for (int k = 0; k < values.size(); ++k) {
        std::vector<char>& b = params[static_cast<size_t>(k)];
        // At least one byte, so that NULL and empty values also have a buffer and a non-zero size
        // to bind. Unlike in a batch, numbers too are sent as text here.
        b.assign(static_cast<size_t>(std::max<SQLLEN>(1, encodedSize(values[k], utf8))), '\0');
        paramLen[static_cast<size_t>(k)] = encode(values[k], b.data(), utf8);
        if (!SQL_SUCCEEDED(SQLBindParameter(h.h, static_cast<SQLUSMALLINT>(k + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                            SQL_VARCHAR, static_cast<SQLULEN>(b.size()), 0, b.data(),
                                            static_cast<SQLLEN>(b.size()), &paramLen[static_cast<size_t>(k)]))) {
            st.error = diagnostic(h.h, &st.nativeError);
            return done(false);
        }
    }
    c.noteStatement(sql);
    if (!SQL_SUCCEEDED(SQLExecute(h.h))) {
        st.error = diagnostic(h.h, &st.nativeError);
        return done(false);
    }

    SQLSMALLINT ncols = 0;
    SQLNumResultCols(h.h, &ncols);
    // Rows brought over by one SQLFetch; each column buffer has this many slots.
    constexpr SQLULEN kBlock = 512;
    struct Column {
        SQLSMALLINT type = 0;
        SQLLEN width = 0;
        std::vector<char> data;
        std::vector<SQLLEN> len;
    };
    std::vector<Column> cols(static_cast<size_t>(ncols));
    std::vector<ColumnCells> cells(static_cast<size_t>(ncols));
    QStringList names;
    for (SQLSMALLINT k = 0; k < ncols; ++k) {
        SQLCHAR name[256] = {0};
        SQLSMALLINT nameLen = 0, digits = 0, nullable = 0;
        SQLULEN size = 0;
        Column& col = cols[static_cast<size_t>(k)];
        SQLDescribeCol(h.h, static_cast<SQLUSMALLINT>(k + 1), name, sizeof name, &nameLen, &col.type, &size, &digits,
                       &nullable);
        names << QString::fromUtf8(reinterpret_cast<const char*>(name));
        // Room for the widest value as UTF-8 text and its terminating NUL.
        col.width = static_cast<SQLLEN>(std::clamp<SQLULEN>(size, 32, 4096)) * 4 + 1;
        // The declared size is held between 32 and 4,096 characters, so a slot takes 129 to 16,385
        // bytes. At the upper end one column's block is about 8 MB.
        col.data.assign(kBlock * static_cast<size_t>(col.width), '\0');
        col.len.assign(kBlock, 0);
    }
    rs = ResultSet(names);
    SQLULEN fetched = 0;
    SQLSetStmtAttr(h.h, SQL_ATTR_ROW_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_BIND_BY_COLUMN), 0);
    SQLSetStmtAttr(h.h, SQL_ATTR_ROW_ARRAY_SIZE, reinterpret_cast<SQLPOINTER>(kBlock), 0);
    // The driver writes the number of rows in each block here: 1,200 rows come as 512, 512 and
    // 176.
    SQLSetStmtAttr(h.h, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0);
    for (SQLSMALLINT k = 0; k < ncols; ++k) {
        Column& col = cols[static_cast<size_t>(k)];
        // Bound once for all fetches, so the column buffers must not be resized from here on.
        SQLBindCol(h.h, static_cast<SQLUSMALLINT>(k + 1), SQL_C_CHAR, col.data.data(), col.width, col.len.data());
    }
    for (;;) {
        const SQLRETURN r = SQLFetch(h.h);
        if (r == SQL_NO_DATA) break;
        if (!SQL_SUCCEEDED(r)) {
            st.error = diagnostic(h.h, &st.nativeError);
            return done(false);
        }
        // Goes by fetched rather than kBlock, because after a short last block the remaining slots
        // may still hold rows of the block before.
        for (SQLULEN i = 0; i < fetched; ++i) {
            QVector<QVariant> row(ncols);
            for (SQLSMALLINT k = 0; k < ncols; ++k) {
                const Column& col = cols[static_cast<size_t>(k)];
                const SQLLEN len = col.len[i];
                // The variant stays unset, which isNull treats as NULL if the value is sent back
                // later.
                if (len == SQL_NULL_DATA) continue;
                // For a value too long for its slot ODBC reports the full length, so the count is
                // limited to the bytes really there, without the NUL.
                const SQLLEN n = std::min<SQLLEN>(len, col.width - 1);
                const char* at = col.data.data() + i * static_cast<size_t>(col.width);
                row[k] = cells[static_cast<size_t>(k)].value(col.type, at, n);
            }
            rs.appendRow(std::move(row));
        }
    }
    st.rowsAffected = rs.rowCount();
    return done(true);
}

namespace {

// Sends a multi-row statement under the connection's transaction rules
// (Connection::journaled); `once` sends it one time and owns its rows.
BatchResult journaledBatch(Connection& c, const QString& sql, size_t rowCount, std::function<BatchResult()> once) {
    // once is moved into the inner function, which therefore needs nothing from this call's stack
    // except the connection.
    const Outcome o = c.journaled(sql, [once = std::move(once)] {
        const BatchResult b = once();
        return Outcome{ExecResult{b.ok, 0, b.error, b.nativeError}, {}, b.rowOk};
    });
    BatchResult res;
    res.ok = o.status.ok;
    res.error = o.status.error;
    res.nativeError = o.status.nativeError;
    res.rowOk = o.rowOk;
    // Callers can index rowOk by row whatever came back: an outcome with a different number of
    // flags, for instance none, marks every row as not done.
    if (res.rowOk.size() != rowCount) res.rowOk.assign(rowCount, false);
    return res;
}

}  // namespace

BatchResult execBatch(Connection& c, const QString& sql, const std::vector<QVector<QVariant>>& rows, int chunkRows) {
    // sql and rows are captured by value, so the rows are copied for each call. The connection is
    // held by reference and must outlive the function.
    return journaledBatch(c, sql, rows.size(),
                          [&c, sql, rows, chunkRows] { return execBatchOnce(c, sql, rows, chunkRows); });
}

BatchResult execEncoded(Connection& c, const QString& sql, const EncodedRows& rows) {
    // Copying an EncodedRows copies its chunk pointers, not the encoded bytes, so this capture is
    // much lighter than the one in execBatch.
    return journaledBatch(c, sql, rows.size(), [&c, sql, rows] {
        const auto& chunks = rows.chunks();
        const int columns = chunks.empty() ? 0 : static_cast<int>(chunks.front()->width.size());
        return sendChunks(c, sql, columns, rows.size(), chunks.size(), [&](size_t i) { return chunks[i]; });
    });
}

ResultSet queryBlocks(Connection& c, const QString& sql, const Params& named, ExecResult* status) {
    const Outcome o = c.journaled(sql, [&c, sql, named] {
        Outcome out;
        out.rows = queryBlocksOnce(c, sql, named, &out.status);
        return out;
    });
    // Taken from the outcome of journaled rather than from queryBlocksOnce directly, so the caller
    // sees the final result.
    if (status) *status = o.status;
    return o.rows;
}

}  // namespace vendaro::db
