/*
 * Searches employees and starts work on the chosen one. chooseMode turns the combo choice into a
 * request, runSearch runs it into rows_, and fill shows them through one model shared by two
 * side-by-side views. A clicked row goes through selectRow into the number and name boxes, and
 * those boxes, not the highlight, say whom an activity, a context item or a deletion acts on.
 * runActivity and tambah set TAMBAH before opening a screen, and a RUBAH of 1 afterwards makes
 * runActivity reload the list.
 */
#include "employees/older/listdatabaru2.h"

#include <QComboBox>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "access/widgets.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "core/screens.h"
#include "employees/browser.h"
#include "employees/older/olderlistmodel.h"
#include "employees/records/formkit.h"
#include "reference/pickers/pickinto.h"
#include "platform/ui/gridfit.h"

namespace vendaro::employees {

// Feeds both the combo and runActivity, so a text and its screen stay paired when entries move.
// Position 3, for example, is index 2 and opens pemeliharaangaji. The first entry has to remain
// the prompt, because runActivity skips position 1.
const std::vector<std::pair<QString, QString>>& Listdatabaru2::activities() {
    static const std::vector<std::pair<QString, QString>> a = {
        {" ------- Pilih Kegiatan ------", ""},
        {" Data Pribadi Pegawai", "peg"},
        {" Komponen Gaji Pegawai", "pemeliharaangaji"},
        {" Data Keluarga", "datakeluarga"},
        {" Perubahan Tunjangan keluarga", "historis_jiwa"},
        {" Perubahan Gaji Pokok/Pangkat/Gol", "historis_gapok"},
        {" Perubahan Tunjangan Struktural", "historis_eselon"},
        {" Perubahan Tunjangan Fungsional", "historis_fungsional"},
        {" Perubahan Fungsional Khusus", "historis_fungsikhusus"},
        {" Hutang Pegawai", "hutangpegawai"},
        {" Data Pendidikan Pegawai", "historis_pendidikan"},
        {" Kartu Gaji Pegawai", "kartu"},
        {" SKPP ", "skpppegawai"},
        {" Surat Keterangan Penghasilan", "formpenghasilan"},
        {" Laporan Pajak Pribadi", "sptpphps21"},
        {" Historis Gaji Pegawai", "formdisplaydata"}};
    return a;
}

Listdatabaru2::Listdatabaru2(AppState& state, QWidget* parent, std::function<QDateTime()> clock)
    : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("listdatabaru2"));
    setModal(false);
    setWindowFlag(Qt::FramelessWindowHint);
    state_.globals[gv::TAMBAH] = 0;
    state_.globals[gv::RUBAH] = 0;
    mode_ = new QComboBox(this);
    mode_->setObjectName(QStringLiteral("caridengan"));
    mode_->addItems(olderModeItems());
    mode_->setCurrentIndex(-1);
    search_ = new QLineEdit(this);
    search_->setObjectName(QStringLiteral("search"));
    search_->setEnabled(false);
    auto* find = makeButton(QStringLiteral("Cari"), QStringLiteral("cari"), this);
    model_ = new OlderListModel(this);
    // The model keeps a pointer to rows_ itself, so later changes to the vector need fill() to
    // make the views read it again.
    model_->setRows(rows_);
    grid_ = new QTableView(this);
    grid_->setObjectName(QStringLiteral("listpeg"));
    grid_->setModel(model_);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setAlternatingRowColors(true);
    grid_->verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->minimumSectionSize());
    // NIP and name stay in place when the grid scrolls sideways: a second view
    // over the same rows shows them, the grid the other twelve columns.
    frozen_ = new QTableView(this);
    frozen_->setObjectName(QStringLiteral("listpeg_tetap"));
    frozen_->setModel(model_);
    // Sharing the selection model makes a highlight in one view show in the other. It has to
    // follow setModel, which installs a fresh selection model in the view.
    frozen_->setSelectionModel(grid_->selectionModel());
    frozen_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    frozen_->setSelectionBehavior(QAbstractItemView::SelectRows);
    frozen_->setSelectionMode(QAbstractItemView::SingleSelection);
    frozen_->setAlternatingRowColors(true);
    frozen_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    frozen_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    frozen_->verticalHeader()->setDefaultSectionSize(grid_->verticalHeader()->defaultSectionSize());
    // The conditional picks the view that hides the column: 0 and 1 vanish from the grid, 2 to 13
    // from the frozen view. The 14 has to match the length of olderHeaders().
    for (int c = 0; c < 14; ++c) (c < 2 ? grid_ : frozen_)->setColumnHidden(c, true);
    grid_->verticalHeader()->hide();
    frozen_->setFixedWidth(360);
    // The two bars drive each other. This settles at once, as setValue emits valueChanged only
    // when the value really changes.
    connect(frozen_->verticalScrollBar(), &QScrollBar::valueChanged, grid_->verticalScrollBar(), &QScrollBar::setValue);
    connect(grid_->verticalScrollBar(), &QScrollBar::valueChanged, frozen_->verticalScrollBar(), &QScrollBar::setValue);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    nipBox_ = textBox(QStringLiteral("nip"), 0, this, true);
    ui::showDigits(nipBox_, 18);
    namaBox_ = textBox(QStringLiteral("nama"), 0, this, true);
    activity_ = new QComboBox(this);
    activity_->setObjectName(QStringLiteral("kegiatan"));
    for (const auto& [text, screen] : activities()) activity_->addItem(text);
    activity_->setCurrentIndex(0);
    auto* run = makeButton(QStringLiteral(">>"), QStringLiteral("jalankan"), this);
    auto* tambahBtn = makeButton(QStringLiteral(" Tambah"), QStringLiteral("Tambah"), this);
    auto* hapusBtn = makeButton(QStringLiteral(" Hapus"), QStringLiteral("Hapus"), this);
    auto* kembali = makeButton(QStringLiteral("Kembali"), QStringLiteral("Kembali"), this);
    clock_ = new DayTimeLabel(this, std::move(clock));
    clock_->setObjectName(QStringLiteral("jam"));
    clock_->refresh();

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Cari Dengan"), this));
    top->addWidget(mode_);
    top->addWidget(search_, 1);
    top->addWidget(find);
    top->addStretch(1);
    top->addWidget(clock_);
    auto* sel = new QHBoxLayout;
    sel->addWidget(nipBox_);
    sel->addWidget(namaBox_, 1);
    sel->addWidget(activity_);
    sel->addWidget(run);
    sel->addWidget(tambahBtn);
    sel->addWidget(hapusBtn);
    sel->addWidget(kembali);
    auto* l = new QVBoxLayout(this);
    l->addLayout(top);
    auto* grids = new QHBoxLayout;
    grids->setSpacing(0);
    grids->addWidget(frozen_);
    grids->addWidget(grid_, 1);
    l->addLayout(grids, 1);
    l->addLayout(sel);

    // The signal counts from 0 and chooseMode from 1. It does not fire for setCurrentIndex, so the
    // call inside chooseMode cannot start it again.
    connect(mode_, &QComboBox::activated, this, [this](int i) { chooseMode(i + 1); });
    connect(search_, &QLineEdit::returnPressed, this, &Listdatabaru2::runSearch);
    connect(find, &QPushButton::clicked, this, &Listdatabaru2::runSearch);
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &Listdatabaru2::headerClicked);
    connect(frozen_->horizontalHeader(), &QHeaderView::sectionClicked, this, &Listdatabaru2::headerClicked);
    connect(frozen_, &QTableView::clicked, this, [this](const QModelIndex& i) { selectRow(i.row()); });
    connect(grid_, &QTableView::clicked, this, [this](const QModelIndex& i) { selectRow(i.row()); });
    // Waits in exec until the menu closes; a dismissed menu returns null, which matches neither
    // action. The position arrives in viewport coordinates and is mapped from there.
    const auto popup = [this](QTableView* view, const QPoint& p) {
        QMenu menu(this);
        QAction* satu = menu.addAction(QStringLiteral("satu"));
        QAction* dua = menu.addAction(QStringLiteral("dua"));
        QAction* chosen = menu.exec(view->viewport()->mapToGlobal(p));
        if (chosen == satu) contextItem(1);
        if (chosen == dua) contextItem(2);
    };
    frozen_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid_, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& p) { popup(grid_, p); });
    connect(frozen_, &QWidget::customContextMenuRequested, this, [this, popup](const QPoint& p) { popup(frozen_, p); });
    connect(run, &QPushButton::clicked, this, [this] { runActivity(activity_->currentIndex() + 1); });
    connect(tambahBtn, &QPushButton::clicked, this, &Listdatabaru2::tambah);
    connect(hapusBtn, &QPushButton::clicked, this, &Listdatabaru2::hapus);
    connect(kembali, &QPushButton::clicked, this, &QDialog::close);
}

