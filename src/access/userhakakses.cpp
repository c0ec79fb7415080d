/*
 * Lists units with a tick for each one the user in cpemakai handles, and saves the ticks in one
 * go. The constructor loads list_ once and builds the grid from it, so row r of the grid and
 * list_[r] are the same unit; ticks relies on that pairing to turn the grid back into data for
 * simpan.
 */
#include "access/userhakakses.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"

namespace vendaro {

Userhakakses::Userhakakses(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("userhakakses"));
    setWindowTitle(QStringLiteral("User Akses"));
    setModal(true);
    state_.releaseAll();
    // A copy is kept, so a later change of cpemakai cannot redirect the save to another user.
    user_ = state_.cpemakai;
    auto* idBox = new QLineEdit(user_, this);
    idBox->setObjectName(QStringLiteral("userid"));
    idBox->setReadOnly(true);
    grid_ = makeGrid({QStringLiteral("Kd.SKPD"), QStringLiteral("NAMA SKPD"), QStringLiteral("PILIH")}, this);
    grid_->setObjectName(QStringLiteral("daftarskpd"));
    // Without a connection list_ stays empty, and so does the grid.
    if (state_.connected()) list_ = unitTicks(state_.conn(), user_);
    grid_->setRowCount(static_cast<int>(list_.size()));
    for (int r = 0; r < grid_->rowCount(); ++r) {
        setTextCell(grid_, r, 0, list_[r].kdskpd);
        setTextCell(grid_, r, 1, list_[r].nmskpd);
        auto* tick = new QTableWidgetItem;
        // The editable flag is left out, so the cell can be ticked but no text typed into it.
        tick->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        tick->setCheckState(list_[r].cek ? Qt::Checked : Qt::Unchecked);
        grid_->setItem(r, 2, tick);
    }
    all_ = new QCheckBox(QStringLiteral("All"), this);
    all_->setObjectName(QStringLiteral("all"));
    // The box sets every row to its own state. It does not follow the rows: unticking one
    // afterwards leaves "All" as it was.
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

// Works on a copy, so list_ keeps the state that was loaded. The grid must not be sorted or lose
// rows, or the ticks would go to the wrong units.
std::vector<UnitTick> Userhakakses::ticks() const {
    std::vector<UnitTick> out = list_;
    for (int r = 0; r < static_cast<int>(out.size()); ++r) out[r].cek = grid_->item(r, 2)->checkState() == Qt::Checked;
    return out;
}

void Userhakakses::simpan() {
    // A missing connection is reported as a failed save, without calling saveUnitTicks. The dialog
    // stays open after each outcome.
    const WriteOutcome r = state_.connected() ? saveUnitTicks(state_.conn(), user_, ticks()) : WriteOutcome::Failed;
    const QString text = r == WriteOutcome::Done     ? QStringLiteral("DATA TELAH DISIMPAN")
                         : r == WriteOutcome::NoUser ? unknownUserText()
                                                     : QStringLiteral("DATA GAGAL DISIMPAN");
    state_.dialogs->message(this, text, QStringLiteral("INFO"));
}

}  // namespace vendaro
