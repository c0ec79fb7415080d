#pragma once
// A date box of the back-pay screens: typed as dd-mm-yyyy, filled by the calendars.
#include <QDate>
#include <QMap>
#include <QString>

class QLineEdit;
class QWidget;

namespace vendaro::backpay {

QLineEdit* dateBox(QWidget* parent, const QString& objectName);
// A date box filled by its calendar only: read-only, without the typing hint.
QLineEdit* calendarDateBox(QWidget* parent, const QString& objectName);
// A date as the boxes show it (dd-MM-yyyy); "" for none.
QString dateText(const QDate& d);
// The date shown; empty for an empty or unreadable box.
QDate boxDate(const QLineEdit* box);
void setBoxDate(QLineEdit* box, const QDate& d);

// A text box [name] of at most width characters (0: any), entered in boxes
// under its name, so the screen and its tests find it by name.
QLineEdit* namedBox(QWidget* parent, QMap<QString, QLineEdit*>& boxes, const QString& name, int width, bool readOnly);

// An allowance row of the arrears screens: the picker button's caption (which
// names the amount box in a refusal), the picker, the code box and its width,
// and the amount box.
struct AllowanceRow {
    const char* caption;
    const char* screen;
    const char* code;
    const char* amount;
    int width;
};

}  // namespace vendaro::backpay
