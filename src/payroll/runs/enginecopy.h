#pragma once
// Copying rows into the engine variables and lines out of them, column X to
// and from variable MX, with each variable looked up once per column list
// instead of once per value: the values are those that copyRowToEngine and
// engineValue give, for runs over thousands of employees.
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

#include "core/enginevars.h"
#include "platform/db/resultset.h"

namespace vendaro::payroll {

class EngineColumns {
public:
    // Columns without a variable of their own are passed over (in) or give null (out).
    explicit EngineColumns(const QStringList& columns);

    // Row r of rs, whose columns are those given, into the variables.
    void copyIn(EngineVars& v, const db::ResultSet& rs, int r) const;
    // The variables' values in column order.
    QVector<QVariant> valuesOut(const EngineVars& v) const;

private:
    std::vector<const EngineField*> fields_;
};

}  // namespace vendaro::payroll
