#pragma once
// The payroll-run screen and its dialogs, opened by name.
namespace vendaro {
class ScreenRegistry;
}

namespace vendaro::payroll {
void registerPayrollRunScreens(ScreenRegistry& registry);
}  // namespace vendaro::payroll
