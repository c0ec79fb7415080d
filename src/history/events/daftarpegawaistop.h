#pragma once
// daftarpegawaistop, "Daftar Pegawai Stop": employees whose salary stops,
// within the user's SKPDs, to the preview, the printer or a spreadsheet.
#include <QDialog>

#include "core/appstate.h"
#include "history/events/eventui.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vendaro::history {

class daftarpegawaistop : public QDialog {
    Q_OBJECT
public:
    explicit daftarpegawaistop(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void pickDate();
    void cetak();
    void setOutput(Output out);
    const db::ResultSet& rows() const { return rows_; }

private:
    void kindChosen();

    AppState& state_;
    db::ResultSet rows_;
    QComboBox *bulan_, *tahun_, *jenis_;
    QLabel* rencanaLabel_;
    QLineEdit* rencana_;
    QPushButton* kalender_;
    QRadioButton *preview_, *printer_, *excel_;
};

}  // namespace vendaro::history
