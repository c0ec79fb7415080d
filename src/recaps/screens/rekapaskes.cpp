/*
 * Builds the recap of the Askes deduction for a salary run, limited to a scope and a range of
 * codes, and can export it to a spreadsheet. The base class supplies the run controls and the
 * range inputs, which the constructor places on the form. The button leads to rekapitulasi(),
 * which validates both, builds the recap and fills the shared state before delivery.
 */
#include "recaps/screens/rekapaskes.h"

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

rekapaskes::rekapaskes(AppState& state, QWidget* parent)
    : RangeScreen(state, QStringLiteral("rekapaskes"), QStringLiteral("Pencetakan DO Beras"), parent) {
    buildRunControls(true, false, false, true);
    // This depends on buildRunControls() having created the year box; the first year in the list
    // is the starting choice.
    tahun_->setCurrentIndex(0);
    buildRange();
    excel_ = new QCheckBox(QStringLiteral("Export ke Excel"), this);
    excel_->setObjectName(QStringLiteral("excel"));
    QPushButton* go = button(QStringLiteral("Rekapitulasi"), QStringLiteral("rekapitulasi"));
    connect(go, &QPushButton::clicked, this, &rekapaskes::rekapitulasi);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(QStringLiteral("Bulan/Tahun Gaji"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(rencanaLabel_, rencanaRow_);
    rangeRows(form);
    form->addRow(QString(), excel_);
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Pencetakan Rekapitulasi Potongan Askes")));
    v->addLayout(form);
    v->addWidget(go);
}

void rekapaskes::rekapitulasi() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    // Zero means that no basis has been chosen. It has to be caught before the cast below, which
    // would turn it into a Scope without any check.
    if (scope_ == 0) return info(QStringLiteral("CETAK BERDASARKAN BELUM DIPILIH"));
    const Recap r = rekapAskes(state_.conn(), run, static_cast<Scope>(scope_), dariKode_->text(), sdKode_->text());
    if (!readable(r)) return;
    // The shared date, kind and PEMDA cursor change only after a readable recap, so a refused
    // print leaves the former values in place.
    state_.MTGLGAJI = run.date;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.cursors[QStringLiteral("pemda")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    deliver(r, false, excel_->isChecked(), false);
}

}  // namespace vendaro::recaps
