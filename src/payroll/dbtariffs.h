/*
 * Implements the TariffSource questions of the pay computation over a database connection. It
 * keeps a reference to that connection, not a copy, so the connection must outlive the object;
 * gaji_induk builds one per computation.
 */
#pragma once
// Tariff lookups asked of the database, one statement per lookup.
#include <array>

#include "payroll/tariffs.h"
#include "platform/db/connection.h"

namespace vendaro::payroll {

class DbTariffs : public TariffSource {
public:
    explicit DbTariffs(db::Connection& conn);
    ParamRow parameterRow(const QDate& salaryDate) override;
    std::optional<ScaleRow> baseSalary(const QString& kdpangkat, int masker, const QDate& salaryDate) override;
    int64_t amount(Tariff t, const QString& code, const QDate& salaryDate) override;
    int64_t debtInstalments(const QString& nip, const QDate& salaryDate) override;

private:
    db::Connection& conn_;
    std::array<QString, 11> amountSql_;
};

}  // namespace vendaro::payroll
