#pragma once
// Small pieces the back-pay screens share: date boxes (dd-MM-yyyy) and
// read-only amount boxes.
#include <QDate>
#include <QLineEdit>
#include <QString>

#include "backpay/arrears/datebox.h"

class QPushButton;

namespace vendaro::backpay {

QString dateText(const QDate& d);
// A button [name] that is no default button.
QPushButton* screenButton(QWidget* parent, const QString& name, const QString& text);
// A text box [name].
QLineEdit* textBox(QWidget* parent, const QString& name, bool readOnly);
// A read-only box [name], right-aligned.
QLineEdit* amountBox(QWidget* parent, const QString& name);
void showAmount(QLineEdit* box, int64_t amount);

}  // namespace vendaro::backpay
