#pragma once
// display_historis_gapok, display_historis_eselon, display_historis_fungsional
// and display_historis_pendidikan: the guest's read-only twins of the history
// editors. They read through a read-only handle and have no path that stores.
#include "history/historyform.h"
#include "history/historyreads.h"

class QComboBox;
class QPlainTextEdit;

namespace vendaro::history {

// The rank and base-salary history.
class DisplayHistorisGapok : public HistoryForm {
    Q_OBJECT
public:
    DisplayHistorisGapok(AppState& state, QWidget* parent = nullptr);

protected:
    void rowPicked(int r) override;
};

// The eselon or functional-position history; the editors' edit controls show, disabled.
class DisplayHistorisPosisi : public HistoryForm {
    Q_OBJECT
public:
    DisplayHistorisPosisi(AppState& state, Dated kind, QWidget* parent = nullptr);
    // The disabled controls: month and decree calendars, the code picker, " Simpan", " Hapus", " Baru".
    QList<QPushButton*> editControls() const { return edit_; }
    // The position's name: a box of several lines on the functional view.
    QString positionName() const;

protected:
    void rowPicked(int r) override;

private:
    Dated kind_;
    QString code_, amount_;
    QList<QPushButton*> edit_;
    QPlainTextEdit* longName_ = nullptr;
};

// The education history.
class DisplayHistorisPendidikan : public HistoryForm {
    Q_OBJECT
public:
    DisplayHistorisPendidikan(AppState& state, QWidget* parent = nullptr);
    QComboBox* kindList() const { return kind_; }

protected:
    void rowPicked(int r) override;

private:
    QComboBox* kind_ = nullptr;
};

}  // namespace vendaro::history
