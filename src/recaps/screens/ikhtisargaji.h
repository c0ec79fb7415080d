#pragma once
// ikhtisargaji: the salary summary of a run, for one SKPD or all.
#include "recaps/screens/recapscreen.h"

class QComboBox;
class QLineEdit;

namespace vendaro::recaps {

class ikhtisargaji : public RecapScreen {
    Q_OBJECT
public:
    explicit ikhtisargaji(AppState& state, QWidget* parent = nullptr);
    void cetak(bool toPrinter);

private:
    QComboBox *jenis_, *bulan_, *tahun_, *skpd_;
    QLineEdit* tglRencana_;
    QWidget* rencanaRow_;
};

}  // namespace vendaro::recaps
