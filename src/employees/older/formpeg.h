#pragma once
// formpeg: the older salary-data editor of the employee in MNIP (menu tree).
#include <QDialog>

#include "employees/salarydata.h"

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;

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
    QLineEdit *nipBox_, *nama_, *lahir_, *kdstapeg_, *nmstapeg_, *nmpangkat_, *gapok_, *masker_, *prsn_, *mkgolt_,
        *blgolt_, *bup_;
    QLineEdit *kdfungsi_, *nmfungsi_, *tjfungsi_, *kdeselon_, *nmeselon_, *tjeselon_, *kdkhusus_, *nmkhusus_, *tjkhusus_;
    QLineEdit *kdtkd_, *nmtkd_, *tjtkd_, *kdterpencil_, *nmterpencil_, *tjterpencil_, *kdhitung_, *nmhitung_;
    QLineEdit *kdsatker_, *nmskpd_, *nmsatker_, *norek_;
    QComboBox *stawin_, *jistri_, *janak_, *pangkat_;
    QRadioButton *beras_, *uang_;
    QPlainTextEdit* catatan_;
    DateBox *capeg_, *skmt_, *stop_, *kgb_, *kgbyad_, *tabel_, *berlaku_;
};

}  // namespace vendaro::employees
