#pragma once
// gaji_13: the older 13th-salary computation, which no screen runs. Works on
// the engine variables, filled by its caller from the base month's payroll
// line, and on the global OPTPAJAK (1: the difference of two annual taxes,
// otherwise the monthly tax of the 13th salary). Stores nothing.
#include "core/appstate.h"

namespace vendaro::payroll::older {

void gaji_13(AppState& state);

}  // namespace vendaro::payroll::older
