#pragma once
// "Perhitungan Kekurangan Gaji Pegawai": the arrears case of one employee and
// planned payment date, its sums received, due and owed, and its save.
#include <QDate>
#include <QDialog>
#include <optional>

#include "backpay/arrears/arrearscase.h"
#include "backpay/arrears/formparts.h"

class QComboBox;
class QTableWidget;

namespace vendaro::backpay {

class formkekurangan : public QDialog, public NamedBoxes {
    Q_OBJECT
public:
    explicit formkekurangan(AppState& state, QWidget* parent = nullptr);

    // Boxes by object name (box()): nip, nama, tgllhr, tmtcapeg, satker, status,
    // nmstatus, tglrencana, dari, sampai, jmlbulan.
    QComboBox* kinds() const { return kinds_; }
    QTableWidget* amounts() const { return amounts_; }
    // The amount shown in a row (by its column name) and grid column (0 to 2).
    int64_t amount(const QString& column, int side) const;

    void load();
    void clear();
    void detail();
    void browse();
    void simpan();

private:
    // The typed planned date; nullopt (message shown) for an impossible one.
    std::optional<QDate> rencana();
    void showSums();
    void showPeriod(const CasePeriod& p);
    void clearFigures();

    AppState& state_;
    QComboBox* kinds_;
    QTableWidget* amounts_;
};

}  // namespace vendaro::backpay
