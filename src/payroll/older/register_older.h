#pragma once
#include "core/screens.h"

namespace vendaro {
// The older payroll formation screen and program.
void registerOlderPayrollScreens(ScreenRegistry& registry);
}  // namespace vendaro
