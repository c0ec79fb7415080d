#pragma once
// The screens of employee records.
namespace vendaro {
class ScreenRegistry;
void registerEmployeeScreens(ScreenRegistry& registry);
void registerEmployeeRecordScreens(ScreenRegistry& registry);
void registerOlderEmployeeScreens(ScreenRegistry& registry);
}  // namespace vendaro
