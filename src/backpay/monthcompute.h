#pragma once
// One month of back pay, computed by the monthly pay engine (gaji_induk) with
// the rules in force in that month and the tax of the newest parameter row.
// What a back-pay screen takes from elsewhere than the tariff tables is
// "pinned": the tariff source answers it in place of the tables, so every
// other rule stays exactly the one the monthly run pays by.
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/enginevars.h"
#include "payroll/tariffs.h"
#include "payroll/tax.h"

namespace vendaro::backpay {

// The five allowance amounts typed into an arrears detail line.
struct LineAllowances {
    int64_t eselon = 0;
    int64_t fungsi = 0;
    int64_t khusus = 0;
    int64_t tkd = 0;
    int64_t terpencil = 0;
};

struct MonthPins {
    // The base salary before the percentage, whatever the scale says
    // (answered with the table date given).
    std::optional<int64_t> baseSalary;
    QDate baseSalaryTable;
    // The base salary of the scale row of exactly this TMT_GAPOK (none: 0).
    std::optional<QDate> scaleDate;
    // The line's allowance amounts in place of the eselon, functional, special,
    // cost-of-living and remote-area tariffs.
    std::optional<LineAllowances> allowances;
    // The rice tariff per soul, as TBERAS and as TBULOG.
    std::optional<int64_t> riceTariff;
    // No rice, health insurance, housing savings (Taperum) or IWP (kind 6).
    bool noBenefits = false;
    // An arrears case line: rice in money, no teacher allowance, no debt
    // instalments, dues or house rent; variant 4 paid the arrears line's way.
    bool caseLine = false;
};

// A tariff source that answers the pins and asks the base source for the rest.
class PinnedTariffs : public payroll::TariffSource {
public:
    PinnedTariffs(payroll::TariffSource& base, const MonthPins& pins) : base_(base), pins_(pins) {}

    payroll::ParamRow parameterRow(const QDate& salaryDate) override;
    std::optional<payroll::ScaleRow> baseSalary(const QString& kdpangkat, int masker, const QDate& salaryDate) override;
    int64_t amount(payroll::Tariff t, const QString& code, const QDate& salaryDate) override;
    int64_t debtInstalments(const QString& nip, const QDate& salaryDate) override;

private:
    payroll::TariffSource& base_;
    const MonthPins& pins_;
};

// Computes the month v.MTGLGAJI of the employee whose facts v holds, with the
// pins. The case-line pins also set v's rice to money and its rent to 0.
void computeMonth(EngineVars& v, payroll::TariffSource& tariffs, payroll::TaxParamSource& tax,
                  const MonthPins& pins);

// The months from the first to the last (first days), both counted.
int monthsBetween(const QDate& first, const QDate& last);

}  // namespace vendaro::backpay
