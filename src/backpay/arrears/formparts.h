#pragma once
// Parts that the arrears screens lay out alike: the employee head with its
// NIP search, and the rows of allowance pickers.
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>
#include <span>

#include "backpay/arrears/arrearscase.h"
#include "backpay/arrears/datebox.h"

class QComboBox;
class QDialog;
class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::backpay {

// The named boxes of a screen, which the screen and its tests find by name.
class NamedBoxes {
public:
    explicit NamedBoxes(QWidget* owner) : owner_(owner) {}
    QLineEdit* box(const QString& name) const { return boxes_.value(name); }

protected:
    QLineEdit* addBox(const QString& name, int width, bool readOnly = false) {
        return namedBox(owner_, boxes_, name, width, readOnly);
    }
    QMap<QString, QLineEdit*> boxes_;

private:
    QWidget* owner_;
};

// The window of the two arrears calculators captioned "Perhitungan
// Kekurangan Gaji Pegawai": its object name, caption and heading, modal, with
// the engine's variables declared afresh. Returns the window's layout.
QVBoxLayout* arrearsWindow(AppState& state, QDialog* window, const QString& name);

// A button and a drop-down list named for the screen and its tests.
QPushButton* namedButton(QWidget* owner, const QString& text, const QString& name);
QComboBox* namedList(QWidget* owner, const QString& name, const QStringList& items);

// "INPUT NIP" with the box nip, the load button "..." (muat) and the name
// search (carinama, captioned byNameCaption), then the shown boxes nama,
// tgllhr, tmtcapeg, satker, status and nmstatus, from `row` on. The name
// search fills nip from the employee search and calls `load`.
struct EmployeeHead {
    QLineEdit* nip;
    QPushButton* load;
    QPushButton* byName;
};
EmployeeHead addEmployeeHead(AppState& state, QWidget* owner, QMap<QString, QLineEdit*>& boxes, QGridLayout* grid,
                             int& row, const QString& byNameCaption, std::function<void()> load);
// The employee's facts in the head's boxes; the status code is the caller's.
void showEmployeeHead(const QMap<QString, QLineEdit*>& boxes, const EmployeeFacts& f);

// The period of the arrears in `row`: fromCaption, the box dari and its
// calendar button (caridari), toCaption, the box sampai and its button
// (carisampai); both boxes are filled by their calendars only.
struct PeriodRow {
    QLineEdit *dari, *sampai;
    QPushButton *pickDari, *pickSampai;
};
PeriodRow addPeriodRow(QWidget* owner, QMap<QString, QLineEdit*>& boxes, QGridLayout* grid, int row,
                       const QString& fromCaption, const QString& toCaption);

// The whole digits of an amount box (the lines' amounts are int columns);
// ui::amountBoxFor makes the box take and show them typed with points and ",00".
inline constexpr int kAmountDigits = 10;

// One grid row per allowance from `row` on: the picker button, the code box
// and the amount box. A click opens the picker over the code and the amount;
// a cancel leaves both as typed.
void addAllowanceRows(AppState& state, QWidget* owner, QMap<QString, QLineEdit*>& boxes, QGridLayout* grid, int& row,
                      std::span<const AllowanceRow> rows, bool amountsReadOnly);

}  // namespace vendaro::backpay
