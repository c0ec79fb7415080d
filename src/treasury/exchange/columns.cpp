#include "treasury/exchange/columns.h"

#include <QDate>

#include "platform/common/decimal.h"
#include "platform/db/columntext.h"

namespace vendaro::treasury {

bool ColumnInfo::isText() const { return type.contains(QLatin1String("char")) || type.contains(QLatin1String("text")); }
bool ColumnInfo::isDate() const { return type == QLatin1String("date") || type == QLatin1String("datetime") || type == QLatin1String("timestamp"); }
bool ColumnInfo::isInteger() const { return type.endsWith(QLatin1String("int")); }
bool ColumnInfo::isDecimal() const { return type == QLatin1String("decimal"); }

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
        out.index_.insert(ci.name, out.columns_.size());
        out.columns_.append(ci);
    }
    return out;
}

const ColumnInfo* TableColumns::find(const QString& name) const {
    auto it = index_.constFind(name.toUpper());
    return it == index_.constEnd() ? nullptr : &columns_[*it];
}

QStringList TableColumns::names() const {
    QStringList n;
    for (const ColumnInfo& c : columns_) n << c.name;
    return n;
}

QString valueRefusal(const ColumnInfo& col, const QVariant& value, const QString& field) {
    if (!value.isValid() || value.isNull()) return {};
    if (col.isText()) return db::textRefusal(db::valueText(value), col.length, field);
    if (col.isDate()) {
        if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) return {};
        return QStringLiteral("%1 BUKAN TANGGAL (%2)").arg(field, db::valueText(value));
    }
    auto range = [&col](int64_t& lo, int64_t& hi) {
        lo = -2147483648LL, hi = 2147483647LL;
        if (col.type == QLatin1String("tinyint")) lo = -128, hi = 127;
        else if (col.type == QLatin1String("smallint")) lo = -32768, hi = 32767;
        else if (col.type == QLatin1String("mediumint")) lo = -8388608, hi = 8388607;
        else if (col.type == QLatin1String("bigint")) lo = INT64_MIN, hi = INT64_MAX;
    };
    if (col.isInteger()) {
        // Whole numbers as text, the common case, without a decimal parse.
        bool ok = false;
        const qlonglong v = value.typeId() == QMetaType::QString ? value.toString().toLongLong(&ok) : value.toLongLong(&ok);
        if (ok) {
            int64_t lo, hi;
            range(lo, hi);
            if (v >= lo && v <= hi) return {};
        }
    }
    const std::optional<Decimal> d = db::valueDecimal(value);
    if (!d) return QStringLiteral("%1 BUKAN ANGKA (%2)").arg(field, db::valueText(value));
    const QString tooBig = QStringLiteral("%1 TIDAK MUAT DI KOLOMNYA (%2)").arg(field, db::valueText(value));
    if (col.isInteger()) {
        if (!d->isWhole()) return tooBig;
        int64_t lo, hi;
        range(lo, hi);
        const Decimal lod = Decimal::fromInt(lo), hid = Decimal::fromInt(hi);
        if (*d < lod || hid < *d) return tooBig;
        return {};
    }
    if (col.isDecimal()) {
        // Digits before the point at most precision - scale; no more decimals than the scale.
        Decimal limit = Decimal::fromInt(1);
        for (int i = 0; i < col.precision - col.scale; ++i) limit = limit * Decimal::fromInt(10);
        const Decimal neg = Decimal::fromInt(0) - limit;
        if (!(*d < limit) || !(neg < *d)) return tooBig;
        const QString text = QString::fromStdString(d->toString());
        const int dot = text.indexOf(QLatin1Char('.'));
        if (dot >= 0 && text.size() - dot - 1 > col.scale) return tooBig;
        return {};
    }
    return {};
}

}  // namespace vendaro::treasury
