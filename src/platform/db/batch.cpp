#include "platform/db/batch.h"

#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <algorithm>
#include <charconv>
#include <cstring>

#include <sql.h>
#include <sqlext.h>

namespace vendaro::db {

namespace {

// A value as the bytes sent for it; false for NULL.
bool valueBytes(const QVariant& v, QByteArray& out) {
    if (!v.isValid() || v.isNull()) return false;
    switch (v.typeId()) {
    case QMetaType::QString: out = v.toString().toUtf8(); return true;
    case QMetaType::QByteArray: out = v.toByteArray(); return true;
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        if (!d.isValid()) return false;
        out = d.toString(Qt::ISODate).toLatin1();
        return true;
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return false;
        out = dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toLatin1();
        return true;
    }
    case QMetaType::Bool: out = v.toBool() ? QByteArrayLiteral("1") : QByteArrayLiteral("0"); return true;
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long: {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v.toLongLong());
        out = QByteArray(buf, static_cast<qsizetype>(r.ptr - buf));
        return true;
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        char buf[24];
        auto r = std::to_chars(buf, buf + sizeof buf, v.toULongLong());
        out = QByteArray(buf, static_cast<qsizetype>(r.ptr - buf));
        return true;
    }
    default: out = v.toString().toUtf8(); return true;
    }
}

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

struct StatementHandle {
    SQLHSTMT h = SQL_NULL_HSTMT;
    ~StatementHandle() {
        if (h != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, h);
    }
};

}  // namespace

BatchResult execBatch(Connection& c, const QString& sql, const std::vector<QVector<QVariant>>& rows, int chunkRows) {
    BatchResult res;
    res.rowOk.assign(rows.size(), false);
    if (rows.empty()) {
        res.ok = true;
        return res;
    }
    if (!c.isOpen()) {
        res.error = QStringLiteral("no database connection");
        return res;
    }
    const QVariant hv = c.handle().driver()->handle();
    if (!hv.isValid() || !hv.constData()) {
        res.error = QStringLiteral("no ODBC connection handle");
        return res;
    }
    const SQLHDBC hdbc = *static_cast<const SQLHDBC*>(hv.constData());
    StatementHandle st;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, hdbc, &st.h))) {
        res.error = QStringLiteral("cannot allocate a statement");
        return res;
    }
    const QByteArray text = sql.toUtf8();
    if (!SQL_SUCCEEDED(SQLPrepare(st.h, reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.constData())),
                                  static_cast<SQLINTEGER>(text.size())))) {
        res.error = diagnostic(st.h, &res.nativeError);
        return res;
    }
    const int columns = static_cast<int>(rows.front().size());
    SQLSMALLINT markers = 0;
    if (SQL_SUCCEEDED(SQLNumParams(st.h, &markers)) && markers != columns) {
        res.error = QStringLiteral("statement has %1 markers, rows have %2 values").arg(markers).arg(columns);
        return res;
    }
    SQLSetStmtAttr(st.h, SQL_ATTR_PARAM_BIND_TYPE, reinterpret_cast<SQLPOINTER>(SQL_PARAM_BIND_BY_COLUMN), 0);

    const size_t chunk = static_cast<size_t>(std::max(1, chunkRows));
    std::vector<QByteArray> values;
    std::vector<std::vector<char>> buffers(columns);
    std::vector<std::vector<SQLLEN>> lengths(columns);
    std::vector<SQLUSMALLINT> status;
    bool allOk = true;
    for (size_t start = 0; start < rows.size(); start += chunk) {
        const size_t n = std::min(chunk, rows.size() - start);
        values.assign(n * columns, QByteArray());
        std::vector<SQLLEN> width(columns, 1);
        for (int k = 0; k < columns; ++k) lengths[k].assign(n, SQL_NULL_DATA);
        for (size_t i = 0; i < n; ++i) {
            const QVector<QVariant>& row = rows[start + i];
            for (int k = 0; k < columns && k < row.size(); ++k) {
                QByteArray& b = values[i * columns + k];
                if (valueBytes(row[k], b)) {
                    lengths[k][i] = b.size();
                    width[k] = std::max<SQLLEN>(width[k], b.size());
                }
            }
        }
        for (int k = 0; k < columns; ++k) {
            buffers[k].assign(n * static_cast<size_t>(width[k]), '\0');
            for (size_t i = 0; i < n; ++i)
                if (lengths[k][i] > 0)
                    std::memcpy(buffers[k].data() + i * width[k], values[i * columns + k].constData(),
                                static_cast<size_t>(lengths[k][i]));
        }
        status.assign(n, SQL_PARAM_UNUSED);
        SQLSetStmtAttr(st.h, SQL_ATTR_PARAMSET_SIZE, reinterpret_cast<SQLPOINTER>(static_cast<intptr_t>(n)), 0);
        SQLSetStmtAttr(st.h, SQL_ATTR_PARAM_STATUS_PTR, status.data(), 0);
        for (int k = 0; k < columns; ++k) {
            const SQLRETURN r = SQLBindParameter(st.h, static_cast<SQLUSMALLINT>(k + 1), SQL_PARAM_INPUT, SQL_C_CHAR,
                                                 SQL_VARCHAR, static_cast<SQLULEN>(width[k]), 0, buffers[k].data(),
                                                 width[k], lengths[k].data());
            if (!SQL_SUCCEEDED(r)) {
                res.error = diagnostic(st.h, &res.nativeError);
                return res;
            }
        }
        const SQLRETURN r = SQLExecute(st.h);
        const bool executed = SQL_SUCCEEDED(r) || r == SQL_NO_DATA;
        if (!executed && allOk) res.error = diagnostic(st.h, &res.nativeError);
        for (size_t i = 0; i < n; ++i) {
            const bool rowDone = executed ? (status[i] != SQL_PARAM_ERROR)
                                          : (status[i] == SQL_PARAM_SUCCESS || status[i] == SQL_PARAM_SUCCESS_WITH_INFO);
            res.rowOk[start + i] = rowDone;
            if (!rowDone) allOk = false;
        }
        SQLFreeStmt(st.h, SQL_CLOSE);
    }
    res.ok = allOk;
    return res;
}

}  // namespace vendaro::db
