/*
 * Shows a month's proposed mutations in a grid where rows can be ticked, and deletes, prints or
 * applies them. browse sets browsed_ and list_ as a pair, and deleteTicked works from that pair.
 * cetak and update instead read the month lists at the moment of the click, so they may act on
 * another month than the grid shows. Reports go out through plan_, which setPlan can replace.
 */
#include "history/events/cetakautomut.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/events/mutations.h"
#include "platform/db/transaction.h"

namespace vendaro::history {

cetakautomut::cetakautomut(AppState& state, QWidget* parent, const QDate& today) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("cetakautomut"));
    setWindowTitle(QStringLiteral("Cetak Hasil Mutasi Otomatis"));
    plan_ = planFor(Output::Printer);
    bulan_ = named(new QComboBox(this), "bulan");
    tahun_ = named(new QComboBox(this), "tahun");
    fillMonthYear(bulan_, tahun_, today);
    filter_ = named(new QComboBox(this), "filter");
    filter_->addItems(mutationFilters());
    filter_->setCurrentIndex(0);
    auto* browseButton = named(new QPushButton(QStringLiteral("Browse"), this), "browse");
    all_ = named(new QCheckBox(QStringLiteral("All"), this), "all");
    auto* del = named(new QPushButton(QStringLiteral("Delete"), this), "delete");
    auto* print = named(new QPushButton(QStringLiteral("Cetak"), this), "cetak");
    auto* upd = named(new QPushButton(QStringLiteral("Update Ke Data Gaji"), this), "update");
    auto* exit = named(new QPushButton(QStringLiteral("Exit"), this), "exit");
    // The tenth header, column index 9, is the tick column. browse, tick and deleteTicked all use
    // that fixed index, so a new column before it means changing all three.
    grid_ = makeGrid(this, {QStringLiteral("Nip Pegawai"), QStringLiteral("Nama Pegawai"), QStringLiteral("Tgl Lahir"),
                            QStringLiteral("Gol"), QStringLiteral("Eslon"), QStringLiteral("Jiwa.L"), QStringLiteral("Jiwa.B"),
                            QStringLiteral("Stapeg"), QStringLiteral("Tgl.BUP"), QStringLiteral("Hapus")});

    auto* v = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Bulan / Tahun Gaji"), this), 0, 0);
    g->addWidget(bulan_, 0, 1);
    g->addWidget(tahun_, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("Filter By"), this), 1, 0);
    g->addWidget(filter_, 1, 1, 1, 2);
    g->addWidget(browseButton, 0, 3);
    g->addWidget(all_, 1, 3);
    v->addLayout(g);
    v->addWidget(grid_);
    auto* b = new QHBoxLayout;
    for (QPushButton* w : {del, print, upd}) b->addWidget(w);
    b->addStretch();
    b->addWidget(exit);
    v->addLayout(b);

    connect(browseButton, &QPushButton::clicked, this, &cetakautomut::browse);
    connect(all_, &QCheckBox::toggled, this, &cetakautomut::tickAll);
    connect(del, &QPushButton::clicked, this, &cetakautomut::deleteTicked);
    connect(print, &QPushButton::clicked, this, [this] { cetak(); });
    connect(upd, &QPushButton::clicked, this, [this] { update(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
}

void cetakautomut::setMonth(int month, int year) {
    bulan_->setCurrentIndex(month - 1);
    // An unlisted year gives -1 and leaves no year selected, so the next action asks for a month
    // instead of using an old one.
    tahun_->setCurrentIndex(tahun_->findText(QString::number(year)));
}

void cetakautomut::setFilter(int filter) { filter_->setCurrentIndex(filter); }

void cetakautomut::browse() {
    const QDate month = chosenMonth(bulan_, tahun_);
    if (!month.isValid()) {
        state_.dialogs->message(this, kPilihBulan, QStringLiteral("INFO"));
        return;
    }
    if (!state_.connected()) return;
    browsed_ = month;
    list_ = browseMutations(state_.conn(), month, filter_->currentIndex());
    fillGrid(grid_, list_);
    // The tick items go in after fillGrid, so they replace anything it wrote in column 9. Each
    // browse therefore starts with all rows unticked.
    for (int r = 0; r < grid_->rowCount(); ++r) {
        auto* cek = new QTableWidgetItem;
        // Without the editable and selectable flags the cell can only be ticked or unticked.
        cek->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        cek->setCheckState(Qt::Unchecked);
        grid_->setItem(r, 9, cek);
    }
}

void cetakautomut::tickAll(bool on) {
    for (int r = 0; r < grid_->rowCount(); ++r) tick(r, on);
}

void cetakautomut::tick(int row, bool on) {
    // item returns null for a row outside the grid, so such a call does nothing.
    if (QTableWidgetItem* it = grid_->item(row, 9)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

void cetakautomut::deleteTicked() {
    // browsed_ is invalid until the first successful month choice in browse, so before that there
    // is nothing to delete.
    if (!browsed_.isValid() || !state_.connected()) return;
    QStringList nips;
    // Grid row r matches row r of list_ because fillGrid writes in result order and sorting is not
    // turned on. Enabling sorting would make the ticks pick the wrong NIP.
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->item(r, 9) && grid_->item(r, 9)->checkState() == Qt::Checked) nips << list_.text(r, QStringLiteral("NIP"));
    if (nips.isEmpty()) return;
    // The month of the list shown, whatever the lists were changed to since.
    const db::ExecResult r = deleteProposals(state_.conn(), browsed_, nips);
    // On failure the grid and its ticks stay as they were, so the user can try again.
    if (!r.ok) {
        state_.dialogs->message(this, QStringLiteral("DATA GAGAL DIHAPUS"), QStringLiteral("INFO"), ui::Icon::Warning);
        return;
    }
    // browse reads the lists, not browsed_, so they are set back first. If March was browsed and
    // the lists were then moved to April, March rows are deleted and March is shown again. The
    // filter is not set back: the reload uses whichever one is selected now.
    const QDate shown = browsed_;
    setMonth(shown.month(), shown.year());
    browse();
}

bool cetakautomut::cetak() {
    const QDate month = chosenMonth(bulan_, tahun_);
    if (!month.isValid()) {
        state_.dialogs->message(this, kPilihBulan, QStringLiteral("INFO"));
        return false;
    }
    if (!state_.connected()) return false;
    // Queries again with the current month and filter rather than using list_, so printing works
    // without a browse and ignores the ticks.
    const db::ResultSet rows = mutationPrintRows(state_.conn(), month, filter_->currentIndex());
    state_.cursors[QStringLiteral("mutasi")] = rows;
    report::Variables vars = pemdaVariables(state_.conn());
    vars[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(month);
    return printRows(state_, QStringLiteral("automut"), rows, vars, plan_, this);
}

bool cetakautomut::update() {
    const QDate month = chosenMonth(bulan_, tahun_);
    if (!month.isValid()) {
        state_.dialogs->message(this, kPilihBulan, QStringLiteral("INFO"));
        return false;
    }
    // Asked before the connection is tested and before any data is touched; a refusal returns
    // false.
    if (!state_.dialogs->question(this, QStringLiteral("SISTEM AKAN MELAKUKAN PERUBAHAN DATA GAJI\nANDA SETUJU ?"),
                                  QStringLiteral("Perhatian !!")))
        return false;
    if (!state_.connected()) return false;
    // Only the month is passed. The filter and the ticks do not narrow what is applied, even when
    // the grid shows just part of the proposals.
    const ApplyResult r = applyMutations(state_.conn(), month);
    // Both failures return false; connectionLost only selects the text the user sees.
    if (!r.ok) {
        state_.dialogs->message(this,
                                r.connectionLost ? QStringLiteral("KONEKSI KE DATABASE TERPUTUS, DATA GAJI TIDAK DIUPDATE")
                                                 : QStringLiteral("DATA GAJI GAGAL DIUPDATE"),
                                QStringLiteral("INFO"), ui::Icon::Warning);
        return false;
    }
    state_.dialogs->message(this, kDataGajiDiupdate, QStringLiteral("INFO"), ui::Icon::Information);
    return true;
}

}  // namespace vendaro::history
