/*
 * Declares a dialog that looks up an employee and hands the old and new NIP on for the change.
 */
#pragma once
// rubahnip: the administrator's NIP change.
#include <QDialog>

class QLineEdit;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class Rubahnip : public QDialog {
    Q_OBJECT
public:
    Rubahnip(AppState& state, QWidget* parent = nullptr);
    void cari();
    void namaPenuh();
    void simpan();

private:
    // Held by reference, so the state must outlive the dialog.
    AppState& state_;
    QLineEdit *input_, *nama_, *baru_;
};

}  // namespace vendaro::employees
