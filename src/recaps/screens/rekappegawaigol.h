#pragma once
// rekappegawaigol: the head count per grade and position of a month.
#include "recaps/screens/gradescreen.h"

class QRadioButton;

namespace vendaro::recaps {

class rekappegawaigol : public GradeScreen {
    Q_OBJECT
public:
    explicit rekappegawaigol(AppState& state, QWidget* parent = nullptr);
    void pickSkpd();
    void cetak();

private:
    QRadioButton *seluruh_, *perSkpd_, *excel_, *preview_, *printer_;
};

}  // namespace vendaro::recaps
