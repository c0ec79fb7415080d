#pragma once
// form_taperum: the recap of the housing savings deduction (Taperum).
#include "recaps/screens/gradescreen.h"

class QComboBox;
class QRadioButton;

namespace vendaro::recaps {

class form_taperum : public GradeScreen {
    Q_OBJECT
public:
    explicit form_taperum(AppState& state, QWidget* parent = nullptr);
    void chooseBasis(int basis);
    void chooseSkpd(int index);
    void cetak();

private:
    QComboBox *dasar_, *skpd_, *satker_;
    QRadioButton *preview_, *printer_, *excel_;
};

}  // namespace vendaro::recaps
