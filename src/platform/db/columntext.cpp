/*
 * Decides whether a value can go into a column and words the refusal when it cannot. The column
 * variants get the width from columnWidth(), which reads a whole table's columns from
 * information_schema once and keeps them in the connection's cache, then pass it to textRefusal()
 * or amountRefusal(). The columnsRefusal() overloads run that check over several boxes and stop at
 * the first refusal. An empty string means the value may be stored, and a width of 0 means the
 * width is not checked.
 */
#include "platform/db/columntext.h"

#include "platform/db/connection.h"

#include <algorithm>

namespace vendaro::db {

// The order of the checks matters: once the second loop has passed, no surrogates are left, so
// text.size() in the width check counts real characters.
QString textRefusal(const QString& text, int width, const QString& field) {
    for (QChar c : text) {
        if (c.unicode() == 0)
            return QStringLiteral("%1 BERISI KARAKTER NUL, DATA TIDAK DISIMPAN").arg(field);
    }
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isSurrogate() || c.unicode() > 0xFF) {
            // Name the character itself (both halves of a surrogate pair).
            const int len = (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) ? 2 : 1;
            // The two-argument arg() fills both places in one pass, so a "%2" inside field is not
            // taken for a marker.
            return QStringLiteral("%1 BERISI HURUF YANG TIDAK DAPAT DISIMPAN (%2), DATA TIDAK DISIMPAN")
                .arg(field, text.mid(i, len));
        }
    }
    if (width > 0 && text.size() > width)
        return QStringLiteral("%1 TERLALU PANJANG, PALING BANYAK %2 HURUF").arg(field).arg(width);
    return {};
}

QString amountRefusal(int64_t value, int precision, const QString& field) {
    // 10^18 is the largest power of ten an int64_t holds, so the loop must not run for 19 or more;
    // an int64_t has at most 19 digits and fits there anyway. 0 is what columnWidth() gives for an
    // unknown width.
    if (precision <= 0 || precision >= 19) return {};
    int64_t limit = 1;
    for (int i = 0; i < precision; ++i) limit *= 10;
    // Precision 8 gives a limit of 100000000: 99999999 passes, 100000000 and -100000000 are
    // refused.
    if (value >= limit || value <= -limit)
        return QStringLiteral("%1 TERLALU BESAR UNTUK DISIMPAN").arg(field);
    return {};
}

QString intRefusal(int64_t value, const QString& field) {
    if (value > 2147483647LL || value < -2147483648LL)
        return QStringLiteral("%1 TERLALU BESAR UNTUK DISIMPAN").arg(field);
    return {};
}

int columnWidth(Connection& c, const QString& table, const QString& column) {
    auto& cache = c.columnWidthCache();
    const QString t = table.toUpper();
    auto it = cache.find(t);
    // One query fills the widths of all columns of the table, so later calls for its other columns
    // need no round trip.
    if (it == cache.end()) {
        ExecResult st;
        const ResultSet rs = c.query(
            QStringLiteral("SELECT COLUMN_NAME, CHARACTER_MAXIMUM_LENGTH, NUMERIC_PRECISION, NUMERIC_SCALE, DATA_TYPE, "
                           "COLUMN_TYPE "
                           "FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?t"),
            {{"t", t}}, &st);
        // A failed read, or a table not there yet, is not kept: the next box or
        // save asks again.
        if (!st.ok || rs.isEmpty()) return 0;
        std::map<QString, int> widths;
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString type = rs.text(r, QStringLiteral("DATA_TYPE")).toLower();
            // Other types, such as dates, keep 0 and so get no width check. A DECIMAL(12,2) gives
            // 12 - 2 = 10 whole digits.
            int w = 0;
            if (type == QLatin1String("char") || type == QLatin1String("varchar"))
                w = int(rs.integer(r, QStringLiteral("CHARACTER_MAXIMUM_LENGTH")));
            else if (type == QLatin1String("decimal"))
                w = int(rs.integer(r, QStringLiteral("NUMERIC_PRECISION")) - rs.integer(r, QStringLiteral("NUMERIC_SCALE")));
            else if (type.endsWith(QLatin1String("int"))) {
                // The display width the column was made with: "int(8)".
                const QString full = rs.text(r, QStringLiteral("COLUMN_TYPE"));
                // For "int(8)" open is 3 and close is 5, so one character is taken from position
                // 4: "8". Without brackets both are -1 and the width stays 0.
                const qsizetype open = full.indexOf(QLatin1Char('(')), close = full.indexOf(QLatin1Char(')'));
                // At most 9 digits, which every INT holds.
                if (open > 0 && close > open) w = std::min(9, full.mid(open + 1, close - open - 1).toInt());
            }
            widths[rs.text(r, QStringLiteral("COLUMN_NAME")).toUpper()] = w;
        }
        it = cache.emplace(t, std::move(widths)).first;
    }
    auto col = it->second.find(column.toUpper());
    return col == it->second.end() ? 0 : col->second;
}

QString columnRefusal(Connection& c, const QString& table, const QString& column, const QString& text,
                      const QString& field) {
    return textRefusal(text, columnWidth(c, table, column), field);
}

QString columnAmountRefusal(Connection& c, const QString& table, const QString& column, int64_t value,
                            const QString& field) {
    return amountRefusal(value, columnWidth(c, table, column), field);
}

// A ColumnText only refers to its text, so the strings must live until this returns.
QString columnsRefusal(Connection& c, const QString& table, std::initializer_list<ColumnText> texts) {
    for (const ColumnText& t : texts)
        if (QString r = columnRefusal(c, table, QString::fromLatin1(t.column), t.text, t.field); !r.isEmpty()) return r;
    return {};
}

QString columnsRefusal(Connection& c, const QString& table, std::initializer_list<ColumnAmount> amounts) {
    for (const ColumnAmount& a : amounts)
        if (QString r = columnAmountRefusal(c, table, QString::fromLatin1(a.column), a.value, a.field); !r.isEmpty())
            return r;
    return {};
}

}  // namespace vendaro::db
