#pragma once
// The supplementary-salary screens: formsusulan1 of the operator menu
// ("Perhitungan Susulan Gaji") and the older formsusulan of the menu tree.
// Both compute the owed months of one employee and planned date, show their
// sums, and store them only when the operator says Yes. formsusulan1 also
// lists the employees of the planned date and deletes an employee's rows.
#include <QDialog>
#include <map>

#include "backpay/susulan/owedmonths.h"
#include "core/appstate.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace vendaro::backpay {

class SusulanScreen : public QDialog {
    Q_OBJECT
public:
    // older: the menu tree's formsusulan (no list, no delete).
    SusulanScreen(AppState& state, bool older, QWidget* parent = nullptr);

    void lookup();        // "...." beside the NIP
    void cariNama();      // "Cari Nama"
    void pickDate();      // "...." beside the planned date
    void lihatTanggal();  // "Lihat Tgl Rencana"
    void pickFirst();     // "...." of the first month
    void pickLast();      // "...." of the last month
    void hitung();        // "Hitung !"
    void browse();        // "Browse Data"
    void dataBaru();      // "Data Baru"
    void hapus();         // " Delete Data"
    void listClicked(int row);

private:
    // The date boxes hold dates or nothing; else their message is shown.
    bool datesTyped(bool months);
    void showSums(const ColumnSums& sums);
    void refreshList();
    void updateCount();
    SusulanRequest request() const;

    AppState& state_;
    bool older_;
    QLineEdit *nip_, *tglrencana_, *awal_, *akhir_, *jumlahbulan_;
    QLineEdit *nama_, *tgllhr_, *tmtcapeg_, *pangkat_, *gapok_, *prsn_, *kdstapeg_ = nullptr, *nmstapeg_ = nullptr;
    QComboBox* jenis_;
    QTableWidget* list_ = nullptr;
    std::map<QString, QLineEdit*> totals_;
};

}  // namespace vendaro::backpay
