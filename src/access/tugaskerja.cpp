/*
 * Shows the users in a grid and, for the one clicked, the names of the units that user handles.
 * The units are only displayed here: the button puts the id into cpemakai and opens the
 * userhakakses screen, where they are ticked. Afterwards the user list is read again and the unit
 * list emptied, so a user has to be clicked to see units again.
 */
#include "access/tugaskerja.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/rights.h"
#include "access/users.h"
#include "access/widgets.h"
#include "core/screens.h"

namespace vendaro {

Tugaskerja::Tugaskerja(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("tugaskerja"));
    setWindowTitle(QStringLiteral("Pembagian Wilayah Kerja Petugas Gaji"));
    setModal(true);
    users_ = makeGrid({QStringLiteral("User Id"), QStringLiteral("Nama User")}, this);
    users_->setObjectName(QStringLiteral("daftaruser"));
    // Only the row matters, so a click in either column selects the same user.
    connect(users_, &QTableWidget::cellClicked, this, [this](int row, int) { userClicked(row); });
    id_ = makeBox(QStringLiteral("namauser"), this);
    name_ = makeBox(QStringLiteral("nama"), this);
    units_ = new QListWidget(this);
    units_->setObjectName(QStringLiteral("skpddikelola"));
    auto* setB = makeButton(QStringLiteral("  Set Tugas Kerja"), QStringLiteral("settugaskerja"), this);
    connect(setB, &QPushButton::clicked, this, &Tugaskerja::setTugasKerja);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nama User "), id_);
    form->addRow(QStringLiteral("Nama"), name_);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addWidget(new QLabel(QStringLiteral("Satker/SKPD yang dikelola"), this));
    right->addWidget(units_, 1);
    right->addWidget(setB, 0, Qt::AlignLeft);
    auto* body = new QHBoxLayout;
    body->addWidget(users_, 1);
    body->addLayout(right, 1);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(makeHeading(QStringLiteral("Pembagian Wilayah Kerja Petugas Gaji"), this));
    lay->addLayout(body, 1);
    lay->addWidget(makeBackLink(this));
    resize(820, 500);
    // The grid must exist before this call; without a connection the dialog opens with an empty
    // list.
    reloadUsers();
}

// The old rows go before the connection test, so a lost connection leaves an empty grid rather
// than outdated users.
void Tugaskerja::reloadUsers() {
    users_->clearContents();
    users_->setRowCount(0);
    if (!state_.connected()) return;
    const std::vector<UserRow> users = listUsers(state_.conn(), UserOrder::Stored);
    users_->setRowCount(static_cast<int>(users.size()));
    for (int r = 0; r < users_->rowCount(); ++r) {
        setTextCell(users_, r, 0, users[r].username);
        setTextCell(users_, r, 1, users[r].namauser);
    }
}

void Tugaskerja::userClicked(int row) {
    // A cell without an item gives null here, and the boxes then keep their contents.
    if (!users_->item(row, 0)) return;
    id_->setText(users_->item(row, 0)->text());
    name_->setText(users_->item(row, 1) ? users_->item(row, 1)->text() : QString());
    // Clearing first keeps the previous user's units from staying under the new name, also when
    // there is no connection to read from.
    units_->clear();
    if (state_.connected()) units_->addItems(userUnitNames(state_.conn(), id_->text()));
}

void Tugaskerja::setTugasKerja() {
    // This has to come before the open call, because Userhakakses copies cpemakai in its
    // constructor.
    state_.cpemakai = id_->text();
    if (state_.screens) state_.screens->open(QStringLiteral("userhakakses"), state_, this);
    reloadUsers();
    units_->clear();
}

}  // namespace vendaro
