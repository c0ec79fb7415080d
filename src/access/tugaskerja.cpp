#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/accessscreens.h"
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
    reloadUsers();
}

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
    if (!users_->item(row, 0)) return;
    id_->setText(users_->item(row, 0)->text());
    name_->setText(users_->item(row, 1) ? users_->item(row, 1)->text() : QString());
    units_->clear();
    if (state_.connected()) units_->addItems(userUnitNames(state_.conn(), id_->text()));
}

void Tugaskerja::setTugasKerja() {
    state_.cpemakai = id_->text();
    if (state_.screens) state_.screens->open(QStringLiteral("userhakakses"), state_, this);
    reloadUsers();
    units_->clear();
}

Userhakakses::Userhakakses(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("userhakakses"));
    setWindowTitle(QStringLiteral("User Akses"));
    setModal(true);
    state_.releaseAll();
    user_ = state_.cpemakai;
    auto* idBox = new QLineEdit(user_, this);
    idBox->setObjectName(QStringLiteral("userid"));
    idBox->setReadOnly(true);
    grid_ = makeGrid({QStringLiteral("Kd.SKPD"), QStringLiteral("NAMA SKPD"), QStringLiteral("PILIH")}, this);
    grid_->setObjectName(QStringLiteral("daftarskpd"));
    if (state_.connected()) list_ = unitTicks(state_.conn(), user_);
    grid_->setRowCount(static_cast<int>(list_.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        setTextCell(grid_, r, 0, list_[r].kdskpd);
        setTextCell(grid_, r, 1, list_[r].nmskpd);
        auto* tick = new QTableWidgetItem;
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setCheckState(list_[r].cek ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(r, 2, tick);
    }
    all_ = new QCheckBox(QStringLiteral("All"), this);
    all_->setObjectName(QStringLiteral("all"));
    connect(all_, &QCheckBox::clicked, this, [this](bool on) {
        for (int r = 0; r < grid_->rowCount(); ++r) grid_->item(r, 2)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    });
    auto* simpanB = makeButton(QStringLiteral("Simpan"), QStringLiteral("simpan"), this);
    auto* keluarB = makeButton(QStringLiteral("Keluar"), QStringLiteral("keluar"), this);
    connect(simpanB, &QPushButton::clicked, this, &Userhakakses::simpan);
    connect(keluarB, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(all_);
    buttons->addStretch();
    buttons->addWidget(simpanB);
    buttons->addWidget(keluarB);
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(idBox);
    lay->addWidget(grid_, 1);
    lay->addLayout(buttons);
    resize(640, 480);
}

std::vector<UnitTick> Userhakakses::ticks() const {
    std::vector<UnitTick> out = list_;
    for (int r = 0; r < static_cast<int>(out.size()); ++r) out[r].cek = grid_->item(r, 2)->checkState() == Qt::Checked;
    return out;
}

void Userhakakses::simpan() {
    const WriteOutcome r = state_.connected() ? saveUnitTicks(state_.conn(), user_, ticks()) : WriteOutcome::Failed;
    const QString text = r == WriteOutcome::Done     ? QStringLiteral("DATA TELAH DISIMPAN")
                         : r == WriteOutcome::NoUser ? unknownUserText()
                                                     : QStringLiteral("DATA GAGAL DISIMPAN");
    state_.dialogs->message(this, text, QStringLiteral("INFO"));
}

}  // namespace vendaro
