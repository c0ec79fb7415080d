/*
 * Opens ODBC connections through Qt and runs SQL on them. query() and exec() hand the text to the
 * statement hook, check that the connection is open, then let prepareAndBind() turn ?name markers
 * into positional ones and bind the converted values. query() copies the whole result into a
 * ResultSet, so the rows do not depend on the statement afterwards. scalar() is built on query(),
 * and the transaction calls on exec(). Driver errors come back in ExecResult.
 */
#include "platform/db/connection.h"

#include <QAtomicInt>
#include <QHash>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

namespace vendaro::db {

namespace {
QAtomicInt g_connectionCounter;  // only makes Qt connection names unique

int nativeErrorNumber(const QSqlError& e) {
    // QODBC reports "<native>;" style codes; take the first number found.
    const QString code = e.nativeErrorCode();
    QString digits;
    for (QChar c : code) {
        if (c.isDigit()) digits.append(c);
        else if (!digits.isEmpty()) break;
    }
    // A code such as "1062;" gives 1062; without digits the empty string converts to 0.
    return digits.toInt();
}
}  // namespace

// Copies the text piece by piece and adds one entry to names for each marker, in order;
// prepareAndBind() relies on that to use the index in names as bind position. "A = ?x AND B = '?y'
// AND C = ?" becomes "A = ? AND B = '?y' AND C = ?" with the names "x" and "".
ParsedSql parseNamedParameters(const QString& sql) {
    ParsedSql out;
    out.sql.reserve(sql.size());
    const int n = sql.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = sql[i];
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('`')) {
            // Copy a quoted literal or identifier whole, honouring doubled quotes and backslashes.
            out.sql.append(c);
            int j = i + 1;
            while (j < n) {
                const QChar d = sql[j];
                out.sql.append(d);
                // A backslash takes the next character with it, so the quote in 'it\'s' does not
                // end the literal. Inside backticks a backslash is an ordinary character.
                if (d == QLatin1Char('\\') && c != QLatin1Char('`') && j + 1 < n) {
                    out.sql.append(sql[j + 1]);
                    j += 2;
                    continue;
                }
                if (d == c) {
                    // A doubled quote, as in 'a''b', is part of the literal; a single one closes
                    // it.
                    if (j + 1 < n && sql[j + 1] == c) { out.sql.append(c); j += 2; continue; }
                    break;
                }
                ++j;
            }
            // j is on the closing quote, or at n when there is none; the loop's own ++i then moves
            // past it.
            i = j;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql[i + 1] == QLatin1Char('-')) {
            int j = sql.indexOf(QLatin1Char('\n'), i);
            if (j < 0) j = n - 1;
            out.sql.append(sql.mid(i, j - i + 1));
            i = j;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql[i + 1] == QLatin1Char('*')) {
            int j = sql.indexOf(QLatin1String("*/"), i + 2);
            // indexOf() finds the star, so + 1 includes the slash. An unclosed comment runs to the
            // end of the text.
            j = j < 0 ? n - 1 : j + 1;
            out.sql.append(sql.mid(i, j - i + 1));
            i = j;
            continue;
        }
        if (c == QLatin1Char('?')) {
            int j = i + 1;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == QLatin1Char('_'))) ++j;
            // For "?nip," j stops at the comma and the name is "nip". A bare "?" gives an empty
            // name, which marks it as positional.
            out.names.append(sql.mid(i + 1, j - i - 1));
            out.sql.append(QLatin1Char('?'));
            i = j - 1;
            continue;
        }
        out.sql.append(c);
    }
    return out;
}

