/*
 * Prints the Taperum deduction recap for everything, one SKPD or one work unit. The SKPD list
 * drives the work-unit list, and the basis decides which of the two can be used. cetak turns the
 * choices into a pair of codes in which an empty one means no restriction, reads the recap, and
 * leaves the choices in the shared state before delivery.
 */
#include "recaps/screens/form_taperum.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

form_taperum::form_taperum(AppState& state, QWidget* parent)
    : GradeScreen(state, QStringLiteral("form_taperum"), QStringLiteral("Pencetakan Rekap Taperum"), parent) {
    buildRunControls(false, false, false, true);
    dasar_ = new QComboBox(this);
    dasar_->setObjectName(QStringLiteral("dasar"));
    dasar_->addItems({QStringLiteral("SELURUH"), QStringLiteral("PER SKPD"), QStringLiteral("PER SATKER")});
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    satker_ = new QComboBox(this);
    satker_->setObjectName(QStringLiteral("satker"));
    fillSkpdList(state_, skpd_);
    connect(skpd_, &QComboBox::currentIndexChanged, this, &form_taperum::chooseSkpd);
    // The list was filled before the connect, so the entry already selected has sent no signal to
    // chooseSkpd. This call loads its work units.
    chooseSkpd(skpd_->currentIndex());
    connect(dasar_, &QComboBox::currentIndexChanged, this, [this](int i) { chooseBasis(i + 1); });
    outputOptions(preview_, printer_, excel_, QStringLiteral("To Printer"));
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    connect(cetak, &QPushButton::clicked, this, &form_taperum::cetak);
    connect(tglRencana_, &QLineEdit::returnPressed, this, &form_taperum::cetak);
    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Gaji"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("Cetak berdasarkan"), dasar_);
    form->addRow(QStringLiteral("SKPD"), skpd_);
    form->addRow(QStringLiteral("Satker"), satker_);
    form->addRow(QString(), rowWidget(this, {preview_, printer_, excel_}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Rekapitulasi Pemungutan Potongan Taperum")));
    v->addLayout(form);
    v->addWidget(cetak);
}

// The basis is the list index plus one: index 2, "PER SATKER", gives 3 and opens both lists, since
// a work unit is looked up within an SKPD.
void form_taperum::chooseBasis(int basis) {
    skpd_->setEnabled(basis >= 2);
    satker_->setEnabled(basis == 3);
}

void form_taperum::chooseSkpd(int index) { fillSatkerList(satker_, index >= 0 ? skpd_->itemData(index).toString() : QString()); }

void form_taperum::cetak() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    const int basis = dasar_->currentIndex() + 1;
    // The SKPD list's first entry ("000 SELURUH SKPD") stands for every SKPD.
    const bool allSkpd = skpd_->currentIndex() == 0;
    const QString skpd = basis >= 2 && !allSkpd ? skpd_->currentData().toString() : QString();
    // The first entry of the work-unit list carries no item data, so at basis 3 it yields an empty
    // code and is refused below.
    const QString satker = basis == 3 ? satker_->currentData().toString() : QString();
    // allSkpd separates the two ways to get an empty code: the first entry is accepted, a list
    // with nothing selected is not.
    if (basis >= 2 && skpd.isEmpty() && !allSkpd) return info(QStringLiteral("SKPD BELUM DIPILIH"));
    if (basis == 3 && satker.isEmpty()) return info(QStringLiteral("SATKER BELUM DIPILIH"));
    const Recap r = rekapTaperum(state_.conn(), run, skpd, satker);
    if (!readable(r)) return;
    // 1 is preview, 2 printer and 3 Excel; the same number goes into PDEST and is split into flags
    // for deliver.
    const int dest = preview_->isChecked() ? 1 : printer_->isChecked() ? 2 : 3;
    state_.globals[gv::PDEST] = dest;
    state_.globals[gv::DASARCETAK] = basis;
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    // Taken from the shown text, so the first entry stores "000" although the recap was asked for
    // with an empty code.
    state_.MKDSKPD = skpd_->currentText().left(3);
    state_.MKDSATKER = satker_->currentIndex() > 0 ? satker_->currentText().left(15) : QString();
    deliver(r, dest == 2, dest == 3, true);
}

}  // namespace vendaro::recaps
