/*
 * Lists the employees bupList returns for a chosen month and passes that list on to a spreadsheet.
 * proses fills rows_, the grid and the count together. excel exports rows_ without a new query, so
 * it needs a proses first, and changing the month lists in between does not alter what is
 * exported.
 */
#include "history/events/bup.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/spreadsheet.h"
#include "history/events/eventui.h"
#include "history/events/personnel.h"

namespace vendaro::history {

bup::bup(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("bup"));
    setWindowTitle(QStringLiteral("Daftar Pegawai BUP"));
    bulan_ = named(new QComboBox(this), "bulan");
    tahun_ = named(new QComboBox(this), "tahun");
    fillMonthYear(bulan_, tahun_, today);
    auto* proses = named(new QPushButton(QStringLiteral("Proses"), this), "proses");
    // fillGrid is called without column names, so these headers must stay in the order of the
    // columns bupList returns.
    grid_ = makeGrid(this, {QStringLiteral("Nip"), QStringLiteral("N a m a"), QStringLiteral("Tgl.Lahir"), QStringLiteral("Gol"),
                            QStringLiteral("Eselon"), QStringLiteral("B U P"), QStringLiteral("Jabatan Fungsional")});
    jumlah_ = named(new QLineEdit(QStringLiteral("0"), this), "jumlah");
    jumlah_->setReadOnly(true);
    auto* excel = named(new QPushButton(QStringLiteral("Preview dengan Excel"), this), "excel");

    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(QStringLiteral("Daftar Pegawai Jatuh Tempo BUP"), this));
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Bulan Jatuh Tempo"), this), 0, 0);
    top->addWidget(bulan_, 0, 1);
    top->addWidget(tahun_, 0, 2);
    top->addWidget(proses, 0, 3);
    v->addLayout(top);
    v->addWidget(grid_);
    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Jumlah Pegawai BUP"), this), 0, 0);
    bottom->addWidget(jumlah_, 0, 1);
    bottom->addWidget(excel, 0, 2);
    v->addLayout(bottom);

    connect(proses, &QPushButton::clicked, this, &bup::proses);
    connect(excel, &QPushButton::clicked, this, &bup::excel);
}

void bup::proses() {
    const QDate m = chosenMonth(bulan_, tahun_);
    if (!m.isValid()) {
        state_.dialogs->message(this, kPilihBulan, QStringLiteral("INFO"));
        return;
    }
    if (!state_.connected()) return;
    rows_ = bupList(state_.conn(), m.month(), m.year());
    // Records that a query was run, not that it found anything; an empty result sets it too.
    formed_ = true;
    fillGrid(grid_, rows_);
    jumlah_->setText(QString::number(rows_.rowCount()));
}

void bup::excel() {
    // Covers both the case where proses was not yet run and the case where it found nobody; the
    // user gets the same message for either.
    if (!formed_ || rows_.isEmpty()) {
        state_.dialogs->message(this, kDataTidakAda, QStringLiteral("INFO"));
        return;
    }
    testexcel(state_, rows_, this);
}

}  // namespace vendaro::history
