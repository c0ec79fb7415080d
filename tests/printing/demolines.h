#pragma once
// Stand-in for the monthly run where tests and benchmarks need payroll lines
// of a generated region: one GAJI INDUK line per employee of the master.
#include <QDate>
#include <QString>

#include "platform/db/connection.h"

namespace vendaro::test {

// Writes the lines of `month` (its first day): the master's identity, units,
// base salary and allowances, the family allowance (10% for a spouse, 2% a
// child up to two), rice and general allowances, the 10% contribution and
// the master's other deductions, gross, deductions and net. Returns the
// number of lines, -1 with *error when a statement fails.
int writeDemoLines(db::Connection& c, const QDate& month, QString* error = nullptr);

}  // namespace vendaro::test
