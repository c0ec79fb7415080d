#pragma once
// rekap_iwp: the recap of the 10% contribution deducted (IWP).
#include "recaps/screens/gradescreen.h"

class QComboBox;
class QRadioButton;

namespace vendaro::recaps {

class rekap_iwp : public GradeScreen {
    Q_OBJECT
public:
    explicit rekap_iwp(AppState& state, QWidget* parent = nullptr);
    void cetak();

private:
    QComboBox* skpd_;
    QRadioButton *preview_, *printer_, *excel_;
};

}  // namespace vendaro::recaps
