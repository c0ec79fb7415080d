#pragma once
// importgaji: the finance office merges a run an SKPD sent.
#include <QDialog>

#include "core/appstate.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace vendaro::treasury {

class importgaji : public QDialog {
    Q_OBJECT
public:
    explicit importgaji(AppState& state, QWidget* parent = nullptr);
    void pickFile();
    void proses();

private:
    AppState& state_;
    QLineEdit *namaFile_, *kdJenis_, *nmJenis_, *bulanTahun_;
    QPlainTextEdit* nmSkpd_;
    QLabel* sibuk_;
    QPushButton *pilihFile_, *proses_, *keluar_;
};

}  // namespace vendaro::treasury
