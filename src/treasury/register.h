#pragma once
// The screens of payment orders, deposit slips and data exchange.
namespace vendaro {
class ScreenRegistry;
void registerTreasuryScreens(ScreenRegistry& registry);
}  // namespace vendaro
