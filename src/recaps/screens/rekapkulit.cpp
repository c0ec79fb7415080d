/*
 * Prints the cover recap of a salary run per SKPD, Satker or sub-SKPD over a range of codes. A
 * mode click goes to chooseMode(), which reads the run, asks for an SKPD when needed and fills the
 * range lists. It then stores mode, run and pick together, so these always describe the lists on
 * show. Changing the run clears the lists and the mode, and cetak() refuses to print until a mode
 * has been clicked again.
 */
#include "recaps/screens/rekapkulit.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datearith.h"
#include "core/screens.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

rekapkulit::rekapkulit(AppState& state, QWidget* parent) : RecapScreen(state, QStringLiteral("rekapkulit"), QStringLiteral("Rekap Kulit Gaji"), parent) {
    state_.cpublic(state_);
    bulan_ = monthList(false);
    tahun_ = yearList(false);
    jenis_ = kindList(true, false);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    QPushButton* kal = calendarButton(tglRencana_, false, jenis_);
    perSkpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    perSatker_ = option(QStringLiteral("Per Satker"), QStringLiteral("persatker"));
    perSub_ = option(QStringLiteral("Per SUB SKPD"), QStringLiteral("persub"));
    modes_ = exclusive(this, {perSkpd_, perSatker_, perSub_});
    modes_->setExclusive(true);
    dari_ = new QComboBox(this);
    dari_->setObjectName(QStringLiteral("dari"));
    sampai_ = new QComboBox(this);
    sampai_->setObjectName(QStringLiteral("sampai"));
    outputOptions(preview_, printer_, QStringLiteral("Printer"));
    preview_->setChecked(true);
    a4_ = option(QStringLiteral("Kertas A4"), QStringLiteral("kertasa4"));
    lebar_ = option(QStringLiteral("Kertas Lebar"), QStringLiteral("kertaslebar"));
    exclusive(this, {a4_, lebar_});
    a4_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));

    auto* title = new QLabel(QStringLiteral("Cetak Rekap Kulit Gaji"), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QStringLiteral("Tgl Rencana Bayar"), row({tglRencana_, kal}));
    form->addRow(QString(), row({perSkpd_, perSatker_, perSub_}));
    form->addRow(QStringLiteral("Dari"), dari_);
    form->addRow(QStringLiteral("S/d"), sampai_);
    form->addRow(QString(), row({preview_, printer_}));
    form->addRow(QString(), row({a4_, lebar_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({cetak, keluar}));

    // clicked is emitted for user clicks but not for setChecked(), so showMode() can move the mark
    // without starting chooseMode() again.
    connect(perSkpd_, &QRadioButton::clicked, this, [this] { chooseMode(1); });
    connect(perSatker_, &QRadioButton::clicked, this, [this] { chooseMode(2); });
    connect(perSub_, &QRadioButton::clicked, this, [this] { chooseMode(3); });
    // A change of the run empties the ranges: they belong to the run of the last mode click.
    for (QComboBox* b : {bulan_, tahun_, jenis_}) connect(b, &QComboBox::activated, this, [this] { clearRanges(); });
    // textChanged also fires when the text is set by code, not only when it is typed, so a date
    // filled in by other means empties the ranges too.
    connect(tglRencana_, &QLineEdit::textChanged, this, [this] { clearRanges(); });
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

void rekapkulit::clearRanges() {
    dari_->clear();
    sampai_->clear();
    // Mode 0 is what makes cetak() refuse; it must be set before showMode(), which unchecks the
    // buttons on seeing it.
    mode_ = 0;
    showMode();
}

// Takes over a mode in one go: the members and lists change only after every check has passed. On
// an early return they still belong to the previous mode, and showMode() moves the mark back to
// it.
void rekapkulit::chooseMode(int mode) {
    Run run;
    run.kind = jenis_->currentIndex() + 1;
    const BoxDate planned = readBoxDate(tglRencana_->text());
    // The date text matters only for kinds with a planned date; for the others a bad entry is
    // ignored.
    if (plannedKind(run.kind) && planned.invalid()) {
        info(invalidDateText(QStringLiteral("Tgl Rencana Bayar"), tglRencana_->text()));
        showMode();
        return;
    }
    // A planned kind uses the date typed in, the others the first of the month: index 2 with year
    // 2024 gives 1 March 2024. Without a month or year the date stays null.
    run.date = plannedKind(run.kind) ? planned.date
                                 : (bulan_->currentIndex() >= 0 && tahun_->currentIndex() >= 0
                                        ? QDate(tahun_->currentText().toInt(), bulan_->currentIndex() + 1, 1)
                                        : QDate());
    // Shared date and kind are set before the picker opens, so they already describe the new run
    // while it is on screen.
    state_.MTGLGAJI = run.date;
    state_.MKDJNSTRANS = run.kind;
    QString picked;
    if (mode == 2) {
        // The blank replaces any earlier code, so closing the picker without a choice, or having
        // no screens object, leaves picked empty.
        state_.MKDSKPD = QStringLiteral(" ");
        if (state_.screens) state_.screens->open(QStringLiteral("vwskpd"), state_, this);
        picked = state_.MKDSKPD.trimmed();
    }
    QString error;
    const QStringList entries = coverUnits(state_.conn(), run, static_cast<CoverMode>(mode), picked, &error);
    if (!error.isEmpty()) {
        info(error);
        // The refused mode does not stay checked: the box shows the mode the lists belong to.
        showMode();
        return;
    }
    dari_->clear();
    sampai_->clear();
    dari_->addItems(entries);
    sampai_->addItems(entries);
    dari_->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    // Both ends start at the first entry, so the default range is a single unit and the user
    // widens it.
    sampai_->setCurrentIndex(entries.isEmpty() ? -1 : 0);
    mode_ = mode;
    run_ = run;
    picked_ = picked;
}

void rekapkulit::showMode() {
    QRadioButton* shown = mode_ == 1 ? perSkpd_ : mode_ == 2 ? perSatker_ : mode_ == 3 ? perSub_ : nullptr;
    // Checking one button of an exclusive group clears the others, so the steps below are needed
    // only when no mode is in force.
    if (shown) return shown->setChecked(true);
    modes_->setExclusive(false);
    for (QRadioButton* b : {perSkpd_, perSatker_, perSub_}) b->setChecked(false);
    modes_->setExclusive(true);
}

void rekapkulit::cetak() {
    Run run;
    // The form is validated again here, but the recap is built from run_, the run the lists were
    // loaded for. Clearing the ranges on each change of the run keeps the two in step.
    const QString check = runOf(jenis_, bulan_, tahun_, tglRencana_, &run);
    if (!check.isEmpty()) return info(check);
    if (mode_ == 0) return info(QStringLiteral("PILIHAN CETAK HARUS DI ISI"));
    if (dari_->currentIndex() < 0 || sampai_->currentIndex() < 0) return info(QStringLiteral("KODE PILIHAN SKPD HARUS DI ISI"));
    // Mode 2 entries carry a code of up to 15 characters, the other modes one of 3.
    const int width = mode_ == 2 ? 15 : 3;
    const QString from = dari_->currentText().left(width).trimmed(), to = sampai_->currentText().left(width).trimmed();
    // The codes are compared as text, character by character: "099" comes before "101", but "20"
    // comes after "101". Equal codes pass and print one unit.
    if (to < from) return info(QStringLiteral("KODE AKHIR LEBIH KECIL DARI KODE AWAL"));
    // "Per Satker" prints the work units of the picked SKPD only.
    const Recap r = rekapKulit(state_.conn(), run_, static_cast<CoverMode>(mode_), from, to, lebar_->isChecked(),
                               mode_ == 2 ? picked_ : QString());
    deliver(r, printer_->isChecked(), false, false);
}

}  // namespace vendaro::recaps
