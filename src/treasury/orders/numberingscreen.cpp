/*
 * Shows the dialog that gives the units of one pay run their SPM or SP2D numbers and lists the
 * numbers already made. The sp2d_ flag, set at construction, picks the table, the wording and
 * whether the SKPD box exists. Both actions first pass through selection, which builds the Run
 * from the boxes or reports why it cannot. create then hands the run to the numbering functions,
 * which report each number back through a callback into the status label, while previewExcel only
 * reads the listing and exports it.
 */
#include "treasury/orders/numberingscreen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/globalnames.h"
#include "core/spreadsheet.h"
#include "treasury/orders/rows.h"

namespace vendaro::treasury {

NumberingScreen::NumberingScreen(AppState& state, bool sp2d, QWidget* parent)
    : RecapScreen(state, sp2d ? QStringLiteral("crtnomorsp2d") : QStringLiteral("crtnomorspm"),
                  sp2d ? QStringLiteral("Pembentukan Nomor SP2D") : QStringLiteral("Pembentukan Nomor SPM"), parent),
      sp2d_(sp2d) {
    setWindowFlags(windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    auto* heading = new QLabel(sp2d ? QStringLiteral("PEMBENTUKAN NOMOR SP2D PER SKPD") : QStringLiteral("PEMBENTUKAN NOMOR SPM PER SATKER"), this);
    heading->setObjectName(QStringLiteral("judul"));
    bulan_ = monthList(false);
    tahun_ = yearList(false);
    jenis_ = kindList(true, true);
    tglRencana_ = dateBox(QStringLiteral("tglrencana"));
    rencanaRow_ = rowWidget(this, {new QLabel(QStringLiteral("Tanggal Rencana Bayar"), this), tglRencana_,
                                   calendarButton(tglRencana_, false, jenis_)});
    rencanaRow_->hide();
    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("status"));
    status_->hide();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Bulan / Tahun Gaji"), rowWidget(this, {bulan_, tahun_}));
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(rencanaRow_);
    // In SPM mode skpd_ stays null, so code that reads it must test sp2d_ first, as create does.
    if (sp2d) {
        skpd_ = new QComboBox(this);
        skpd_->setObjectName(QStringLiteral("skpd"));
        fillSkpd(state_, skpd_, false);
        form->addRow(QStringLiteral("SKPD"), skpd_);
    }
    QPushButton* create = button(QStringLiteral("Create"), QStringLiteral("create"));
    QPushButton* excel = button(QStringLiteral("Preview ke Excel"), QStringLiteral("excel"));
    QPushButton* exit = button(QStringLiteral("Exit"), QStringLiteral("exit"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(heading);
    v->addLayout(form);
    v->addWidget(status_);
    v->addWidget(rowWidget(this, {create, excel, exit}));
    // activated fires only when the user picks an entry, not on setCurrentIndex, so code that
    // changes the kind must call chooseKind itself to keep the date row in step.
    connect(jenis_, qOverload<int>(&QComboBox::activated), this, &NumberingScreen::chooseKind);
    connect(create, &QPushButton::clicked, this, &NumberingScreen::create);
    connect(excel, &QPushButton::clicked, this, &NumberingScreen::previewExcel);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

// List positions start at 0 and kinds at 1, so the first entry, index 0, is tested as kind 1.
void NumberingScreen::chooseKind(int index) { rencanaRow_->setVisible(plannedKind(index + 1)); }

// Tells the user about a refusal itself, so callers just return on false and must not use the run.
bool NumberingScreen::selection(Run* run) {
    const QString refusal = runFrom(jenis_, bulan_, tahun_, tglRencana_, run, QStringLiteral("Tanggal Rencana Bayar"));
    if (!refusal.isEmpty()) {
        info(refusal);
        return false;
    }
    return true;
}

void NumberingScreen::create() {
    status_->clear();
    status_->show();
    Run run;
    if (!selection(&run)) return;
    auto shown = [this](const QString& number) { status_->setText(number); };
    const QDate today = QDate::currentDate();
    reference::OrderNumbering n;
    if (sp2d_) {
        // No choice and the first entry both give an empty code, which createSp2dNumbers takes as
        // all SKPDs of the run. A later entry gives its first three characters as the filter.
        const QString skpd = skpd_->currentIndex() > 0 ? skpd_->currentText().left(3) : QString();
        n = createSp2dNumbers(state_.conn(), run, skpd, today, shown);
    } else {
        n = createSpmNumbers(state_.conn(), run, today, shown);
    }
    if (!n.error.isEmpty()) {
        // The callback may already have put a number in the label before the failure, so it is
        // cleared.
        status_->clear();
        state_.dialogs->message(this, n.error, QStringLiteral("INFO"), ui::Icon::Warning);
        return;
    }
    state_.dialogs->message(this,
                            QStringLiteral("PROSES SELESAI\n") + (sp2d_ ? QStringLiteral("PEMBENTUKAN NOMOR SP2D SELESAI ")
                                                                        : QStringLiteral("PEMBENTUKAN NOMOR SPM SELESAI ")),
                            QStringLiteral("INFO"), ui::Icon::Information);
}

void NumberingScreen::previewExcel() {
    Run run;
    if (!selection(&run)) return;
    QString error;
    const db::ResultSet rs = sp2d_ ? sp2dListing(state_.conn(), run, &error) : spmListing(state_.conn(), run, &error);
    if (!error.isEmpty()) {
        info(QStringLiteral("DATA GAGAL DIBACA: %1").arg(error));
        return;
    }
    // Checked after the error, so an empty listing here means the query worked and found no
    // numbers for the run.
    if (rs.isEmpty()) {
        info(QStringLiteral("NOMOR BELUM DIBENTUK"));
        return;
    }
    goexcel(state_, rs, this);
}

}  // namespace vendaro::treasury
