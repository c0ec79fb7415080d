#pragma once
// crtnomorspm and crtnomorsp2d: the numbering of the units of a run for its payment orders.
#include "recaps/screens/recapscreen.h"
#include "treasury/orders/orders.h"

class QComboBox;
class QLabel;
class QLineEdit;

namespace vendaro::treasury {

// crtnomorspm (sp2d false) and crtnomorsp2d.
class NumberingScreen : public recaps::RecapScreen {
    Q_OBJECT
public:
    NumberingScreen(AppState& state, bool sp2d, QWidget* parent = nullptr);
    void chooseKind(int index);
    void create();
    void previewExcel();

private:
    bool selection(Run* run);
    bool sp2d_;
    QComboBox *bulan_, *tahun_, *jenis_, *skpd_ = nullptr;
    QLineEdit* tglRencana_;
    QWidget* rencanaRow_;
    QLabel* status_;
};

}  // namespace vendaro::treasury
