#pragma once
// The mass arrears screens: rapel_berasscx ("Proses Penghitungan Rapel Beras")
// and rapel_gapok ("Proses Penghitungan Rapel Gaji Pokok"), one screen with
// the rice tariffs or the scale dates of each period.
#include <QDialog>
#include <vector>

#include "backpay/arrears/massarrears.h"

class QLineEdit;
class QTableWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::backpay {

class RapelKolektif : public QDialog {
    Q_OBJECT
public:
    RapelKolektif(AppState& state, MassVariant variant, QWidget* parent = nullptr);

    const std::vector<MassPeriod>& periods() const { return periods_; }
    void tambah();
    void hitung();

private:
    void pickMonth(QLineEdit* box);
    void showList();

    AppState& state_;
    MassVariant variant_;
    std::vector<MassPeriod> periods_;
    QLineEdit *rencana_, *dari_, *sampai_, *lama_, *baru_;
    QLineEdit *total_, *proses_, *bulan_, *nama_;
    QTableWidget* list_;
};

}  // namespace vendaro::backpay
