#include "access/older/loginbox.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include "access/older/linklabel.h"
#include "core/globalnames.h"
#include "core/screens.h"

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
        if (onFailure_ && onFailure_()) reject();
        return;
    }
}

FormLogin::FormLogin(AppState& state, QWidget* parent) : LoginBox(state, LoginDialog::FormLogin, parent) {
    setObjectName(QStringLiteral("formlogin"));
    setWindowTitle(QStringLiteral("Login"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
}

Login::Login(AppState& state, QWidget* parent) : LoginBox(state, LoginDialog::Login, parent) {
    setObjectName(QStringLiteral("login"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Opening the dialog forgets the connection; a login makes a new one.
    if (state_.connected()) state_.disconnect();
    state_.con = 0;
    state_.globals[gv::KONEKSI] = 0;

    rubah_ = new LinkLabel(QStringLiteral("Rubah Password"), this);
    rubah_->setObjectName(QStringLiteral("rubahpassword"));
    layout()->addWidget(rubah_);
    connect(static_cast<LinkLabel*>(rubah_), &LinkLabel::clicked, this, [this] {
        if (state_.screens) state_.screens->open(QStringLiteral("rubahpassword"), state_, this);
    });
    user_->installEventFilter(this);
    password_->installEventFilter(this);
}

bool Login::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && event->type() == QEvent::FocusIn) {
            if (box == user_)
                tip_ = {QStringLiteral("Nama Pemakai"), QStringLiteral("Masukkan nama user anda (tanpa spasi).")};
            else
                tip_ = {QStringLiteral("Password"),
                        QStringLiteral("Masukkan password anda\nJika lupa hubungi Admin Gaji")};
            const QString html = QStringLiteral("<b>%1</b><br>%2").arg(tip_.at(0).toHtmlEscaped(),
                                                                       tip_.at(1).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), html, box);
        } else if (box) {
            tip_.clear();
            QToolTip::hideText();
        }
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace vendaro::access::older
