/*
 * Turns result-set values into typed spreadsheet cells. cellAt() picks a converter by column type,
 * and the number and date converters fall back to text when a spreadsheet number could not
 * represent the value. fitsSheet() is a separate check on size that a writer makes before asking
 * for cells.
 */
#include "platform/sheet/cells.h"

#include <QMetaType>
#include <cmath>

namespace vendaro::sheet {

namespace {

constexpr qint64 kExactLimit = qint64(1) << 53;  // whole numbers a double holds exactly

QString rtrimmed(const QString& s) {
    int n = s.size();
    while (n > 0 && s.at(n - 1).isSpace()) --n;
    return s.left(n);
}

// Empty text is a blank cell, as spreadsheets have no empty text of their own.
Cell textCell(const QString& s) {
    Cell c;
    c.text = rtrimmed(s);
    c.kind = c.text.isEmpty() ? Cell::Blank : Cell::Text;
    return c;
}

Cell numberCell(const QVariant& v) {
    const std::optional<Decimal> d = db::valueDecimal(v);
    // A value in a numeric column that does not read as a decimal is kept as text.
    if (!d) return textCell(db::valueText(v));
    Cell c;
    if (d->isWhole()) {
        // raw() is the value times kScale; for a whole number the division leaves no remainder.
        // The 128-bit type lets the limit be tested before narrowing to qint64.
        const __int128 raw = d->raw() / Decimal::kScale;
        // The limit itself is excluded: 9007199254740991 stays a number, 9007199254740992 becomes
        // text.
        if (raw >= kExactLimit || raw <= -kExactLimit) return textCell(db::valueText(v).trimmed());
        c.whole = true;
        c.integer = static_cast<qint64>(raw);
        c.number = static_cast<double>(c.integer);
    } else {
        // Converting from the decimal's text gives the double nearest to the written digits.
        c.number = QString::fromStdString(d->toString()).toDouble();
    }
    c.kind = Cell::Number;
    return c;
}

QDateTime dateTimeOf(const QVariant& v) {
    if (v.typeId() == QMetaType::QDateTime) return v.toDateTime();
    if (v.typeId() == QMetaType::QDate) return QDateTime(v.toDate(), QTime(0, 0));
    const QString s = db::valueText(v).trimmed();
    if (s.isEmpty() || s.startsWith(QLatin1String("0000-00-00"))) return {};
    // 19 characters cover yyyy-MM-dd HH:mm:ss, which cuts off fractions of a second.
    QDateTime dt = QDateTime::fromString(s.left(19), Qt::ISODate);
    // When the time cannot be read, the first 10 characters may still give the day, taken at
    // midnight.
    if (!dt.isValid()) dt = QDateTime(QDate::fromString(s.left(10), Qt::ISODate), QTime(0, 0));
    return dt;
}

Cell dateCell(const QVariant& v, bool withTime) {
    const QDateTime dt = dateTimeOf(v);
    if (!dt.isValid() || !dt.date().isValid()) return {};  // zero date: blank
    if (dt.date().year() < 1900) {
        return textCell(withTime ? dt.toString(QStringLiteral("dd-MM-yyyy HH:mm:ss"))
                                 : dt.date().toString(QStringLiteral("dd-MM-yyyy")));
    }
    Cell c;
    c.kind = withTime ? Cell::DateTime : Cell::Date;
    c.number = withTime ? serialOf(dt) : serialOf(dt.date());
    return c;
}

}  // namespace

bool fitsSheet(const db::ResultSet& rs, int maxRows, int maxColumns, const QString& what, QString* error) {
    QString why;
    // The header takes one row, so a limit of 100 admits 99 data rows, the number the message
    // names.
    if (rs.rowCount() + 1 > maxRows)
        why = QStringLiteral("DATA TERLALU BANYAK UNTUK %1 (PALING BANYAK %2 BARIS)").arg(what).arg(maxRows - 1);
    else if (rs.columnCount() > maxColumns)
        why = QStringLiteral("KOLOM TERLALU BANYAK UNTUK %1 (PALING BANYAK %2 KOLOM)").arg(what).arg(maxColumns);
    if (why.isEmpty()) return true;
    if (error) *error = why;
    return false;
}

double serialOf(const QDate& d) {
    // Spreadsheets count a 29 February 1900 that never was; dates from
    // March 1900 on are days since 30 December 1899.
    const QDate base = d < QDate(1900, 3, 1) ? QDate(1899, 12, 31) : QDate(1899, 12, 30);
    // 28 February 1900 gives 59 and 1 March gives 61; the later base skips 60, the day that never
    // was.
    return static_cast<double>(base.daysTo(d));
}

double serialOf(const QDateTime& dt) {
    const QTime t = dt.time();
    // Adds the time as a fraction of the 86400000 milliseconds in a day, so 18:00 adds 0.75.
    return serialOf(dt.date()) + (t.msecsSinceStartOfDay() / 86400000.0);
}

Cell cellAt(const db::ResultSet& rs, int r, int c) {
    const QVariant v = rs.value(r, c);
    if (!v.isValid() || v.isNull()) return {};
    int type = rs.columnType(c);
    // Without a declared column type each value decides for itself, so one column may mix kinds of
    // cells.
    if (type == QMetaType::UnknownType) type = v.typeId();
    switch (type) {
    case QMetaType::Bool: {
        // A boolean becomes the whole number 1 or 0, as Cell has no kind for it.
        Cell b;
        b.kind = Cell::Number;
        b.whole = true;
        b.integer = v.toBool() ? 1 : 0;
        b.number = static_cast<double>(b.integer);
        return b;
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Double:
    case QMetaType::Float:
        return numberCell(v);
    case QMetaType::QDate:
        return dateCell(v, false);
    case QMetaType::QDateTime:
        return dateCell(v, true);
    default:
        return textCell(db::valueText(v));
    }
}

}  // namespace vendaro::sheet
