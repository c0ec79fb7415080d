#pragma once
// The one-screen arrears calculator "Perhitungan Kekurangan Gaji Pegawai": the
// old and the new month of one employee side by side; nothing is stored.
#include <QDialog>

#include "backpay/arrears/calculator.h"
#include "backpay/arrears/formparts.h"

class QComboBox;
class QRadioButton;
class QTableWidget;

namespace vendaro::backpay {

class formkekurangangaji : public QDialog, public NamedBoxes {
    Q_OBJECT
public:
    explicit formkekurangangaji(AppState& state, QWidget* parent = nullptr);

    // Boxes by object name (box()): nip, nama, tgllhr, tmtcapeg, status, nmstatus,
    // satker, masker, gapok, prsn, kdfungsi, tjfungsi, kdeselon, tjeselon,
    // kdtkd, tjtkd, kdguru, tjguru, kdkhusus, tjkhusus, kdterpencil,
    // tjterpencil, kdhitung, dari, sampai, bulan, tglrencana.
    QTableWidget* result() const { return result_; }
    // The value shown in a row (0 to 20) and column (0 DATA LAMA .. 3 RAPEL).
    int64_t value(int row, int column) const;

    void load();
    void hitung();

private:
    void pickPeriod(QLineEdit* target);
    void showColumns(int months);

    AppState& state_;
    QComboBox *pangkat_, *istri_, *anak_, *jenis_;
    QRadioButton *natura_, *uang_, *lama_, *baru_;
    QTableWidget* result_;
    CalculatorColumn old_{}, new_{};
};

}  // namespace vendaro::backpay
