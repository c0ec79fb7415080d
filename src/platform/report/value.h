#pragma once
// Values of report expressions and their printed forms: numbers with the
// thousands separators of Indonesian lists (1.234.567,50), dates as
// day-month-year.
#include <QDate>
#include <QString>
#include <QVariant>
#include <optional>

#include "platform/common/decimal.h"
#include "platform/db/resultset.h"

namespace vendaro::report {

struct Value {
    enum class Type { Null, Bool, Number, Text, Date };
    Type type = Type::Null;
    bool b = false;
    Decimal num;
    QString str;
    QDate date;

    static Value null() { return {}; }
    static Value boolean(bool v) { Value x; x.type = Type::Bool; x.b = v; return x; }
    static Value number(Decimal v) { Value x; x.type = Type::Number; x.num = v; return x; }
    static Value number(int64_t v) { return number(Decimal::fromInt(v)); }
    static Value text(QString v) { Value x; x.type = Type::Text; x.str = std::move(v); return x; }
    static Value fromDate(QDate v) { if (!v.isValid()) return null(); Value x; x.type = Type::Date; x.date = v; return x; }
    // From a result-set value or a named variable: text stays text (money
    // columns arrive as decimal text and convert where a number is wanted).
    static Value fromVariant(const QVariant& v);

    bool isNull() const { return type == Type::Null; }
    // A number, or text that reads wholly as one; nothing for null and other text.
    std::optional<Decimal> toNumber() const;
    // Plain text without a format: numbers as digits with "." before decimals,
    // dates as dd-MM-yyyy, true/false as "Y"/"T", null as "".
    QString toText() const;
    bool truthy() const;
};

// Number patterns: "n0" (1.234.567), "n2" (1.234.567,50), any "nK".
// Date patterns: Qt's (dd-MM-yyyy, dd/MM/yyyy, yyyy ...), months named in
// Indonesian when MMM or MMMM is asked. Returns false for a pattern it does
// not know.
bool isNumberFormat(const QString& fmt);
// Formats a number: K decimals (rounded half away from zero), "." between
// thousands, "," before the decimals, "-" in front of a negative number.
QString formatNumber(Decimal v, int decimals);
// Formats a value by a pattern; text and null are returned as they are
// (a number pattern over numeric text formats the number).
QString formatValue(const Value& v, const QString& fmt);

}  // namespace vendaro::report
