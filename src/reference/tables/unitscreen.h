#pragma once
// mtnskpd and mtnsatker: one screen for the two unit tables.
class QWidget;
namespace vendaro {
struct AppState;
namespace reference {
enum class UnitKind { Skpd, Satker };
void openUnitScreen(AppState& state, UnitKind kind, QWidget* parent);
}  // namespace reference
}  // namespace vendaro
