#pragma once
// What the sub-unit screens subskpd1 and subskpd share: the SKPD picker round
// trip, the two levels of boxes and the globals their pickers answer in.
#include <QPair>
#include <QString>

class QDialog;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::reference::subunits {

// Opens tvwskpd2 with the boxes' values; true when they changed (a choice).
bool pickSkpd(AppState& state, QLineEdit* code, QLineEdit* name, QWidget* parent);
// "code name" of a list line.
QString lineOf(const QPair<QString, QString>& p);
// The globals the pickers answer in, empty where not yet there.
void declarePickerGlobals(AppState& state);

// LEVEL 1 (the SKPD, read-only, with its picker button) and LEVEL 2 (a
// sub-unit's code and name with the new, add and remove buttons).
struct Levels {
    QLineEdit *code1, *name1, *code2, *name2;
    QPushButton *skpd, *baru, *tambah, *hapus, *keluar;
    QGridLayout* form;
};
Levels buildLevels(QDialog* d);

}  // namespace vendaro::reference::subunits
