#pragma once
// display_historis_eselon and display_historis_fungsional: the read-only views of
// the position histories, the guest's twins of their editors: read through a
// read-only handle, no path that stores.
#include "history/historyform.h"
#include "history/historyreads.h"

class QPlainTextEdit;

namespace vendaro::history {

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

}  // namespace vendaro::history
