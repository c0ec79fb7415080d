#pragma once
// formrapel ("Perhitungan Kekurangan Gaji Pegawai"): the older per-employee
// arrears screen of the menu tree. One pass at a time computes every month of
// the period from the facts in its boxes and stores it (olderarrears.h).
#include <QDate>
#include <QDialog>
#include <map>
#include <optional>

#include "backpay/older/olderarrears.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableWidget;

namespace vendaro::backpay {

class formrapel : public QDialog {
    Q_OBJECT
public:
    explicit formrapel(AppState& state, QWidget* parent = nullptr);

    void load();          // "..." beside the NIP
    void cariNama();      // "Cari Nip By Nama"
    void cariTanggal();   // "Cari Tgl Rencana Bayar"
    void browse();        // "Browse Data"
    void dataBaru();      // "Data Baru"
    void hitungSimpan();  // "Hitung & Simpan"
    void verifikasi();    // "Lembar Verifikasi"
    void chooseKind(int index);
    void choosePass(bool lama);
    void pickMonth(bool last);
    // Opens a code picker for one pair of boxes (the buttons).
    void pick(const QString& picker, QLineEdit* code, QLineEdit* amount);

private:
    // The facts of the boxes; false when a typed box was refused (message shown).
    bool facts(OlderFacts* out);
    // The typed planned date; nullopt (message shown) for an impossible one.
    std::optional<QDate> rencana();
    void showColumn(int column, const EngineVars& v);
    void showDifferences(const std::map<QString, int64_t>& rapel);

    AppState& state_;
    QLineEdit *nip_, *nama_, *tgllhr_, *tmtcapeg_, *satker_, *kdstapeg_, *nmstapeg_;
    QLineEdit *tglrencana_, *dari_, *sd_, *bulan_;
    QComboBox *jenis_, *tarifBeras_, *pangkat_, *istri_, *anak_;
    QLabel* tarifLabel_;
    QRadioButton *lama_, *baru_, *natura_, *uang_;
    QLineEdit *masker_, *gapok_, *tmtgapok_, *prsn_, *kdhitung_;
    QLineEdit *kdfungsi_, *tjfungsi_, *kdeselon_, *tjeselon_, *kdguru_, *tjguru_, *kdkhusus_, *tjkhusus_, *kdtkd_,
        *tjtkd_, *kdterpencil_, *tjterpencil_;
    QTableWidget* hasil_;
    QString npwp_;
};

}  // namespace vendaro::backpay
