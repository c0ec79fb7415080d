#pragma once
// rekapgajigolongan: the salary recap per grade group over a range of units.
#include "recaps/screens/gradescreen.h"

class QComboBox;
class QRadioButton;

namespace vendaro::recaps {

class rekapgajigolongan : public GradeScreen {
    Q_OBJECT
public:
    explicit rekapgajigolongan(AppState& state, QWidget* parent = nullptr);
    void chooseMode(int mode);
    void cetak();

private:
    void refill();
    QRadioButton *cpns_, *pns_, *seluruhPeg_, *perSkpd_, *perSatker_, *seluruh_;
    QComboBox *dari_, *sampai_;
    int mode_ = 0;
    QString pickedSkpd_;
};

}  // namespace vendaro::recaps
