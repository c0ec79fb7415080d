#include "platform/report/value.h"

#include <QLocale>

namespace vendaro::report {

Value Value::fromVariant(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return null();
    switch (v.typeId()) {
    case QMetaType::Bool:
        return boolean(v.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return number(db::valueDecimal(v).value_or(Decimal()));
    case QMetaType::QDate:
        return fromDate(v.toDate());
    case QMetaType::QDateTime:
        return fromDate(v.toDateTime().date());
    case QMetaType::QByteArray:
        return text(QString::fromUtf8(v.toByteArray()));
    default:
        return text(v.toString());
    }
}

std::optional<Decimal> Value::toNumber() const {
    switch (type) {
    case Type::Number:
        return num;
    case Type::Bool:
        return Decimal::fromInt(b ? 1 : 0);
    case Type::Text: {
        const QString s = str.trimmed();
        if (s.isEmpty()) return std::nullopt;
        return Decimal::parse(s.toStdString());
    }
    default:
        return std::nullopt;
    }
}

QString Value::toText() const {
    switch (type) {
    case Type::Null:
        return {};
    case Type::Bool:
        return b ? QStringLiteral("Y") : QStringLiteral("T");
    case Type::Number:
        return QString::fromStdString(num.toString());
    case Type::Text:
        return str;
    case Type::Date:
        return date.toString(QStringLiteral("dd-MM-yyyy"));
    }
    return {};
}

bool Value::truthy() const {
    switch (type) {
    case Type::Null:
        return false;
    case Type::Bool:
        return b;
    case Type::Number:
        return !num.isZero();
    case Type::Text:
        return !str.trimmed().isEmpty();
    case Type::Date:
        return true;
    }
    return false;
}

bool isNumberFormat(const QString& fmt) {
    if (fmt.size() < 2 || (fmt[0] != QLatin1Char('n') && fmt[0] != QLatin1Char('N'))) return false;
    bool ok = false;
    const int k = fmt.mid(1).toInt(&ok);
    return ok && k >= 0 && k <= 6;
}

QString formatNumber(Decimal v, int decimals) {
    __int128 raw = v.raw();
    const bool negative = raw < 0;
    if (negative) raw = -raw;
    __int128 unit = Decimal::kScale;
    for (int i = 0; i < decimals; ++i) unit /= 10;
    // Round half away from zero at the asked decimal.
    __int128 q = raw / unit;
    if ((raw % unit) * 2 >= unit) ++q;
    __int128 pow10 = 1;
    for (int i = 0; i < decimals; ++i) pow10 *= 10;
    __int128 whole = q / pow10;
    __int128 frac = q % pow10;

    QString digits;
    if (whole == 0) digits = QStringLiteral("0");
    while (whole > 0) {
        digits.prepend(QChar(u'0' + static_cast<int>(whole % 10)));
        whole /= 10;
    }
    QString out;
    out.reserve(digits.size() + digits.size() / 3 + decimals + 2);
    const int n = digits.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += digits[i];
    }
    if (decimals > 0) {
        QString f = QString::number(static_cast<qlonglong>(frac));
        while (f.size() < decimals) f.prepend(QLatin1Char('0'));
        out += QLatin1Char(',') + f;
    }
    if (negative && q != 0) out.prepend(QLatin1Char('-'));
    return out;
}

QString formatValue(const Value& v, const QString& fmt) {
    if (fmt.isEmpty() || v.isNull()) return v.toText();
    if (isNumberFormat(fmt)) {
        if (auto n = v.toNumber()) return formatNumber(*n, fmt.mid(1).toInt());
        return v.toText();
    }
    if (v.type == Value::Type::Date) {
        static const QLocale indonesian(QLocale::Indonesian, QLocale::Indonesia);
        if (fmt.contains(QLatin1String("MMM"))) return indonesian.toString(v.date, fmt);
        return v.date.toString(fmt);
    }
    return v.toText();
}

}  // namespace vendaro::report
