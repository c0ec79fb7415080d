/*
 * Declares the function that enters the statistics screens in a registry.
 */
#pragma once

namespace vendaro {
class ScreenRegistry;
void registerStatisticsScreens(ScreenRegistry& registry);
}  // namespace vendaro
