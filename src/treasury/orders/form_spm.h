#pragma once
// form_spm: the older SPM print of the menu tree, which draws no number.
#include "recaps/screens/recapscreen.h"
#include "treasury/orders/orders.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::treasury {

class form_spm : public recaps::RecapScreen {
    Q_OBJECT
public:
    explicit form_spm(AppState& state, QWidget* parent = nullptr);
    void chooseMode(int index);
    void chooseSkpd(int index);
    void cetak();

private:
    QComboBox *bulan_, *tahun_, *jenis_, *skpd_, *satker_, *mode_;
    QLineEdit* tglRencana_;
    QWidget* rencanaRow_;
    QRadioButton *preview_, *printer_;
};

}  // namespace vendaro::treasury
