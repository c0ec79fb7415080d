#pragma once
#include "recaps/screens/gradescreen.h"

class QCheckBox;
class QComboBox;
class QRadioButton;

namespace vendaro::recaps {

// formrekapgajib1 (the grade-group recap, the view recap on Enter in the
// planned date) and the older formrekapgajib (the view recap only).
class formrekapgajib1 : public GradeScreen {
    Q_OBJECT
public:
    explicit formrekapgajib1(AppState& state, QWidget* parent = nullptr, bool older = false);
    void chooseBasis(int basis);
    void cetak();
    void cetakViews();

private:
    bool older_;
    QComboBox *dasar_, *skpd_, *satker_;
    QCheckBox* upt_;
    QRadioButton *preview_, *printer_;
};

}  // namespace vendaro::recaps
