#pragma once
// The recap screens by unit: rekapkulit, ikhtisargaji, rekap_bendahara,
// rekap_bersih1, rekap_penguji and the tick-list screens rekap_kotor1,
// rekap_penjabaran and rekap_bersih. Each reads its controls, checks them in
// order, asks its recap of src/recaps and hands it to the layout, the printer
// or a spreadsheet.
#include <QDialog>

#include "core/appstate.h"
#include "recaps/recaps.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vendaro::recaps {

// What every recap screen shares: the run selection, the output choice and
// the delivery of a recap.
class RecapScreen : public QDialog {
    Q_OBJECT
public:
    RecapScreen(AppState& state, const QString& name, const QString& title, QWidget* parent);
    const Recap& lastRecap() const { return last_; }

protected:
    // Kind list: "code name" entries (withCode) or names alone.
    QComboBox* kindList(bool withCode, bool preselectFirst);
    QComboBox* monthList(bool preselectToday);
    QComboBox* yearList(bool preselectToday);
    QLineEdit* dateBox(const QString& name);
    QPushButton* calendarButton(QLineEdit* box, bool monthPickerFor17, QComboBox* kinds);
    QRadioButton* option(const QString& text, const QString& name);
    QPushButton* button(const QString& text, const QString& name);
    // The run of the controls; "" or the first check's message.
    QString runOf(QComboBox* kinds, QComboBox* months, QComboBox* years, QLineEdit* planned, Run* run) const;
    QString runOfDateBox(QComboBox* kinds, QLineEdit* date, Run* run) const;
    void info(const QString& text);
    // Shows the warning, then the layout (preview or printer) or the spreadsheet.
    void deliver(Recap recap, bool toPrinter, bool toExcel, bool pageSetup);

    AppState& state_;
    Recap last_;
};

class rekapkulit : public RecapScreen {
    Q_OBJECT
public:
    explicit rekapkulit(AppState& state, QWidget* parent = nullptr);
    void chooseMode(int mode);
    void cetak();

private:
    void clearRanges();
    QComboBox *jenis_, *bulan_, *tahun_, *dari_, *sampai_;
    QLineEdit* tglRencana_;
    QRadioButton *perSkpd_, *perSatker_, *perSub_, *preview_, *printer_, *a4_, *lebar_;
    int mode_ = 0;
    Run run_;
};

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

// rekap_bendahara and rekap_bersih1.
class PerUnitRecapScreen : public RecapScreen {
    Q_OBJECT
public:
    PerUnitRecapScreen(AppState& state, bool bendahara, QWidget* parent = nullptr);
    void pickSkpd();
    void cetak();

private:
    bool bendahara_;
    QComboBox *jenis_, *pilihan_;
    QLineEdit *tanggal_, *kdSkpd_, *nmSkpd_;
    QLabel* tanggalLabel_;
    QWidget* skpdRow_;
    QRadioButton *preview_, *printer_, *excel_;
};

class rekap_penguji : public RecapScreen {
    Q_OBJECT
public:
    explicit rekap_penguji(AppState& state, QWidget* parent = nullptr);
    void cetak();

private:
    QComboBox *jenis_, *bulan_, *tahun_, *skpd_;
    QLineEdit* tglRencana_;
    QWidget* rencanaRow_;
    QRadioButton *preview_, *printer_, *excel_;
};

// The tick-list screen and its three members.
class TickListScreen : public RecapScreen {
    Q_OBJECT
public:
    TickListScreen(AppState& state, TickRecap which, QWidget* parent = nullptr);
    void chooseOption(int option);
    void tickAll(bool on);
    void view();
    QTableWidget* tickList() const { return grid_; }

private:
    QStringList ticked() const;
    TickRecap which_;
    QComboBox *jenis_, *pilihan_;
    QLineEdit* tanggal_;
    QLabel* tanggalLabel_;
    QTableWidget* grid_;
    QCheckBox *semua_, *excel_;
    int option_ = 0;
};

}  // namespace vendaro::recaps
