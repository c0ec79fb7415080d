#pragma once
// gajipeg: the salary-data layout that loads and stores nothing; its pickers
// only fill boxes, and two buttons reach the death record and the decree entry.
#include <QDialog>

class QComboBox;
class QLineEdit;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class DateBox;

class Gajipeg : public QDialog {
    Q_OBJECT
public:
    Gajipeg(AppState& state, QWidget* parent = nullptr);
    void chooseStatus();
    void openDecree();
    // Rate pickers over MKODE / MURAIAN / MJUMLAH into a code, name and amount box.
    void pickRate(const QString& picker, QLineEdit* code, QLineEdit* name, QLineEdit* amount);

private:
    AppState& state_;
    QLineEdit *nip_, *nama_, *kdstapeg_, *nmstapeg_, *prsn_;
    QComboBox *stawin_, *jistri_, *janak_;
};

}  // namespace vendaro::employees
