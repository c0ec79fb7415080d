/*
 * Reads what the database says about a table's columns and decides whether a value fits one of
 * them. TableColumns::read turns each INFORMATION_SCHEMA row into a ColumnInfo and has classify
 * reduce the type name to a sort and an integer range. valueRefusal then branches on that sort
 * alone, so classify must have run after type was set and before the first check.
 */
#include "treasury/exchange/columns.h"

#include <QDate>

#include "platform/common/decimal.h"
#include "platform/db/columntext.h"
#include "platform/sheet/excel5.h"

namespace vendaro::treasury {

void ColumnInfo::classify() {
    lowest = highest = 0;
    if (type.contains(QLatin1String("char")) || type.contains(QLatin1String("text"))) sort = Sort::Text;
    else if (type == QLatin1String("date") || type == QLatin1String("datetime") || type == QLatin1String("timestamp")) sort = Sort::Date;
    else if (type.endsWith(QLatin1String("int"))) sort = Sort::Integer;
    else if (type == QLatin1String("decimal")) sort = Sort::Decimal;
    else sort = Sort::Other;
    if (sort != Sort::Integer) return;
    lowest = -2147483648LL, highest = 2147483647LL;
    if (type == QLatin1String("tinyint")) lowest = -128, highest = 127;
    else if (type == QLatin1String("smallint")) lowest = -32768, highest = 32767;
    else if (type == QLatin1String("mediumint")) lowest = -8388608, highest = 8388607;
    else if (type == QLatin1String("bigint")) lowest = INT64_MIN, highest = INT64_MAX;
}

TableColumns TableColumns::read(db::Connection& c, const QString& table, QString* error) {
    TableColumns out;
    db::ExecResult st;
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT COLUMN_NAME, LOWER(DATA_TYPE) AS T, CHARACTER_MAXIMUM_LENGTH AS L, NUMERIC_PRECISION AS P, "
                       "NUMERIC_SCALE AS S FROM INFORMATION_SCHEMA.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                       "AND UPPER(TABLE_NAME) = UPPER(?t) ORDER BY ORDINAL_POSITION"),
        {{QStringLiteral("t"), table}}, &st);
    if (!st.ok && error) *error = st.error;
    for (int r = 0; r < rs.rowCount(); ++r) {
        ColumnInfo ci;
        ci.name = rs.text(r, QStringLiteral("COLUMN_NAME")).toUpper();
        ci.type = rs.text(r, QStringLiteral("T"));
        ci.length = static_cast<int>(rs.integer(r, QStringLiteral("L")));
        ci.precision = static_cast<int>(rs.integer(r, QStringLiteral("P")));
        ci.scale = static_cast<int>(rs.integer(r, QStringLiteral("S")));
        ci.classify();
        // size() is taken before the append, so it is the position the new column is about to get;
        // in the other order find would point one column too far.
        out.index_.insert(ci.name, out.columns_.size());
        out.columns_.append(ci);
    }
    return out;
}

// The pointer leads into columns_, so it is good only while this TableColumns lives unchanged.
const ColumnInfo* TableColumns::find(const QString& name) const {
    auto it = index_.constFind(name.toUpper());
    return it == index_.constEnd() ? nullptr : &columns_[*it];
}

QStringList TableColumns::names() const {
    QStringList n;
    for (const ColumnInfo& c : columns_) n << c.name;
    return n;
}

// The first test that fails decides the message. A null passes whatever the column is, so a NOT
// NULL column is not caught here.
QString valueRefusal(const ColumnInfo& col, const QVariant& value, const QString& field) {
    if (!value.isValid() || value.isNull()) return {};
    if (col.isText()) {
        const QString text = db::valueText(value);
        // A character the column cannot hold came from the file's bytes: name the
        // byte and where it stands, not a character nobody typed.
        for (int i = 0; i < text.size(); ++i) {
            if (text[i].unicode() <= 0xFF) continue;
            const QByteArray bytes = sheet::toCp1252(text.mid(i, 1));
            // A euro sign, U+20AC, goes back to byte 0x80 and is shown as 80; a character that
            // converts to no bytes is shown as 00.
            const int b = bytes.isEmpty() ? 0 : static_cast<unsigned char>(bytes[0]);
            return QStringLiteral("%1 BERISI BYTE 0x%2 PADA POSISI %3 YANG TIDAK DAPAT DISIMPAN (BUKAN HURUF LATIN-1), DATA TIDAK DISIMPAN")
                .arg(field, QStringLiteral("%1").arg(b, 2, 16, QLatin1Char('0')).toUpper())
                .arg(i + 1);
        }
        return db::textRefusal(text, col.length, field);
    }
    if (col.isDate()) {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) return {};
        return QStringLiteral("%1 BUKAN TANGGAL (%2)").arg(field, db::valueText(value));
    }
    if (col.isInteger()) {
        // Whole numbers as text, the common case, without a decimal parse.
        bool ok = false;
        const qlonglong v = value.typeId() == QMetaType::QString ? value.toString().toLongLong(&ok) : value.toLongLong(&ok);
        // A value that fails here is not refused yet: text such as 12.0 is no integer to
        // toLongLong but may be whole as a decimal, and the parse below also tells a non-number
        // from a number out of range.
        if (ok && v >= col.lowest && v <= col.highest) return {};
    }
    const std::optional<Decimal> d = db::valueDecimal(value);
    if (!d) return QStringLiteral("%1 BUKAN ANGKA (%2)").arg(field, db::valueText(value));
    const auto tooBig = [&] { return QStringLiteral("%1 TIDAK MUAT DI KOLOMNYA (%2)").arg(field, db::valueText(value)); };
    if (col.isInteger()) {
        if (!d->isWhole()) return tooBig();
        const Decimal lod = Decimal::fromInt(col.lowest), hid = Decimal::fromInt(col.highest);
        if (*d < lod || hid < *d) return tooBig();
        return {};
    }
    if (col.isDecimal()) {
        // Digits before the point at most precision - scale; no more decimals than the scale.
        Decimal limit = Decimal::fromInt(1);
        for (int i = 0; i < col.precision - col.scale; ++i) limit = limit * Decimal::fromInt(10);
        const Decimal neg = Decimal::fromInt(0) - limit;
        // For DECIMAL(9,2) the limit is 10 to the 7th: 9999999.99 passes, while 10000000 and
        // -10000000 are refused because both comparisons are strict.
        if (!(*d < limit) || !(neg < *d)) return tooBig();
        const QString text = QString::fromStdString(d->toString());
        const int dot = text.indexOf(QLatin1Char('.'));
        // 1.255 has length 5 and its point at index 1, so 5 - 1 - 1 = 3 decimals, too many for
        // scale 2.
        if (dot >= 0 && text.size() - dot - 1 > col.scale) return tooBig();
        return {};
    }
    // Columns of the remaining sorts get here once the value has parsed as a number, with no range
    // test.
    return {};
}

}  // namespace vendaro::treasury
