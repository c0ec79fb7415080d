#pragma once
// The print of the payment orders of a range of units, the screen of form_spm1 and sp2d1.
#include "recaps/screens/recapscreen.h"
#include "treasury/orders/orders.h"

class QComboBox;
class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::treasury {

// form_spm1 and sp2d1: the orders of a range of units.
class OrderPrintScreen : public recaps::RecapScreen {
    Q_OBJECT
public:
    OrderPrintScreen(AppState& state, bool sp2d, QWidget* parent = nullptr);
    void chooseMode(int index);
    void pick(bool dari);
    void cetak();

private:
    bool sp2d_;
    QComboBox *bulan_, *tahun_, *jenis_, *mode_;
    QLineEdit *tglRencana_, *kdSkpd_, *kdDari_, *nmDari_, *kdSampai_, *nmSampai_;
    QWidget* rencanaRow_;
    QCheckBox* tampil_;
    QRadioButton *preview_, *printer_;
};

}  // namespace vendaro::treasury