QString Listdatabaru2::clockText() const {
    clock_->refresh();
    return clock_->text();
}

// Starts a fresh search by mode: NIP and Nama wait for typing, the rest search at once, after a
// picker where one is needed. A position outside the list becomes None, for which runSearch does
// nothing.
void Listdatabaru2::chooseMode(int position) {
    mode_->setCurrentIndex(position - 1);
    const OlderMode m = olderModeAt(position);
    nipBox_->clear();
    namaBox_->clear();
    search_->setText(QStringLiteral(" "));
    search_->setEnabled(m != OlderMode::All);
    // Drops the code and text of the previous mode, which the new one must not inherit.
    request_ = OlderSearch{};
    request_.mode = m;
    if (m == OlderMode::Nip || m == OlderMode::Nama) {
        // The blank set above has to go, because a placeholder shows only in an empty box.
        search_->clear();
        search_->setPlaceholderText(olderModeHint(m));
        return;
    }
    if (m == OlderMode::Satker || m == OlderMode::Skpd) {
        state_.MNMSATKER = QStringLiteral(" ");
        state_.MNMSKPD = QStringLiteral(" ");
        // A cancelled picker searches nothing.
        if (m == OlderMode::Skpd) {
            // Cleared first so that a 1 afterwards stands for a choice made in this opening; a
            // leftover 1 would let an old MKDSKPD through.
            state_.globals[gv::GANTISKPD] = 0;
            state_.screens->open(QStringLiteral("tvwskpd2"), state_, this);
            if (state_.globals[gv::GANTISKPD].toInt() == 1) request_.kdskpd = state_.MKDSKPD;
            search_->setText(state_.MNMSKPD);
        } else {
            if (reference::pickers::pickWorkUnit(state_, this)) request_.kdsatker = state_.MKDSATKER;
            search_->setText(state_.MNMSATKER);
        }
    } else if (m == OlderMode::Golongan) {
        // Without this, a picker closed with no choice would leave an earlier code to be searched
        // again; for an empty one searchOlder returns no rows.
        state_.MKODE.clear();
        state_.screens->open(QStringLiteral("vwpangkat"), state_, this);
        search_->setText(state_.MKODE);
    }
    runSearch();
}

