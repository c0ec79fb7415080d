#pragma once
// form_spm1: the SPM of a range of units.
#include "treasury/orders/orderprintscreen.h"

namespace vendaro::treasury {

class form_spm1 : public OrderPrintScreen {
    Q_OBJECT
public:
    explicit form_spm1(AppState& state, QWidget* parent = nullptr) : OrderPrintScreen(state, false, parent) {}
};

}  // namespace vendaro::treasury
