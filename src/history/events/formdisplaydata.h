#pragma once
// formdisplaydata, "Display Data Gaji Pegawai": one employee's stored payroll
// lines, newest first, and the amounts of the line clicked. Read-only.
#include <QDialog>
#include <map>

#include "core/appstate.h"

class QLineEdit;
class QTableWidget;

namespace vendaro::history {

class formdisplaydata : public QDialog {
    Q_OBJECT
public:
    explicit formdisplaydata(AppState& state, QWidget* parent = nullptr);
    void lookup();
    void clickRow(int row);
    QLineEdit* box(const QString& column) const;  // the amount box of a FGAJI column
    QTableWidget* grid() const { return grid_; }

private:
    void load();

    AppState& state_;
    db::ResultSet lines_;
    QLineEdit *nip_, *nama_, *tgllhr_, *tmtcapeg_;
    QTableWidget* grid_;
    std::map<QString, QLineEdit*> boxes_;
};

}  // namespace vendaro::history
