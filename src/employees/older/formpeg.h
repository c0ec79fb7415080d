/*
 * Declares a dialog whose boxes are read back as one SalaryData through boxes(), while display()
 * takes such a record to show. It holds the AppState by reference, so that state must outlive the
 * dialog.
 */
#pragma once
// formpeg: the older salary-data editor of the employee in MNIP (menu tree).
#include <QDialog>

#include "employees/records/payboxes.h"
#include "employees/salarydata.h"

class QComboBox;
class QLineEdit;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class DateBox;

class Formpeg : public QDialog {
    Q_OBJECT
public:
    Formpeg(AppState& state, QWidget* parent = nullptr);
    void load();
    void chooseStatus();
    void chooseGapok();
    // "vwjabatan", "vweselon", "vwjabatankhusus", "vwtkd", "vwterpencil"
    void pickRate(const QString& picker);
    void pickHitung();
    void chooseUnit();
    void chooseCapeg(const QDate& d);
    bool simpan();
    SalaryData boxes() const;

private:
    void display(const SalaryData& d);

    AppState& state_;
    QString nip_;
    RowSnapshot loaded_;
    SalaryData shown_;
    // These widget pointers have no initial value here, so the constructor has to set them before
    // load(), boxes() or a picker uses them.
    QLineEdit *nipBox_, *nama_, *lahir_, *kdstapeg_, *nmstapeg_, *nmpangkat_, *gapok_, *masker_, *prsn_, *mkgolt_,
        *blgolt_, *bup_;
    PayBoxes pay_;
    QComboBox* pangkat_;
    DateBox *capeg_, *skmt_, *stop_, *kgb_, *kgbyad_, *tabel_, *berlaku_;
};

}  // namespace vendaro::employees
