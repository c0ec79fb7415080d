#pragma once
// The exchange screens: exportgaji (an SKPD sends a run), importgaji (the
// finance office merges it), kirimdata (soft copy for the pension insurer) and
// ambildata (download of a run, the screen of the download-only program).
#include <QDialog>

#include "core/appstate.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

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
    AppState& state_;
    QComboBox *bulan_, *tahun_, *jenis_;
    QLineEdit *tglRencana_, *kdSkpd_, *folder_, *namaFile_;
    QPushButton *kalender_, *cari_, *pilihFolder_, *bentukNama_, *bentukFile_, *keluar_;
};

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

// The user id and password asked after "Koneksi Database" of ambildata.
class loginambildata : public QDialog {
    Q_OBJECT
public:
    explicit loginambildata(QWidget* parent = nullptr);
    QLineEdit *user, *password;
    QPushButton *oke, *batal;
};

}  // namespace vendaro::treasury
