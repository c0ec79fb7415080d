#pragma once
// exportgaji: an SKPD sends a run to the finance office as a file.
#include <QDate>
#include <QDialog>
#include <optional>

#include "core/appstate.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vendaro::treasury {

class exportgaji : public QDialog {
    Q_OBJECT
public:
    exportgaji(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void pickDate();
    void pickSkpd();
    void pickFolder();
    // Builds the file name from the current selection; false with the message shown.
    bool buildName();
    void bentukFile();

private:
    void kindChosen();
    // The run date of the selection: the typed planned date for kinds 2, 4, 5
    // and 6 (an impossible one refused with the box named), else the month.
    std::optional<QDate> runDate();
    AppState& state_;
    QComboBox *bulan_, *tahun_, *jenis_;
    QLineEdit *tglRencana_, *kdSkpd_, *folder_, *namaFile_;
    QPushButton *kalender_, *cari_, *pilihFolder_, *bentukNama_, *bentukFile_, *keluar_;
};

}  // namespace vendaro::treasury
