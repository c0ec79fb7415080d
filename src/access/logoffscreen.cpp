/*
 * Lets the user choose between two ways of leaving, each shown as a clickable picture with a
 * caption. One local lambda builds both choices and ties each click to its value. Both clicks
 * accept the dialog alike, so the caller learns which one was made from state.keluar; Batal
 * rejects without writing to it.
 */
#include "access/logoffscreen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/screens.h"

namespace vendaro {

Logoffscreen::Logoffscreen(AppState& state, QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("logoffscreen"));
    setModal(true);
    auto* heading = makeHeading(QStringLiteral("Logout dari Aplikasi"), this, 4);
    // The click handler keeps a reference to state, so the AppState must outlive the dialog. It
    // copies value, because the parameters of this lambda are gone by the time a click arrives.
    auto choice = [this, &state](const QString& caption, const QString& tip, const char* name, QStyle::StandardPixmap pm,
                                 const QString& value) {
        auto* col = new QVBoxLayout;
        auto* picture = new ClickLabel(QString(), this);
        picture->setObjectName(QString::fromLatin1(name));
        picture->setPixmap(style()->standardIcon(pm).pixmap(48, 48));
        picture->setToolTip(tip);
        auto* text = new QLabel(caption, this);
        connect(picture, &ClickLabel::clicked, this, [this, &state, value] {
            // Stored before accept(), so that the choice is already in place when the caller
            // resumes.
            state.keluar = value;
            accept();
        });
        col->addWidget(picture, 0, Qt::AlignCenter);
        col->addWidget(text, 0, Qt::AlignCenter);
        return col;
    };
    auto* row = new QHBoxLayout;
    row->addLayout(choice(QStringLiteral("Ganti User"), QStringLiteral("Mode pergantian User Login"), "gantiuser",
                          QStyle::SP_BrowserReload, QStringLiteral("1")));
    row->addLayout(choice(QStringLiteral("Keluar"), QStringLiteral("Keluar dari Aplikasi"), "keluar",
                          QStyle::SP_DialogCloseButton, QStringLiteral("2")));
    auto* batal = makeButton(QStringLiteral("Batal"), QStringLiteral("batal"), this);
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(heading);
    lay->addLayout(row);
    lay->addWidget(batal, 0, Qt::AlignRight);
}

}  // namespace vendaro
