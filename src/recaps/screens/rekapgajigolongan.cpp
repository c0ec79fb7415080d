/*
 * Prints the salary recap per grade group for a run, an employee status and a range of units. The
 * choice of mode drives the form: chooseMode() records it, asking for an SKPD first when the mode
 * is per Satker, and refill() loads the two range lists that fit the run and the mode. Changing
 * the run reloads them as well. cetak() then reads the range from the lists, builds the recap and
 * passes its headings on through the shared globals before delivery.
 */
#include "recaps/screens/rekapgajigolongan.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "core/screens.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

rekapgajigolongan::rekapgajigolongan(AppState& state, QWidget* parent)
    : GradeScreen(state, QStringLiteral("rekapgajigolongan"), QStringLiteral("Rekap Gaji"), parent) {
    state_.releaseAll();
    buildRunControls(true, true, false, false);
    cpns_ = option(QStringLiteral("CPNS"), QStringLiteral("cpns"));
    pns_ = option(QStringLiteral("PNS"), QStringLiteral("pns"));
    seluruhPeg_ = option(QStringLiteral("SELURUH"), QStringLiteral("seluruhpegawai"));
    exclusive(this, {cpns_, pns_, seluruhPeg_});
    cpns_->setChecked(true);
    perSkpd_ = option(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    perSatker_ = option(QStringLiteral("Per Satker"), QStringLiteral("persatker"));
    seluruh_ = option(QStringLiteral("Seluruh"), QStringLiteral("seluruh"));
    // The group ids are used directly as mode numbers, so the order here matters: 1 is per SKPD, 2
    // per Satker, 3 the whole. The same numbers are cast to GradeMode.
    QButtonGroup* modes = exclusive(this, {perSkpd_, perSatker_, seluruh_});
    connect(modes, &QButtonGroup::idClicked, this, &rekapgajigolongan::chooseMode);
    dari_ = new QComboBox(this);
    dari_->setObjectName(QStringLiteral("dari"));
    sampai_ = new QComboBox(this);
    sampai_->setObjectName(QStringLiteral("sampai"));
    QPushButton* cetak = button(QStringLiteral(" Cetak"), QStringLiteral("cetak"));
    QPushButton* keluar = button(QStringLiteral(" Keluar"), QStringLiteral("keluar"));
    connect(cetak, &QPushButton::clicked, this, &rekapgajigolongan::cetak);
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(tglRencana_, &QLineEdit::returnPressed, this, &rekapgajigolongan::cetak);
    // The range lists follow the run.
    for (QComboBox* b : {bulan_, tahun_, jenis_}) connect(b, &QComboBox::currentIndexChanged, this, &rekapgajigolongan::refill);
    connect(tglRencana_, &QLineEdit::editingFinished, this, &rekapgajigolongan::refill);

    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Gaji"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("Jenis Pegawai"), rowWidget(this, {cpns_, pns_, seluruhPeg_}));
    form->addRow(QStringLiteral("Cetak berdasarkan"), rowWidget(this, {perSkpd_, perSatker_, seluruh_}));
    form->addRow(QStringLiteral("Dari"), dari_);
    form->addRow(QStringLiteral("s/d"), sampai_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Rekapitulasi Gaji Per Golongan")));
    v->addLayout(form);
    v->addWidget(rowWidget(this, {cetak, keluar}));
}

// Clears both lists first, so a mode without a range or a run that cannot be read leaves them
// empty instead of holding units of an earlier run. cetak() relies on this to refuse a range mode
// without data.
void rekapgajigolongan::refill() {
    dari_->clear();
    sampai_->clear();
    if (mode_ != 1 && mode_ != 2) return;
    Run run;
    // An incomplete run is passed over silently, since this also runs while the user is still
    // filling in the form.
    if (!gradeRun(&run).isEmpty()) return;
    const QStringList items = gradeUnits(state_.conn(), run, static_cast<GradeMode>(mode_), pickedSkpd_);
    dari_->addItems(items);
    sampai_->addItems(items);
    dari_->setCurrentIndex(items.isEmpty() ? -1 : 0);
    // The default range covers everything: with 12 units the lists stand at 0 and 11. An empty
    // list gives -1, which means no selection.
    sampai_->setCurrentIndex(static_cast<int>(items.size()) - 1);
}

void rekapgajigolongan::chooseMode(int mode) {
    if (mode == 2) {
        // A cancelled picker leaves the mode and the lists as they were.
        state_.MKDSKPD.clear();
        // The picker answers through MKDSKPD, emptied just before, so a value that is still blank
        // afterwards means that nothing was picked.
        state_.screens->open(QStringLiteral("vwskpd"), state_, this);
        if (state_.MKDSKPD.trimmed().isEmpty()) {
            // The click has already moved the mark to per Satker, so it is put back on the mode
            // still in force. setChecked() does not emit idClicked, so this method is not entered
            // again.
            if (mode_ == 1) perSkpd_->setChecked(true);
            else if (mode_ == 3) seluruh_->setChecked(true);
            else if (mode_ == 2) perSatker_->setChecked(true);
            else {
                // An exclusive group does not let its checked button be unchecked, so exclusivity
                // is lifted for a moment to return to no choice at all.
                auto* g = perSatker_->group();
                g->setExclusive(false);
                perSatker_->setChecked(false);
                g->setExclusive(true);
            }
            // Clearing the shared code before the picker also wiped the earlier pick, which the
            // lists on show still belong to.
            if (mode_ == 2) state_.MKDSKPD = pickedSkpd_;
            return;
        }
        pickedSkpd_ = state_.MKDSKPD.trimmed();
    }
    // The mode must be stored before refill(), which reads it to decide what to load.
    mode_ = mode;
    refill();
}

void rekapgajigolongan::cetak() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    if (mode_ == 0) return info(QStringLiteral("CETAK BERDASARKAN BELUM DIPILIH"));
    // SKPD codes take the first 3 characters of an entry and Satker codes the first 15; trimmed()
    // drops the padding of shorter ones.
    const int width = mode_ == 1 ? 3 : 15;
    const QString from = dari_->currentText().left(width).trimmed(), to = sampai_->currentText().left(width).trimmed();
    // Mode 3 has no range, so its empty lists are normal; in the other modes an empty end means
    // there is nothing to print.
    if (mode_ != 3 && (from.isEmpty() || to.isEmpty())) return info(QStringLiteral("DATA GAJI TIDAK ADA"));
    const Status status = cpns_->isChecked() ? Status::Cpns : pns_->isChecked() ? Status::Pns : Status::Seluruh;
    const Recap r = rekapGajiGolongan(state_.conn(), run, static_cast<GradeMode>(mode_), status, from, to);
    if (!readable(r)) return;
    state_.globals[gv::KET] = r.variables.at(QStringLiteral("KET")).str;
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.globals[gv::NAMAPEMDA] = r.variables.at(QStringLiteral("NAMAPEMDA")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    // Only the range modes set these two globals; mode 3 leaves them as they were.
    if (mode_ != 3) {
        state_.globals[gv::MKDSKPD1] = from;
        state_.globals[gv::MKDSKPD2] = to;
    }
    deliver(r, false, false, false);
}

}  // namespace vendaro::recaps
