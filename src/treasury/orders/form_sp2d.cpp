/*
 * Asks for a pay date, a payroll kind and a scope, then prints the matching SP2D recap on screen
 * or printer. The scope buttons set scope_, which decides whether the code row shows, which list
 * pick opens and what cetak passes to ctkSp2d. The calendar and the pick lists hand their results
 * back through the shared AppState, and the paper letter is kept there as well. cetak checks the
 * input in order, builds the run, and delivers the recap unless it is empty.
 */
#include "treasury/orders/form_sp2d.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datearith.h"
#include "core/dialogs/calendar.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "treasury/orders/rows.h"

namespace vendaro::treasury {

form_sp2d::form_sp2d(AppState& state, QWidget* parent) : RecapScreen(state, QStringLiteral("form_sp2d"), QStringLiteral("Cetak SP2D"), parent) {
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Sets the paper letter to the screen's "L" before any button is touched; the toggled handler
    // below keeps it in step from then on.
    state_.globals[gv::KERTAS] = QStringLiteral("L");
    auto* heading = new QLabel(QStringLiteral("Cetak SP2D"), this);
    tanggal_ = dateBox(QStringLiteral("tanggal"));
    QPushButton* bulan = button(QStringLiteral("..."), QStringLiteral("kalender"));
    // GTANGGAL carries the date both ways: the box's date goes in before the calendar opens, and
    // whatever it holds afterwards is written back. An invalid date clears the box.
    connect(bulan, &QPushButton::clicked, this, [this] {
        state_.GTANGGAL = boxDate(tanggal_->text());
        openCalendar(state_, CalendarKind::Month01, state_.GTANGGAL, this);
        tanggal_->setText(state_.GTANGGAL.isValid() ? state_.GTANGGAL.toString(QStringLiteral("dd-MM-yyyy")) : QString());
    });
    jenis_ = new QComboBox(this);
    jenis_->setObjectName(QStringLiteral("jenis"));
    jenis_->addItems({QStringLiteral("Gaji Induk"), QStringLiteral("Gaji Susulan"), QStringLiteral("Gaji 13"), QStringLiteral("Gaji Rapel")});
    // Filling an empty combo box selects its first entry, so the selection is removed afterwards;
    // cetak can then insist on a deliberate choice of kind.
    jenis_->setCurrentIndex(-1);
    seluruh_ = option(QStringLiteral("Seluruh Satker"), QStringLiteral("seluruh"));
    persatker_ = option(QStringLiteral("Persatker"), QStringLiteral("persatker"));
    perskpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    // Matches the starting scope_ of 1, for which the code row stays hidden.
    seluruh_->setChecked(true);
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
    // clicked fires on user action only, so the setChecked call inside chooseScope does not come
    // back here.
    connect(seluruh_, &QRadioButton::clicked, this, [this] { chooseScope(1); });
    connect(persatker_, &QRadioButton::clicked, this, [this] { chooseScope(2); });
    connect(perskpd_, &QRadioButton::clicked, this, [this] { chooseScope(3); });
    connect(layar_, &QRadioButton::toggled, this, [this](bool on) { state_.globals[gv::KERTAS] = on ? QStringLiteral("L") : QStringLiteral("K"); });
    connect(pilih, &QPushButton::clicked, this, &form_sp2d::pick);
    connect(cetak, &QPushButton::clicked, this, &form_sp2d::cetak);
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

// Scope 1 is all units, 2 one unit and 3 one SKPD. Calling it from code also moves the button, so
// scope_ and the screen stay in agreement.
void form_sp2d::chooseScope(int scope) {
    scope_ = scope;
    (scope == 1 ? seluruh_ : scope == 2 ? persatker_ : perskpd_)->setChecked(true);
    pilihRow_->setVisible(scope != 1);
}

// The list screen must have left its choice in the AppState by the time open returns, as code and
// name are copied from there at once. Scope 2 reads the unit fields, anything else the SKPD
// fields.
void form_sp2d::pick() {
    const bool satker = scope_ == 2;
    state_.screens->open(satker ? QStringLiteral("vwsatkertbl") : QStringLiteral("vwskpd"), state_, this);
    kode_->setText(satker ? state_.MKDSATKER : state_.MKDSKPD);
    nama_->setText(satker ? state_.MNMSATKER : state_.MNMSKPD);
}

void form_sp2d::cetak() {
    const BoxDate typed = readBoxDate(tanggal_->text());
    // An unreadable date is reported with the typed text, before the plain check below that asks
    // for a date when none was given.
    if (typed.invalid()) return info(invalidDateText(QStringLiteral("Bulan Tahun Gaji"), tanggal_->text()));
    const QDate date = typed.date;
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
    // The list position is not the kind: position 3, "Gaji Rapel", gives kind 5. The check for a
    // negative index above keeps this lookup inside the array.
    const recaps::Run run{kinds[jenis_->currentIndex()], date};
    Recap r = ctkSp2d(state_.conn(), run, scope_, kode_->text());
    // Only a recap that succeeded without rows stops here; a failed one goes on to deliver.
    if (r.ok() && r.rows.isEmpty()) {
        info(QStringLiteral("DATA YANG DIMAKSUD TIDAK ADA"));
        return;
    }
    // Has to be set before deliver, which receives the recap with its variables. It uses the same
    // letters as the global: K for printer, L otherwise.
    r.variables[QStringLiteral("kertas")] = report::Value::text(printer_->isChecked() ? QStringLiteral("K") : QStringLiteral("L"));
    deliver(r, printer_->isChecked(), false, true);
}

}  // namespace vendaro::treasury
