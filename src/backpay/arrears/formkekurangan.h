#pragma once
// "Perhitungan Kekurangan Gaji Pegawai": the arrears case of one employee and
// planned payment date, its sums received, due and owed, and its save.
#include <QDialog>
#include <QMap>

#include "backpay/arrears/arrearscase.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::backpay {

class formkekurangan : public QDialog {
    Q_OBJECT
public:
    explicit formkekurangan(AppState& state, QWidget* parent = nullptr);

    // Boxes by object name: nip, nama, tgllhr, tmtcapeg, satker, status,
    // nmstatus, tglrencana, dari, sampai, jmlbulan.
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }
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
    QLineEdit* addBox(const QString& name, int width, bool readOnly);
    void showSums();
    void showPeriod(const CasePeriod& p);
    void clearFigures();

    AppState& state_;
    QMap<QString, QLineEdit*> boxes_;
    QComboBox* kinds_;
    QTableWidget* amounts_;
};

}  // namespace vendaro::backpay
