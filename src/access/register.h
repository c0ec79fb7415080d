#pragma once
// The access screens, opened by name.
namespace vendaro {
class ScreenRegistry;
void registerAccessScreens(ScreenRegistry& registry);
}  // namespace vendaro