// Nulls go out as a null of type QString, so the driver still gets a type for the parameter.
// Decimal is compared before the switch because the id of a custom type is not a compile-time
// constant and cannot be a case label.
QVariant bindValue(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return QVariant(QMetaType(QMetaType::QString));
    if (v.metaType() == QMetaType::fromType<Decimal>())
        return QVariant(QByteArray::fromStdString(v.value<Decimal>().toString()));
    switch (v.typeId()) {
    case QMetaType::QString:
        // The MariaDB ODBC driver takes a wide-string parameter with a trailing
        // NUL; encoded bytes arrive exactly as written.
        return QVariant(v.toString().toUtf8());
    case QMetaType::QDate: {
        const QDate d = v.toDate();
        // A QVariant can hold an invalid date without being null itself, so the check at the top
        // does not catch it; it is bound as NULL here.
        if (!d.isValid()) return QVariant(QMetaType(QMetaType::QString));
        return QVariant(d.toString(Qt::ISODate).toUtf8());
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = v.toDateTime();
        if (!dt.isValid()) return QVariant(QMetaType(QMetaType::QString));
        // This format has a space instead of the ISO "T" and leaves out milliseconds.
        return QVariant(dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8());
    }
    case QMetaType::Bool:
        return QVariant(v.toBool() ? 1 : 0);
    default:
        return v;
    }
}

Connection::Connection(QString name) : name_(std::move(name)) {}

std::unique_ptr<Connection> Connection::openOdbc(const QString& connectionString, QString* error) {
    // addDatabase() replaces an existing connection of the same name, so each one needs its own.
    const QString name = QStringLiteral("vendaro_%1").arg(g_connectionCounter.fetchAndAddRelaxed(1));
    std::unique_ptr<Connection> c(new Connection(name));
    c->db_ = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), name);
    c->db_.setDatabaseName(connectionString);
    // High precision has the driver hand over decimals as text, which keeps their digits exact
    // instead of passing them through a double.
    c->db_.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (!c->db_.open()) {
        // The error must be read before close(), which resets db_.
        if (error) *error = c->db_.lastError().text();
        c->close();
        return nullptr;
    }
    return c;
}

Connection::~Connection() { close(); }

bool Connection::isOpen() const { return db_.isValid() && db_.isOpen(); }

// The order is fixed: Qt wants no QSqlDatabase copy left when removeDatabase() runs, so db_ is
// reset first. The emptied name_ makes a second call do nothing, as when the destructor follows an
// explicit close().
void Connection::close() {
    if (name_.isEmpty()) return;
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
}

namespace {
bool prepareAndBind(QSqlQuery& q, const QString& sql, const Params& params, ExecResult& st) {
    const ParsedSql parsed = parseNamedParameters(sql);
    if (!q.prepare(parsed.sql)) {
        st.ok = false;
        st.error = q.lastError().text();
        st.nativeError = nativeErrorNumber(q.lastError());
        return false;
    }
    // Index the parameters once: multi-row inserts bind tens of thousands.
    std::vector<const Param*> unnamed;
    // Names are matched in capitals, so ?nip finds a parameter called "NIP".
    QHash<QString, const Param*> byName;
    for (const Param& p : params) {
        if (p.name.isEmpty()) unnamed.push_back(&p);
        else {
            const QString key = p.name.toUpper();
            if (!byName.contains(key)) byName.insert(key, &p);  // the first of a name wins
        }
    }
    size_t positional = 0;
    for (int i = 0; i < parsed.names.size(); ++i) {
        const QString& nm = parsed.names[i];
        const Param* found = nullptr;
        if (nm.isEmpty()) {
            // Plain "?" markers take the unnamed parameters in order.
            if (positional < unnamed.size()) found = unnamed[positional];
            // Counted even when no value was found; named markers do not use up a position.
            ++positional;
        } else {
            found = byName.value(nm.toUpper(), nullptr);
        }
        // A marker without a value stops here, before the statement is executed.
        if (!found) {
            st.ok = false;
            st.error = QStringLiteral("parameter ?%1 has no value").arg(nm);
            return false;
        }
        q.bindValue(i, bindValue(found->value));
    }
    return true;
}
}  // namespace

