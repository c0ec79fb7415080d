/*
 * Builds one dialog for seven print shells, the Shell value settling its name, title and controls.
 * Gabungan takes month, year and kind from lists with a planned date; the others take one date
 * box, and Pg1 and Pajak add a choice of unit. cetak turns the input into a run, stores it in the
 * shared state, calls printShell and delivers the result. Controls that a shell doesn't use stay
 * null, so cetak has to branch before it reads them. The output choice also sets the KERTAS
 * global.
 */
#include "recaps/screens/printshellscreen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datearith.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

namespace {
// The name is passed to the base class in the constructor's initialiser list, so this is a free
// function that needs no finished object. A value without a case gives an empty string.
QString shellName(Shell s) {
    switch (s) {
    case Shell::Benda: return QStringLiteral("form_benda");
    case Shell::Pg1: return QStringLiteral("form_pg1");
    case Shell::Pajak: return QStringLiteral("form_pajak");
    case Shell::Gab: return QStringLiteral("form_gab");
    case Shell::Uji: return QStringLiteral("form_uji");
    case Shell::Jabar: return QStringLiteral("form_jabar");
    case Shell::Gabungan: return QStringLiteral("form_gabungan");
    }
    return {};
}
// Supplies both the title given to the base class and the text of the judul label, so the two stay
// the same.
QString shellTitle(Shell s) {
    switch (s) {
    case Shell::Benda: return QStringLiteral("Cetak Bendaharawan");
    case Shell::Pg1: return QStringLiteral("Cetak Rekap PG1");
    case Shell::Pajak: return QStringLiteral("Cetak Pot. Pajak");
    case Shell::Gab: return QStringLiteral("Cetak Rekap Guru/Kesehatan/PNS");
    case Shell::Uji: return QStringLiteral("Cetak Daftar Pengujian");
    case Shell::Jabar: return QStringLiteral("Cetak Daftar Penjabaran");
    case Shell::Gabungan: return QStringLiteral("Pencetakan Rekap Per Guru/Kesehatan/Non Guru/Kesehatan");
    }
    return {};
}
}  // namespace

