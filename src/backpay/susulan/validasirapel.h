#pragma once
// validasirapel ("Perhitungan Rapel Beras"): the verification sheet of one
// employee's back pay for a planned payment date, shown as a grid and
// printed with the layout VALIDASIRAPEL over MVAL.
#include <QDate>
#include <QDialog>

#include "core/appstate.h"
#include "core/reportprint.h"

class QLineEdit;
class QTableWidget;

namespace vendaro::backpay {

class validasirapel : public QDialog {
    Q_OBJECT
public:
    explicit validasirapel(AppState& state, QWidget* parent = nullptr);

    bool load();       // the list for MNIP and the date box; false when the date is refused
    void namaPenuh();  // "Nama Penuh"
    void pickDate();
    void preview();    // "Preview"
    const db::ResultSet& rows() const { return mval_; }
    // What the last "Preview" rendered.
    const LayoutRun& lastPrint() const { return last_; }

private:
    AppState& state_;
    QLineEdit *tgl_, *nip_, *nama_;
    QTableWidget* grid_;
    db::ResultSet mval_;
    QDate lahir_;  // birth date of the employee listed, as the sheet prints it
    LayoutRun last_;
};

}  // namespace vendaro::backpay
