/*
 * Prints rice orders for a payroll run, either as a recap or as a listing. The user picks a run
 * and a scope; rekapitulasi prints for any chosen scope, while the listing takes two steps, as
 * nominatif first uncovers a row with two choices and its own print button. Both print paths check
 * the run, then the scope, and write the run into the shared state after the recap was read
 * without error.
 */
#include "recaps/screens/doberas.h"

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

doberas::doberas(AppState& state, QWidget* parent) : RangeScreen(state, QStringLiteral("doberas"), QStringLiteral("Pencetakan DO Beras"), parent) {
    buildRunControls(true, false, false, true);
    // buildRunControls(…, false, …) leaves the year unchosen, so the first entry is taken here. It
    // has to follow that call, which creates tahun_.
    tahun_->setCurrentIndex(0);
    buildRange();
    QPushButton* rekap = button(QStringLiteral("Rekapitulasi"), QStringLiteral("rekapitulasi"));
    nominatif_ = button(QStringLiteral("Nominatif"), QStringLiteral("nominatif"));
    nominatif_->setEnabled(false);
    individu_ = option(QStringLiteral("Individu"), QStringLiteral("individu"));
    perUnit_ = option(QStringLiteral("Satker/SKPD"), QStringLiteral("perunit"));
    exclusive(this, {individu_, perUnit_});
    individu_->setChecked(true);
    cetak_ = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    pilihan_ = rowWidget(this, {individu_, perUnit_, cetak_});
    pilihan_->setVisible(false);
    connect(rekap, &QPushButton::clicked, this, &doberas::rekapitulasi);
    connect(nominatif_, &QPushButton::clicked, this, &doberas::nominatif);
    connect(cetak_, &QPushButton::clicked, this, &doberas::cetak);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QStringLiteral("Bulan/Tahun Gaji"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(rencanaLabel_, rencanaRow_);
    rangeRows(form);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Pencetakan DO Beras")));
    v->addLayout(form);
    v->addWidget(rowWidget(this, {rekap, nominatif_}));
    v->addWidget(pilihan_);
}

// Scope 1 has no unit range, so the listing is switched off for it. The base version comes last
// because it opens the pickers for scopes 2 and 3, and the old listing row should be gone by then.
void doberas::chooseScope(int scope) {
    pilihan_->setVisible(false);
    nominatif_->setEnabled(scope != 1);
    RangeScreen::chooseScope(scope);
}

void doberas::rekapitulasi() {
    pilihan_->setVisible(false);
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    // Scope 0 means that no scope button was clicked yet.
    if (scope_ == 0) return info(QStringLiteral("CETAK BERDASARKAN BELUM DIPILIH"));
    const Recap r = doBeras(state_.conn(), run, static_cast<Scope>(scope_), dariKode_->text(), sdKode_->text());
    if (!readable(r)) return;
    state_.MTGLGAJI = run.date;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    deliver(r, false, false, false);
}

void doberas::nominatif() { pilihan_->setVisible(scope_ == 2 || scope_ == 3); }

void doberas::cetak() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    // The listing accepts scopes 2 and 3 alone, so scope 1, valid in rekapitulasi, is refused
    // here.
    if (scope_ != 2 && scope_ != 3) return info(QStringLiteral("CETAK BERDASARKAN BELUM DIPILIH"));
    const Scope scope = static_cast<Scope>(scope_);
    const Recap r = individu_->isChecked() ? nominatifBeras(state_.conn(), run, scope, dariKode_->text(), sdKode_->text())
                                           : berasPerUnit(state_.conn(), run, scope, dariKode_->text(), sdKode_->text());
    if (!readable(r)) return;
    state_.MTGLGAJI = run.date;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    deliver(r, false, false, false);
}

}  // namespace vendaro::recaps
