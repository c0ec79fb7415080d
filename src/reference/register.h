#pragma once
// The screens of reference data, tariffs and pickers.
namespace vendaro {
class ScreenRegistry;
void registerReferenceScreens(ScreenRegistry& registry);
void registerReferenceTableScreens(ScreenRegistry& registry);
void registerPickerScreens(ScreenRegistry& registry);
}  // namespace vendaro
