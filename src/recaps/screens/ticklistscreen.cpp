/*
 * Lets the user choose a run and a print option, lists the units that fit, and builds a recap from
 * the ticked ones. Picking an option runs chooseOption, which reads the boxes and fills the grid;
 * view reads the boxes again and passes the ticked codes to tickRecap. The grid itself holds the
 * ticks, so a new choice of option starts with none. Both steps also store the kind and date in
 * the shared AppState.
 */
#include "recaps/screens/ticklistscreen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/datearith.h"
#include "core/screens.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

TickListScreen::TickListScreen(AppState& state, TickRecap which, QWidget* parent)
    : RecapScreen(state,
                  which == TickRecap::Kotor ? QStringLiteral("rekap_kotor1")
                  : which == TickRecap::Penjabaran ? QStringLiteral("rekap_penjabaran")
                                                   : QStringLiteral("rekap_bersih"),
                  QStringLiteral("Cetak Daftar Gaji"), parent),
      which_(which) {
    setWindowState(windowState() | Qt::WindowMaximized);
    const QString titleText = which == TickRecap::Kotor ? QStringLiteral("Rekapitulasi Jumlah Kotor")
                              : which == TickRecap::Penjabaran ? QStringLiteral("Rekapitulasi Penjabaran")
                                                               : QStringLiteral("Rekapitulasi Jumlah Bersih");
    auto* title = new QLabel(titleText, this);
    title->setObjectName(QStringLiteral("judul"));
    jenis_ = kindList(false, false);
    tanggal_ = dateBox(QStringLiteral("tanggal"));
    tanggalLabel_ = runDateLabel(jenis_);
    QPushButton* kal = calendarButton(tanggal_, true, jenis_);
    pilihan_ = new QComboBox(this);
    pilihan_->setObjectName(QStringLiteral("pilihan"));
    // An option number means something different per recap: 1 is the grand total for Penjabaran
    // but per SKPD for the other two, and 2 is per SKPD for Penjabaran but per Satker otherwise.
    // Code that tests option_ must therefore test which_ as well.
    if (which == TickRecap::Penjabaran) pilihan_->addItems({QStringLiteral("Cetak Total Seluruh"), QStringLiteral("Cetak Per SKPD")});
    else pilihan_->addItems({QStringLiteral("Cetak Per SKPD"), QStringLiteral("Cetak Per Satker")});
    // Nothing is selected at first, which matches option_ = 0, the value view refuses.
    pilihan_->setCurrentIndex(-1);
    grid_ = new QTableWidget(0, 3, this);
    grid_->setObjectName(QStringLiteral("tgrid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("Kode"), QStringLiteral("Uraian"), QStringLiteral("Pilih")});
    grid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    semua_ = new QCheckBox(QStringLiteral("Semua"), this);
    semua_->setObjectName(QStringLiteral("semua"));
    excel_ = new QCheckBox(which == TickRecap::Kotor ? QStringLiteral("Export ke Excel") : QStringLiteral("Excel"), this);
    excel_->setObjectName(QStringLiteral("excel"));
    QPushButton* view = button(QStringLiteral("View"), QStringLiteral("view"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    auto* kembali = new QPushButton(QStringLiteral("Kembali"), this);
    kembali->setObjectName(QStringLiteral("kembali"));
    kembali->setFlat(true);
    kembali->setIcon(style()->standardIcon(QStyle::SP_ArrowBack));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
    form->addRow(tanggalLabel_, row({tanggal_, kal}));
    form->addRow(QStringLiteral("Pilihan Cetak"), pilihan_);
    auto* main = new QVBoxLayout(this);
    main->addLayout(row({kembali, title}));
    main->addLayout(form);
    main->addWidget(grid_, 1);
    main->addLayout(row({semua_, excel_, view, keluar}));
    // The signal activated comes from a user's choice, also when the same entry is picked again,
    // so picking it again reloads the list after the date or kind was changed. The entry index
    // counts from 0 and options from 1.
    connect(pilihan_, &QComboBox::activated, this, [this](int i) { chooseOption(i + 1); });
    connect(semua_, &QCheckBox::toggled, this, [this](bool on) { tickAll(on); });
    connect(view, &QPushButton::clicked, this, [this] { this->view(); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
    connect(kembali, &QPushButton::clicked, this, &QDialog::reject);
}

void TickListScreen::chooseOption(int option) {
    // Stored before the date is checked, so the option stays chosen even when the date is refused.
    option_ = option;
    Run run;
    // With no kind selected the index is -1 and the kind becomes 0, which Run::valid rejects
    // further down.
    run.kind = jenis_->currentIndex() + 1;
    const BoxDate typed = readBoxDate(tanggal_->text());
    // A date that is no date is named with its box; the units of no run are not listed.
    if (typed.invalid()) {
        info(runOfDateBox(jenis_, tanggal_, &run));
        grid_->setRowCount(0);
        return;
    }
    run.date = typed.date;
    state_.MKDJNSTRANS = run.kind;
    state_.MTGLGAJI = run.date;
    // Emptied before the returns below, so units of an earlier run or option cannot stay on show.
    grid_->setRowCount(0);
    // "Cetak Total Seluruh" lists no units.
    if (which_ == TickRecap::Penjabaran && option == 1) return;
    const bool perSatker = which_ != TickRecap::Penjabaran && option == 2;
    QString skpd;
    if (perSatker) {
        // The code is preset before the selection window opens and read back right after it, so if
        // the window leaves it unchanged the units are asked for with "000".
        state_.MKDSKPD = QStringLiteral("000");
        if (state_.screens) state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
        skpd = state_.MKDSKPD.trimmed();
    }
    // Without a kind or with an empty date the list stays empty, and no message appears here; view
    // checks the boxes again and reports.
    if (!run.valid()) return;
    const std::vector<TickRow> units = tickUnits(state_.conn(), run, perSatker, skpd);
    grid_->setRowCount(static_cast<int>(units.size()));
    for (int r = 0; r < static_cast<int>(units.size()); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(units[static_cast<size_t>(r)].code));
        grid_->setItem(r, 1, new QTableWidgetItem(units[static_cast<size_t>(r)].name));
        auto* tick = new QTableWidgetItem;
        // These flags replace the defaults, so the cell can be ticked but neither selected nor
        // edited.
        tick->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        tick->setCheckState(Qt::Unchecked);
        grid_->setItem(r, 2, tick);
    }
}

void TickListScreen::tickAll(bool on) {
    // Relies on an item in column 2 of each row, which chooseOption puts there; item() would
    // return null for a row without one.
    for (int r = 0; r < grid_->rowCount(); ++r) grid_->item(r, 2)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

QStringList TickListScreen::ticked() const {
    QStringList out;
    for (int r = 0; r < grid_->rowCount(); ++r)
        if (grid_->item(r, 2)->checkState() == Qt::Checked) out << grid_->item(r, 0)->text();
    return out;
}

void TickListScreen::view() {
    Run run;
    // Read afresh, because the boxes may have changed since the units were listed. An empty text
    // means the run can be used.
    const QString check = runOfDateBox(jenis_, tanggal_, &run);
    if (!check.isEmpty()) return info(check);
    if (option_ == 0) return info(QStringLiteral("PILIHAN CETAK HARUS DI ISI"));
    const QStringList units = ticked();
    // The grand total of Penjabaran has no unit list, so it alone may go on with nothing ticked.
    if (units.isEmpty() && !(which_ == TickRecap::Penjabaran && option_ == 1)) return info(QStringLiteral("BELUM ADA UNIT YANG DIPILIH"));
    state_.MKDJNSTRANS = run.kind;
    state_.MTGLGAJI = run.date;
    deliver(tickRecap(state_.conn(), run, which_, option_, units), false, excel_->isChecked(), which_ == TickRecap::Kotor);
}

}  // namespace vendaro::recaps
