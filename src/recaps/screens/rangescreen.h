#pragma once
#include "recaps/screens/gradescreen.h"

class QFormLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vendaro::recaps {

// A recap over a range of SKPD or work units chosen with the pickers:
// "Seluruh", "Per SKPD", "Per Satker" and the "Dari" and "s / d" boxes.
class RangeScreen : public GradeScreen {
    Q_OBJECT
public:
    using GradeScreen::GradeScreen;
    virtual void chooseScope(int scope);
    void pickFrom();
    void pickTo();

protected:
    void buildRange();
    void rangeRows(QFormLayout* form);
    bool pickSatker(QLineEdit* code, QLineEdit* name);
    int scope_ = 0;
    QRadioButton *seluruh_ = nullptr, *perSkpd_ = nullptr, *perSatker_ = nullptr;
    QLineEdit *dariKode_ = nullptr, *dariNama_ = nullptr, *sdKode_ = nullptr, *sdNama_ = nullptr;
    QPushButton *dari_ = nullptr, *sd_ = nullptr;
};

}  // namespace vendaro::recaps
