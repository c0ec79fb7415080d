#pragma once
// form_sp2d: the older SP2D print over a scope, which draws no number.
#include "recaps/screens/recapscreen.h"
#include "treasury/orders/orders.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::treasury {

class form_sp2d : public recaps::RecapScreen {
    Q_OBJECT
public:
    explicit form_sp2d(AppState& state, QWidget* parent = nullptr);
    void chooseScope(int scope);
    void pick();
    void cetak();

private:
    QComboBox* jenis_;
    QLineEdit *tanggal_, *kode_, *nama_;
    QWidget* pilihRow_;
    QRadioButton *seluruh_, *persatker_, *perskpd_, *layar_, *printer_;
    int scope_ = 1;
};

}  // namespace vendaro::treasury
