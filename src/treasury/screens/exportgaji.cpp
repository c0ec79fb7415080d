/*
 * Lets the user choose a run by kind, by month or planned date, and by SKPD code, then writes it
 * to an exchange file. buildName turns the selection into a file name through runDate; bentukFile
 * repeats that step first, then plans, asks about what is missing and writes. The calendar and the
 * SKPD search hand their values over through fields of AppState, which is held by reference and
 * must outlive the dialog.
 */
#include "treasury/screens/exportgaji.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datearith.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/screens.h"
#include "treasury/exchange/exchange.h"
#include "treasury/screens/exchangeparts.h"

namespace vendaro::treasury {

namespace {

QDate parseDate(const QString& text) { return typedDate(text); }

}  // namespace

exportgaji::exportgaji(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("exportgaji"));
    setWindowTitle(QStringLiteral("Pengiriman Data"));
    // The list index counts from 0 and months from 1, so March (3) preselects entry 2; runDate
    // adds the 1 back.
    bulan_ = monthList(this, today.month() - 1);
    tahun_ = yearList(this, today, true);
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    fillKinds(state_, jenis_, false);
    tglRencana_ = box(QStringLiteral("tglrencana"), this);
    // Ten characters fit the dd-MM-yyyy text that pickDate writes, such as 05-03-2024. A longer
    // text would be cut, also when set from code.
    tglRencana_->setMaxLength(10);
    kalender_ = button(QStringLiteral("..."), QStringLiteral("kalender"), this);
    kdSkpd_ = box(QStringLiteral("kdskpd"), this);
    kdSkpd_->setMaxLength(3);
    cari_ = button(QStringLiteral("Cari"), QStringLiteral("cari"), this);
    folder_ = box(QStringLiteral("folder"), this, true);
    pilihFolder_ = button(QStringLiteral("..."), QStringLiteral("pilihfolder"), this);
    namaFile_ = box(QStringLiteral("namafile"), this, true);
    bentukNama_ = button(QStringLiteral("..."), QStringLiteral("bentuknama"), this);
    bentukFile_ = button(QStringLiteral("Bentuk File"), QStringLiteral("bentukfile"), this);
    keluar_ = button(QStringLiteral("Keluar"), QStringLiteral("keluar"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Daftar"), jenis_);
    form->addRow(QStringLiteral("Tgl Rencana Bayar"), row({tglRencana_, kalender_}));
    form->addRow(QStringLiteral("Kode SKPD"), row({kdSkpd_, cari_}));
    form->addRow(QStringLiteral("Folder"), row({folder_, pilihFolder_}));
    form->addRow(QStringLiteral("Nama File"), row({namaFile_, bentukNama_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(heading(QStringLiteral("Kirim Data Gaji ke DPPKAD"), this));
    main->addLayout(form);
    main->addLayout(row({bentukFile_, keluar_}));

    // The activated signal does not fire for the entry shown at opening, so the starting state is
    // set by hand. It has to match what kindChosen would set for that entry, a kind paid by month.
    tglRencana_->setEnabled(false);
    kalender_->setEnabled(false);
    connect(jenis_, &QComboBox::activated, this, [this] { kindChosen(); });
    connect(kalender_, &QPushButton::clicked, this, [this] { pickDate(); });
    connect(tglRencana_, &QLineEdit::returnPressed, this, [this] { bentukFile(); });
    connect(cari_, &QPushButton::clicked, this, [this] { pickSkpd(); });
    connect(pilihFolder_, &QPushButton::clicked, this, [this] { pickFolder(); });
    connect(bentukNama_, &QPushButton::clicked, this, [this] { buildName(); });
    connect(bentukFile_, &QPushButton::clicked, this, [this] { bentukFile(); });
    connect(keluar_, &QPushButton::clicked, this, &QDialog::reject);
}

void exportgaji::kindChosen() {
    // The kind number is the list position plus 1, so the order of the entries matters: the second
    // entry, index 1, is kind 2 and takes a planned date. Either the date pair or the month and
    // year pair is open, not both.
    const bool planned = plannedKind(jenis_->currentIndex() + 1);
    tglRencana_->setEnabled(planned);
    kalender_->setEnabled(planned);
    bulan_->setEnabled(!planned);
    tahun_->setEnabled(!planned);
}

void exportgaji::pickDate() {
    // GTANGGAL carries the date both ways: the typed date goes in before the calendar opens and
    // the result is read afterwards. If it is not valid by then, the box is emptied.
    state_.GTANGGAL = parseDate(tglRencana_->text());
    openCalendar(state_, CalendarKind::Day, QDate(), this);
    tglRencana_->setText(state_.GTANGGAL.isValid() ? state_.GTANGGAL.toString(QStringLiteral("dd-MM-yyyy")) : QString());
}

void exportgaji::pickSkpd() {
    state_.MKDSKPD = kdSkpd_->text();
    // Without a screen registry no search opens, and the box just gets its own text back, trimmed.
    if (state_.screens) state_.screens->open(QStringLiteral("vwskpd"), state_, this);
    kdSkpd_->setText(state_.MKDSKPD.trimmed());
}

void exportgaji::pickFolder() {
    const QString dir = state_.dialogs->folderName(this, QStringLiteral("Folder"), folder_->text());
    folder_->setText(dir);
    // The folder is part of what the name is built from, so a new one means a new name. An empty
    // answer clears the folder box but leaves the name alone.
    if (!dir.isEmpty()) buildName();
}

// An empty optional means the date box was refused, so callers stop without another message. A
// date that is present may still be invalid, which buildName tests separately.
std::optional<QDate> exportgaji::runDate() {
    const int kind = jenis_->currentIndex() + 1;
    QDate planned;
    if (plannedKind(kind)) {
        const std::optional<QDate> typed = checkDateBox(*state_.dialogs, this, tglRencana_, QStringLiteral("Tgl Rencana Bayar"));
        if (!typed) return std::nullopt;
        planned = *typed;
    }
    return runDateOf(kind, bulan_->currentIndex() + 1, tahun_->currentText().toInt(), planned);
}

bool exportgaji::buildName() {
    if (kdSkpd_->text().trimmed().isEmpty()) {
        info(state_, this, QStringLiteral("KODE SKPD HARUS DI ISI"));
        return false;
    }
    const int kind = jenis_->currentIndex() + 1;
    const std::optional<QDate> typed = runDate();
    if (!typed) return false;
    const QDate date = *typed;
    // With no entry selected the index is -1 and the kind 0, which is caught here.
    if (kind < 1 || !date.isValid()) {
        info(state_, this, QStringLiteral("DATA GAJI DIMAKSUD KOSONG"));
        return false;
    }
    namaFile_->setText(exchangeFileName(folder_->text(), kind, date, kdSkpd_->text().trimmed()));
    return true;
}

void exportgaji::bentukFile() {
    // The name always follows the current selection, so the file holds the run its name says.
    if (!buildName()) return;
    const int kind = jenis_->currentIndex() + 1;
    // buildName has just accepted this same selection, so the fallback date is only a formality.
    const QDate date = runDate().value_or(QDate());
    const ExportPlan plan = planExport(state_.conn(), kind, date, kdSkpd_->text().trimmed());
    if (!plan.error.isEmpty()) {
        info(state_, this, plan.error);
        return;
    }
    // Nothing is handed to writeExport until the plan is free of errors and the user has agreed to
    // go on despite missing items.
    if (!plan.missing.empty() && !state_.dialogs->question(this, missingQuestion(plan.missing), QStringLiteral("PERHATIAN"))) return;
    const ExportResult r = writeExport(plan, namaFile_->text());
    info(state_, this, r.message);
}

}  // namespace vendaro::treasury