// Reads the box at the moment of the search for NIP, Nama and Golongan. For Satker and SKPD the
// box merely shows a name, and the code stored by chooseMode is what counts.
void Listdatabaru2::runSearch() {
    if (request_.mode == OlderMode::None || !state_.connected()) return;
    if (request_.mode == OlderMode::Nip || request_.mode == OlderMode::Nama || request_.mode == OlderMode::Golongan)
        request_.text = search_->text();
    state_.dialogs->tunggu(QStringLiteral("Executing Queries......"));
    rows1_ = searchOlder(state_.conn(), request_);
    state_.dialogs->clearTunggu();
    // rows1_ keeps the query's order while sorting rearranges rows_.
    rows_ = rows1_;
    fill();
}

// The pointer is the same each time; the call is made for its model reset, which also clears the
// current row.
void Listdatabaru2::fill() { model_->setRows(rows_); }

int Listdatabaru2::currentRow() const { return grid_->currentIndex().isValid() ? grid_->currentIndex().row() : -1; }

QString Listdatabaru2::cell(int row, int column) const {
    return row >= 0 && row < rowCount() ? olderCell(rows_[static_cast<size_t>(row)], column) : QString();
}

// Reorders the loaded rows without a new query. Clicks on NIP alternate, ascending while
// nipToggle_ is false and descending while it is true; Nama goes ascending, and other columns are
// ignored.
void Listdatabaru2::headerClicked(int column) {
    if (column == 0) {
        rows_ = sortedOlder(rows_, nipToggle_ ? OlderSort::NipDesc : OlderSort::NipAsc);
        nipToggle_ = !nipToggle_;
    } else if (column == 1) {
        rows_ = sortedOlder(rows_, OlderSort::NamaAsc);
    } else {
        return;
    }
    fill();
}

