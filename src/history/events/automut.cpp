/*
 * Lets the user choose a payroll month, runs proposeMutations for it and previews the month's
 * rows. proses and preview each read the two lists afresh, so preview needs no earlier proses in
 * this dialog. During a run the three read-only boxes act as a progress display, fed by a
 * callback.
 */
#include "history/events/automut.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "history/events/eventui.h"

namespace vendaro::history {

automut::automut(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state), today_(today) {
    setObjectName(QStringLiteral("automut"));
    setWindowTitle(QStringLiteral("Create Data Perubahan Gaji"));
    bulan_ = named(new QComboBox(this), "bulan");
    tahun_ = named(new QComboBox(this), "tahun");
    fillMonthYear(bulan_, tahun_, today);
    nomor_ = named(new QLineEdit(this), "nomor");
    jumlah_ = named(new QLineEdit(this), "jumlah");
    nip_ = named(new QLineEdit(this), "nipproses");
    for (QLineEdit* e : {nomor_, jumlah_, nip_}) e->setReadOnly(true);
    auto* prosesButton = named(new QPushButton(QStringLiteral("Proses"), this), "proses");
    auto* previewButton = named(new QPushButton(QStringLiteral("Preview"), this), "preview");
    auto* exit = named(new QPushButton(QStringLiteral("Exit"), this), "exit");

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Create Mutasi Otomatis"), this));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Bulan / Tahun Gaji"), this), 0, 0);
    g->addWidget(bulan_, 0, 1);
    g->addWidget(tahun_, 0, 2);
    g->addWidget(nomor_, 1, 0);
    g->addWidget(jumlah_, 1, 1);
    g->addWidget(nip_, 1, 2);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addWidget(prosesButton);
    b->addWidget(previewButton);
    b->addStretch();
    b->addWidget(exit);
    v->addLayout(b);

    connect(prosesButton, &QPushButton::clicked, this, [this] { proses(); });
    connect(previewButton, &QPushButton::clicked, this, &automut::preview);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void automut::setMonth(int month, int year) {
    // List positions count from 0, so month 3 selects index 2. A year that is not listed makes
    // findText return -1, which clears the selection, and chosenMonth then gives an invalid date.
    bulan_->setCurrentIndex(month - 1);
    tahun_->setCurrentIndex(tahun_->findText(QString::number(year)));
}

QString automut::progressText() const { return nomor_->text() + '|' + jumlah_->text() + '|' + nip_->text(); }

ProposalRun automut::proses() {
    const QDate month = chosenMonth(bulan_, tahun_);
    // This is also the state right after construction, since fillMonthYear leaves both lists
    // unselected.
    if (!month.isValid()) {
        state_.dialogs->message(this, kPilihBulan, QStringLiteral("INFO"));
        return {};
    }
    if (!state_.connected()) return {};
    const ProposalRun run = proposeMutations(state_.conn(), month, today_, [this](int n, int p, const QString& nip) {
        nomor_->setText(QString::number(n));
        jumlah_->setText(QString::number(p));
        nip_->setText(nip);
        // The run blocks the event loop, so the boxes would not repaint without this call. Leaving
        // out user input keeps a click from starting a second run or closing the dialog halfway;
        // such events wait until the run is over.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    if (run.ok) {
        // The final count replaces the last progress figure. After a failed run the box shows 0
        // instead, while the other two keep their last values.
        jumlah_->setText(QString::number(run.proposals));
        state_.dialogs->message(this, run.message, QStringLiteral("INFO"), ui::Icon::Information);
    } else {
        jumlah_->setText(QStringLiteral("0"));
        state_.dialogs->message(this, run.message, QStringLiteral("INFO"), ui::Icon::Warning);
    }
    return run;
}

void automut::preview() {
    const QDate month = chosenMonth(bulan_, tahun_);
    if (!month.isValid()) {
        state_.dialogs->message(this, kPilihBulan, QStringLiteral("INFO"));
        return;
    }
    if (!state_.connected()) return;
    const db::ResultSet rows = mutationPrintRows(state_.conn(), month, 0);
    // Stored before printRows tests for rows, so an empty result also replaces the previous
    // cursor.
    state_.cursors[QStringLiteral("mutasi")] = rows;
    report::Variables vars = pemdaVariables(state_.conn());
    // Set after the PEMDA columns are copied, so this value wins over a column of the same name.
    vars[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(month);
    printRows(state_, QStringLiteral("automut"), rows, vars, planFor(Output::Preview), this);
}

}  // namespace vendaro::history
