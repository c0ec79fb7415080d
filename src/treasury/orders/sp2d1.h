#pragma once
// sp2d1: the SP2D of a range of units.
#include "treasury/orders/orderprintscreen.h"

namespace vendaro::treasury {

class sp2d1 : public OrderPrintScreen {
    Q_OBJECT
public:
    explicit sp2d1(AppState& state, QWidget* parent = nullptr) : OrderPrintScreen(state, true, parent) {}
};

}  // namespace vendaro::treasury
