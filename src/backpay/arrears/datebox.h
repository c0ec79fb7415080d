#pragma once
// A date box of the back-pay screens: typed as dd-mm-yyyy, filled by the calendars.
#include <QDate>
#include <QString>

class QLineEdit;
class QWidget;

namespace vendaro::backpay {

QLineEdit* dateBox(QWidget* parent, const QString& objectName);
// The date shown; empty for an empty or unreadable box.
QDate boxDate(const QLineEdit* box);
void setBoxDate(QLineEdit* box, const QDate& d);

}  // namespace vendaro::backpay
