#pragma once
// Registration of the guest's read-only views.
namespace vendaro {
class ScreenRegistry;
}
namespace vendaro::history {
void registerHistoryViews(ScreenRegistry& registry);
}
