/*
 * Turns a pay run and one SKPD, chosen on a small form, into an SP2D for preview or printer. The
 * constructor lays out the boxes and ties the button to cetak(). There runFrom reads the run from
 * the boxes, olderSp2d builds the recap and deliver sends it out, so a refused run ends before
 * olderSp2d is called.
 */
#include "treasury/orders/sp2d.h"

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

sp2d::sp2d(AppState& state, QWidget* parent) : RecapScreen(state, QStringLiteral("sp2d"), QStringLiteral("SP2D"), parent) {
    auto* heading = new QLabel(QStringLiteral("Cetak Surat Perintah Pencairan Dana (SP2D)"), this);
    bulan_ = monthList(false);
    tahun_ = yearList(false);
    jenis_ = kindList(true, false);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    fillSkpd(state_, skpd_, true);
    outputOptions(preview_, printer_, QStringLiteral("To Printer"));
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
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
    const QString refusal = runFrom(jenis_, bulan_, tahun_, tglRencana_, &run);
    if (!refusal.isEmpty()) {
        info(refusal);
        return;
    }
    // The list entries read "code name", so the first three characters are the code: "012 Dinas"
    // gives "012".
    Recap r = olderSp2d(state_.conn(), run, skpd_->currentText().left(3));
    // Set after olderSp2d returns, so the run's date is what stands under MTGLGAJI even if the
    // recap already carried that variable.
    r.variables[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run.date);
    deliver(r, printer_->isChecked(), false, false);
}

}  // namespace vendaro::treasury