ResultSet Connection::query(const QString& sql, const Params& params, ExecResult* status) {
    ExecResult st;
    ResultSet rs;
    // The hook runs before the open check, so it also sees statements tried on a closed
    // connection.
    if (hook_) hook_(sql);
    if (!isOpen()) {
        st.error = QStringLiteral("no database connection");
        if (status) *status = st;
        return rs;
    }
    QSqlQuery q(db_);
    // Rows are read once from first to last, so the driver need not keep them for scrolling back.
    q.setForwardOnly(true);
    q.setNumericalPrecisionPolicy(QSql::HighPrecision);
    if (prepareAndBind(q, sql, params, st)) {
        if (!q.exec()) {
            st.error = q.lastError().text();
            st.nativeError = nativeErrorNumber(q.lastError());
        } else {
            st.ok = true;
            const QSqlRecord rec = q.record();
            QStringList cols;
            cols.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i) cols.append(rec.fieldName(i));
            rs = ResultSet(cols);
            // Types come from the result's description rather than its values, so they are known
            // even when no row comes back.
            QVector<int> types(rec.count());
            for (int i = 0; i < rec.count(); ++i) types[i] = rec.field(i).metaType().id();
            rs.setColumnTypes(std::move(types));
            const int nc = cols.size();
            // A text equal to the one above it in its column shares its copy:
            // long results repeat their unit and signatory columns row after row.
            QVector<QVariant> prev;
            while (q.next()) {
                QVector<QVariant> row(nc);
                for (int i = 0; i < nc; ++i) {
                    QVariant v = q.value(i);
                    if (!prev.isEmpty() && v.metaType().id() == QMetaType::QString && prev[i].metaType().id() == QMetaType::QString &&
                        *static_cast<const QString*>(v.constData()) == *static_cast<const QString*>(prev[i].constData()))
                        row[i] = prev[i];
                    else
                        row[i] = std::move(v);
                }
                // prev takes the row after sharing, so a run of equal texts points to the copy of
                // the first one.
                prev = row;
                rs.appendRow(std::move(row));
            }
            st.rowsAffected = rs.rowCount();
        }
    }
    if (status) *status = st;
    return rs;
}

ExecResult Connection::exec(const QString& sql, const Params& params) {
    ExecResult st;
    if (hook_) hook_(sql);
    if (!isOpen()) {
        st.error = QStringLiteral("no database connection");
        return st;
    }
    QSqlQuery q(db_);
    q.setForwardOnly(true);
    // Any "?" in the text, even within a literal, takes the prepared path, so a marker whose value
    // was forgotten is reported instead of being sent.
    if (params.empty() && !sql.contains(QLatin1Char('?'))) {
        // Statements without parameters go straight through (DDL among them).
        if (q.exec(sql)) {
            st.ok = true;
            st.rowsAffected = q.numRowsAffected();
        } else {
            st.error = q.lastError().text();
            st.nativeError = nativeErrorNumber(q.lastError());
        }
        return st;
    }
    if (!prepareAndBind(q, sql, params, st)) return st;
    if (q.exec()) {
        st.ok = true;
        st.rowsAffected = q.numRowsAffected();
    } else {
        st.error = q.lastError().text();
        st.nativeError = nativeErrorNumber(q.lastError());
    }
    return st;
}

// An invalid QVariant can mean a failed query or no rows; only status tells them apart.
QVariant Connection::scalar(const QString& sql, const Params& params, ExecResult* status) {
    ResultSet rs = query(sql, params, status);
    if (rs.isEmpty() || rs.columnCount() == 0) return {};
    return rs.value(0, 0);
}

// These send the bare statement and leave txDepth_ alone. On MariaDB a START TRANSACTION within an
// open transaction commits that one first, so begin() does not nest.
bool Connection::begin() { return exec(QStringLiteral("START TRANSACTION")).ok; }
bool Connection::commit() { return exec(QStringLiteral("COMMIT")).ok; }
bool Connection::rollback() { return exec(QStringLiteral("ROLLBACK")).ok; }

}  // namespace vendaro::db
