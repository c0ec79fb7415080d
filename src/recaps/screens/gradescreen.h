#pragma once
// The base of the recaps by grade group and by deduction: each checks the run
// first, asks its recap of src/recaps/graderecaps and hands it on.
#include "recaps/graderecaps.h"
#include "recaps/screens/recapscreen.h"

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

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

}  // namespace vendaro::recaps
