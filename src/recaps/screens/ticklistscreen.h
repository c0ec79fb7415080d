#pragma once
// The tick-list recaps rekap_kotor1, rekap_penjabaran and rekap_bersih.
#include "recaps/screens/recapscreen.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace vendaro::recaps {

// The tick-list screen and its three members.
class TickListScreen : public RecapScreen {
    Q_OBJECT
public:
    TickListScreen(AppState& state, TickRecap which, QWidget* parent = nullptr);
    void chooseOption(int option);
    void tickAll(bool on);
    void view();
    QTableWidget* tickList() const { return grid_; }

private:
    QStringList ticked() const;
    TickRecap which_;
    QComboBox *jenis_, *pilihan_;
    QLineEdit* tanggal_;
    QLabel* tanggalLabel_;
    QTableWidget* grid_;
    QCheckBox *semua_, *excel_;
    int option_ = 0;
};

}  // namespace vendaro::recaps
