/*
 * Shows the employees of one work unit in a grid and exports them to an Excel file. Picking a unit
 * goes through the shared state, runs the query and keeps its result in rows_; exporting writes
 * that kept result without a new query. The file therefore holds what the last loaded pick showed,
 * and export is refused until a pick has brought rows.
 */
#include "history/events/listpegawaipersatker.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/events/eventui.h"
#include "history/events/personnel.h"
#include "platform/sheet/export.h"

namespace vendaro::history {

listpegawaipersatker::listpegawaipersatker(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("listpegawaipersatker"));
    setWindowTitle(QStringLiteral("Display Pegawai per Satker"));
    kode_ = named(new QLineEdit(this), "kdsatker");
    kode_->setMaxLength(20);
    nama_ = named(new QLabel(this), "nmsatker");
    auto* pick = named(new QPushButton(QStringLiteral("..."), this), "pilihsatker");
    grid_ = makeGrid(this, {QStringLiteral("N i p"), QStringLiteral("Nama Pegawai"), QStringLiteral("Tgl.lahir"),
                            QStringLiteral("Tmt.Capeg"), QStringLiteral("Istri"), QStringLiteral("Anak"),
                            QStringLiteral("Sts.Peg"), QStringLiteral("Gol/Pkt"), QStringLiteral("Gaji.Pokok"),
                            QStringLiteral("Masker"), QStringLiteral("(%)"), QStringLiteral("Tj.Struk"),
                            QStringLiteral("Tj.Fungsi"), QStringLiteral("BUP")});
    jumlah_ = named(new QLineEdit(QStringLiteral("0"), this), "pegawai");
    // Read-only because the count is derived: pickSatker sets it from the rows it loaded.
    jumlah_->setReadOnly(true);
    auto* excel = named(new QPushButton(QStringLiteral("  Export To Excel"), this), "exportexcel");

    auto* v = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(QStringLiteral("Kode Satker "), this), 0, 0);
    top->addWidget(kode_, 0, 1);
    top->addWidget(pick, 0, 2);
    top->addWidget(nama_, 0, 3);
    v->addLayout(top);
    v->addWidget(grid_);
    auto* bottom = new QGridLayout;
    bottom->addWidget(new QLabel(QStringLiteral("Pegawai"), this), 0, 0);
    bottom->addWidget(jumlah_, 0, 1);
    bottom->addWidget(excel, 0, 2);
    v->addLayout(bottom);
    setWindowState(windowState() | Qt::WindowMaximized);

    connect(pick, &QPushButton::clicked, this, &listpegawaipersatker::pickSatker);
    connect(excel, &QPushButton::clicked, this, &listpegawaipersatker::exportExcel);
}

// The picker hands its answer back through MKDSATKER and MNMSATKER of the shared state, not
// through a return value.
void listpegawaipersatker::pickSatker() {
    // "BATAL" leaves the picker's answer empty: nothing changes then.
    const QString oldKode = state_.MKDSATKER, oldNama = state_.MNMSATKER;
    // Clearing the code first makes a cancelled pick recognisable; otherwise the earlier code
    // would still stand there and pass for a new choice.
    state_.MKDSATKER.clear();
    openPicker(state_, QStringLiteral("tvwsatker"), this);
    if (state_.MKDSATKER.trimmed().isEmpty()) {
        state_.MKDSATKER = oldKode;
        state_.MNMSATKER = oldNama;
        return;
    }
    kode_->setText(state_.MKDSATKER);
    nama_->setText(state_.MNMSATKER);
    if (!state_.connected()) return;
    rows_ = satkerList(state_.conn(), state_.MKDSATKER);
    // Set for a unit without employees too; exportExcel then refuses because rows_ is empty.
    formed_ = true;
    fillGrid(grid_, rows_);
    jumlah_->setText(QString::number(rows_.rowCount()));
}

// Needs state_.dialogs to be set, for the refusal as well as for the file name.
void listpegawaipersatker::exportExcel() {
    if (!formed_ || rows_.isEmpty()) {
        state_.dialogs->message(this, kDataTidakAda, QStringLiteral("INFO"));
        return;
    }
    QString path = state_.dialogs->saveFileName(this, QStringLiteral("Export To Excel"), state_.folders.workstation,
                                                QStringLiteral("Excel (*.xls)"));
    if (path.isEmpty()) return;
    // The test ignores case: DATA.XLS stays as it is, data becomes data.xls, and data.xlsx becomes
    // data.xlsx.xls.
    if (!path.endsWith(QStringLiteral(".xls"), Qt::CaseInsensitive)) path += QStringLiteral(".xls");
    sheet::exportExcel5(rows_, path, *state_.dialogs, this);
}

}  // namespace vendaro::history
