/*
 * Creates named buttons and boxes owned by their parent widget, and reads dates from the globals.
 */
#include "backpay/susulan/screenbits.h"

#include <QPushButton>

namespace vendaro::backpay {

QPushButton* screenButton(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    // Qt makes buttons in a dialog auto-default, so Enter in a text box could otherwise press one.
    b->setAutoDefault(false);
    return b;
}

QLineEdit* textBox(QWidget* parent, const QString& name, bool readOnly) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(readOnly);
    return b;
}

QLineEdit* amountBox(QWidget* parent, const QString& name) {
    auto* b = new QLineEdit(parent);
    b->setObjectName(name);
    b->setReadOnly(true);
    b->setAlignment(Qt::AlignRight);
    b->setText(QStringLiteral("0"));
    return b;
}

void showAmount(QLineEdit* box, int64_t amount) { box->setText(rupiahText(amount)); }

QDate globalDate(const AppState& state, const QString& name) {
    // Looked up with find(), since operator[] would insert a missing name and cannot be used on a
    // const map.
    auto it = state.globals.find(name);
    if (it == state.globals.end()) return QDate();
    return db::valueDate(it->second);
}

}  // namespace vendaro::backpay
