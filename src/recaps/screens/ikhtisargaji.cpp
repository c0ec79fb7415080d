/*
 * Lets the user choose a run by month, year and kind, plus one SKPD or all, and previews or prints
 * its salary summary. The constructor builds the controls, and both output buttons lead to the
 * same cetak, which checks the run, turns the SKPD choice into a code and hands the recap to
 * deliver. The planned-date row comes and goes with the chosen kind.
 */
#include "recaps/screens/ikhtisargaji.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

ikhtisargaji::ikhtisargaji(AppState& state, QWidget* parent)
    : RecapScreen(state, QStringLiteral("ikhtisargaji"), QStringLiteral("Cetak Ikhtisar Gaji"), parent) {
    bulan_ = monthList(true);
    tahun_ = yearList(true);
    jenis_ = kindList(true, true);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    QPushButton* kal = calendarButton(tglRencana_, false, jenis_);
    rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tgl.Rencana Bayar"), this), tglRencana_, kal});
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    fillSkpdList(state_, skpd_);
    QPushButton* preview = button(QStringLiteral("Preview"), QStringLiteral("preview"));
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    auto* title = new QLabel(QStringLiteral("Cetak Daftar Ikhtisar Gaji"), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), row({bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QString(), rencanaRow_);
    form->addRow(QStringLiteral("SKPD"), skpd_);
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({preview, cetak, keluar}));
    rencanaRow_->setVisible(false);
    // The list counts from 0 and kinds from 1, so index 1 is tested as kind 2. activated fires
    // only on a user's choice, which is why the row is hidden by hand just above.
    connect(jenis_, &QComboBox::activated, this, [this] { rencanaRow_->setVisible(plannedKind(jenis_->currentIndex() + 1)); });
    connect(preview, &QPushButton::clicked, this, [this] { this->cetak(false); });
    connect(cetak, &QPushButton::clicked, this, [this] { this->cetak(true); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

void ikhtisargaji::cetak(bool toPrinter) {
    Run run;
    const QString check = runOf(jenis_, bulan_, tahun_, tglRencana_, &run, QStringLiteral("Tgl.Rencana Bayar"));
    if (!check.isEmpty()) return info(check);
    // Index 0 stands for all and gives an empty code. From index 1 on, the first three characters
    // of the entry are the code, so "012 ..." gives "012".
    const QString skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    deliver(ikhtisar(state_.conn(), run, skpd, jenis_->currentText()), toPrinter, false, false);
}

}  // namespace vendaro::recaps
