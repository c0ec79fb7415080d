#pragma once
// realisasipegawai: the regional forms of salaries paid and head counts over months.
#include "recaps/screens/gradescreen.h"

class QButtonGroup;
class QComboBox;
class QRadioButton;

namespace vendaro::recaps {

class realisasipegawai : public GradeScreen {
    Q_OBJECT
public:
    explicit realisasipegawai(AppState& state, QWidget* parent = nullptr);
    void cetak();

private:
    QComboBox *bulan1_, *tahun1_, *bulan2_, *tahun2_;
    QButtonGroup* forms_;
    QRadioButton *excel_, *preview_, *printer_;
};

}  // namespace vendaro::recaps
