#pragma once
// The reference screens, each opened modally through the dialog service.
class QWidget;

namespace vendaro {
struct AppState;
namespace reference {

void openTarif(AppState& state, QWidget* parent);
void openTarifgajipokok(AppState& state, QWidget* parent);
void openMtngapok(AppState& state, QWidget* parent);
void openPemda1(AppState& state, QWidget* parent);
void openPemda(AppState& state, QWidget* parent);
void openPemdaform(AppState& state, QWidget* parent);
void openMtnskpd(AppState& state, QWidget* parent);
void openMtnsatker(AppState& state, QWidget* parent);
void openSubskpd1(AppState& state, QWidget* parent);
void openSubskpd(AppState& state, QWidget* parent);
void openFormAkun2(AppState& state, QWidget* parent);
void openFormAkun(AppState& state, QWidget* parent);
void openSetnomor(AppState& state, QWidget* parent);
void openJabatanTbl(AppState& state, QWidget* parent);
// feselon_tbl and the older tariff editors, by screen name.
void openTariffEditor(AppState& state, const char* screen, QWidget* parent);

}  // namespace reference
}  // namespace vendaro
