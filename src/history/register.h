#pragma once
// The screens of employee histories, personnel events and views.
namespace vendaro {
class ScreenRegistry;
void registerHistoryScreens(ScreenRegistry& registry);
void registerHistoryEditorScreens(ScreenRegistry& registry);
void registerPersonnelEventScreens(ScreenRegistry& registry);
}  // namespace vendaro
