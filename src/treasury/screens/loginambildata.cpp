/*
 * Asks for a user id and password and reports only whether Oke or Batal was pressed. It does not
 * check the input; the caller reads the public boxes after acceptance, while the dialog still
 * exists, since it owns them.
 */
#include "treasury/screens/loginambildata.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "treasury/screens/exchangeparts.h"

namespace vendaro::treasury {

loginambildata::loginambildata(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("loginambildata"));
    setWindowTitle(QStringLiteral("Login"));
    user = box(QStringLiteral("userid"), this);
    user->setMaxLength(20);
    password = box(QStringLiteral("password"), this);
    // Only the display is masked; text() still returns what was typed.
    password->setEchoMode(QLineEdit::Password);
    oke = button(QStringLiteral("Oke"), QStringLiteral("oke"), this);
    batal = button(QStringLiteral("Batal"), QStringLiteral("batal"), this);
    // Lets Enter in either box act as Oke.
    oke->setDefault(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("User Id"), user);
    form->addRow(QStringLiteral("Password"), password);
    auto* main = new QVBoxLayout(this);
    main->addLayout(form);
    main->addLayout(row({oke, batal}));
    connect(oke, &QPushButton::clicked, this, &QDialog::accept);
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace vendaro::treasury
