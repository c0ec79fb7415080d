/*
 * Declares three dialogs on the RecapScreen base that print orders without numbering them. Each
 * keeps pointers to its input boxes so that its cetak can read them when the user prints.
 */
#pragma once
// The older payment-order screens of the menu tree, which draw no number:
// form_spm, sp2d and form_sp2d.
#include "recaps/screens/recapscreen.h"
#include "treasury/orders/orders.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace vendaro::treasury {

class form_spm : public recaps::RecapScreen {
    Q_OBJECT
public:
    explicit form_spm(AppState& state, QWidget* parent = nullptr);
    void chooseMode(int index);
    void chooseSkpd(int index);
    void cetak();

private:
    QComboBox *bulan_, *tahun_, *jenis_, *skpd_, *satker_, *mode_;
    QLineEdit* tglRencana_;
    QWidget* rencanaRow_;
    QRadioButton *preview_, *printer_;
};

class sp2d : public recaps::RecapScreen {
    Q_OBJECT
public:
    explicit sp2d(AppState& state, QWidget* parent = nullptr);
    void cetak();

private:
    QComboBox *bulan_, *tahun_, *jenis_, *skpd_;
    QLineEdit* tglRencana_;
    QRadioButton *preview_, *printer_;
};

class form_sp2d : public recaps::RecapScreen {
    Q_OBJECT
public:
    explicit form_sp2d(AppState& state, QWidget* parent = nullptr);
    // Must be given 1 for the whole region, 2 for one work unit or 3 for one SKPD, the scopes that
    // ctkSp2d tells apart.
    void chooseScope(int scope);
    void pick();
    void cetak();

private:
    QComboBox* jenis_;
    QLineEdit *tanggal_, *kode_, *nama_;
    QWidget* pilihRow_;
    QRadioButton *seluruh_, *persatker_, *perskpd_, *layar_, *printer_;
    // Starts at 1 to agree with the button the constructor checks.
    int scope_ = 1;
};

}  // namespace vendaro::treasury
