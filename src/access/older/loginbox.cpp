/*
 * Lays out the user id and password boxes with their two buttons and sends each attempt through
 * olderLogin. The derived dialog passes its kind, which decides where the answer is stored;
 * connector, migrator and failure handler must be set before the attempt that is to use them.
 * tryLogin acts on the result: an accepted login closes the dialog, a refused one is counted and
 * clears the boxes.
 */
#include "access/older/loginbox.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vendaro::access::older {

LoginBox::LoginBox(AppState& state, LoginDialog kind, QWidget* parent)
    : QDialog(parent), state_(state), kind_(kind) {
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QStringLiteral("Input User Id  dan Password anda"), this);
    layout->addWidget(prompt);
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("User ID"), this), 0, 0);
    user_ = new QLineEdit(this);
    user_->setObjectName(QStringLiteral("userid"));
    grid->addWidget(user_, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Password"), this), 1, 0);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("password"));
    password_->setEchoMode(QLineEdit::Password);
    grid->addWidget(password_, 1, 1);
    layout->addLayout(grid);
    auto* buttons = new QHBoxLayout;
    login_ = new QPushButton(QStringLiteral("Login"), this);
    login_->setObjectName(QStringLiteral("btnlogin"));
    keluar_ = new QPushButton(QStringLiteral("Keluar"), this);
    keluar_->setObjectName(QStringLiteral("keluar"));
    // Qt makes push buttons in a dialog auto-default, so Return in the password box would click a
    // button besides firing returnPressed. With this switched off, Return makes a single attempt.
    for (QPushButton* b : {login_, keluar_}) {
        b->setAutoDefault(false);
        b->setDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);

    connect(login_, &QPushButton::clicked, this, &LoginBox::tryLogin);
    connect(password_, &QLineEdit::returnPressed, this, &LoginBox::tryLogin);
    connect(keluar_, &QPushButton::clicked, this, &QDialog::reject);

    // Both boxes empty, the user id focused, whenever the dialog opens.
    user_->clear();
    password_->clear();
    user_->setFocus();
}

void LoginBox::tryLogin() {
    const LoginResult r = olderLogin(state_, kind_, user_->text().trimmed(), password_->text().trimmed(), connector_, migrator_);
    switch (r) {
    case LoginResult::NoConnection:
        // No user was checked, so this does not count as a refusal: the typed text stays and the
        // failure handler is not asked.
        return;
    case LoginResult::Accepted:
        accept();
        return;
    case LoginResult::Refused:
        ++refusals_;
        if (state_.dialogs)
            state_.dialogs->message(this, QString::fromUtf8(kLoginRefused), QString::fromUtf8(kLoginRefusedTitle),
                                    ui::Icon::Error);
        user_->clear();
        password_->clear();
        user_->setFocus();
        // The count already includes this refusal when the handler runs, so the handler may go by
        // refusals(). Without a handler the user may try again without limit.
        if (onFailure_ && onFailure_()) reject();
        return;
    }
}

}  // namespace vendaro::access::older
