/*
 * Numbers the work units of a salary run and then delivers a recap over them, for one SKPD or
 * without an SKPD code. The constructor shows the planned payment date only for the kinds of run
 * that need one. On the button, cetak() checks the form, does the numbering and builds the recap,
 * and stops with a message when either of the first two reports a problem.
 */
#include "recaps/screens/rekap_penguji.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

rekap_penguji::rekap_penguji(AppState& state, QWidget* parent)
    : RecapScreen(state, QStringLiteral("rekap_penguji"), QStringLiteral("CETAK REKAP PENGUJI"), parent) {
    bulan_ = monthList(false);
    tahun_ = yearList(false);
    jenis_ = kindList(true, true);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    QPushButton* kal = calendarButton(tglRencana_, false, jenis_);
    rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tanggal Rencana Bayar"), this), tglRencana_, kal});
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    fillSkpdList(state_, skpd_);
    outputOptions(preview_, printer_, excel_);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    QPushButton* exit = button(QStringLiteral("Exit"), QStringLiteral("exit"));
    auto* title = new QLabel(QStringLiteral("CETAK REKAP PENGUJI"), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QString(), rencanaRow_);
    form->addRow(QStringLiteral("Satker Pada SKPD"), skpd_);
    form->addRow(QString(), row({preview_, printer_, excel_}));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({cetak, exit}));
    // The row starts hidden by hand because activated is emitted only when the user picks an
    // entry, not for the initial one.
    rencanaRow_->setVisible(false);
    // Kinds count from 1 and list positions from 0, so the third entry, index 2, is kind 3.
    connect(jenis_, &QComboBox::activated, this, [this] { rencanaRow_->setVisible(plannedKind(jenis_->currentIndex() + 1)); });
    // The local button has the same name as the method, so the call needs this-> to reach the
    // method.
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void rekap_penguji::cetak() {
    state_.cpublic(state_);
    Run run;
    const QString check = runOf(jenis_, bulan_, tahun_, tglRencana_, &run, QStringLiteral("Tanggal Rencana Bayar"));
    if (!check.isEmpty()) return info(check);
    // The numbering comes before the recap and a failure ends the print here, so no recap is built
    // after a failed numbering.
    const Numbering n = numberWorkUnits(state_.conn(), run);
    if (!n.error.isEmpty()) return info(n.error);
    // The first entry (index 0) and an empty list (index -1) both give an empty code; from index 1
    // on the first three characters count, so "101 DINAS" gives "101".
    const QString skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    deliver(rekapPenguji(state_.conn(), run, skpd), printer_->isChecked(), excel_->isChecked(), false);
}

}  // namespace vendaro::recaps
