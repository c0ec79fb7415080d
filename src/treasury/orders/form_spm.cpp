/*
 * Collects a month, year, payroll kind and a scope of everything, one SKPD or one unit, and prints
 * the SPM for it on screen or printer. The scope list decides which of the two pick lists are
 * enabled, and choosing an SKPD refills the list of its units from VWSATKER. The entries carry the
 * codes in their own text, so chooseSkpd and cetak cut them out again. In cetak, runFrom turns the
 * date fields into a run or a refusal before olderSpm is asked for the recap.
 */
#include "treasury/orders/form_spm.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "treasury/orders/rows.h"

namespace vendaro::treasury {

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
    outputOptions(preview_, printer_, QStringLiteral("To Printer"));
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
    // List positions count from 0 and kinds from 1, so position 0 is tested as kind 1. The planned
    // date row shows only for kinds that plannedKind accepts.
    connect(jenis_, qOverload<int>(&QComboBox::activated), this, [this](int i) { rencanaRow_->setVisible(plannedKind(i + 1)); });
    connect(skpd_, qOverload<int>(&QComboBox::activated), this, &form_spm::chooseSkpd);
    connect(mode_, qOverload<int>(&QComboBox::activated), this, &form_spm::chooseMode);
    connect(cetak, &QPushButton::clicked, this, &form_spm::cetak);
    // Run once by hand so that both pick lists start disabled, in line with the first scope entry.
    chooseMode(0);
}

// Position 0 disables both lists, 1 opens the SKPD list and 2 the unit list as well, since units
// can only be listed under an SKPD.
void form_spm::chooseMode(int index) {
    mode_->setCurrentIndex(index);
    skpd_->setEnabled(index >= 1);
    satker_->setEnabled(index == 2);
}

void form_spm::chooseSkpd(int index) {
    skpd_->setCurrentIndex(index);
    // Units of the previously chosen SKPD must go first; the entry for all units is put back at
    // position 0, which cetak reads as no single unit.
    satker_->clear();
    satker_->addItem(QStringLiteral("-- Seluruh Satker"));
    if (index > 0) {
        // The first three characters of an SKPD entry are its code; cetak relies on the same
        // layout.
        const db::ResultSet rs = state_.conn().query(QStringLiteral("SELECT KDSATKER, NMSATKER FROM VWSATKER WHERE KDSKPD = ?kd ORDER BY KDSATKER"),
                                                     {{QStringLiteral("kd"), skpd_->currentText().left(3)}});
        for (int r = 0; r < rs.rowCount(); ++r)
            satker_->addItem(rs.text(r, QStringLiteral("KDSATKER")).trimmed() + QLatin1Char(' ') + rs.text(r, QStringLiteral("NMSATKER")).trimmed());
    }
    satker_->setCurrentIndex(0);
}

void form_spm::cetak() {
    recaps::Run run;
    const QString refusal = runFrom(jenis_, bulan_, tahun_, tglRencana_, &run);
    if (!refusal.isEmpty()) {
        info(refusal);
        return;
    }
    const int mode = mode_->currentIndex() + 1;
    const QString skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    // The unit code is everything before the first space, as chooseSkpd built the entry: "00101
    // DINAS" gives "00101". The entry at position 0 gives an empty code instead.
    const QString satker = satker_->currentIndex() > 0 ? satker_->currentText().section(QLatin1Char(' '), 0, 0) : QString();
    // Only the two narrower scopes need an SKPD. A unit may stay open even in scope 3, and
    // olderSpm then receives an empty unit code.
    if (mode >= 2 && skpd.isEmpty()) {
        info(QStringLiteral("SKPD BELUM DIPILIH"));
        return;
    }
    Recap r = olderSpm(state_.conn(), run, mode, skpd, satker);
    // The report gets the destination as a number, 2 for the printer and 1 otherwise, along with
    // the date that runFrom settled on; both must be in place before deliver.
    r.variables[QStringLiteral("pdest")] = report::Value::number(int64_t(printer_->isChecked() ? 2 : 1));
    r.variables[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run.date);
    deliver(r, printer_->isChecked(), false, false);
}

}  // namespace vendaro::treasury
