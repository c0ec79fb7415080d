#pragma once
// rekapkulit ("Rekap Kulit Gaji"): per SKPD, work unit or sub-SKPD over a range of codes.
#include "recaps/screens/recapscreen.h"

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::recaps {

class rekapkulit : public RecapScreen {
    Q_OBJECT
public:
    explicit rekapkulit(AppState& state, QWidget* parent = nullptr);
    void chooseMode(int mode);
    void cetak();

private:
    void clearRanges();
    void showMode();  // checks the box of mode_, none before a mode is taken
    QComboBox *jenis_, *bulan_, *tahun_, *dari_, *sampai_;
    QLineEdit* tglRencana_;
    QRadioButton *perSkpd_, *perSatker_, *perSub_, *preview_, *printer_, *a4_, *lebar_;
    QButtonGroup* modes_;
    int mode_ = 0;
    Run run_;
    QString picked_;  // the SKPD of the "Per Satker" lists
};

}  // namespace vendaro::recaps
