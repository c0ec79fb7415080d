#pragma once
// cetakgajifrm, "Pencetakan Daftar Gaji": the salary-list print screen. Its
// inputs open one after another (kind, then month or date, then SKPD, then
// work units; kind, then grade group, then "Jenis Cetakan", then pages);
// "Cetak" hands them to printing::cetak.
#include <QDialog>

#include "core/appstate.h"
#include "printing/charsalarylist.h"
#include "printing/salarylist.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace vendaro::printing {

// A date as typed in a date box (dd-mm-yyyy and the like); null when it reads as none.
QDate parseDate(const QString& text);

class cetakgajifrm : public QDialog {
    Q_OBJECT
public:
    explicit cetakgajifrm(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

    // The inputs as the controls hold them now.
    SalaryListInputs inputs() const;
    // What the last "Cetak" came to.
    const CetakOutcome& lastOutcome() const { return last_; }
    // What the last character-mode list (Enter in "Tgl Rencana Bayar") came to.
    const CharacterListOutcome& lastCharacterOutcome() const { return lastChar_; }

    // Years offered: 2010 to 2020, or up to five years after the current one when that is later.
    static QStringList yearEntries(int currentYear);

    void pickSkpd();
    void pickSatker(bool first);
    void pickDate();
    void print();
    void printCharacters();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void kindChosen();
    void monthChosen();
    void skpdOptionChosen();
    void satkerOptionChosen();
    void pageOptionChosen();

    AppState& state_;
    CetakOutcome last_;
    CharacterListOutcome lastChar_;
    QComboBox *jenis_, *bulan_, *tahun_, *golongan_;
    QLineEdit *tglRencana_;
    QPushButton* kalender_;
    QRadioButton *semuaSkpd_, *pilihanSkpd_;
    QLineEdit *kdSkpd_, *nmSkpd_;
    QPushButton* skpdButton_;
    QRadioButton *seluruhSatker_, *pilihanSatker_;
    QLineEdit *awalSatker_, *nmAwalSatker_, *akhirSatker_, *nmAkhirSatker_;
    QPushButton *awalButton_, *akhirButton_;
    QRadioButton *dariAwal_, *sambungan_;
    QLineEdit* nip_;
    QPushButton* cekNip_;
    QRadioButton *seluruhHal_, *perHal_;
    QSpinBox *hal1_, *hal2_;
    QRadioButton *preview_, *printer_;
    QCheckBox* eject_;
    QPushButton *cetak_, *cetakKarakter_;
};

void openCetakgajifrm(AppState& state, QWidget* parent = nullptr);

}  // namespace vendaro::printing
