/*
 * Shows the user ids it is given in a frameless modal dialog and keeps the one picked. The
 * constructor fills the list and selects its first row, pilih() copies the current row's text into
 * chosen_ and accepts, and the heading and the Keluar button both reject. The caller reads
 * chosen() once the dialog has closed.
 */
#include "access/listuser.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "access/widgets.h"

namespace vendaro {

Listuser::Listuser(const QStringList& ids, QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("listuser"));
    setModal(true);
    auto* heading = new ClickLabel(QStringLiteral("Daftar User/pemakai"), this);
    heading->setObjectName(QStringLiteral("judul"));
    connect(heading, &ClickLabel::clicked, this, &QDialog::reject);
    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("daftar"));
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const QIcon person = style()->standardIcon(QStyle::SP_DirHomeIcon);
    for (const QString& id : ids) list_->addItem(new QListWidgetItem(person, id));
    if (list_->count() > 0) list_->setCurrentRow(0);
    auto* pilih = makeButton(QStringLiteral("Pilih"), QStringLiteral("pilih"), this);
    auto* keluar = makeButton(QStringLiteral("Keluar"), QStringLiteral("keluar"), this);
    connect(pilih, &QPushButton::clicked, this, &Listuser::pilih);
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pilih);
    buttons->addWidget(keluar);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(heading);
    lay->addWidget(list_);
    lay->addLayout(buttons);
}

// With an empty list there is no current row: chosen_ keeps its value, yet the dialog still
// accepts. A caller must therefore test chosen() and not only the dialog's result.
void Listuser::pilih() {
    if (QListWidgetItem* it = list_->currentItem()) chosen_ = it->text();
    accept();
}

}  // namespace vendaro
