#pragma once
// rekap_penguji: the examiner's recap of a run over the numbered work units.
#include "recaps/screens/recapscreen.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::recaps {

class rekap_penguji : public RecapScreen {
    Q_OBJECT
public:
    explicit rekap_penguji(AppState& state, QWidget* parent = nullptr);
    void cetak();

private:
    QComboBox *jenis_, *bulan_, *tahun_, *skpd_;
    QLineEdit* tglRencana_;
    QWidget* rencanaRow_;
    QRadioButton *preview_, *printer_, *excel_;
};

}  // namespace vendaro::recaps
