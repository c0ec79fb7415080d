/*
 * Declares the dialog that prints either of two per-unit recaps, chosen once at construction.
 */
#pragma once
// The per-unit recaps rekap_bendahara and rekap_bersih1.
#include "recaps/screens/recapscreen.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace vendaro::recaps {

class PerUnitRecapScreen : public RecapScreen {
    Q_OBJECT
public:
    PerUnitRecapScreen(AppState& state, bool bendahara, QWidget* parent = nullptr);
    void pickSkpd();
    void cetak();

private:
    // Set by the constructor and read by cetak to choose between rekapBendahara and rekapBersih1.
    bool bendahara_;
    QComboBox *jenis_, *pilihan_;
    QLineEdit *tanggal_, *kdSkpd_, *nmSkpd_;
    QLabel* tanggalLabel_;
    QWidget* skpdRow_;
    QRadioButton *preview_, *printer_, *excel_;
};

}  // namespace vendaro::recaps
