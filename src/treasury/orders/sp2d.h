#pragma once
// sp2d: the older SP2D print of the menu tree, which draws no number.
#include "recaps/screens/recapscreen.h"
#include "treasury/orders/orders.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::treasury {

class sp2d : public recaps::RecapScreen {
    Q_OBJECT
public:
    explicit sp2d(AppState& state, QWidget* parent = nullptr);
    void cetak();

private:
    QComboBox *bulan_, *tahun_, *jenis_, *skpd_;
    QLineEdit* tglRencana_;
    QRadioButton *preview_, *printer_;
};

}  // namespace vendaro::treasury
