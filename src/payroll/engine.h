#pragma once
// The monthly pay computation: one employee, one salary date, every allowance
// and deduction from the tariff tables, the income tax granted and deducted,
// and the rounding that makes the net pay a multiple of 100.
//
// The caller fills the engine variables (MTGLGAJI and the employee's row with
// its fix-ups), runs gaji_induk and reads the amounts back.
#include "core/enginevars.h"
#include "payroll/tariffs.h"
#include "payroll/tax.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

// What the computation looks up: the tariff tables and the newest parameter
// row of the tax.
// How calculation variant 4 ("TANPA GAJI POKOK DAN POTONGAN") is paid.
enum class Variant4 {
    // The monthly run: no base salary, family, general, special, rice or
    // health-insurance amounts, and none of them in the tax.
    Monthly,
    // An arrears detail line: the cost-of-living allowance goes as well, and
    // the base salary counts in the take-home base and the tax before it is
    // stored as 0.
    ArrearsLine,
};

struct PayContext {
    TariffSource& tariffs;
    TaxParamSource& tax;
    Variant4 variant4 = Variant4::Monthly;
};

void gaji_induk(EngineVars& v, PayContext& ctx);

// The last steps of the computation: total deductions, the rounding to a net
// pay that is a multiple of 100, gross and net, from the amounts in v.
void payTotals(EngineVars& v);

// The computation as the screens run it: on state.engine, asking the database
// per lookup, with the tax row held as PJK in the shared result sets.
void gaji_induk(AppState& state);

}  // namespace vendaro::payroll
