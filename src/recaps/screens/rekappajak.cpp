/*
 * Builds the recap of the tax deduction for a salary run in one of three scopes and sends it to
 * the output that is ticked. The constructor keeps at most one output box ticked at a time, and
 * none is allowed too. Both the button and Enter in the date field lead to apply(), which checks
 * the run, builds the recap, updates the shared state and then delivers or merely stores the
 * result.
 */
#include "recaps/screens/rekappajak.h"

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

rekappajak::rekappajak(AppState& state, QWidget* parent) : GradeScreen(state, QStringLiteral("rekappajak"), QStringLiteral("Rekap Pajak"), parent) {
    buildRunControls(true, false, true, false);
    // The year box exists only once buildRunControls() has run.
    tahun_->setCurrentIndex(0);
    seluruh_ = option(QStringLiteral("Seluruh"), QStringLiteral("seluruh"));
    skpd_ = option(QStringLiteral("SKPD"), QStringLiteral("skpd"));
    satker_ = option(QStringLiteral("Satker"), QStringLiteral("satker"));
    exclusive(this, {seluruh_, skpd_, satker_});
    seluruh_->setChecked(true);
    excel_ = new QCheckBox(QStringLiteral("Excel"), this);
    excel_->setObjectName(QStringLiteral("excel"));
    preview_ = new QCheckBox(QStringLiteral("Preview"), this);
    preview_->setObjectName(QStringLiteral("preview"));
    printer_ = new QCheckBox(QStringLiteral("Printer"), this);
    printer_->setObjectName(QStringLiteral("printer"));
    // These are check boxes rather than an exclusive group so that all three can be off, a case
    // apply() handles separately. The loop makes ticking one clear the other two.
    for (QCheckBox* b : {excel_, preview_, printer_})
        connect(b, &QCheckBox::toggled, this, [this, b](bool on) {
            // Clearing another box emits toggled(false), which ends here, so the handlers do not
            // keep calling each other.
            if (!on) return;
            for (QCheckBox* other : {excel_, preview_, printer_})
                if (other != b) other->setChecked(false);
        });
    QPushButton* apply = button(QStringLiteral("Apply"), QStringLiteral("apply"));
    connect(apply, &QPushButton::clicked, this, &rekappajak::apply);
    connect(tglRencana_, &QLineEdit::returnPressed, this, &rekappajak::apply);
    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Daftar"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("Daftar "), rowWidget(this, {seluruh_, skpd_, satker_}));
    form->addRow(QString(), rowWidget(this, {excel_, preview_, printer_}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Rekapitulasi Potongan Pajak")));
    v->addLayout(form);
    v->addWidget(apply);
}

void rekappajak::apply() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    // Satker is what remains when neither of the first two is checked; the exclusive group with
    // its preset choice keeps one of the three checked.
    const Scope scope = seluruh_->isChecked() ? Scope::Seluruh : skpd_->isChecked() ? Scope::Skpd : Scope::Satker;
    const Recap r = rekapPajak(state_.conn(), run, scope);
    if (!readable(r)) return;
    // Written only after the recap proved readable, and before the split below, so the state is
    // the same whether or not something is shown.
    state_.MTGLGAJI = run.date;
    state_.globals[gv::MKDJNSTRANS] = run.kind;
    state_.cursors[QStringLiteral("pmd")] = state_.conn().query(QStringLiteral("SELECT * FROM PEMDA LIMIT 1"));
    if (!excel_->isChecked() && !preview_->isChecked() && !printer_->isChecked()) {
        // Built, nothing shown.
        last_ = r;
        state_.cursors[r.cursor] = r.rows;
        return;
    }
    // With only Preview ticked, the printer and spreadsheet flags are both false.
    deliver(r, printer_->isChecked(), excel_->isChecked(), false);
}

}  // namespace vendaro::recaps
