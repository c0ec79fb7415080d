/*
 * Declares the dialog for a single death record, with its locked and editing states and the key it
 * works on.
 */
#pragma once
// formwafat: the death record of the employee or a family member.
#include <QDialog>
#include <vector>

#include "employees/death.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class DateBox;

class Formwafat : public QDialog {
    Q_OBJECT
public:
    Formwafat(AppState& state, QWidget* parent = nullptr);
    void rekam();
    void simpan();
    void hapus();
    void chooseRecipient();
    // Runs after a date of death is picked or another number of months is chosen.
    void proposeStop();

private:
    void setEditing(bool on);
    void show(const DeathRecord& r);

    AppState& state_;
    // Together the key of the record; fixed in the constructor.
    QString nip_, kdhubkel_;
    // Gates Rekam, Simpan and Hapus; stays false without a connection.
    bool mayEdit_ = false;
    QLineEdit *nipBox_, *nama_, *nosurat_, *penerbit_, *penerima_, *kdpenerima_;
    DateBox *wafat_, *tglsurat_, *stop_;
    QComboBox* terusan_;
    QPushButton *rekam_, *simpan_, *hapus_, *pick_;
};

}  // namespace vendaro::employees
