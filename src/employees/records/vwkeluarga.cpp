/*
 * Lists the family members read for state_.MNIP in a read-only table and returns the chosen one
 * through three entries of state_.globals. The caller must set MNIP before construction, because
 * the members are read once, in the constructor. Table row r shows members_[r], so a choice is
 * resolved by its row number. An accepted dialog means the globals were written; a rejected one
 * leaves them alone.
 */
#include "employees/records/vwkeluarga.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "employees/records/formkit.h"

namespace vendaro::employees {

Vwkeluarga::Vwkeluarga(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("vwkeluarga"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Without a connection the vector stays empty and the dialog opens with a table of no rows.
    if (state_.connected()) members_ = livingMembers(state_.conn(), state_.MNIP);
    list_ = new QTableWidget(static_cast<int>(members_.size()), 3, this);
    list_->setObjectName(QStringLiteral("list"));
    list_->setHorizontalHeaderLabels({"Nama Anggota Keluarga", "Tgl.Lahir", "Keterangan"});
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setSelectionBehavior(QAbstractItemView::SelectRows);
    for (int r = 0; r < static_cast<int>(members_.size()); ++r) {
        list_->setItem(r, 0, new QTableWidgetItem(members_[r].nmkel));
        list_->setItem(r, 1, new QTableWidgetItem(dateText(members_[r].tgllhr)));
        list_->setItem(r, 2, new QTableWidgetItem(members_[r].nmhubkel));
    }
    // Making the first row current lets the button work before any row is clicked.
    if (!members_.empty()) list_->setCurrentCell(0, 0);
    auto* pilihBtn = makeButton(QStringLiteral("Pilih"), QStringLiteral("Pilih"), this);
    auto* batal = makeButton(QStringLiteral("Batal"), QStringLiteral("Batal"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(pilihBtn);
    buttons->addWidget(batal);
    auto* l = new QVBoxLayout(this);
    l->addWidget(list_);
    l->addLayout(buttons);
    connect(pilihBtn, &QPushButton::clicked, this, &Vwkeluarga::pilih);
    connect(list_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { pilih(); });
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
}

void Vwkeluarga::pilih() {
    const int r = list_->currentRow();
    // currentRow is -1 when no cell is current, as in an empty table; the dialog then stays open
    // and writes nothing.
    if (r < 0 || r >= static_cast<int>(members_.size())) return;
    // Written before accept, so the values are in place when the caller regains control.
    state_.globals[gv::MKDHUBKEL] = members_[r].kdhubkel;
    state_.globals[gv::MNMKEL] = members_[r].nmkel;
    state_.globals[gv::MTGLLHR] = members_[r].tgllhr;
    accept();
}

}  // namespace vendaro::employees
