/*
 * Shows and edits one death record, addressed by nip_ and kdhubkel_, which are taken from the
 * shared state when the dialog opens. The constructor loads the record into locked boxes; rekam
 * unlocks them, simpan gathers them into a DeathRecord for saveDeath, and hapus deletes the record
 * and empties the form. setEditing alone switches between the locked and the open state. The
 * recipient comes from a second dialog that answers through the same shared globals, so
 * chooseRecipient has to put one of them back afterwards.
 */
#include "employees/records/formwafat.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "access/accesscodes.h"
#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "employees/records/formkit.h"
#include "employees/records/vwkeluarga.h"
#include "platform/ui/gridfit.h"

namespace vendaro::employees {

// nip_ is a copy, so a later change of MNIP by another screen does not redirect this dialog's save
// or delete to someone else.
Formwafat::Formwafat(AppState& state, QWidget* parent) : QDialog(parent), state_(state), nip_(state.MNIP) {
    setObjectName(QStringLiteral("formwafat"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // An absent or empty code falls back to "00", the employee himself, so load, save and delete
    // work with a filled key.
    kdhubkel_ = state_.globals.count(gv::MKDHUBKEL) ? state_.globals[gv::MKDHUBKEL].toString() : QString();
    if (kdhubkel_.isEmpty()) kdhubkel_ = QStringLiteral("00");
    nipBox_ = textBox(QStringLiteral("nip"), 18, this, true);
    wafat_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglwafat"), this);
    nama_ = textBox(QStringLiteral("nama"), 50, this, true);
    nosurat_ = textBox(QStringLiteral("nosurat"), 100, this);
    tglsurat_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglsurat"), this);
    penerbit_ = textBox(QStringLiteral("penerbit"), 100, this);
    terusan_ = new QComboBox(this);
    terusan_->setObjectName(QStringLiteral("terusan"));
    // The text is padded to two digits (4 is shown as "04") while the plain number is the item's
    // data. show, proposeStop and simpan go by the data, so the wording can change without
    // touching them.
    for (int c : continuedPayCounts()) terusan_->addItem(QStringLiteral("%1").arg(c, 2, 10, QLatin1Char('0')), c);
    stop_ = new DateBox(state, CalendarKind::Day, QStringLiteral("tglstop"), this);
    penerima_ = textBox(QStringLiteral("penerima"), 50, this, true);
    ui::showCapitals(penerima_, 50);
    kdpenerima_ = textBox(QStringLiteral("kdpenerima"), 2, this, true);
    pick_ = makeButton(QStringLiteral("..."), QStringLiteral("caripenerima"), this);
    rekam_ = makeButton(QStringLiteral("Rekam"), QStringLiteral("Rekam"), this);
    simpan_ = makeButton(QStringLiteral("Simpan"), QStringLiteral("Simpan"), this);
    hapus_ = makeButton(QStringLiteral("Hapus"), QStringLiteral("Hapus"), this);
    auto* keluar = makeButton(QStringLiteral("Keluar"), QStringLiteral("Keluar"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("NIP"), nipBox_);
    form->addRow(QStringLiteral("Tanggal Wafat"), wafat_);
    form->addRow(QStringLiteral("N a m a"), nama_);
    form->addRow(QStringLiteral("Nomor Surat\nKematian"), nosurat_);
    form->addRow(QStringLiteral("Tanggal Surat"), tglsurat_);
    form->addRow(QStringLiteral("Penerbit"), penerbit_);
    auto* ter = new QHBoxLayout;
    ter->addWidget(terusan_);
    ter->addWidget(new QLabel(QStringLiteral("Bulan"), this));
    form->addRow(QStringLiteral("Terusan"), ter);
    form->addRow(QStringLiteral("Stop Gaji pada"), stop_);
    auto* rec = new QHBoxLayout;
    rec->addWidget(penerima_, 1);
    rec->addWidget(kdpenerima_);
    rec->addWidget(pick_);
    form->addRow(QStringLiteral("Gaji dibayarkan kpd"), rec);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {rekam_, simpan_, hapus_, keluar}) buttons->addWidget(b);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(buttons);

    connect(rekam_, &QPushButton::clicked, this, &Formwafat::rekam);
    connect(simpan_, &QPushButton::clicked, this, &Formwafat::simpan);
    connect(hapus_, &QPushButton::clicked, this, &Formwafat::hapus);
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
    connect(pick_, &QPushButton::clicked, this, &Formwafat::chooseRecipient);
    connect(wafat_, &DateBox::picked, this, &Formwafat::proposeStop);
    // activated fires for a choice by the user only, so the setCurrentIndex in show does not
    // replace a stored stop date with a proposed one. Without a valid date of death the stop date
    // is left as it is.
    connect(terusan_, &QComboBox::activated, this, [this] {
        if (wafat_->date().isValid()) proposeStop();
    });

    // A user without the editing right sees the record only, whichever screen opened it.
    mayEdit_ = state_.connected() && mayEdit(state_);
    nipBox_->setText(nip_);
    if (state_.connected()) show(loadDeath(state_.conn(), nip_, kdhubkel_));
    // Has to come after mayEdit_ is set, because the buttons take the right from it. The dialog
    // starts locked for editors too.
    setEditing(false);
}

void Formwafat::show(const DeathRecord& r) {
    nama_->setText(r.nmkel);
    wafat_->setDate(r.tglwafat);
    nosurat_->setText(r.nosurat);
    tglsurat_->setDate(r.tglsurat);
    penerbit_->setText(r.penerbit);
    // findData gives -1 when the list holds no such count; the drop-down then shows no selection
    // and its data reads as 0.
    terusan_->setCurrentIndex(terusan_->findData(continuedPayItem(r.jmlterusan)));
    stop_->setDate(r.tglstop);
    kdpenerima_->setText(r.penerima);
    penerima_->setText(r.nmpenerima);
}

// Boxes and buttons switch in opposite directions: Simpan works only while editing, Rekam and
// Hapus only while not. Without the editing right all three buttons stay off, whatever is passed.
void Formwafat::setEditing(bool on) {
    for (QWidget* w : {static_cast<QWidget*>(wafat_), static_cast<QWidget*>(nosurat_), static_cast<QWidget*>(tglsurat_),
                       static_cast<QWidget*>(penerbit_), static_cast<QWidget*>(stop_), static_cast<QWidget*>(terusan_),
                       static_cast<QWidget*>(pick_), static_cast<QWidget*>(penerima_)})
        w->setEnabled(on);
    simpan_->setEnabled(on && mayEdit_);
    rekam_->setEnabled(!on && mayEdit_);
    hapus_->setEnabled(!on && mayEdit_);
}

void Formwafat::rekam() {
    if (mayEdit_) setEditing(true);
}

// Overwrites whatever the stop box holds, a typed date included, with the date computed from the
// date of death and the chosen number of months.
void Formwafat::proposeStop() { stop_->setDate(proposedStopDate(wafat_->date(), terusan_->currentData().toInt())); }

void Formwafat::chooseRecipient() {
    // The globals are filled with the present recipient first, so values the picker leaves alone
    // come back unchanged.
    state_.globals[gv::MNMKEL] = penerima_->text();
    state_.globals[gv::MKDHUBKEL] = kdpenerima_->text();
    state_.MNIP = nip_;
    Vwkeluarga picker(state_, this);
    state_.dialogs->exec(picker);
    penerima_->setText(state_.globals[gv::MNMKEL].toString());
    kdpenerima_->setText(state_.globals[gv::MKDHUBKEL].toString());
    // The picker used this global for the recipient's code. It is set back to the code of the
    // deceased, since the constructor of this dialog reads it as part of the record's key.
    state_.globals[gv::MKDHUBKEL] = kdhubkel_;
}

void Formwafat::simpan() {
    // Tests only whether each text can be read: an empty box yields a null date and passes on to
    // saveDeath. The checks stop at the first unreadable box, so one message is shown at a time.
    if (!wafat_->checked(QStringLiteral("Tanggal Wafat")) || !tglsurat_->checked(QStringLiteral("Tanggal Surat")) ||
        !stop_->checked(QStringLiteral("Stop Gaji")))
        return;
    DeathRecord r;
    r.nip = nip_;
    r.kdhubkel = kdhubkel_;
    r.tglwafat = wafat_->date();
    r.nosurat = nosurat_->text();
    r.tglsurat = tglsurat_->date();
    r.penerbit = penerbit_->text();
    r.jmlterusan = terusan_->currentData().toInt();
    r.tglstop = stop_->date();
    // Only the recipient's code goes into the record; the name beside it is for display.
    r.penerima = kdpenerima_->text();
    const Outcome o = saveDeath(state_, r);
    showOutcome(state_, this, o);
    // After a failure the boxes stay open, so the entries can be corrected and saved again.
    if (o.ok()) setEditing(false);
}

void Formwafat::hapus() {
    const Outcome o = deleteDeath(state_, nip_, kdhubkel_);
    showOutcome(state_, this, o);
    if (!o.ok()) return;
    // Empties the boxes with a default record. nip_ and kdhubkel_ are kept, so a Rekam and Simpan
    // that follow still address the same person.
    show(DeathRecord{});
    nipBox_->clear();
}

}  // namespace vendaro::employees
