#pragma once
// The older rice back-pay screens of the menu tree: formcreaterapelberas
// ("Create Rapel") takes the period, the planned date and the kind, and for
// rice back pay opens rapelberas ("Perhitungan Rapel Beras"), which forms it.
#include <QDate>
#include <QDialog>

#include "core/appstate.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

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

class rapelberas : public QDialog {
    Q_OBJECT
public:
    explicit rapelberas(AppState& state, QWidget* parent = nullptr);
    void create();  // "Create Rapel Beras"

private:
    AppState& state_;
    QLineEdit *dari_, *sd_, *tglrencana_, *nip_, *nama_;
    QProgressBar* bar_;
};

}  // namespace vendaro::backpay
