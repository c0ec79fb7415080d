#pragma once
// Small fixture tables for the older payroll programs, created where the base
// schema does not have them, and rows to fill them.
#include <QDate>
#include <QString>
#include <QVariant>
#include <map>

#include "platform/db/connection.h"

namespace vendaro::test {

void olderPayrollTables(db::Connection& c);

using Row = std::map<QString, QVariant>;
// INSERT INTO table (columns of row) VALUES (...); fails the test when refused.
void insertRow(db::Connection& c, const QString& table, const Row& row);

}  // namespace vendaro::test
