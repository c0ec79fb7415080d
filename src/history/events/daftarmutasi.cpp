/*
 * Reports the master records that changed for a payroll month, for one of four kinds of change, to
 * a spreadsheet, the preview or the printer. The month is held as text in a read-only box, which
 * pickMonth writes and month() parses back. cetak reads the box and both button groups, runs
 * masterChanges, keeps the rows in rows_ and in the shared cursors, and then branches on the
 * output.
 */
#include "history/events/daftarmutasi.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/dialogs/calendar.h"
#include "core/spreadsheet.h"
#include "history/events/personnel.h"

namespace vendaro::history {

daftarmutasi::daftarmutasi(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("daftarmutasi"));
    setWindowTitle(QStringLiteral("Daftar Mutasi Data Pegawai"));
    // Starts at the first day of today's month: 17 August gives 01-08 with the year.
    bulan_ = named(new QLineEdit(dateText(QDate(today.year(), today.month(), 1)), this), "bulangaji");
    bulan_->setReadOnly(true);
    auto* pick = named(new QPushButton(QStringLiteral("..."), this), "kalender");

    auto* kinds = new QGroupBox(this);
    auto* kv = new QVBoxLayout(kinds);
    kind_ = new QButtonGroup(this);
    const char* kindTexts[] = {"Perubahan Gaji Pokok / Pangkat", "Perubahan Kode Jiwa Pegawai",
                               "Perubahan Tunjangan Struktural/Fungsional", "Pindah Satuan Kerja"};
    for (int i = 0; i < 4; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(kindTexts[i]), kinds);
        b->setObjectName(QStringLiteral("jenis%1").arg(i + 1));
        // Ids count from 1, so checkedId is directly the kind that masterChanges and
        // mutationLayout receive. The order of kindTexts fixes the numbers: "Pindah Satuan Kerja"
        // is 4.
        kind_->addButton(b, i + 1);
        kv->addWidget(b);
    }
    // One button is checked from the start, so checkedId does not return -1.
    kind_->button(1)->setChecked(true);
    auto* outs = new QGroupBox(this);
    auto* ov = new QHBoxLayout(outs);
    output_ = new QButtonGroup(this);
    const char* outTexts[] = {"Excel", "Preview", "Printer"};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(outTexts[i]), outs);
        b->setObjectName(QString::fromLatin1(outTexts[i]).toLower());
        // This gives 1 for Excel, 2 for Preview and 3 for Printer. setOutput and cetak use these
        // numbers literally, so outTexts cannot be reordered alone.
        output_->addButton(b, i + 1);
        ov->addWidget(b);
    }
    output_->button(2)->setChecked(true);
    auto* cetak = named(new QPushButton(QStringLiteral("Cetak"), this), "cetak");

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Pencetakan Daftar Perubahan Data Pegawai"), this));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Peruntukan Pencetakan Gaji Bulan :"), this));
    top->addWidget(bulan_);
    top->addWidget(pick);
    v->addLayout(top);
    v->addWidget(kinds);
    v->addWidget(outs);
    v->addWidget(cetak);

    connect(pick, &QPushButton::clicked, this, &daftarmutasi::pickMonth);
    connect(cetak, &QPushButton::clicked, this, &daftarmutasi::cetak);
}

QDate daftarmutasi::month() const { return parseDate(bulan_->text()); }
void daftarmutasi::setKind(int kind) { kind_->button(kind)->setChecked(true); }
void daftarmutasi::setOutput(Output out) {
    output_->button(out == Output::Excel ? 1 : out == Output::Preview ? 2 : 3)->setChecked(true);
}

void daftarmutasi::pickMonth() {
    QDate d = month();
    // The calendar opens on the date in the box, or on the current date when that text cannot be
    // read.
    if (!d.isValid()) d = QDate::currentDate();
    const std::optional<QDate> a = calendar01(state_, std::optional<QDate>(d), this);
    // An empty result leaves the box unchanged.
    if (a) bulan_->setText(dateText(*a));
}

void daftarmutasi::cetak() {
    const QDate m = month();
    state_.MTGLGAJI = m;
    if (!m.isValid() || !state_.connected()) return;
    const int kind = kind_->checkedId();
    rows_ = masterChanges(state_.conn(), m, kind);
    // Stored before the branch on the output, so the cursor is replaced for a spreadsheet as well.
    state_.cursors[QStringLiteral("mut")] = rows_;
    const int out = output_->checkedId();
    if (out == 1) {
        // The spreadsheet branch tests for rows itself; the other two outputs leave that to
        // printRows.
        if (rows_.isEmpty()) {
            state_.dialogs->message(this, kDataTidakAda, QStringLiteral("INFO"));
            return;
        }
        testexcel(state_, rows_, this);
        return;
    }
    report::Variables vars = pemdaVariables(state_.conn());
    vars[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(m);
    // Page setup is requested for the preview only: out 2 gives Preview with true, out 3 gives
    // Printer with false.
    report::OutputPlan plan = planFor(out == 2 ? Output::Preview : Output::Printer, out == 2);
    printRows(state_, mutationLayout(kind), rows_, vars, plan, this);
}

}  // namespace vendaro::history
