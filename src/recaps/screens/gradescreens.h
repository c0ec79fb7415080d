#pragma once
// The screens of the recaps by grade group and by deduction: the chooser
// pilihancetak1, rekapgajigolongan, rekappegawaigol, rekap_iwp,
// form_taperum, rekappajak and rekapaskes. Each checks the run first, asks
// its recap of src/recaps/graderecaps and hands it on.
#include "recaps/graderecaps.h"
#include "recaps/screens/recapscreens.h"

class QButtonGroup;
class QCheckBox;
class QFormLayout;

namespace vendaro {
class ScreenRegistry;
}

namespace vendaro::recaps {

// What these screens share: the run with its messages, the planned-date box
// shown for kinds 2, 4, 5 and 6, and a refused statement that prints nothing.
class GradeScreen : public RecapScreen {
    Q_OBJECT
public:
    using RecapScreen::RecapScreen;

protected:
    // "" or "Bulan Tahun gaji harus diisi" / "Tgl rencana bayar harus diisi".
    QString gradeRun(Run* run) const;
    void buildRunControls(bool todayMonth, bool todayYear, bool firstKind, bool hidePlanned);
    // false (and the message shown) when the recap could not be read.
    bool readable(const Recap& r);
    // "-- Seluruh Satker" and the work units of VWSATKER of one SKPD.
    void fillSatkerList(QComboBox* satker, const QString& skpd);
    QWidget* runRows(QFormLayout* form, const QString& monthCaption, const QString& kindCaption, const QString& plannedCaption);

    QComboBox *bulan_ = nullptr, *tahun_ = nullptr, *jenis_ = nullptr;
    QLineEdit* tglRencana_ = nullptr;
    QPushButton* kalender_ = nullptr;
    QWidget* rencanaRow_ = nullptr;
    QLabel* rencanaLabel_ = nullptr;
};

class pilihancetak1 : public QDialog {
    Q_OBJECT
public:
    explicit pilihancetak1(AppState& state, QWidget* parent = nullptr);
    void next();

private:
    AppState& state_;
    QRadioButton *rekap_, *rincian_;
};

class rekapgajigolongan : public GradeScreen {
    Q_OBJECT
public:
    explicit rekapgajigolongan(AppState& state, QWidget* parent = nullptr);
    void chooseMode(int mode);
    void cetak();

private:
    void refill();
    QRadioButton *cpns_, *pns_, *seluruhPeg_, *perSkpd_, *perSatker_, *seluruh_;
    QComboBox *dari_, *sampai_;
    int mode_ = 0;
    QString pickedSkpd_;
};

class rekappegawaigol : public GradeScreen {
    Q_OBJECT
public:
    explicit rekappegawaigol(AppState& state, QWidget* parent = nullptr);
    void pickSkpd();
    void cetak();

private:
    QRadioButton *seluruh_, *perSkpd_, *excel_, *preview_, *printer_;
};

class rekap_iwp : public GradeScreen {
    Q_OBJECT
public:
    explicit rekap_iwp(AppState& state, QWidget* parent = nullptr);
    void cetak();

private:
    QComboBox* skpd_;
    QRadioButton *preview_, *printer_, *excel_;
};

class form_taperum : public GradeScreen {
    Q_OBJECT
public:
    explicit form_taperum(AppState& state, QWidget* parent = nullptr);
    void chooseBasis(int basis);
    void chooseSkpd(int index);
    void cetak();

private:
    QComboBox *dasar_, *skpd_, *satker_;
    QRadioButton *preview_, *printer_, *excel_;
};

// formrekapgajib1 (the grade-group recap, the view recap on Enter in the
// planned date) and the older formrekapgajib (the view recap only).
class formrekapgajib1 : public GradeScreen {
    Q_OBJECT
public:
    explicit formrekapgajib1(AppState& state, QWidget* parent = nullptr, bool older = false);
    void chooseBasis(int basis);
    void cetak();
    void cetakViews();

private:
    bool older_;
    QComboBox *dasar_, *skpd_, *satker_;
    QCheckBox* upt_;
    QRadioButton *preview_, *printer_;
};

class rekappajak : public GradeScreen {
    Q_OBJECT
public:
    explicit rekappajak(AppState& state, QWidget* parent = nullptr);
    void apply();

private:
    QRadioButton *seluruh_, *skpd_, *satker_;
    QCheckBox *excel_, *preview_, *printer_;
};

// A recap over a range of SKPD or work units chosen with the pickers:
// "Seluruh", "Per SKPD", "Per Satker" and the "Dari" and "s / d" boxes.
class RangeScreen : public GradeScreen {
    Q_OBJECT
public:
    using GradeScreen::GradeScreen;
    virtual void chooseScope(int scope);
    void pickFrom();
    void pickTo();

protected:
    void buildRange();
    void rangeRows(QFormLayout* form);
    bool pickSatker(QLineEdit* code, QLineEdit* name);
    int scope_ = 0;
    QRadioButton *seluruh_ = nullptr, *perSkpd_ = nullptr, *perSatker_ = nullptr;
    QLineEdit *dariKode_ = nullptr, *dariNama_ = nullptr, *sdKode_ = nullptr, *sdNama_ = nullptr;
    QPushButton *dari_ = nullptr, *sd_ = nullptr;
};

class rekapaskes : public RangeScreen {
    Q_OBJECT
public:
    explicit rekapaskes(AppState& state, QWidget* parent = nullptr);
    void rekapitulasi();

private:
    QCheckBox* excel_;
};

class doberas : public RangeScreen {
    Q_OBJECT
public:
    explicit doberas(AppState& state, QWidget* parent = nullptr);
    void chooseScope(int scope) override;
    void rekapitulasi();
    void nominatif();
    void cetak();

private:
    QPushButton *nominatif_, *cetak_;
    QRadioButton *individu_, *perUnit_;
    QWidget* pilihan_;
};

class realisasipegawai : public GradeScreen {
    Q_OBJECT
public:
    explicit realisasipegawai(AppState& state, QWidget* parent = nullptr);
    void cetak();

private:
    QComboBox *bulan1_, *tahun1_, *bulan2_, *tahun2_;
    QButtonGroup* forms_;
    QRadioButton *excel_, *preview_, *printer_;
};

// The character-mode recap over the scope globals (dasarcetak, MTGLGAJI,
// mkdjnstrans, MKDSKPD, MKDSATKER), written to a text file and shown.
void rekapgaji(AppState& state, QWidget* parent);

void registerGradeScreens(ScreenRegistry& registry);

}  // namespace vendaro::recaps
