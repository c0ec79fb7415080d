/*
 * Declares the debt screen: a table of an employee's debts, the boxes for one of them, and the key
 * that links the boxes to a stored debt.
 */
#pragma once
// hutangpegawai: the employee's debts and their instalment schedules.
#include <QDialog>
#include <optional>
#include <vector>

#include "employees/debts.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class DateBox;

class Hutangpegawai : public QDialog {
    Q_OBJECT
public:
    Hutangpegawai(AppState& state, QWidget* parent = nullptr);
    void loadList();
    void clickRow(int row);
    // False when an amount is unreadable or the plan is refused; the user has then seen the
    // reason.
    bool calculate();
    void dataBaru();
    void simpan();
    void hapus();

private:
    bool amountsTyped();  // the two amount boxes, a refusal shown
    Debt entries() const;

    AppState& state_;
    QString nip_;
    // Same order as the table rows, which clickRow relies on.
    std::vector<Debt> debts_;
    // Key of the debt last clicked or saved; empty for a new entry.
    std::optional<DebtKey> loaded_;
    QLineEdit *nipBox_, *jumlah_, *cicilan_, *akhirTgl_, *bulan_, *cicilanAkhir_, *dasar_;
    QComboBox *jenis_, *norut_;
    DateBox* awal_;
    QTableWidget* list_;
    QPushButton *simpan_, *hapus_;
};

}  // namespace vendaro::employees
