/*
 * Declares one dialog class for all the print shells; the Shell value decides which controls it
 * has.
 */
#pragma once
#include "recaps/screens/recapscreen.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::recaps {

// The print shells over the recap views (form_benda ... form_jabar, form_gabungan).
class PrintShellScreen : public RecapScreen {
    Q_OBJECT
public:
    PrintShellScreen(AppState& state, Shell shell, QWidget* parent = nullptr);
    void pickSatker();
    void cetak();

private:
    Shell shell_;
    // The pointers start null because each shell creates only its own controls. cetak relies on
    // this for seluruh_ and kdSatker_.
    QLineEdit *tanggal_ = nullptr, *kdSatker_ = nullptr, *nmSatker_ = nullptr, *tglRencana_ = nullptr;
    QComboBox *jenis_ = nullptr, *bulan_ = nullptr, *tahun_ = nullptr;
    QRadioButton *seluruh_ = nullptr, *persatker_ = nullptr, *perskpd_ = nullptr, *layar_ = nullptr, *printer_ = nullptr;
    QWidget *satkerRow_ = nullptr, *dasarRow_ = nullptr, *rencanaRow_ = nullptr;
};

}  // namespace vendaro::recaps
