/*
 * Produces the list of employees whose salary is stopped, for a salary kind and a date. The kind
 * decides where the date comes from: plannedKind kinds use the planned payment date, the others
 * the month lists, and kindChosen shows or hides the date controls to match. cetak collects the
 * input in a StopListQuery, reduces it to one date with stopListDate, fetches the rows and sends
 * them to a spreadsheet or the daftarstop report.
 */
#include "history/events/daftarpegawaistop.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/spreadsheet.h"
#include "history/events/personnel.h"

namespace vendaro::history {

daftarpegawaistop::daftarpegawaistop(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("daftarpegawaistop"));
    setWindowTitle(QStringLiteral("Daftar Pegawai Stop"));
    bulan_ = named(new QComboBox(this), "bulan");
    tahun_ = named(new QComboBox(this), "tahun");
    fillMonthYear(bulan_, tahun_, today);
    jenis_ = named(new QComboBox(this), "jenisgaji");
    // Without a connection the list stays empty and its index is -1, which later gives kind 0.
    if (state_.connected()) {
        // The order matters, because the kind used later is the list position plus one and not the
        // code in the entry's text. A row added in the middle shifts the kind of every entry after
        // it.
        const db::ResultSet kinds =
            state_.conn().query(QStringLiteral("SELECT KDGAJI, NMGAJI FROM JENISGAJI_TBL ORDER BY KDGAJI"));
        for (int r = 0; r < kinds.rowCount(); ++r)
            jenis_->addItem(kinds.text(r, QStringLiteral("KDGAJI")).left(1) + QLatin1Char(' ') +
                            kinds.text(r, QStringLiteral("NMGAJI")).trimmed());
    }
    jenis_->setCurrentIndex(jenis_->count() > 0 ? 0 : -1);
    rencanaLabel_ = named(new QLabel(QStringLiteral("Tanggal Rencana Bayar"), this), "labelrencana");
    rencana_ = named(new QLineEdit(this), "tglrencana");
    rencana_->setReadOnly(true);
    kalender_ = named(new QPushButton(QStringLiteral("..."), this), "kalender");
    preview_ = named(new QRadioButton(QStringLiteral("Preview"), this), "preview");
    printer_ = named(new QRadioButton(QStringLiteral("Printer"), this), "printer");
    excel_ = named(new QRadioButton(QStringLiteral("Excel"), this), "excel");
    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {preview_, printer_, excel_}) group->addButton(b);
    preview_->setChecked(true);
    auto* cetak = named(new QPushButton(QStringLiteral("Cetak"), this), "cetak");
    auto* exit = named(new QPushButton(QStringLiteral("Exit"), this), "exit");

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("DAFTAR PEGAWAI YANG DI STOP GAJI"), this));
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Bulan / Tahun Gaji"), this), 0, 0);
    g->addWidget(bulan_, 0, 1);
    g->addWidget(tahun_, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Jenis Gaji"), this), 1, 0);
    g->addWidget(jenis_, 1, 1, 1, 2);
    g->addWidget(rencanaLabel_, 2, 0);
    g->addWidget(rencana_, 2, 1);
    g->addWidget(kalender_, 2, 2);
    g->addWidget(preview_, 3, 0);
    g->addWidget(printer_, 3, 1);
    g->addWidget(excel_, 3, 2);
    v->addLayout(g);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(cetak);
    b->addWidget(exit);
    v->addLayout(b);

    connect(jenis_, &QComboBox::currentIndexChanged, this, &daftarpegawaistop::kindChosen);
    connect(kalender_, &QPushButton::clicked, this, &daftarpegawaistop::pickDate);
    connect(cetak, &QPushButton::clicked, this, &daftarpegawaistop::cetak);
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    // Called by hand because the index was set before the signal was connected, so the date
    // controls would otherwise not match the first kind.
    kindChosen();
}

void daftarpegawaistop::kindChosen() {
    // The third entry, index 2, is kind 3.
    const bool planned = plannedKind(jenis_->currentIndex() + 1);
    rencanaLabel_->setVisible(planned);
    rencana_->setVisible(planned);
    kalender_->setVisible(planned);
}

void daftarpegawaistop::pickDate() {
    // No start date is passed, so a date already in the box is not handed to the calendar. If no
    // date comes back, the box keeps its text.
    const std::optional<QDate> d = calendar(state_, std::nullopt, this);
    if (d) rencana_->setText(dateText(*d));
}

// Anything other than Preview or Printer checks the Excel button.
void daftarpegawaistop::setOutput(Output out) {
    (out == Output::Preview ? preview_ : out == Output::Printer ? printer_ : excel_)->setChecked(true);
}

void daftarpegawaistop::cetak() {
    StopListQuery q;
    q.kind = jenis_->currentIndex() + 1;
    q.month = chosenMonth(bulan_, tahun_);
    // For other kinds the box is hidden and not read, so a date left from an earlier choice has no
    // effect.
    if (plannedKind(q.kind)) {
        // A planned date that does not exist is named, not taken for an empty box.
        const std::optional<QDate> planned = checkDateBox(*state_.dialogs, this, rencana_, QStringLiteral("Tanggal Rencana Bayar"));
        // No value means the box was refused, so the query is not built any further.
        if (!planned) return;
        q.planned = *planned;
    }
    q.user = state_.muser;
    // This one date serves as the input check, as MTGLGAJI in the shared state and as the report
    // variable, which keeps the three equal.
    const QDate d = stopListDate(q);
    if (!d.isValid()) {
        // The message names the input this kind depends on: the planned date or the month lists.
        state_.dialogs->message(this, plannedKind(q.kind) ? QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI") : kPilihBulan,
                                QStringLiteral("INFO"));
        return;
    }
    // Tested after the input, so a missing date is reported even without a connection.
    if (!state_.connected()) return;
    // cpublic is given the whole state, so the date and kind are stored after it and hold whatever
    // it may have set.
    state_.cpublic(state_);
    state_.MTGLGAJI = d;
    state_.MKDJNSTRANS = q.kind;
    rows_ = stopList(state_.conn(), q);
    state_.cursors[QStringLiteral("DAFTAR")] = rows_;
    // A spreadsheet needs its own test for rows, because it does not go through printRows.
    if (excel_->isChecked()) {
        if (rows_.isEmpty()) {
            state_.dialogs->message(this, kDataTidakAda, QStringLiteral("INFO"));
            return;
        }
        goexcel(state_, rows_, this);
        return;
    }
    report::Variables vars = pemdaVariables(state_.conn());
    vars[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(d);
    // Excel has already returned, so a printer button that is not checked means the preview.
    printRows(state_, QStringLiteral("daftarstop"), rows_, vars, planFor(printer_->isChecked() ? Output::Printer : Output::Preview),
              this);
}

}  // namespace vendaro::history
