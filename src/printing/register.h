#pragma once
// The screens of salary lists and slips printing.
namespace vendaro {
class ScreenRegistry;
void registerPrintingScreens(ScreenRegistry& registry);
}  // namespace vendaro
