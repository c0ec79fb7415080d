#pragma once
// The screens of supplementary and back-pay runs.
namespace vendaro {
class ScreenRegistry;
void registerBackpayScreens(ScreenRegistry& registry);
void registerArrearsScreens(ScreenRegistry& registry);
void registerSusulanScreens(ScreenRegistry& registry);
}  // namespace vendaro
