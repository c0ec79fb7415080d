#pragma once
// vwskpp, "Data SKPP": the older screen's certificates, newest first; "Pilih",
// a double-click or Enter puts the row's NIP into MNIP.
#include <QDialog>

#include "core/appstate.h"

class QTableWidget;

namespace vendaro::history {

class vwskpp : public QDialog {
    Q_OBJECT
public:
    explicit vwskpp(AppState& state, QWidget* parent = nullptr);
    void pilih(int row);
    QTableWidget* grid() const { return grid_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;

private:
    AppState& state_;
    db::ResultSet rows_;
    QTableWidget* grid_;
};

}  // namespace vendaro::history
