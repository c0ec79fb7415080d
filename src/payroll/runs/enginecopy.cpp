#include "payroll/runs/enginecopy.h"

namespace vendaro::payroll {

namespace {

std::optional<int64_t> wholeNumber(const QVariant& value) {
    if (value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int) return value.toLongLong();
    auto d = db::valueDecimal(value);
    if (!d) return std::nullopt;
    return d->truncated();
}

// Text as the variables keep it: trailing blanks dropped, null kept null.
QString textValue(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return QString();
    QString s = db::valueText(value);
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1) == QLatin1Char(' ')) --n;
    s.truncate(n);
    return s;
}

void setField(EngineVars& v, const EngineField& f, const QVariant& value) {
    std::visit(
        [&](auto m) {
            using T = std::remove_reference_t<decltype(v.*m)>;
            T& x = v.*m;
            if constexpr (std::is_same_v<T, QString>) x = textValue(value);
            else if constexpr (std::is_same_v<T, QDate>) x = db::valueDate(value);
            else if constexpr (std::is_same_v<T, std::optional<int>>) {
                auto n = wholeNumber(value);
                x = n ? std::optional<int>(static_cast<int>(*n)) : std::nullopt;
            } else if constexpr (std::is_same_v<T, std::optional<Decimal>>) x = db::valueDecimal(value);
            else if constexpr (std::is_same_v<T, Decimal>) x = db::valueDecimal(value).value_or(Decimal());
            else if constexpr (std::is_same_v<T, int64_t>) x = wholeNumber(value).value_or(0);
            else x = static_cast<int>(wholeNumber(value).value_or(0));
        },
        f.member);
}

QVariant fieldValue(const EngineVars& v, const EngineField& f) {
    return std::visit(
        [&v](auto m) -> QVariant {
            using T = std::remove_cvref_t<decltype(v.*m)>;
            const T& x = v.*m;
            if constexpr (std::is_same_v<T, QString>) return x.isNull() ? QVariant() : QVariant(x);
            else if constexpr (std::is_same_v<T, QDate>) return x.isValid() ? QVariant(x) : QVariant();
            else if constexpr (std::is_same_v<T, std::optional<int>>) return x ? QVariant(*x) : QVariant();
            else if constexpr (std::is_same_v<T, std::optional<Decimal>>)
                return x ? QVariant(QString::fromStdString(x->toString())) : QVariant();
            else if constexpr (std::is_same_v<T, Decimal>) return QVariant(QString::fromStdString(x.toString()));
            else if constexpr (std::is_same_v<T, int64_t>) return QVariant(static_cast<qlonglong>(x));
            else return QVariant(x);
        },
        f.member);
}

}  // namespace

EngineColumns::EngineColumns(const QStringList& columns) {
    fields_.reserve(static_cast<size_t>(columns.size()));
    for (const QString& c : columns) fields_.push_back(findEngineField(QString(QLatin1Char('M') + c)));
}

void EngineColumns::copyIn(EngineVars& v, const db::ResultSet& rs, int r) const {
    const QVector<QVariant>& row = rs.row(r);
    for (size_t c = 0; c < fields_.size() && c < static_cast<size_t>(row.size()); ++c)
        if (fields_[c]) setField(v, *fields_[c], row[static_cast<qsizetype>(c)]);
}

QVector<QVariant> EngineColumns::valuesOut(const EngineVars& v) const {
    QVector<QVariant> out;
    out.reserve(static_cast<qsizetype>(fields_.size()));
    for (const EngineField* f : fields_) out.append(f ? fieldValue(v, *f) : QVariant());
    return out;
}

}  // namespace vendaro::payroll
