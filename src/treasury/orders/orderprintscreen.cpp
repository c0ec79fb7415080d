/*
 * Runs the dialog that prints SPM or SP2D orders for a range of units, numbering units on the way.
 * The sp2d_ flag chooses the titles, the pickers and the print function. The user sets the run,
 * the mode and a first and last unit, which pick fetches through dialogs that exchange codes and
 * names with the shared state. cetak checks the run, gets a Recap from spmPrint or sp2dPrint,
 * copies its text variables into the globals and delivers it.
 */
#include "treasury/orders/orderprintscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "core/screens.h"
#include "treasury/orders/rows.h"

namespace vendaro::treasury {

OrderPrintScreen::OrderPrintScreen(AppState& state, bool sp2d, QWidget* parent)
    : RecapScreen(state, sp2d ? QStringLiteral("sp2d1") : QStringLiteral("form_spm1"),
                  sp2d ? QStringLiteral("SP2D") : QStringLiteral("Pencetakan SPM GAJI"), parent),
      sp2d_(sp2d) {
    // Agrees with the check box below, which starts checked; cetak sets it again from the box.
    state_.globals[gv::TAMPILNO] = 1;
    auto* heading = new QLabel(sp2d ? QStringLiteral("Cetak Surat Perintah Pencairan Dana (SP2D)") : QStringLiteral("SPM Gaji"), this);
    heading->setObjectName(QStringLiteral("judul"));
    bulan_ = monthList(false);
    tahun_ = yearList(false);
    jenis_ = kindList(true, false);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tgl Rencana Bayar"), this), tglRencana_,
                                   calendarButton(tglRencana_, false, jenis_)});
    rencanaRow_->hide();
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("cetakberdasar"));
    mode_->addItems({QStringLiteral("PER SKPD"), QStringLiteral("PER SATKER"), QStringLiteral("PER SUB SKPD")});
    // The SP2D form starts without a mode, so the user has to choose one. Printing without a
    // choice passes mode 0, which sp2dPrint refuses with a message.
    mode_->setCurrentIndex(sp2d ? -1 : 0);
    auto box = [this](const QString& name, int width) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setMaxLength(width);
        return e;
    };
    kdSkpd_ = box(QStringLiteral("kdskpd"), 3);
    kdDari_ = box(QStringLiteral("kddari"), 20);
    nmDari_ = box(QStringLiteral("nmdari"), 100);
    kdSampai_ = box(QStringLiteral("kdsampai"), 20);
    nmSampai_ = box(QStringLiteral("nmsampai"), 100);
    QPushButton* pickDari = button(QStringLiteral("..."), QStringLiteral("pilihdari"));
    QPushButton* pickSampai = button(QStringLiteral("..."), QStringLiteral("pilihsampai"));
    // The doubled ampersand shows as one, because Qt reads a single one as a shortcut mark.
    tampil_ = new QCheckBox(sp2d ? QStringLiteral("Tampilkan Nomor && Tanggal SP2D") : QStringLiteral("Tampilkan Nomor SPM"), this);
    tampil_->setObjectName(QStringLiteral("tampilno"));
    tampil_->setChecked(true);
    outputOptions(preview_, printer_, sp2d ? QStringLiteral("Printer") : QStringLiteral("To Printer"));
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(rencanaRow_);
    form->addRow(QStringLiteral("Cetak berdasarkan"), rowWidget(this, {mode_, kdSkpd_}));
    form->addRow(QStringLiteral("Dari"), rowWidget(this, {kdDari_, nmDari_, pickDari}));
    form->addRow(QStringLiteral("Sampai"), rowWidget(this, {kdSampai_, nmSampai_, pickSampai}));
    form->addRow(tampil_);
    form->addRow(rowWidget(this, {preview_, printer_}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(form);
    v->addWidget(rowWidget(this, {cetak}));

    connect(jenis_, qOverload<int>(&QComboBox::activated), this, [this](int i) { rencanaRow_->setVisible(plannedKind(i + 1)); });
    connect(mode_, qOverload<int>(&QComboBox::activated), this, &OrderPrintScreen::chooseMode);
    connect(pickDari, &QPushButton::clicked, this, [this] { pick(true); });
    connect(pickSampai, &QPushButton::clicked, this, [this] { pick(false); });
    // Pressing Enter in the planned date box prints at once.
    connect(tglRencana_, &QLineEdit::returnPressed, this, &OrderPrintScreen::cetak);
    connect(cetak, &QPushButton::clicked, this, &OrderPrintScreen::cetak);
}

void OrderPrintScreen::chooseMode(int index) {
    mode_->setCurrentIndex(index);
    // Only the work unit mode needs a parent SKPD, so only index 1 opens a picker here. Its choice
    // is read from MKDSKPD as soon as open returns and later passed on by pick.
    if (index != 1) return;
    state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
    kdSkpd_->setText(state_.MKDSKPD);
}

// Fills one end of the range. The present texts are put into the state before the picker opens, so
// a picker that changes nothing gives the same texts back.
void OrderPrintScreen::pick(bool dari) {
    QLineEdit* kd = dari ? kdDari_ : kdSampai_;
    QLineEdit* nm = dari ? nmDari_ : nmSampai_;
    const int mode = mode_->currentIndex();
    const bool satker = mode == 1;
    if (satker) {
        // In work unit mode the SKPD chosen in chooseMode goes along with the unit, and this field
        // is not read back afterwards.
        state_.MKDSKPD = kdSkpd_->text();
        state_.MKDSATKER = kd->text();
        state_.MNMSATKER = nm->text();
    } else {
        state_.MKDSKPD = kd->text();
        state_.MNMSKPD = nm->text();
    }
    const QString picker = satker     ? QStringLiteral("tvwsatker2")
                           : mode == 2 ? QStringLiteral("tvwskpdsub")
                           : sp2d_     ? QStringLiteral("tvwskpd4")
                                       : QStringLiteral("tvwskpd2");
    state_.screens->open(picker, state_, this);
    const QString code = satker ? state_.MKDSATKER : state_.MKDSKPD;
    const QString name = satker ? state_.MNMSATKER : state_.MNMSKPD;
    kd->setText(code);
    nm->setText(name);
    // Choosing the first unit also sets the last, so one pick gives a range of a single unit. A
    // wider range needs the last unit picked afterwards, since choosing the first again overwrites
    // it.
    if (dari) {
        kdSampai_->setText(code);
        nmSampai_->setText(name);
    }
}

void OrderPrintScreen::cetak() {
    Run run;
    const QString refusal = runFrom(jenis_, bulan_, tahun_, tglRencana_, &run);
    if (!refusal.isEmpty()) {
        info(refusal);
        return;
    }
    const bool show = tampil_->isChecked();
    state_.globals[gv::TAMPILNO] = show ? 1 : 0;
    state_.releaseAll();
    // The entries stand in the order of the SpmMode values, shifted by one; reordering the list
    // would print a different mode.
    const SpmMode mode = SpmMode(mode_->currentIndex() + 1);
    if (sp2d_) state_.MKDSKPD = kdSkpd_->text();
    Recap r = sp2d_ ? sp2dPrint(state_.conn(), run, mode, kdDari_->text(), kdSampai_->text(), show, QDate::currentDate())
                    : spmPrint(state_.conn(), run, mode, kdDari_->text(), kdSampai_->text(), show, QDate::currentDate());
    // These two texts are compared word for word with the errors sp2dPrint sets, so both places
    // must change together. They are shown as plain messages, while other errors go on to deliver.
    if (r.error == QStringLiteral("RANGE SKPD SALAH") || r.error == QStringLiteral("SP2D DICETAK PER SKPD ATAU PER SUB SKPD")) {
        info(r.error);
        return;
    }
    if (r.ok()) {
        // Both print functions set mnamapemda before they can succeed, and this lookup depends on
        // it.
        state_.mnamapemda = r.variables.at(QStringLiteral("mnamapemda")).str;
        // Only text values are copied, under their own names. Dates and numbers are skipped, which
        // is why the run's date and kind are set separately below.
        for (const auto& [name, value] : r.variables)
            if (value.type == report::Value::Type::Text) state_.globals[name] = value.str;
        state_.globals[gv::MTGLGAJI] = run.date;
        state_.globals[gv::MKDJNSTRANS] = run.kind;
        r.variables[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run.date);
    }
    deliver(r, printer_->isChecked(), false, false);
}

}  // namespace vendaro::treasury
