#pragma once
// formuangduka ("Perekaman Data Uang Duka"): the death benefit of a deceased
// employee for a planned payment date, computed, shown and stored on Yes.
#include <QDialog>
#include <map>

#include "backpay/uangduka/uangduka.h"

class QLineEdit;
class QRadioButton;

namespace vendaro::backpay {

class formuangduka : public QDialog {
    Q_OBJECT
public:
    explicit formuangduka(AppState& state, QWidget* parent = nullptr);

    void lookup();    // "...." beside the NIP
    void cariNama();  // "Cari Nama"
    void pickDate();
    void hitung();    // "Hitung !"
    void browse();    // "Browse Data"
    void dataBaru();  // "Data Baru"
    void hapus();     // "Hapus Data"

private:
    void showBenefit(const DeathBenefit& b);
    AppState& state_;
    QLineEdit *nip_, *tglrencana_, *nama_, *tgllhr_, *tglwafat_, *kdstapeg_, *gapokm_, *prsn_;
    QRadioButton *wafat_, *tewas_;
    std::map<QString, QLineEdit*> amounts_;
};

}  // namespace vendaro::backpay
