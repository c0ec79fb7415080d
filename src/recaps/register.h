#pragma once
// The screens of the payroll recaps by unit.
namespace vendaro {
class ScreenRegistry;
void registerRecapScreens(ScreenRegistry& registry);
}  // namespace vendaro
