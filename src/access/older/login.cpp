/*
 * Extends the login box into a frameless dialog that drops the current connection as it is built
 * and adds a link to the rubahpassword screen. An event filter on the two input boxes shows a tip
 * while one has the focus and keeps its text in tip_. Checking the user and closing the dialog
 * stay with LoginBox.
 */
#include "access/older/login.h"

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

Login::Login(AppState& state, QWidget* parent) : LoginBox(state, LoginDialog::Login, parent) {
    setObjectName(QStringLiteral("login"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Opening the dialog forgets the connection; a login makes a new one.
    if (state_.connected()) state_.disconnect();
    // Both marks are cleared so that neither still tells of an earlier login; an accepted
    // olderLogin leaves both at 1.
    state_.con = 0;
    state_.globals[gv::KONEKSI] = 0;

    rubah_ = new LinkLabel(QStringLiteral("Rubah Password"), this);
    rubah_->setObjectName(QStringLiteral("rubahpassword"));
    layout()->addWidget(rubah_);
    // rubah_ is declared as a plain QLabel, so the cast is needed to reach the clicked signal.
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
            // Escaping comes before the line break is turned into a tag; in the other order the
            // tag itself would be escaped and shown as text.
            const QString html = QStringLiteral("<b>%1</b><br>%2").arg(tip_.at(0).toHtmlEscaped(),
                                                                       tip_.at(1).toHtmlEscaped().replace(QLatin1Char('\n'), QStringLiteral("<br>")));
            QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), html, box);
        } else if (box) {
            tip_.clear();
            QToolTip::hideText();
        }
    }
    // The focus events are only watched and then passed on, so the boxes still handle them.
    return QDialog::eventFilter(watched, event);
}

}  // namespace vendaro::access::older
