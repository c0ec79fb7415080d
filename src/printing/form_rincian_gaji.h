#pragma once
// form_rincian_gaji, "Cetak Rincian Penghasilan": the income detail of one
// employee's stored payroll line of a date and kind, printed over the layout
// ctk_rincian_gaji on the screen or the printer.
#include <QDate>
#include <QDialog>

#include "core/appstate.h"
#include "core/reportprint.h"
#include "platform/db/resultset.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::printing {

inline const QString kRincianTidakAda = QStringLiteral("DATA YANG DIMAKSUD TIDAK ADA");

// The kind list: position 1 to 4, so "Gaji Rapel" is kind 4.
QStringList rincianKinds();

// JML: the employee's FGAJI rows of the date and kind with the work unit's
// name (empty when the unit is not in SATKER_TBL), within the user's SKPDs.
db::ResultSet rincianRows(AppState& state, const QDate& tglgaji, const QString& nip, int kind, db::ExecResult* status);

struct RincianOutcome {
    QString stoppedAt;
    QString nama;
    db::ResultSet rows;
    LayoutRun run;
};

// "Cetak !": kertas "L" previews, "K" prints (page setup first, then the print dialog).
RincianOutcome cetakRincian(AppState& state, const QDate& tglgaji, const QString& nip, int kind, const QString& kertas,
                            QWidget* parent = nullptr);

class form_rincian_gaji : public QDialog {
    Q_OBJECT
public:
    explicit form_rincian_gaji(AppState& state, QWidget* parent = nullptr);
    const RincianOutcome& lastOutcome() const { return last_; }
    void print();
    void pickMonth();

private:
    AppState& state_;
    RincianOutcome last_;
    QLineEdit *tanggal_, *nip_, *nama_;
    QComboBox* jenis_;
    QRadioButton *layar_, *printer_;
};

void openFormRincianGaji(AppState& state, QWidget* parent = nullptr);

}  // namespace vendaro::printing
