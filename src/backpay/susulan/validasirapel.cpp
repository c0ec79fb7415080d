/*
 * Shows one employee's back pay for a planned payment date as a grid and prints the same rows as a
 * sheet. load() is the centre: it checks the date box, fetches the rows and the birth date, and
 * fills the grid; the constructor, the name search and the preview all go through it. The employee
 * comes from MNIP in the application state, into which namaPenuh() copies the NIP box.
 */
#include "backpay/susulan/validasirapel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backpay/susulan/screenbits.h"
#include "backpay/susulan/validation.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"

namespace vendaro::backpay {

validasirapel::validasirapel(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("validasirapel"));
    setWindowTitle(QStringLiteral("Perhitungan Rapel Beras"));
    setModal(true);
    auto* root = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    root->addLayout(g);
    tgl_ = new QLineEdit(this);
    tgl_->setObjectName(QStringLiteral("tglrencana"));
    auto* kal = screenButton(this, QStringLiteral("kalender"), QStringLiteral("..."));
    g->addWidget(new QLabel(QStringLiteral("Tgl Rencana Bayar :"), this), 0, 0);
    g->addWidget(tgl_, 0, 1);
    g->addWidget(kal, 0, 2);
    nip_ = new QLineEdit(this);
    nip_->setObjectName(QStringLiteral("nip"));
    nip_->setMaxLength(18);
    nama_ = new QLineEdit(this);
    nama_->setObjectName(QStringLiteral("nama"));
    auto* penuh = screenButton(this, QStringLiteral("namapenuh"), QStringLiteral("Nama Penuh"));
    g->addWidget(new QLabel(QStringLiteral("N i p :"), this), 1, 0);
    g->addWidget(nip_, 1, 1);
    g->addWidget(nama_, 1, 2);
    g->addWidget(penuh, 1, 3);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setColumnCount(5);
    grid_->setHorizontalHeaderLabels({"Awal", "Akhir", "Jiwa", "Gapok", "T.Beras"});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->setVisible(false);
    root->addWidget(grid_);
    auto* buttons = new QHBoxLayout;
    root->addLayout(buttons);
    auto* prev = screenButton(this, QStringLiteral("preview"), QStringLiteral("Preview"));
    auto* kembali = screenButton(this, QStringLiteral("kembali"), QStringLiteral("Kembali"));
    buttons->addWidget(prev);
    buttons->addWidget(kembali);
    connect(kal, &QPushButton::clicked, this, &validasirapel::pickDate);
    connect(penuh, &QPushButton::clicked, this, &validasirapel::namaPenuh);
    connect(prev, &QPushButton::clicked, this, &validasirapel::preview);
    connect(kembali, &QPushButton::clicked, this, &QDialog::accept);

    // The boxes are filled before load(), which reads the date back from tgl_, and after the grid
    // exists, which load() fills.
    tgl_->setText(dateText(state_.MTGLRENCANA));
    nip_->setText(state_.MNIP);
    nama_->setText(state_.MNAMA);
    load();
}

bool validasirapel::load() {
    // An impossible typed date is refused by name, not listed as none.
    const std::optional<QDate> d = checkDateBox(*state_.dialogs, this, tgl_, QStringLiteral("Tgl Rencana Bayar"));
    // A refused date leaves the grid, mval_ and MTGLBAYAR as they were.
    if (!d) return false;
    // Kept in the globals because preview() hands them to the layout as variables.
    state_.globals[gv::MTGLBAYAR] = *d;
    // An empty MNIP or an invalid date gives a result without rows, which empties the grid below.
    mval_ = validationRows(state_.conn(), state_.MNIP, *d);
    // The sheet names the employee listed, with that employee's own birth
    // date whatever screen was opened before.
    lahir_ = db::valueDate(state_.conn().scalar(QStringLiteral("SELECT TGLLHR FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                                {{"nip", state_.MNIP}}));
    // Drops surplus rows of an earlier list. The table owns its items, and setItem() deletes the
    // one it replaces.
    grid_->setRowCount(mval_.rowCount());
    for (int r = 0; r < mval_.rowCount(); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(dateText(mval_.date(r, "AWAL"))));
        grid_->setItem(r, 1, new QTableWidgetItem(dateText(mval_.date(r, "AKHIR"))));
        grid_->setItem(r, 2, new QTableWidgetItem(mval_.text(r, "JIWA")));
        grid_->setItem(r, 3, new QTableWidgetItem(rupiahText(mval_.money(r, "GAPOK"))));
        grid_->setItem(r, 4, new QTableWidgetItem(rupiahText(mval_.money(r, "TJBERAS"))));
    }
    return true;
}

void validasirapel::namaPenuh() {
    // What was typed goes into the state first, as the search screen is given only the state.
    // Afterwards the boxes are filled from the state, so they show the employee that load() then
    // lists.
    state_.MNIP = nip_->text().trimmed();
    state_.MNAMA = nama_->text();
    state_.screens->open(QStringLiteral("formsearchnama"), state_, this);
    nip_->setText(state_.MNIP);
    nama_->setText(state_.MNAMA);
    load();
}

void validasirapel::pickDate() {
    QDate d = boxDate(tgl_);
    calendar(state_, d, this);
    // Only the box changes. The grid keeps the rows of the earlier date until preview() or
    // namaPenuh() calls load().
    tgl_->setText(dateText(d));
}

void validasirapel::preview() {
    using report::Value;
    // The sheet of the date as the box now holds it.
    if (!load()) return;
    report::Variables vars;
    vars[QStringLiteral("MTGLLHR")] = Value::null();
    vars[QStringLiteral("MTGLBAYAR")] = Value::null();
    // The globals go in before the named values below, so that those win where a name occurs in
    // both. load() has just set MTGLBAYAR, which reaches the sheet through this loop.
    for (const auto& [name, value] : state_.globals) vars[name] = Value::fromVariant(value);
    // Replaces an MTGLLHR that another screen may have left in the globals; without a valid birth
    // date the sheet gets null.
    vars[QStringLiteral("MTGLLHR")] = lahir_.isValid() ? Value::fromVariant(lahir_) : Value::null();
    vars[QStringLiteral("MNIP")] = Value::text(state_.MNIP);
    vars[QStringLiteral("MNAMA")] = Value::text(state_.MNAMA);
    vars[QStringLiteral("MNAMAPEMDA")] = Value::text(state_.mnamapemda);
    report::OutputPlan plan;
    plan.target = report::OutputPlan::Target::Preview;
    // Prints mval_ as load() has just filled it, so sheet and grid show the same rows. The result
    // is kept for lastPrint().
    last_ = printLayout(state_, QStringLiteral("VALIDASIRAPEL"), mval_, vars, plan,
                        QStringLiteral("MENYUSUN LEMBAR VERIFIKASI"), this);
}

}  // namespace vendaro::backpay
