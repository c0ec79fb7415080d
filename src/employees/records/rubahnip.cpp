/*
 * Finds an employee by NIP, or by name through another screen, and submits a new NIP for that
 * employee. Both searches end in the same lookup, which fills the name box. Saving hands the texts
 * of the old and new NIP boxes to changeNip and shows its outcome. The name search exchanges its
 * NIP with the other screen through the shared field state_.MNIP.
 */
#include "employees/records/rubahnip.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/screens.h"
#include "employees/nipchange.h"
#include "employees/records/formkit.h"
#include "platform/ui/gridfit.h"

namespace vendaro::employees {

Rubahnip::Rubahnip(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("rubahnip"));
    setWindowTitle(QStringLiteral("Perubahan Nip"));
    input_ = textBox(QStringLiteral("inputnip"), 18, this);
    nama_ = textBox(QStringLiteral("nama"), 50, this, true);
    baru_ = textBox(QStringLiteral("nipbaru"), 18, this);
    for (QLineEdit* nip : {input_, baru_}) ui::showDigits(nip, 18);
    auto* cariBtn = makeButton(QStringLiteral("Cari"), QStringLiteral("Cari"), this);
    auto* penuh = makeButton(QStringLiteral("Nama Penuh"), QStringLiteral("NamaPenuh"), this);
    auto* simpanBtn = makeButton(QStringLiteral("Simpan"), QStringLiteral("Simpan"), this);
    auto* keluar = makeButton(QStringLiteral("Keluar"), QStringLiteral("Keluar"), this);
    auto* form = new QFormLayout;
    auto* row = new QHBoxLayout;
    row->addWidget(input_, 1);
    row->addWidget(cariBtn);
    row->addWidget(penuh);
    form->addRow(QStringLiteral("Input NIP"), row);
    form->addRow(QStringLiteral("Nama Pegawai"), nama_);
    form->addRow(QStringLiteral("NIP Baru"), baru_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(simpanBtn);
    buttons->addWidget(keluar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(buttons);
    connect(input_, &QLineEdit::returnPressed, this, &Rubahnip::cari);
    connect(cariBtn, &QPushButton::clicked, this, &Rubahnip::cari);
    connect(penuh, &QPushButton::clicked, this, &Rubahnip::namaPenuh);
    connect(simpanBtn, &QPushButton::clicked, this, &Rubahnip::simpan);
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
}

void Rubahnip::cari() {
    // Clearing first keeps a new NIP typed for one employee from carrying over to the next one
    // looked up.
    baru_->clear();
    const QString nip = input_->text().trimmed();
    if (nip.isEmpty() || !state_.connected()) return;
    const QString nama = employeeName(state_.conn(), nip);
    // An empty name does not prove that the NIP is unknown, since a stored row may have a blank
    // name. The count runs only in that case: 0 means no row, while 1 lets the blank name through
    // to the box.
    if (nama.isEmpty() && state_.conn().scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n"), {{"n", nip}}).toLongLong() == 0) {
        info(state_, this, QStringLiteral("DATA TIDAK DITEMUKAN"), QStringLiteral("INFORMASI"));
        nama_->clear();
        return;
    }
    nama_->setText(nama);
}

void Rubahnip::namaPenuh() {
    // MNIP is both input and result here: if the search screen leaves it alone, the same NIP
    // returns to the box.
    state_.MNIP = input_->text();
    state_.screens->open(QStringLiteral("formsearchnama"), state_, this);
    input_->setText(state_.MNIP);
    // Setting the text from code does not emit returnPressed, so the lookup has to be called
    // directly.
    cari();
}

void Rubahnip::simpan() {
    // The trim serves the blank test only; changeNip receives both texts as they stand in the
    // boxes.
    if (baru_->text().trimmed().isEmpty() || !state_.connected()) return;
    showOutcome(state_, this, changeNip(state_, input_->text(), baru_->text()));
}

}  // namespace vendaro::employees
