#pragma once
// rapelberas ("Perhitungan Rapel Beras"): forms the rice back pay of the period.
#include <QDialog>

#include "core/appstate.h"

class QLineEdit;
class QProgressBar;

namespace vendaro::backpay {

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
