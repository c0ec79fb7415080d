#pragma once
// Small widget helpers the back-pay screens share: date boxes (dd-MM-yyyy),
// read-only amount boxes and the dates the pickers answer with.
#include <QDate>
#include <QLineEdit>
#include <QString>

#include "backpay/arrears/datebox.h"
#include "core/appstate.h"
#include "payroll/simulasi.h"

class QPushButton;

namespace vendaro::backpay {

// A button [name] that is no default button.
QPushButton* screenButton(QWidget* parent, const QString& name, const QString& text);
// A text box [name].
QLineEdit* textBox(QWidget* parent, const QString& name, bool readOnly);
// A read-only box [name], right-aligned.
QLineEdit* amountBox(QWidget* parent, const QString& name);
void showAmount(QLineEdit* box, int64_t amount);
// "1,234,567": whole rupiah with thousands separators.
using payroll::rupiahText;

// A date global of state.globals (null when unset or not a date).
QDate globalDate(const AppState& state, const QString& name);

}  // namespace vendaro::backpay
