#pragma once
// The recap screens by unit: rekapkulit, ikhtisargaji, rekap_bendahara,
// rekap_bersih1, rekap_penguji and the tick-list screens rekap_kotor1,
// rekap_penjabaran and rekap_bersih. Each reads its controls, checks them in
// order, asks its recap of src/recaps and hands it to the layout, the printer
// or a spreadsheet.
#include <QDialog>

#include "core/appstate.h"
#include "recaps/recaps.h"

class QButtonGroup;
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
    // The date typed into a date box (day-month-year), null when none.
    static QDate boxDate(const QString& text);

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
    // A screen whose one date box is "Bulan Tahun Gaji" for every kind names that box (monthBoxOnly).
    QString runOfDateBox(QComboBox* kinds, QLineEdit* date, Run* run, bool monthBoxOnly = false) const;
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
    void showMode();  // checks the box of mode_, none before a mode is taken
    QComboBox *jenis_, *bulan_, *tahun_, *dari_, *sampai_;
    QLineEdit* tglRencana_;
    QRadioButton *perSkpd_, *perSatker_, *perSub_, *preview_, *printer_, *a4_, *lebar_;
    QButtonGroup* modes_;
    int mode_ = 0;
    Run run_;
    QString picked_;  // the SKPD of the "Per Satker" lists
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

namespace vendaro::recaps {

// rekap_gol and rekap_kotor over the view-based builder, and daftar_unit.
class ViewRecapScreen : public RecapScreen {
    Q_OBJECT
public:
    enum Kind { Gol, Kotor, DaftarUnit };
    ViewRecapScreen(AppState& state, Kind kind, QWidget* parent = nullptr);
    void build(int basis);
    void print(bool toPrinter);
    const db::ResultSet& table() const { return table_; }

private:
    Kind kind_;
    QLineEdit* tanggal_ = nullptr;
    QComboBox* jenis_ = nullptr;
    QWidget* dasarRow_ = nullptr;
    QTableWidget* grid_;
    QLabel* count_;
    db::ResultSet table_;
    bool built_ = false;
    Run builtRun_;          // the run and kind entry of the rows in table_
    QString builtKind_;
};

// The print shells over the recap views (form_benda ... form_jabar, form_gabungan).
class PrintShellScreen : public RecapScreen {
    Q_OBJECT
public:
    PrintShellScreen(AppState& state, Shell shell, QWidget* parent = nullptr);
    void pickSatker();
    void cetak();

private:
    Shell shell_;
    QLineEdit *tanggal_ = nullptr, *kdSatker_ = nullptr, *nmSatker_ = nullptr, *tglRencana_ = nullptr;
    QComboBox *jenis_ = nullptr, *bulan_ = nullptr, *tahun_ = nullptr;
    QRadioButton *seluruh_ = nullptr, *persatker_ = nullptr, *perskpd_ = nullptr, *layar_ = nullptr, *printer_ = nullptr;
    QWidget *satkerRow_ = nullptr, *dasarRow_ = nullptr, *rencanaRow_ = nullptr;
};

}  // namespace vendaro::recaps
