/*
 * Searches the back-pay lines of a planned payment date by work unit or by name, shows them in a
 * grid, and deletes or exports from what was found. Both searches pass through one routine that
 * checks the date, remembers the kind of search and its date, queries, and hands the result to the
 * grid. The result set is kept beside the grid, row for row. Deleting and exporting rely on that
 * remembered state and refuse until a search has run.
 */
#include "backpay/arrears/listdatarapel.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "backpay/arrears/datebox.h"
#include "backpay/arrears/rapellist.h"
#include "core/appstate.h"
#include "core/datebox.h"
#include "core/dialogs/calendar.h"
#include "core/screens.h"
#include "platform/common/idnumber.h"

namespace vendaro::backpay {

listdatarapel::listdatarapel(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("listdatarapel"));
    setWindowTitle(QStringLiteral("Display  Rapel Pegawai"));
    setModal(true);
    setWindowState(Qt::WindowMaximized);

    auto* outer = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    date_ = dateBox(this, QStringLiteral("tglrencana"));
    satker_ = new QLineEdit(this);
    satker_->setObjectName(QStringLiteral("kdsatker"));
    satker_->setMaxLength(20);
    satkerName_ = new QLabel(this);
    satkerName_->setObjectName(QStringLiteral("nmsatker"));
    nama_ = new QLineEdit(this);
    nama_->setObjectName(QStringLiteral("nama"));
    nama_->setMaxLength(50);
    count_ = new QLineEdit(this);
    count_->setObjectName(QStringLiteral("jumlah"));
    count_->setReadOnly(true);
    // The buttons are children of the dialog, which deletes them; the object name is set apart
    // from the caption because several buttons share the caption "...".
    auto button = [&](const QString& text, const QString& name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(name);
        return b;
    };
    QPushButton* pickDate = button(QStringLiteral("..."), QStringLiteral("caritanggal"));
    QPushButton* pickSatker = button(QStringLiteral("..."), QStringLiteral("carisatker"));
    QPushButton* pickName = button(QStringLiteral("..."), QStringLiteral("carinama"));
    top->addWidget(new QLabel(QStringLiteral("Rencana Bayar"), this), 0, 0);
    top->addWidget(date_, 0, 1);
    top->addWidget(pickDate, 0, 2);
    top->addWidget(new QLabel(QStringLiteral("Cari dengan Satker"), this), 1, 0);
    top->addWidget(satker_, 1, 1);
    top->addWidget(pickSatker, 1, 2);
    top->addWidget(satkerName_, 1, 3);
    top->addWidget(new QLabel(QStringLiteral("Cari dengan Nama"), this), 2, 0);
    top->addWidget(nama_, 2, 1);
    top->addWidget(pickName, 2, 2);
    top->addWidget(new QLabel(QStringLiteral("Pegawai"), this), 3, 0);
    top->addWidget(count_, 3, 1);
    outer->addLayout(top);

