/*
 * A frameless picker that lists the users and hands the chosen id and name to its opener. The
 * answer travels through two string references given to the constructor, which pilih writes just
 * before it closes the dialog.
 */
#include "access/daftaruser.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/users.h"
#include "access/widgets.h"

namespace vendaro {

// Both strings belong to the caller and must outlive the dialog, because pilih writes to them long
// after the constructor has returned.
Daftaruser::Daftaruser(AppState& state, QString& cuser, QString& cnamauser, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), cuser_(cuser), cnamauser_(cnamauser) {
    setObjectName(QStringLiteral("daftaruser"));
    setModal(true);
    auto* heading = new ClickLabel(QStringLiteral("Daftar User/pemakai"), this);
    heading->setObjectName(QStringLiteral("judul"));
    // There is no title bar to close by, so a click on the heading leaves as Keluar does, with
    // both strings untouched.
    connect(heading, &ClickLabel::clicked, this, &QDialog::reject);
    grid_ = makeGrid({QStringLiteral("User ID"), QStringLiteral("Nama Petugas")}, this);
    grid_->setObjectName(QStringLiteral("daftar"));
    if (state.connected()) {
        const std::vector<UserRow> users = listUsers(state.conn(), UserOrder::Stored);
        grid_->setRowCount(static_cast<int>(users.size()));
        for (int r = 0; r < grid_->rowCount(); ++r) {
            setTextCell(grid_, r, 0, users[r].username);
            setTextCell(grid_, r, 1, users[r].namauser);
        }
    }
    auto* pilihB = makeButton(QStringLiteral(" Pilih"), QStringLiteral("pilih"), this);
    auto* keluarB = makeButton(QStringLiteral(" Keluar"), QStringLiteral("keluar"), this);
    connect(pilihB, &QPushButton::clicked, this, &Daftaruser::pilih);
    connect(keluarB, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pilihB);
    buttons->addWidget(keluarB);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(heading);
    lay->addWidget(grid_, 1);
    lay->addLayout(buttons);
    resize(420, 360);
}

void Daftaruser::pilih() {
    // The selected row: the cursor alone (set when the list gets the focus) picks nobody.
    const QList<QTableWidgetItem*> chosen = grid_->selectedItems();
    const int r = chosen.isEmpty() ? -1 : chosen.first()->row();
    if (r >= 0 && grid_->item(r, 0)) {
        cuser_ = grid_->item(r, 0)->text();
        cnamauser_ = grid_->item(r, 1) ? grid_->item(r, 1)->text() : QString();
    }
    // Accepts even when no row is selected. The strings then keep their former values, so the
    // dialog's result alone does not tell whether a user was picked.
    accept();
}

}  // namespace vendaro
