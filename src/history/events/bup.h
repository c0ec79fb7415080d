#pragma once
// bup, "Daftar Pegawai BUP": employees who reach their retirement age in a month.
#include <QDialog>

#include "core/appstate.h"

class QComboBox;
class QLineEdit;
class QTableWidget;

namespace vendaro::history {

class bup : public QDialog {
    Q_OBJECT
public:
    explicit bup(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void proses();
    void excel();
    const db::ResultSet& rows() const { return rows_; }

private:
    AppState& state_;
    db::ResultSet rows_;
    bool formed_ = false;
    QComboBox *bulan_, *tahun_;
    QTableWidget* grid_;
    QLineEdit* jumlah_;
};

}  // namespace vendaro::history
