#pragma once
// formpenghasilan, "Cetak Surat Keterangan Penghasilan": the income statement
// letter of one employee from the latest monthly payroll line, signed by the
// head of a chosen SKPD.
#include <QDialog>

#include "core/appstate.h"
#include "history/events/eventui.h"

class QLineEdit;

namespace vendaro::history {

class formpenghasilan : public QDialog {
    Q_OBJECT
public:
    explicit formpenghasilan(AppState& state, QWidget* parent = nullptr);
    void lookup();
    void searchName();
    void pickSignatory();
    // Prints; true when the letter went to the printer or preview.
    bool cetak();
    void setPlan(const report::OutputPlan& p) { plan_ = p; }

private:
    AppState& state_;
    report::OutputPlan plan_;
    bool signatory_ = false;
    QLineEdit *nip_, *nama_, *unit_, *kepala_, *nipKepala_, *jabKepala_;
};

}  // namespace vendaro::history
