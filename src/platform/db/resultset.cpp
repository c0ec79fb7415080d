/*
 * Holds a query's rows in memory and converts their values on reading. The getters find the column
 * by name regardless of case, fetch the cell through value() and convert it with valueText(),
 * valueDecimal() or valueDate(). An unknown column becomes index -1, for which value() returns an
 * invalid QVariant, so it reads just like NULL: empty text, 0 or an invalid date.
 */
#include "platform/db/resultset.h"

#include <QRegularExpression>

namespace vendaro::db {

ResultSet::ResultSet(QStringList columns) : columns_(std::move(columns)) {
    for (int i = 0; i < columns_.size(); ++i) {
        const QString key = columns_[i].toUpper();
        // When a join returns two columns of the same name, the name means the first; the other
        // can be reached only by index.
        if (!index_.contains(key)) index_.insert(key, i);
    }
}

int ResultSet::column(const QString& name) const { return index_.value(name.toUpper(), -1); }

void ResultSet::appendRow(QVector<QVariant> row) {
    // Short rows are filled up with invalid values and long ones cut, so a column index checked
    // against columns_ holds for each row.
    row.resize(columns_.size());
    rows_.append(std::move(row));
}

void ResultSet::setValue(int r, const QString& col, const QVariant& v) {
    int c = column(col);
    // A write to an unknown column or row is dropped without a sign to the caller.
    if (c < 0 || r < 0 || r >= rows_.size()) return;
    rows_[r][c] = v;
}

QVariant ResultSet::value(int r, int c) const {
    if (r < 0 || r >= rows_.size() || c < 0 || c >= columns_.size()) return {};
    return rows_[r][c];
}

bool ResultSet::isNull(int r, const QString& col) const {
    QVariant v = value(r, col);
    return !v.isValid() || v.isNull();
}

QString valueText(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
    if (v.typeId() == QMetaType::QDate) return v.toDate().toString(Qt::ISODate);
    return v.toString();
}

std::optional<Decimal> valueDecimal(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return std::nullopt;
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Bool:
        return Decimal::fromInt(v.toLongLong());
    case QMetaType::Double:
    case QMetaType::Float: {
        // Only reached for FLOAT/DOUBLE columns; go through the shortest text form.
        return Decimal::parse(QString::number(v.toDouble(), 'g', 15).toStdString());
    }
    default: {
        const QString s = valueText(v).trimmed();
        if (s.isEmpty()) return std::nullopt;
        // Exponent text goes through a double and is written out plainly: "1.5E3" becomes
        // "1500.000000000000". Digits beyond the twelfth decimal are rounded away.
        if (s.contains(QLatin1Char('e')) || s.contains(QLatin1Char('E'))) {
            bool ok = false;
            double d = s.toDouble(&ok);
            if (!ok) return std::nullopt;
            return Decimal::parse(QString::number(d, 'f', 12).toStdString());
        }
        return Decimal::parse(s.toStdString());
    }
    }
}

QDate valueDate(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDate) return v.toDate();
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime().date();
    const QString s = valueText(v).trimmed();
    // The zero date is MariaDB's way of storing "no date", so it reads as an invalid QDate.
    if (s.isEmpty() || s.startsWith(QLatin1String("0000-00-00"))) return {};
    // Ten characters cut off a time part: "2024-03-05 10:00:00" leaves "2024-03-05". Text such as
    // "05-03-2024" fails as ISO and is read by the second format.
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid()) d = QDate::fromString(s.left(10), QStringLiteral("dd-MM-yyyy"));
    return d;
}

// Drops trailing spaces and NULs only; leading spaces stay, and rawText() keeps everything.
QString ResultSet::text(int r, const QString& col) const {
    QString s = valueText(value(r, col));
    int n = s.size();
    while (n > 0 && (s[n - 1] == QLatin1Char(' ') || s[n - 1] == QChar(0))) --n;
    s.truncate(n);
    return s;
}

QString ResultSet::rawText(int r, const QString& col) const { return valueText(value(r, col)); }

// Unlike money(), which gives 0, this keeps NULL or empty text apart from a real zero.
std::optional<int64_t> ResultSet::moneyOpt(int r, const QString& col) const {
    auto d = valueDecimal(value(r, col));
    if (!d) return std::nullopt;
    return d->truncated();
}

int64_t ResultSet::money(int r, const QString& col) const { return money(r, column(col)); }

// Taking the index spares the name lookup, which helps in loops over many rows.
int64_t ResultSet::money(int r, int c) const {
    const auto d = valueDecimal(value(r, c));
    return d ? d->truncated() : 0;
}

std::optional<Decimal> ResultSet::rateOpt(int r, const QString& col) const { return valueDecimal(value(r, col)); }

Decimal ResultSet::rate(int r, const QString& col) const { return rateOpt(r, col).value_or(Decimal()); }

// Goes through Decimal like money(), so whole numbers that arrive as text are read too.
int64_t ResultSet::integer(int r, const QString& col) const { return money(r, col); }

QDate ResultSet::date(int r, const QString& col) const { return valueDate(value(r, col)); }

QDateTime ResultSet::dateTime(int r, const QString& col) const {
    QVariant v = value(r, col);
    if (!v.isValid() || v.isNull()) return {};
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    const QString s = valueText(v).trimmed();
    if (s.isEmpty() || s.startsWith(QLatin1String("0000-00-00"))) return {};
    QDateTime dt = QDateTime::fromString(s, Qt::ISODate);
    if (!dt.isValid()) dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    // Text that only valueDate() can read, such as "05-03-2024", becomes midnight of that day.
    if (!dt.isValid()) {
        QDate d = valueDate(v);
        if (d.isValid()) dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

}  // namespace vendaro::db
