#pragma once
// ambildata: the download of a run, the screen of the download-only program.
#include <QDialog>

#include "core/appstate.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vendaro::treasury {

class ambildata : public QDialog {
    Q_OBJECT
public:
    explicit ambildata(AppState& state, QWidget* parent = nullptr);
    void koneksi();
    void pickFolder();
    void download();
    bool loggedIn() const { return !user_.isEmpty(); }

private:
    AppState& state_;
    QString user_;
    QComboBox *bulan_, *tahun_, *jenis_, *skpd_;
    QLineEdit *namaFile_, *folder_;
    QRadioButton *excel_, *dbf_;
    QPushButton *koneksi_, *pilihFolder_, *download_;
};

}  // namespace vendaro::treasury
