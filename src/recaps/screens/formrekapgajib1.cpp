/*
 * Prints the salary recap in two ways from one dialog: cetak uses rekapGajiBaru and cetakViews
 * uses rekapGajiViews. The older flag, fixed at construction, decides which of them the Cetak
 * button runs; Enter in the planned date runs cetakViews in both forms. chooseBasis keeps the unit
 * lists, the UPT box and the DASARCETAK global in step with the chosen basis. After a good read
 * either method stores the choices in the shared state and delivers the rows.
 */
#include "recaps/screens/formrekapgajib1.h"

#include <QCheckBox>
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

formrekapgajib1::formrekapgajib1(AppState& state, QWidget* parent, bool older)
    : GradeScreen(state, older ? QStringLiteral("formrekapgajib") : QStringLiteral("formrekapgajib1"), QStringLiteral("Pencetakan Rekap Gaji"), parent),
      older_(older) {
    // Matches the box below, which starts unticked. The older form never shows that box and leaves
    // the global alone.
    if (!older) state_.globals[gv::UPTNYA] = 0;
    buildRunControls(false, false, false, true);
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    satker_ = new QComboBox(this);
    satker_->setObjectName(QStringLiteral("satker"));
    fillSkpdList(state_, skpd_);
    connect(skpd_, &QComboBox::currentIndexChanged, this, [this](int i) { fillSatkerList(satker_, i >= 0 ? skpd_->itemData(i).toString() : QString()); });
    // The connect above came after the fill, so the first SKPD's work units are loaded by hand.
    // With an empty list currentData() is invalid and passes an empty code.
    fillSatkerList(satker_, skpd_->currentData().toString());
    dasar_ = new QComboBox(this);
    dasar_->setObjectName(QStringLiteral("dasar"));
    dasar_->addItems({QStringLiteral("SELURUH"), QStringLiteral("PER SKPD"), QStringLiteral("PER SATKER")});
    upt_ = new QCheckBox(QStringLiteral("Include Sub Satker/UPT dibawahnya ?"), this);
    upt_->setObjectName(QStringLiteral("upt"));
    connect(upt_, &QCheckBox::clicked, this, [this](bool on) { state_.globals[gv::UPTNYA] = on ? 1 : 0; });
    connect(dasar_, &QComboBox::currentIndexChanged, this, [this](int i) { chooseBasis(i + 1); });
    outputOptions(preview_, printer_, QStringLiteral("To Printer"));
    preview_->setChecked(true);
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    if (older) connect(cetak, &QPushButton::clicked, this, &formrekapgajib1::cetakViews);
    else connect(cetak, &QPushButton::clicked, this, &formrekapgajib1::cetak);
    // Enter in the planned date prints the recap over the recap views.
    connect(tglRencana_, &QLineEdit::returnPressed, this, &formrekapgajib1::cetakViews);
    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Gaji"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("SKPD"), skpd_);
    form->addRow(QStringLiteral("Satker"), satker_);
    form->addRow(QStringLiteral("Cetak berdasarkan"), dasar_);
    form->addRow(QString(), upt_);
    form->addRow(QString(), rowWidget(this, {preview_, printer_}));
    auto* v = new QVBoxLayout(this);
    if (!older) v->addWidget(heading(this, QStringLiteral("Rekapitulasi Gaji")));
    v->addLayout(form);
    v->addWidget(cetak);
    // dasar_ received its entries before its connect, so basis 1 has to be applied here: both
    // lists locked, the UPT box hidden, DASARCETAK set to 1.
    chooseBasis(1);
}

void formrekapgajib1::cetakViews() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    const int basis = dasar_->currentIndex() + 1;
    // The first SKPD item stands for every SKPD.
    const QString skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
    // A unit counts at basis 3 alone. One still selected from an earlier choice, with the list now
    // locked, would otherwise be passed on.
    const QString satker = basis == 3 && satker_->currentIndex() > 0 ? satker_->currentData().toString() : QString();
    const Recap r = rekapGajiViews(state_.conn(), run, static_cast<Scope>(basis), skpd, satker);
    if (!readable(r)) return;
    const int dest = printer_->isChecked() ? 2 : 1;
    state_.MTGLGAJI = run.date;
    state_.globals[gv::PDEST] = dest;
    state_.globals[gv::DASARCETAK] = basis;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    state_.MKDSKPD = skpd_->currentText().left(3);
    state_.MKDSATKER = satker_->currentIndex() > 0 ? satker_->currentText().left(15) : QString();
    deliver(r, false, false, false);
}

// Writes DASARCETAK as soon as the basis changes. cetak does not set it again, while cetakViews
// does.
void formrekapgajib1::chooseBasis(int basis) {
    skpd_->setEnabled(basis >= 2);
    satker_->setEnabled(basis == 3);
    upt_->setVisible(basis == 2 && !older_);
    state_.globals[gv::DASARCETAK] = basis;
}

void formrekapgajib1::cetak() {
    // Comes before the checks, so the release happens even when the run is then refused.
    state_.releaseAll();
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    const int basis = dasar_->currentIndex() + 1;
    // At the first entry, "000 SELURUH SKPD", this gives "000", where cetakViews passes an empty
    // code. The basis goes along as the scope.
    const QString skpd = skpd_->currentText().left(3);
    const QString satker = satker_->currentIndex() > 0 ? satker_->currentData().toString() : QString();
    if (basis == 3 && satker.isEmpty()) return info(QStringLiteral("SATKER BELUM DIPILIH"));
    const Recap r = rekapGajiBaru(state_.conn(), run, static_cast<Scope>(basis), skpd, satker, upt_->isChecked());
    if (!readable(r)) return;
    const int dest = printer_->isChecked() ? 2 : 1;
    state_.globals[gv::PDEST] = dest;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    // The recap's variable names serve as global names too. at() throws on a missing name, so each
    // good result of rekapGajiBaru has to hold all eight.
    for (const char* g : {"MKOTA", "NAMAINSTANSI", "KIRI_JAB", "KIRI_NAMA", "KIRI_NIP", "KANAN_JAB", "KANAN_NAMA", "KANAN_NIP"})
        state_.globals[QLatin1String(g)] = r.variables.at(QLatin1String(g)).str;
    state_.MKDSKPD = skpd;
    state_.MKDSATKER = satker_->currentIndex() > 0 ? satker_->currentText().left(15) : QString();
    if (dest == 2)
        state_.dialogs->message(this, QStringLiteral("CETAK DENGAN UKURAN KERTAS A4 (Landscape)"), QStringLiteral("Info"), ui::Icon::Information);
    deliver(r, dest == 2, false, false);
}

}  // namespace vendaro::recaps
