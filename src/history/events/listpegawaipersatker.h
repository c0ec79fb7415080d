#pragma once
// listpegawaipersatker, "Display Pegawai per Satker": every employee of the
// work unit chosen in the tvwsatker picker.
#include <QDialog>

#include "core/appstate.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace vendaro::history {

class listpegawaipersatker : public QDialog {
    Q_OBJECT
public:
    explicit listpegawaipersatker(AppState& state, QWidget* parent = nullptr);
    void pickSatker();
    void exportExcel();
    const db::ResultSet& rows() const { return rows_; }

private:
    AppState& state_;
    db::ResultSet rows_;
    bool formed_ = false;
    QLineEdit* kode_;
    QLabel* nama_;
    QTableWidget* grid_;
    QLineEdit* jumlah_;
};

}  // namespace vendaro::history
