/*
 * Builds the named text and date boxes of the arrears screens and converts between their text and
 * QDate.
 */
#include "backpay/arrears/datebox.h"

#include <QLineEdit>

#include "core/datearith.h"

namespace vendaro::backpay {

QLineEdit* dateBox(QWidget* parent, const QString& objectName) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(objectName);
    e->setMaxLength(10);
    e->setPlaceholderText(QStringLiteral("dd-mm-yyyy"));
    return e;
}

QLineEdit* calendarDateBox(QWidget* parent, const QString& objectName) {
    QLineEdit* e = dateBox(parent, objectName);
    // Blocks typing only; setBoxDate can still fill the box.
    e->setReadOnly(true);
    e->setPlaceholderText(QString());
    return e;
}

QDate boxDate(const QLineEdit* box) {
    return typedDate(box->text());
}

// An invalid date gives an empty text, so setBoxDate clears the box with it.
QString dateText(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : QString(); }

void setBoxDate(QLineEdit* box, const QDate& d) { box->setText(dateText(d)); }

QLineEdit* namedBox(QWidget* parent, QMap<QString, QLineEdit*>& boxes, const QString& name, int width, bool readOnly) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    if (width > 0) e->setMaxLength(width);
    e->setReadOnly(readOnly);
    // A second box under the same name would replace the first in the map.
    boxes.insert(name, e);
    return e;
}

}  // namespace vendaro::backpay
