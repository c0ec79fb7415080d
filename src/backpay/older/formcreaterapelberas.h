#pragma once
// formcreaterapelberas ("Create Rapel"): the period, the planned date and the kind
// of an older back-pay run; for rice back pay it opens rapelberas.
#include <QDate>
#include <QDialog>

#include "core/appstate.h"

class QComboBox;
class QLineEdit;

namespace vendaro::backpay {

class formcreaterapelberas : public QDialog {
    Q_OBJECT
public:
    formcreaterapelberas(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void chooseKind(int index);  // "Jenis Rapel"
    void pickTable(bool baru);   // "..." of a table date
    void proses();               // "Proses"
    void verifikasi();           // "Verifikasi"

private:
    AppState& state_;
    QComboBox *dariBulan_, *dariTahun_, *sdBulan_, *sdTahun_, *jenis_;
    QLineEdit *tglrencana_, *tmtLama_, *tmtBaru_;
    QWidget* tableWidgets_ = nullptr;
};

}  // namespace vendaro::backpay
