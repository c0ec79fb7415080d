#pragma once
// Income tax on employment income (PPh 21): the monthly tax and the tax of the
// 13th salary, both from the newest parameter row.
#include <QString>
#include <cstdint>
#include <optional>

#include "payroll/tariffs.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

// Where the tax routines get the newest TPARAM_TBL row.
class TaxParamSource {
public:
    virtual ~TaxParamSource() = default;
    virtual ParamRow newest() = 0;
};

// The name of the held tax row among the application's shared result sets.
inline const QString kHeldTaxRow = QStringLiteral("PJK");

// The newest row held as the shared result set PJK: read from the database when
// none is held, then used until the shared result sets are released.
class HeldTaxParams : public TaxParamSource {
public:
    explicit HeldTaxParams(AppState& state) : state_(state) {}
    ParamRow newest() override;

private:
    AppState& state_;
};

// A row given by the caller (runs that hold their tables in memory, tests).
class FixedTaxParams : public TaxParamSource {
public:
    explicit FixedTaxParams(ParamRow row) : row_(std::move(row)) {}
    ParamRow newest() override { return row_; }

private:
    ParamRow row_;
};

// Souls counted for the tax-free allowance (PTKP), 1 to 5, and that allowance.
struct TaxFreeAllowance {
    int souls = 1;
    int64_t ptkp = 0;
};
TaxFreeAllowance taxFreeAllowance(const ParamRow& p, int istri, int anak, std::optional<int> jenkel);
// Taxable income: annual net income less PTKP, rounded down to a multiple of
// 1,000 (fractions dropped); 0 when the income is not above PTKP.
int64_t taxableIncome(const Decimal& annualNet, int64_t ptkp);
// Annual tax of a taxable income by the four brackets.
Decimal bracketTax(const ParamRow& p, int64_t pkp);

// Monthly tax of one employee, truncated; also left in v.MPPAJAK. Without
// jenkel the employee is never counted as female.
int64_t hitpajak(EngineVars& v, TaxParamSource& params, int64_t thp, int64_t subkotor, int istri, int anak,
                 std::optional<int> jenkel = std::nullopt);

// Tax of the 13th salary by the difference method. The result can carry a
// fraction (when the regular months bear no tax it is divided by 12 and not
// truncated); v.MPPAJAK receives it truncated.
Decimal hitpajak13(EngineVars& v, TaxParamSource& params, int64_t kotorinduk, int64_t thp, int64_t subkotor,
                   int istri, int anak, std::optional<int> jenkel);

// Annual tax of an annual gross (the routine of the older 13th-salary
// program): occupational cost at most twelve times the monthly cap, pension
// cost twelve times the truncated monthly one of thp; truncated, 0 when the
// net income is not above PTKP. Also left in v.MPPAJAK.
int64_t annualTax(EngineVars& v, TaxParamSource& params, int64_t thp, int64_t annualGross, int istri, int anak,
                  std::optional<int> jenkel);

}  // namespace vendaro::payroll
