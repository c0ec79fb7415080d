#pragma once
// ssp: the income-tax deposit slip of a run for one SKPD or the region.
#include <memory>

#include "recaps/screens/recapscreen.h"
#include "treasury/orders/ssp.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::ui {
class TypedEntries;
}

class QButtonGroup;

namespace vendaro::treasury {

class ssp : public recaps::RecapScreen {
    Q_OBJECT
public:
    explicit ssp(AppState& state, QWidget* parent = nullptr);
    ~ssp() override;
    // 1 "Pilih SKPD" (opens the picker), 2 "Seluruh".
    void chooseScope(int scope);
    void cetak();

private:
    bool selectedRun(recaps::Run* run);
    bool figures();
    void selectionChanged();
    void showScope();
    std::unique_ptr<ui::TypedEntries> typed_;
    QComboBox *bulan_, *tahun_, *jenis_, *rangkap_;
    QLineEdit *tglRencana_, *kdSkpd_, *nmSkpd_, *npwp_, *nama_, *alamat_, *kdAkun_, *kdPajak_, *nmPajak_, *jumlah_, *uraian_;
    QWidget* rencanaRow_;
    QRadioButton *pilihSkpd_, *seluruh_, *preview_, *printer_;
    QButtonGroup* scopes_;
    int scope_ = 0;
    recaps::Run run_;
};

}  // namespace vendaro::treasury