    // The seven headings must stay in the order of the cells that show() builds, since both are
    // matched by position only.
    grid_ = new QTableWidget(0, 7, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({QStringLiteral("N i p"), QStringLiteral("Nama Pegawai"), QStringLiteral("Tgl.lahir"),
                                      QStringLiteral("Gol/Pkt"), QStringLiteral("Gaji.Pokok"), QStringLiteral("Bersih"),
                                      QStringLiteral("Satker")});
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row at a time, because deleteCurrent() acts on the single current row.
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    outer->addWidget(grid_);
    outer->addWidget(new QLabel(QStringLiteral("Catatan :  Pembentukan Gaji Bulanan/Rapel  telah dilakukan."), this));

    auto* buttons = new QHBoxLayout;
    QPushButton* hapus = button(QStringLiteral("Hapus Data"), QStringLiteral("hapus"));
    QPushButton* excel = button(QStringLiteral("  Export To Excel"), QStringLiteral("excel"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    buttons->addWidget(hapus);
    buttons->addWidget(excel);
    buttons->addStretch();
    buttons->addWidget(keluar);
    outer->addLayout(buttons);

    connect(pickDate, &QPushButton::clicked, this, &listdatarapel::pickDate);
    connect(pickSatker, &QPushButton::clicked, this, &listdatarapel::searchWorkUnit);
    connect(pickName, &QPushButton::clicked, this, &listdatarapel::searchName);
    connect(hapus, &QPushButton::clicked, this, &listdatarapel::deleteCurrent);
    connect(excel, &QPushButton::clicked, this, &listdatarapel::exportList);
    connect(keluar, &QPushButton::clicked, this, &QDialog::accept);
}

QDate listdatarapel::date() const { return boxDate(date_); }

void listdatarapel::pickDate() {
    // The calendar gets the box's date through d, and d is written back afterwards. No search
    // follows, so the grid keeps the lines of the earlier date until the next one.
    QDate d = date();
    calendar(state_, d, this);
    setBoxDate(date_, d);
}

// Takes over the result set and redraws the whole grid from it. Grid row r must remain row r of
// list_, because deleteCurrent() uses the grid's row number to read the NIP; sorting the grid
// alone would break that.
void listdatarapel::show(db::ResultSet rs) {
    list_ = std::move(rs);
    grid_->setRowCount(list_.rowCount());
    for (int r = 0; r < list_.rowCount(); ++r) {
        const QStringList cells = {list_.text(r, "NIP"),
                                   list_.text(r, "NAMA"),
                                   list_.date(r, "TGLLHR").toString(QStringLiteral("dd-MM-yyyy")),
                                   list_.text(r, "KDPANGKAT"),
                                   idnum::rupiahText(list_.money(r, "GAPOK")),
                                   idnum::rupiahText(list_.money(r, "BERSIH")),
                                   list_.text(r, "NMSATKER")};
        // The table owns the items and deletes the one a cell held before, so repeated searches
        // need no clearing first.
        for (int c = 0; c < cells.size(); ++c) grid_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Makes the first line current, so a delete has a target without a click. With an empty result
    // no row is current and deleteCurrent() refuses.
    if (list_.rowCount() > 0) grid_->selectRow(0);
    count_->setText(QString::number(list_.rowCount()));
}

void listdatarapel::runSearch(Search s) {
    // An impossible typed date is refused by name, not searched as none.
    const std::optional<QDate> typed = checkDateBox(*state_.dialogs, this, date_, QStringLiteral("Tanggal Rencana Bayar"));
    if (!typed) return;
    // Remembered only once the date has passed the check: after a refused date, the old list still
    // stands together with the search and date it came from.
    last_ = s;
    lastDate_ = *typed;
    // The search texts are read from the boxes at this moment and are not remembered, so a
    // repeated search uses whatever they hold by then.
    if (s == Search::WorkUnit) show(linesOfWorkUnit(state_.conn(), satker_->text().trimmed(), lastDate_));
    else if (s == Search::Name) show(linesOfName(state_.conn(), nama_->text(), lastDate_));
}

void listdatarapel::searchWorkUnit() {
    // The picker answers through the shared state, so a choice shows as a changed code. If the
    // state holds 0202 before and after and the box holds a typed 0101, the 0101 stays and is
    // searched; an empty box takes 0202 even though nothing changed. The search runs in either
    // case.
    const QString before = state_.MKDSATKER;
    state_.screens->open(QStringLiteral("tvwsatker"), state_, this);
    if (state_.MKDSATKER != before || satker_->text().isEmpty()) {
        satker_->setText(state_.MKDSATKER);
        satkerName_->setText(state_.MNMSATKER);
    }
    runSearch(Search::WorkUnit);
}

// Opens no picker: the button searches directly with the name typed in the box.
void listdatarapel::searchName() { runSearch(Search::Name); }

void listdatarapel::deleteCurrent() {
    const int r = grid_->currentRow();
    // The current row is -1 when there is none; both bounds are tested before the row is used to
    // read list_.
    if (last_ == Search::None || r < 0 || r >= list_.rowCount()) {
        state_.dialogs->message(this, QStringLiteral("Tidak ada data yang dihapus"), QStringLiteral("Info"));
        return;
    }
    // Copied out first, because the repeated search below replaces list_.
    const QString nip = list_.text(r, "NIP");
    // Both values go into one arg() call, so a percent sign followed by a digit in a name is not
    // taken for a placeholder.
    if (!state_.dialogs->question(this,
                                  QStringLiteral("Hapus data rapel %1 %2 ?").arg(nip, list_.text(r, "NAMA")),
                                  QStringLiteral("Konfirmasi")))
        return;
    // The lines of the date the list shows, not of a date typed since.
    const RowsDeleteOutcome o = deleteBackPayLines(state_, nip, lastDate_);
    // Reloads before the message appears, so the grid behind it already reflects the result. The
    // outcome's message is shown whether or not lines were deleted.
    runSearch(last_);
    state_.dialogs->message(this, o.message, QStringLiteral("Info"));
}

void listdatarapel::exportList() {
    // Only the lack of a search is refused here; a search that found nothing still goes on to the
    // export with an empty list.
    if (last_ == Search::None) {
        state_.dialogs->message(this, QStringLiteral("Tidak ada data yang di export"), QStringLiteral("Info"));
        return;
    }
    // Exports the result set held since the last search, without querying again or reading the
    // boxes.
    exportRapelList(state_, list_, this);
}

}  // namespace vendaro::backpay
