#pragma once
// daftarmutasi, "Daftar Mutasi Data Pegawai": masters that differ from their
// line of the last monthly run before the chosen month.
#include <QDialog>

#include "core/appstate.h"
#include "history/events/eventui.h"

class QButtonGroup;
class QLineEdit;

namespace vendaro::history {

class daftarmutasi : public QDialog {
    Q_OBJECT
public:
    explicit daftarmutasi(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void pickMonth();
    void cetak();
    void setKind(int kind);       // 1 to 4
    void setOutput(Output out);
    QDate month() const;
    const db::ResultSet& rows() const { return rows_; }

private:
    AppState& state_;
    db::ResultSet rows_;
    QLineEdit* bulan_;
    QButtonGroup *kind_, *output_;
};

}  // namespace vendaro::history
