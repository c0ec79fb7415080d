/*
 * Builds three dialogs that print SPM and SP2D orders without numbering anything. Each one's cetak
 * turns its boxes into a Run, asks olderSpm, olderSp2d or ctkSp2d for a Recap, adds the variables
 * the layout still lacks and passes it to deliver. form_spm and sp2d check their boxes through
 * runOfBoxes, while form_sp2d does its own checks and has its own short list of kinds. Pickers and
 * the calendar exchange their values through fields of the shared state, which are read as soon as
 * the opened dialog returns.
 */
#include "treasury/orders/olderscreens.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "treasury/orders/rows.h"

namespace vendaro::treasury {

namespace {

// Fills the box with entries made of code, blank and name. Callers get the code back with left(3),
// so this layout relies on codes of three characters. With parentsOnly, an SKPD that appears as
// SUBSKPD in UPT is left out, so only units that are not under another one can be chosen.
void fillSkpd(AppState& s, QComboBox* box, bool parentsOnly) {
    const QString sql = parentsOnly ? QStringLiteral("SELECT v.KDSKPD, v.NMSKPD FROM VWSKPD v WHERE NOT EXISTS "
                                                     "(SELECT 1 FROM UPT u WHERE u.SUBSKPD = v.KDSKPD) ORDER BY v.KDSKPD")
                                    : QStringLiteral("SELECT KDSKPD, NMSKPD FROM VWSKPD ORDER BY KDSKPD");
    // Without a connection the box stays empty instead of the dialog failing to open.
    if (!s.connected()) return;
    const db::ResultSet rs = s.conn().query(sql);
    for (int r = 0; r < rs.rowCount(); ++r)
        box->addItem(rs.text(r, QStringLiteral("KDSKPD")) + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSKPD")).trimmed());
    // The index -1 means nothing is selected, the state an empty box must have.
    box->setCurrentIndex(box->count() > 0 ? 0 : -1);
}

// An unselected box has index -1, which becomes kind or month 0 after the shift by one, and an
// unselected year becomes 0. runRefusal then turns these into a message, so no separate checks are
// needed here. For example, the third month entry has index 2 and is passed as month 3.
QString runOfBoxes(QComboBox* jenis, QComboBox* bulan, QComboBox* tahun, QLineEdit* planned, recaps::Run* run) {
    const int year = tahun->currentIndex() < 0 ? 0 : tahun->currentText().toInt();
    return runRefusal(jenis->currentIndex() + 1, bulan->currentIndex() + 1, year, recaps::RecapScreen::boxDate(planned->text()), run);
}

}  // namespace

// ------------------------------------------------------------ form_spm

form_spm::form_spm(AppState& state, QWidget* parent) : RecapScreen(state, QStringLiteral("form_spm"), QStringLiteral("Pencetakan SPM GAJI"), parent) {
    auto* heading = new QLabel(QStringLiteral("SPM Gaji"), this);
    bulan_ = monthList(false);
    tahun_ = yearList(false);
    jenis_ = kindList(true, false);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tgl Rencana Bayar"), this), tglRencana_, calendarButton(tglRencana_, false, jenis_)});
    rencanaRow_->hide();
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    fillSkpd(state_, skpd_, false);
    satker_ = new QComboBox(this);
    satker_->setObjectName(QStringLiteral("satker"));
    satker_->addItem(QStringLiteral("-- Seluruh Satker"));
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("cetakberdasar"));
    mode_->addItems({QStringLiteral("SELURUH"), QStringLiteral("PER SKPD"), QStringLiteral("PER SATKER")});
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("To Printer"), QStringLiteral("printer"));
    exclusive(this, {preview_, printer_});
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(rencanaRow_);
    form->addRow(QStringLiteral("SKPD"), skpd_);
    form->addRow(QStringLiteral("Satker"), satker_);
    form->addRow(QStringLiteral("Cetak berdasarkan"), mode_);
    form->addRow(rowWidget(this, {preview_, printer_, cetak}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(form);
    // The planned date matters only for kinds that plannedKind accepts, so its row is shown for
    // those alone.
    connect(jenis_, qOverload<int>(&QComboBox::activated), this, [this](int i) { rencanaRow_->setVisible(plannedKind(i + 1)); });
    connect(skpd_, qOverload<int>(&QComboBox::activated), this, &form_spm::chooseSkpd);
    connect(mode_, qOverload<int>(&QComboBox::activated), this, &form_spm::chooseMode);
    connect(cetak, &QPushButton::clicked, this, &form_spm::cetak);
    // Comes last because chooseMode touches mode_, skpd_ and satker_, which must exist by then. It
    // starts the dialog on SELURUH with both unit boxes disabled.
    chooseMode(0);
}

// Sets the index itself so that a call from code has the same effect as a click. Index 1, per
// SKPD, opens only the SKPD box; index 2, per work unit, opens both.
void form_spm::chooseMode(int index) {
    mode_->setCurrentIndex(index);
    skpd_->setEnabled(index >= 1);
    satker_->setEnabled(index == 2);
}

void form_spm::chooseSkpd(int index) {
    skpd_->setCurrentIndex(index);
    // The list is rebuilt from nothing on each choice, otherwise work units of the previous SKPD
    // would stay selectable beside the new ones. The first entry stands for all units of the SKPD
    // and must stay at index 0, since cetak treats that index as no particular unit.
    satker_->clear();
    satker_->addItem(QStringLiteral("-- Seluruh Satker"));
    if (index > 0) {
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDSATKER, NMSATKER FROM VWSATKER WHERE KDSKPD = ?kd ORDER BY KDSATKER"),
                                                     {{QStringLiteral("kd"), skpd_->currentText().left(3)}});
        for (int r = 0; r < rs.rowCount(); ++r)
            satker_->addItem(rs.text(r, QStringLiteral("KDSATKER")).trimmed() + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSATKER")).trimmed());
    }
    satker_->setCurrentIndex(0);
}

void form_spm::cetak() {
    recaps::Run run;
    const QString refusal = runOfBoxes(jenis_, bulan_, tahun_, tglRencana_, &run);
    if (!refusal.isEmpty()) {
        info(refusal);
        return;
    }
    const int mode = mode_->currentIndex() + 1;
    const QString skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    // The code is the part before the first blank, so an entry like 1010203 DINAS gives 1010203.
    // Work unit codes can therefore vary in length but must not contain a blank.
    const QString satker = satker_->currentIndex() > 0 ? satker_->currentText().section(QLatin1Char(' '), 0, 0) : QString();
    if (mode >= 2 && skpd.isEmpty()) {
        info(QStringLiteral("SKPD BELUM DIPILIH"));
        return;
    }
    // An empty satker in mode 3 is not refused, because olderSpm then lists all work units of the
    // chosen SKPD.
    Recap r = olderSpm(state_.conn(), run, mode, skpd, satker);
    r.variables[QStringLiteral("pdest")] = report::Value::number(int64_t(printer_->isChecked() ? 2 : 1));
    r.variables[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run.date);
    deliver(r, printer_->isChecked(), false, false);
}

// ------------------------------------------------------------ sp2d

sp2d::sp2d(AppState& state, QWidget* parent) : RecapScreen(state, QStringLiteral("sp2d"), QStringLiteral("SP2D"), parent) {
    auto* heading = new QLabel(QStringLiteral("Cetak Surat Perintah Pencairan Dana (SP2D)"), this);
    bulan_ = monthList(false);
    tahun_ = yearList(false);
    jenis_ = kindList(true, false);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    fillSkpd(state_, skpd_, true);
    preview_ = option(QStringLiteral("Preview"), QStringLiteral("preview"));
    printer_ = option(QStringLiteral("To Printer"), QStringLiteral("printer"));
    exclusive(this, {preview_, printer_});
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    // The date row is always visible here, unlike in form_spm, but runRefusal uses the date only
    // for planned kinds and ignores it for the others.
    form->addRow(QStringLiteral("Tgl Rencana Bayar"), rowWidget(this, {tglRencana_, calendarButton(tglRencana_, false, jenis_)}));
    form->addRow(QStringLiteral("SKPD"), skpd_);
    form->addRow(rowWidget(this, {preview_, printer_, cetak}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(form);
    connect(cetak, &QPushButton::clicked, this, &sp2d::cetak);
}

void sp2d::cetak() {
    recaps::Run run;
    const QString refusal = runOfBoxes(jenis_, bulan_, tahun_, tglRencana_, &run);
    if (!refusal.isEmpty()) {
        info(refusal);
        return;
    }
    // With no SKPD in the box the text is empty, so the query is bound to an empty code.
    Recap r = olderSp2d(state_.conn(), run, skpd_->currentText().left(3));
    r.variables[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run.date);
    deliver(r, printer_->isChecked(), false, false);
}

// ------------------------------------------------------------ form_sp2d

form_sp2d::form_sp2d(AppState& state, QWidget* parent) : RecapScreen(state, QStringLiteral("form_sp2d"), QStringLiteral("Cetak SP2D"), parent) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Matches the screen output as the starting value; the toggled handler of layar_ below keeps
    // this global in step afterwards.
    state_.globals[gv::KERTAS] = QStringLiteral("L");
    auto* heading = new QLabel(QStringLiteral("Cetak SP2D"), this);
    tanggal_ = dateBox(QStringLiteral("tanggal"));
    QPushButton* bulan = button(QStringLiteral("..."), QStringLiteral("kalender"));
    connect(bulan, &QPushButton::clicked, this, [this] {
        // GTANGGAL carries the date both ways: the typed date goes in as the calendar's start and
        // the chosen one comes out. If it is not valid on return, the box is cleared.
        state_.GTANGGAL = boxDate(tanggal_->text());
        openCalendar(state_, CalendarKind::Month01, state_.GTANGGAL, this);
        tanggal_->setText(state_.GTANGGAL.isValid() ? state_.GTANGGAL.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    });
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    jenis_->addItems({QStringLiteral("Gaji Induk"), QStringLiteral("Gaji Susulan"), QStringLiteral("Gaji 13"), QStringLiteral("Gaji Rapel")});
    // Nothing is preselected, so cetak can tell a missing choice by the index -1.
    jenis_->setCurrentIndex(-1);
    seluruh_ = option(QStringLiteral("Seluruh Satker"), QStringLiteral("seluruh"));
    persatker_ = option(QStringLiteral("Persatker"), QStringLiteral("persatker"));
    perskpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    seluruh_->setChecked(true);
    // Qt makes radio buttons under one parent a single exclusive set. The explicit group keeps the
    // scope choice independent of the screen or printer choice.
    auto* g = new QButtonGroup(this);
    for (QRadioButton* b : {seluruh_, persatker_, perskpd_}) g->addButton(b);
    kode_ = new QLineEdit(this);
    kode_->setObjectName(QStringLiteral("kode"));
    kode_->setMaxLength(20);
    nama_ = new QLineEdit(this);
    nama_->setObjectName(QStringLiteral("nama"));
    QPushButton* pilih = button(QStringLiteral("..."), QStringLiteral("pilih"));
    pilihRow_ = rowWidget(this, {new QLabel(QStringLiteral("Pilih Satker"), this), kode_, nama_, pilih});
    pilihRow_->hide();
    layar_ = option(QStringLiteral("Layar"), QStringLiteral("layar"));
    printer_ = option(QStringLiteral("Printer"), QStringLiteral("printer"));
    exclusive(this, {layar_, printer_});
    QPushButton* cetak = button(QStringLiteral("Cetak !"), QStringLiteral("cetak"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan Tahun Gaji"), rowWidget(this, {tanggal_, bulan}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(rowWidget(this, {seluruh_, persatker_, perskpd_}));
    form->addRow(pilihRow_);
    form->addRow(rowWidget(this, {layar_, printer_, cetak, keluar}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(form);
    // clicked is not emitted by setChecked, so chooseScope can set the button without calling
    // itself again. The numbers 1, 2 and 3 are the scopes that ctkSp2d expects.
    connect(seluruh_, &QRadioButton::clicked, this, [this] { chooseScope(1); });
    connect(persatker_, &QRadioButton::clicked, this, [this] { chooseScope(2); });
    connect(perskpd_, &QRadioButton::clicked, this, [this] { chooseScope(3); });
    connect(layar_, &QRadioButton::toggled, this, [this](bool on) { state_.globals[gv::KERTAS] = on ? QStringLiteral("L") : QStringLiteral("K"); });
    connect(pilih, &QPushButton::clicked, this, &form_sp2d::pick);
    connect(cetak, &QPushButton::clicked, this, &form_sp2d::cetak);
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

void form_sp2d::chooseScope(int scope) {
    scope_ = scope;
    (scope == 1 ? seluruh_ : scope == 2 ? persatker_ : perskpd_)->setChecked(true);
    // Scope 1 covers the whole region and needs no unit code, so the row for picking one is
    // hidden.
    pilihRow_->setVisible(scope != 1);
}

// Meant for scopes 2 and 3; anything but 2 opens the SKPD picker. The picker leaves its choice in
// the state, and the code and name must be read from the same pair of fields, work unit or SKPD.
void form_sp2d::pick() {
    const bool satker = scope_ == 2;
    state_.screens->open(satker ? QStringLiteral("vwsatkertbl") : QStringLiteral("vwskpd"), state_, this);
    kode_->setText(satker ? state_.MKDSATKER : state_.MKDSKPD);
    nama_->setText(satker ? state_.MNMSATKER : state_.MNMSKPD);
}

void form_sp2d::cetak() {
    // The date enters the run with its day as typed, whereas runRefusal sets the first of the
    // month for ordinary kinds. ctkSp2d compares TGLGAJI for equality, so another day of the same
    // month matches other lines or none.
    const QDate date = boxDate(tanggal_->text());
    if (!date.isValid()) {
        info(QStringLiteral("Bulan Tahun gaji harus diisi"));
        return;
    }
    if (jenis_->currentIndex() < 0) {
        info(QStringLiteral("Jenis gaji harus diisi"));
        return;
    }
    // "Gaji Rapel" is the back-pay run, kind 5.
    const int kinds[] = {1, 2, 3, 5};
    // The index is known to be 0 to 3 here, since -1 was refused above and the list has four
    // entries. A new entry in jenis_ needs its kind at the same position in the array.
    const recaps::Run run{kinds[jenis_->currentIndex()], date};
    Recap r = ctkSp2d(state_.conn(), run, scope_, kode_->text());
    // Only a query that worked and found nothing ends here; a failed one goes on to deliver with
    // its error set.
    if (r.ok() && r.rows.isEmpty()) {
        info(QStringLiteral("DATA YANG DIMAKSUD TIDAK ADA"));
        return;
    }
    // Uses the same letters as the KERTAS global, K for the printer and L for the screen.
    r.variables[QStringLiteral("kertas")] = report::Value::text(printer_->isChecked() ? QStringLiteral("K") : QStringLiteral("L"));
    deliver(r, printer_->isChecked(), false, true);
}

}  // namespace vendaro::treasury
