/*
 * Looks up the engine field of each column once, then copies by position, so rows must keep the
 * column order given to the constructor.
 */
#include "payroll/runs/enginecopy.h"

namespace vendaro::payroll {


EngineColumns::EngineColumns(const QStringList& columns) {
    fields_.reserve(static_cast<size_t>(columns.size()));
    for (const QString& c : columns) fields_.push_back(findEngineField(QString(QLatin1Char('M') + c)));
}

void EngineColumns::copyIn(EngineVars& v, const db::ResultSet& rs, int r) const {
    const QVector<QVariant>& row = rs.row(r);
    // A row shorter than the list leaves the remaining variables as they were.
    for (size_t c = 0; c < fields_.size() && c < static_cast<size_t>(row.size()); ++c)
        if (fields_[c]) setFieldValue(v, *fields_[c], row[static_cast<qsizetype>(c)]);
}

QVector<QVariant> EngineColumns::valuesOut(const EngineVars& v) const {
    QVector<QVariant> out;
    out.reserve(static_cast<qsizetype>(fields_.size()));
    // The null holds the column's place, so later values do not shift.
    for (const EngineField* f : fields_) out.append(f ? fieldValue(v, *f) : QVariant());
    return out;
}

}  // namespace vendaro::payroll