// Serves clicks from both views. The boxes and the shared state take the number and name
// themselves, not the row, so the chosen employee survives a sort that clears the highlight.
void Listdatabaru2::selectRow(int row) {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return;
    grid_->setCurrentIndex(model_->index(row, 0));
    const OlderRow& r = rows_[static_cast<size_t>(row)];
    nipBox_->setText(r.nip);
    namaBox_->setText(r.nama);
    state_.MNIP = r.nip;
    state_.MNAMA = r.nama;
}

// Copies the boxes to the shared state even when access is refused. The tests run left to right,
// so skpdGuard is asked only with a number and a connection at hand.
bool Listdatabaru2::accessTest() {
    state_.MNIP = nipBox_->text();
    state_.MNAMA = namaBox_->text();
    if (!nipBox_->text().trimmed().isEmpty() && state_.connected() && skpdGuard(state_, nipBox_->text().trimmed())) return true;
    state_.dialogs->message(this, guardRefusalText(), QStringLiteral("Perhatian!!"), ui::Icon::Information);
    return false;
}

void Listdatabaru2::runActivity(int item) {
    if (!accessTest()) return;
    state_.globals[gv::RUBAH] = 0;
    const int row = currentRow();
    const auto& list = activities();
    if (item < 2 || item > static_cast<int>(list.size())) return;
    state_.globals[gv::TAMBAH] = 1;
    state_.screens->open(list[static_cast<size_t>(item - 1)].second, state_, this);
    if (state_.globals[gv::RUBAH].toInt() != 1) return;
    runSearch();
    // The reload has cleared the highlight, so it is put back from the row number saved before the
    // screen opened, if the new list is still long enough.
    if (row >= 0 && row < rowCount()) grid_->setCurrentIndex(model_->index(row, 0));
}

void Listdatabaru2::contextItem(int item) {
    if (!accessTest()) return;
    state_.screens->open(item == 1 ? QStringLiteral("peg") : QStringLiteral("pemeliharaangaji"), state_, this);
}

// Skips accessTest, which would refuse while no employee is chosen. TAMBAH is 0 here and 1 in
// runActivity, which sets the two ways into the peg screen apart.
void Listdatabaru2::tambah() {
    state_.globals[gv::TAMBAH] = 0;
    state_.screens->open(QStringLiteral("peg"), state_, this);
}

void Listdatabaru2::hapus() {
    const QString nip = nipBox_->text().trimmed();
    // mayDeleteEmployee comes last, so it is reached with a connection and a non-empty number; the
    // three failures share one message.
    if (!state_.connected() || nip.isEmpty() || !mayDeleteEmployee(state_, nip)) {
        state_.dialogs->message(this, QStringLiteral("Anda tidak berhak menghapus data ini"), QString(), ui::Icon::Error);
        return;
    }
    if (!state_.dialogs->question(this, deleteQuestion(nip, namaBox_->text()), QStringLiteral("Perhatian"))) return;
    const Outcome o = deleteEmployee(state_, nip);
    if (!o.ok()) {
        showOutcome(state_, this, o);
        return;
    }
    state_.dialogs->message(this, o.text, QStringLiteral("INFO"), ui::Icon::Information);
    runSearch();
}

}  // namespace vendaro::employees
