#pragma once
// kirimdata: the soft copy of a run for the pension insurer.
#include <QDialog>

#include "core/appstate.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vendaro::treasury {

class kirimdata : public QDialog {
    Q_OBJECT
public:
    kirimdata(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void pickFolder();
    void proses();

private:
    void renewName();
    AppState& state_;
    QComboBox *bulan_, *tahun_, *jenis_;
    QLineEdit *namaFile_, *folder_;
    QPushButton *pilihFolder_, *proses_, *keluar_;
};

}  // namespace vendaro::treasury
