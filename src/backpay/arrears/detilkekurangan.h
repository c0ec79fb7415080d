#pragma once
// "Detil Perhitungan Kekurangan": the detail lines of the arrears case of
// MNIP and MTGLBAYAR, and their recomputation.
#include <QDialog>
#include <vector>

#include "backpay/arrears/arrearslines.h"
#include "backpay/arrears/formparts.h"

class QComboBox;
class QRadioButton;
class QTableWidget;

namespace vendaro::backpay {

class detilkekurangan : public QDialog, public NamedBoxes {
    Q_OBJECT
public:
    explicit detilkekurangan(AppState& state, QWidget* parent = nullptr);
    // False when MNIP has no master row: the screen is not shown.
    bool employeeFound() const { return found_; }

    // Boxes by object name (box()): status, nmstatus, masker, gapok, prsn, tmttabel,
    // kdfungsi, tjfungsi, kdeselon, tjeselon, kdkhusus, tjkhusus, kdtkd, tjtkd,
    // kdterpencil, tjterpencil, kdhitung, nmhitung, dari, sampai, bulan.
    QComboBox* kinds() const { return kinds_; }
    QComboBox* numbers() const { return numbers_; }
    QTableWidget* grid() const { return grid_; }
    const std::vector<DetailLine>& lines() const { return lines_; }

    // The line of the boxes; false (the refusal shown) when an amount is not one.
    bool collect(DetailLine* out);
    void tambah();
    void hapus();
    void hitung();
    void selectLine(int row);

private:
    void loadGrid();
    void updateMonths();
    void pickPeriod(QLineEdit* box);
    void pickStatus();
    void pickBaseSalary();
    void pickHitung();
    void statusName();

    AppState& state_;
    bool found_ = false;
    QString nip_;
    QDate tglbayar_;
    QComboBox *kinds_, *numbers_, *istri_, *anak_, *pangkat_, *beras_;
    QRadioButton *received_, *due_;
    QTableWidget* grid_;
    std::vector<DetailLine> lines_;
};

}  // namespace vendaro::backpay
