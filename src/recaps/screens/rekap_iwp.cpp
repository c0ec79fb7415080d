/*
 * Turns the chosen salary run and the SKPD entry into the 10% IWP recap and sends it to a preview,
 * a printer or a spreadsheet. The constructor lays out the form and ties the button to cetak(),
 * which checks the run, builds the recap and writes the shared state only once the recap is
 * readable. Spreadsheet output takes its own path at the end, the other outputs go through
 * deliver().
 */
#include "recaps/screens/rekap_iwp.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "core/spreadsheet.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

rekap_iwp::rekap_iwp(AppState& state, QWidget* parent) : GradeScreen(state, QStringLiteral("rekap_iwp"), QStringLiteral("Cetak Daftar Gaji"), parent) {
    buildRunControls(false, false, false, false);
    skpd_ = new QComboBox(this);
    skpd_->setObjectName(QStringLiteral("skpd"));
    fillSkpdList(state_, skpd_);
    // The list is locked, so the recap runs for whatever entry fillSkpdList() leaves current;
    // currentText() still works on a disabled box.
    skpd_->setEnabled(false);
    outputOptions(preview_, printer_, excel_, QStringLiteral("To Printer"));
    QPushButton* cetak = button(QStringLiteral("Cetak"), QStringLiteral("cetak"));
    connect(cetak, &QPushButton::clicked, this, &rekap_iwp::cetak);
    auto* form = new QFormLayout;
    runRows(form, QStringLiteral("Bulan / Tahun Gaji"), QStringLiteral("Jenis Gaji"), QStringLiteral("Tgl Rencana Bayar"));
    form->addRow(QStringLiteral("SKPD"), skpd_);
    form->addRow(QString(), rowWidget(this, {preview_, printer_, excel_}));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading(this, QStringLiteral("Cetak Rekapitulasi Pemotongan IWP 10%")));
    v->addLayout(form);
    v->addWidget(cetak);
}

void rekap_iwp::cetak() {
    Run run;
    const QString check = gradeRun(&run);
    if (!check.isEmpty()) return info(check);
    // An entry starts with its three-character code: "101 DINAS" gives "101". With no current
    // entry the code is empty.
    const QString shown = skpd_->currentText().left(3);
    const Recap r = rekapIwp(state_.conn(), run, shown);
    if (!readable(r)) return;
    state_.MKDSKPD = shown;
    // rekapIwp() has to supply these three variables, because at() is given no default for a
    // missing key.
    state_.globals[gv::MJENISGAJI] = r.variables.at(QStringLiteral("MJENISGAJI")).str;
    state_.globals[gv::MNAMAPEMDA] = r.variables.at(QStringLiteral("MNAMAPEMDA")).str;
    state_.globals[gv::MKOTA] = r.variables.at(QStringLiteral("MKOTA")).str;
    state_.cursors[QStringLiteral("SKPD")] = state_.conn().query(QStringLiteral("SELECT * FROM SKPD_TBL WHERE KDSKPD = ?k"), {{QStringLiteral("k"), shown}});
    // This branch does by hand what the export needs: it keeps the recap in last_, registers its
    // rows as a cursor and shows a warning before the export starts. The return keeps deliver()
    // from handling the same recap again.
    if (excel_->isChecked()) {
        last_ = r;
        state_.cursors[r.cursor] = r.rows;
        if (!r.warning.isEmpty()) state_.dialogs->message(this, r.warning, QStringLiteral("INFO"), ui::Icon::Warning);
        goexcel(state_, r.rows, this);
        return;
    }
    deliver(r, printer_->isChecked(), false, preview_->isChecked());
}

}  // namespace vendaro::recaps
