#pragma once
// form_spm1 and sp2d1: the payment orders of a range of units.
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

class form_spm1 : public OrderPrintScreen {
    Q_OBJECT
public:
    explicit form_spm1(AppState& state, QWidget* parent = nullptr) : OrderPrintScreen(state, false, parent) {}
};

class sp2d1 : public OrderPrintScreen {
    Q_OBJECT
public:
    explicit sp2d1(AppState& state, QWidget* parent = nullptr) : OrderPrintScreen(state, true, parent) {}
};

}  // namespace vendaro::treasury
