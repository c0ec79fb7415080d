#pragma once
// rekapaskes: the recap of the health insurance deduction over a range.
#include "recaps/screens/rangescreen.h"

class QCheckBox;

namespace vendaro::recaps {

class rekapaskes : public RangeScreen {
    Q_OBJECT
public:
    explicit rekapaskes(AppState& state, QWidget* parent = nullptr);
    void rekapitulasi();

private:
    QCheckBox* excel_;
};

}  // namespace vendaro::recaps
