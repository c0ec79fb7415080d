#pragma once
// ssbp1 and ssbp: the deposit slip of a run, to fill in and print.
#include <QDialog>
#include <map>
#include <memory>

#include "core/appstate.h"
#include "treasury/orders/ssbp.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QWidget;

namespace vendaro::ui {
class TypedEntries;
}

namespace vendaro::treasury {

class ssbp1 : public QDialog {
    Q_OBJECT
public:
    // inputsOnly: the older screen ssbp, the first rows and no button.
    ssbp1(AppState& state, bool inputsOnly, QWidget* parent = nullptr);
    ~ssbp1() override;
    void cari();
    void simpan();
    void cetak();
    QLineEdit* box(const QString& column) const { return boxes_.at(column); }
    // The boxes; false (the refusal shown) when the amount is not one.
    bool slip(SsbpSlip* out);

private:
    bool selection(recaps::Run* run, int* kdtrans);
    void showSlip(const SsbpSlip& s);
    void info(const QString& text);
    AppState& state_;
    std::unique_ptr<ui::TypedEntries> typed_;
    QComboBox *bulan_, *tahun_, *jenis_;
    QLineEdit *tglRencana_, *jumlah_ = nullptr;
    QWidget* rencanaRow_;
    QRadioButton *iwp_ = nullptr, *taperum_ = nullptr, *askes_ = nullptr;
    std::map<QString, QLineEdit*> boxes_;
};

}  // namespace vendaro::treasury