PrintShellScreen::PrintShellScreen(AppState& state, Shell shell, QWidget* parent)
    : RecapScreen(state, shellName(shell), shellTitle(shell), parent), shell_(shell) {
    // Written here because the toggled handler below answers only to a change. Without it, a "K"
    // left from earlier would stay in force while the screen output is selected.
    state_.globals[gv::KERTAS] = QStringLiteral("L");
    auto* title = new QLabel(shellTitle(shell), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    // Each branch creates this button with its own caption. The layout and the click connection
    // after the branches are shared, so both branches must set it.
    QPushButton* cetak;
    if (shell == Shell::Gabungan) {
        bulan_ = monthList(false);
        tahun_ = yearList(false);
        jenis_ = kindList(true, false);
        tglRencana_ = dateBox(QStringLiteral("tglrencana"));
        QPushButton* kal = calendarButton(tglRencana_, false, jenis_);
        rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tgl Rencana Bayar"), this), tglRencana_, kal});
        rencanaRow_->setVisible(false);
        // The signal's index counts from 0 and kinds from 1, so the first entry is tested as kind
        // 1.
        connect(jenis_, &QComboBox::activated, this, [this](int i) { rencanaRow_->setVisible(plannedKind(i + 1)); });
        form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
        form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
        form->addRow(QString(), rencanaRow_);
        layar_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
        printer_ = option(QStringLiteral("To Printer"), QStringLiteral("printer"));
        cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
        // Enter in the planned date acts as a press of Cetak and so goes through the same checks.
        connect(tglRencana_, &QLineEdit::returnPressed, cetak, &QPushButton::click);
    } else {
        tanggal_ = dateBox(QStringLiteral("tanggal"));
        jenis_ = new QComboBox(this);
        jenis_->setObjectName(QStringLiteral("jenis"));
        jenis_->addItems(fixedKinds());
        jenis_->setCurrentIndex(-1);
        QPushButton* kal = monthCalendarButton(tanggal_);
        dasarRow_ = rowWidget(this, {new QLabel(QStringLiteral("Atas Dasar Gaji Bln"), this), dateBox(QStringLiteral("dasar"))});
        dasarRow_->setVisible(false);
        // Index 2 is the third entry of fixedKinds; choosing another one hides the row again.
        connect(jenis_, &QComboBox::activated, this, [this](int i) { dasarRow_->setVisible(i == 2); });
        form->addRow(QStringLiteral("Bulan Tahun Gaji"), row({tanggal_, kal}));
        form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
        form->addRow(QString(), dasarRow_);
        // Only these two shells can narrow the print to a unit. For the others the pointers stay
        // null, which cetak takes as unit 1 with an empty code.
        if (shell == Shell::Pg1 || shell == Shell::Pajak) {
            seluruh_ = option(QStringLiteral("Seluruh Satker"), QStringLiteral("seluruh"));
            persatker_ = option(QStringLiteral("Persatker"), QStringLiteral("persatker"));
            perskpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
            exclusive(this, {seluruh_, persatker_, perskpd_});
            seluruh_->setChecked(true);
            kdSatker_ = new QLineEdit(this);
            kdSatker_->setObjectName(QStringLiteral("kdsatker"));
            kdSatker_->setMaxLength(15);
            nmSatker_ = new QLineEdit(this);
            nmSatker_->setObjectName(QStringLiteral("nmsatker"));
            nmSatker_->setReadOnly(true);
            QPushButton* pick = button(QStringLiteral("..."), QStringLiteral("pilihsatker"));
            satkerRow_ = rowWidget(this, {new QLabel(QStringLiteral("Pilih Satker"), this), kdSatker_, nmSatker_, pick});
            satkerRow_->setVisible(false);
            // Moving the choice makes two buttons emit toggled, one going off and one on. The
            // handler reads persatker_ itself and not the signal's value, so the row ends up right
            // whichever button signals last.
            for (QRadioButton* b : {seluruh_, persatker_, perskpd_})
                connect(b, &QRadioButton::toggled, this, [this] { satkerRow_->setVisible(persatker_->isChecked()); });
            connect(pick, &QPushButton::clicked, this, [this] { pickSatker(); });
            form->addRow(QString(), row({seluruh_, persatker_, perskpd_}));
            form->addRow(QString(), satkerRow_);
        }
        layar_ = option(QStringLiteral("Layar"), QStringLiteral("layar"));
        printer_ = option(QStringLiteral("Printer"), QStringLiteral("printer"));
        cetak = button(QStringLiteral("Cetak !"), QStringLiteral("cetak"));
        QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
        connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
        form->addRow(QString(), keluar);
    }
    exclusive(this, {layar_, printer_});
    layar_->setChecked(true);
    // Listening to printer_ alone is enough: the pair is exclusive, so choosing the screen
    // switches printer_ off, and that signal puts "L" back.
    connect(printer_, &QRadioButton::toggled, this,
            [this](bool on) { state_.globals[gv::KERTAS] = on ? QStringLiteral("K") : QStringLiteral("L"); });
    form->addRow(QString(), row({layar_, printer_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addWidget(cetak);
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(); });
}

// The contents of the boxes go into the shared state first and come back afterwards. A code typed
// by hand is therefore there when the picker opens and, if the picker leaves the globals alone,
// returns with only its outer spaces trimmed.
void PrintShellScreen::pickSatker() {
    state_.MKDSATKER = kdSatker_->text();
    state_.MNMSATKER = nmSatker_->text();
    if (state_.screens) state_.screens->open(QStringLiteral("vwsatkertbl"), state_, this);
    kdSatker_->setText(state_.MKDSATKER.trimmed());
    nmSatker_->setText(state_.MNMSATKER.trimmed());
}

void PrintShellScreen::cetak() {
    Run run;
    QString check;
    if (shell_ == Shell::Gabungan) check = runOf(jenis_, bulan_, tahun_, tglRencana_, &run);
    else check = runOfDateBox(jenis_, tanggal_, &run, true);  // the one date box is "Bulan Tahun Gaji", whatever the kind
    if (!check.isEmpty()) return info(check);
    // The shared run date and kind are replaced only once the check has passed, and before the
    // recap is read.
    state_.MTGLGAJI = run.date;
    state_.MKDJNSTRANS = run.kind;
    // Persatker gives 2, Per SKPD gives 3 and the rest 1. seluruh_ is tested first because the
    // three buttons are created together: when it is null, persatker_ is null too and must not be
    // read.
    const int unit = seluruh_ ? (persatker_->isChecked() ? 2 : perskpd_->isChecked() ? 3 : 1) : 1;
    Recap r = printShell(state_.conn(), run, shell_, unit, kdSatker_ ? kdSatker_->text() : QString());
    // Stops only for a recap that was read and has no rows. One that is not ok still goes to
    // deliver.
    if (r.ok() && r.rows.isEmpty()) return info(QStringLiteral("DATA YANG DIMAKSUD TIDAK ADA"));
    deliver(r, printer_->isChecked(), false, true);
}

}  // namespace vendaro::recaps
