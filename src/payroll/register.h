#pragma once
// The screens of the payroll subsystem.
namespace vendaro {
class ScreenRegistry;
void registerPayrollScreens(ScreenRegistry& registry);
}  // namespace vendaro
