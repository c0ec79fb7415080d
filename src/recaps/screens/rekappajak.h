#pragma once
// rekappajak: the recap of the tax deducted.
#include "recaps/screens/gradescreen.h"

class QCheckBox;
class QRadioButton;

namespace vendaro::recaps {

class rekappajak : public GradeScreen {
    Q_OBJECT
public:
    explicit rekappajak(AppState& state, QWidget* parent = nullptr);
    void apply();

private:
    QRadioButton *seluruh_, *skpd_, *satker_;
    QCheckBox *excel_, *preview_, *printer_;
};

}  // namespace vendaro::recaps
