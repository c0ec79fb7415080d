#pragma once
// A result set read whole into memory: rows of values with case-insensitive
// column names and null-aware typed getters.
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <optional>

#include "platform/common/decimal.h"

namespace vendaro::db {

class ResultSet {
public:
    ResultSet() = default;
    explicit ResultSet(QStringList columns);

    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return static_cast<int>(columns_.size()); }
    bool isEmpty() const { return rows_.isEmpty(); }
    const QStringList& columns() const { return columns_; }
    // Column index by name, any letter case; -1 when absent.
    int column(const QString& name) const;
    bool hasColumn(const QString& name) const { return column(name) >= 0; }
    // Declared type of a column as the database reported it (a QMetaType id:
    // numbers, dates and text alike, even where the value comes as text);
    // QMetaType::UnknownType for a set built in code.
    int columnType(int c) const { return c >= 0 && c < columnTypes_.size() ? columnTypes_[c] : 0; }
    void setColumnTypes(QVector<int> types) { columnTypes_ = std::move(types); }

    void appendRow(QVector<QVariant> row);
    const QVector<QVariant>& row(int r) const { return rows_[r]; }
    QVector<QVariant>& row(int r) { return rows_[r]; }
    void setValue(int r, const QString& col, const QVariant& v);

    // Raw value; an invalid QVariant for a missing column or row.
    QVariant value(int r, int c) const;
    QVariant value(int r, const QString& col) const { return value(r, column(col)); }
    bool isNull(int r, const QString& col) const;

    // Text with trailing blanks removed (CHAR columns come padded); "" for null.
    QString text(int r, const QString& col) const;
    // Text exactly as stored; "" for null.
    QString rawText(int r, const QString& col) const;
    // Whole rupiah, exact; 0 for null or empty. Fractions are cut towards zero.
    int64_t money(int r, const QString& col) const;
    int64_t money(int r, int c) const;  // by the column's place, for wide reads
    std::optional<int64_t> moneyOpt(int r, const QString& col) const;
    // Exact decimal; 0 for null.
    Decimal rate(int r, const QString& col) const;
    std::optional<Decimal> rateOpt(int r, const QString& col) const;
    // Whole number; 0 for null or non-numeric text (a count comes back as text).
    int64_t integer(int r, const QString& col) const;
    // Date; null QDate for null, zero dates ("0000-00-00") and empty text.
    QDate date(int r, const QString& col) const;
    QDateTime dateTime(int r, const QString& col) const;

private:
    QStringList columns_;
    QVector<int> columnTypes_;
    QHash<QString, int> index_;  // upper-cased name -> position
    QVector<QVector<QVariant>> rows_;
};

// Helpers for loose values (from a result set or a parameter).
QString valueText(const QVariant& v);
std::optional<Decimal> valueDecimal(const QVariant& v);
QDate valueDate(const QVariant& v);

}  // namespace vendaro::db
