/*
 * Builds a recap or a list of units into a grid and prints what was built. One class serves three
 * screens: Gol and Kotor take a month and a kind of pay, while DaftarUnit takes only units. build
 * fetches the rows, keeps them in table_ together with their run and kind, and shares them as the
 * cursor cTmpGaji; print works from that kept copy and never queries the rows again. So build has
 * to succeed once before print does anything but show a message.
 */
#include "recaps/screens/viewrecapscreen.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/datearith.h"
#include "core/screens.h"
#include "core/wording.h"
#include "recaps/screens/screenparts.h"

namespace vendaro::recaps {

ViewRecapScreen::ViewRecapScreen(AppState& state, Kind kind, QWidget* parent)
    : RecapScreen(state,
                  kind == Gol ? QStringLiteral("rekap_gol") : kind == Kotor ? QStringLiteral("rekap_kotor") : QStringLiteral("daftar_unit"),
                  kind == Gol ? QStringLiteral("Pencetakkan Rekap Per Golongan")
                  : kind == Kotor ? QStringLiteral("Pencetakkan Rekap Kotor")
                                  : QStringLiteral("Pencetakkan Daftar Unit"),
                  parent),
      kind_(kind) {
    state_.mpemdakey = QStringLiteral("1");
    auto* title = new QLabel(windowTitle(), this);
    title->setObjectName(QStringLiteral("judul"));
    auto* form = new QFormLayout;
    // DaftarUnit gets none of these boxes: tanggal_, jenis_ and dasarRow_ stay null there, so code
    // outside this block must check kind_ or the pointer before using them.
    if (kind != DaftarUnit) {
        tanggal_ = dateBox(QStringLiteral("tanggal"));
        // Starts on the first day of the current month; opened on 17 March, the box shows 01-03
        // and the year.
        tanggal_->setText(QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1).toString(QStringLiteral("dd-MM-yyyy")));
        jenis_ = new QComboBox(this);
        jenis_->setObjectName(QStringLiteral("jenis"));
        jenis_->addItems(fixedKinds());
        jenis_->setCurrentIndex(0);
        // The month picker whatever the kind: these screens always take a month.
        QPushButton* kal = monthCalendarButton(tanggal_);
        QLineEdit* dasar = dateBox(QStringLiteral("dasar"));
        dasarRow_ = rowWidget(this, {new QLabel(QStringLiteral("Atas Dasar Gaji Bln"), this), dasar});
        dasarRow_->setVisible(false);
        // Index 2 is the third entry of fixedKinds, "Gaji 13". A change in the order of that list
        // moves this row to another kind.
        connect(jenis_, &QComboBox::activated, this, [this](int i) { dasarRow_->setVisible(i == 2); });
        form->addRow(QStringLiteral("Bulan Tahun Gaji"), row({tanggal_, kal}));
        form->addRow(QStringLiteral("Jenis Gaji"), jenis_);
        form->addRow(QString(), dasarRow_);
    }
    QPushButton* b1 = button(QStringLiteral("Seluruh Satker"), QStringLiteral("seluruh"));
    QPushButton* b2 = button(QStringLiteral("Per SKPD"), QStringLiteral("perskpd"));
    QPushButton* b3 = button(QStringLiteral("Per Satker"), QStringLiteral("persatker"));
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    count_ = new QLabel(QStringLiteral("..."), this);
    count_->setObjectName(QStringLiteral("jumlah"));
    QPushButton* view = button(QStringLiteral("View"), QStringLiteral("view"));
    QPushButton* print = button(QStringLiteral("Print"), QStringLiteral("print"));
    QPushButton* keluar = button(QStringLiteral("Keluar"), QStringLiteral("keluar"));
    auto* main = new QVBoxLayout(this);
    main->addWidget(title);
    main->addLayout(form);
    main->addLayout(row({b1, b2, b3}));
    main->addWidget(grid_, 1);
    main->addWidget(count_);
    main->addLayout(row({view, print, keluar}));
    // The three buttons pass the basis: 1 for all, 2 per SKPD, 3 per Satker.
    connect(b1, &QPushButton::clicked, this, [this] { build(1); });
    connect(b2, &QPushButton::clicked, this, [this] { build(2); });
    connect(b3, &QPushButton::clicked, this, [this] { build(3); });
    connect(view, &QPushButton::clicked, this, [this] { this->print(false); });
    connect(print, &QPushButton::clicked, this, [this] { this->print(true); });
    connect(keluar, &QPushButton::clicked, this, &QDialog::reject);
}

void ViewRecapScreen::build(int basis) {
    ViewRecap v;
    Run run;
    if (kind_ == DaftarUnit) {
        count_->clear();
        // The selection window has to close before the query, since the codes are taken from
        // state_ right afterwards. Basis 1 opens no window, and the codes then in state_ are
        // passed along as they are.
        if (basis == 2 && state_.screens) state_.screens->open(QStringLiteral("vwskpd"), state_, this);
        if (basis == 3 && state_.screens) state_.screens->open(QStringLiteral("vwsatkertbl"), state_, this);
        v = daftarUnit(state_.conn(), basis, state_.MKDSKPD.trimmed(), state_.MKDSATKER.trimmed());
    } else {
        const BoxDate typed = readBoxDate(tanggal_->text());
        // Leaves before anything is stored, so the rows of an earlier build stay in place and can
        // still be printed.
        if (typed.invalid()) return info(invalidDateText(QStringLiteral("Bulan Tahun Gaji"), tanggal_->text()));
        // Kinds count from 1 in the order of fixedKinds: "Gaji 13" has index 2 and becomes kind 3.
        run = Run{jenis_->currentIndex() + 1, typed.date};
        state_.MTGLGAJI = run.date;
        state_.MKDJNSTRANS = run.kind;
        v = ambilData(state_.conn(), run, basis, jenis_->currentText());
    }
    // Shown before the test for failure, because a build that succeeds may carry a message too.
    if (!v.message.isEmpty()) state_.dialogs->message(this, v.message, QStringLiteral("Informasi"), ui::Icon::Information);
    // A failed build keeps table_, built_ and the grid from the last good one, so the rows and
    // their heading still belong together.
    if (v.failed) return;
    table_ = v.rows;
    built_ = true;
    // The heading belongs to the rows: the run and kind of this build.
    builtRun_ = run;
    // DaftarUnit has no kind box, so its kind text is empty and builtRun_ keeps kind 0 and no
    // date.
    builtKind_ = jenis_ ? jenis_->currentText() : QString();
    state_.cursors[QStringLiteral("cTmpGaji")] = table_;
    // clear() drops the items and header texts but not the row and column counts, which are
    // therefore set again from the new table.
    grid_->clear();
    grid_->setColumnCount(table_.columnCount());
    grid_->setHorizontalHeaderLabels(table_.columns());
    grid_->setRowCount(table_.rowCount());
    for (int r = 0; r < table_.rowCount(); ++r)
        for (int c = 0; c < table_.columnCount(); ++c) grid_->setItem(r, c, new QTableWidgetItem(db::valueText(table_.value(r, c))));
    if (!table_.isEmpty()) count_->setText(QString::number(table_.rowCount()));
}

void ViewRecapScreen::print(bool toPrinter) {
    // built_ is a flag of its own because an empty table_ could also be the result of a build that
    // found no rows.
    if (!built_) return info(QStringLiteral("Rekap belum dibentuk"));
    Recap r;
    r.cursor = QStringLiteral("cTmpGaji");
    r.layout = kind_ == DaftarUnit ? QStringLiteral("r_daftar_unit") : QStringLiteral("r_form1");
    r.rows = table_;
    // The heading of the rows printed: the run of the last build, not the boxes now.
    const Run& run = builtRun_;
    r.variables[QStringLiteral("MTGLGAJI")] = report::Value::fromDate(run.date);
    r.variables[QStringLiteral("MKDJNSTRANS")] = report::Value::number(static_cast<int64_t>(run.kind));
    r.variables[QStringLiteral("NamaBulan")] = report::Value::text(tanggal(run.date));
    r.variables[QStringLiteral("nmJnsGaji")] = report::Value::text(builtKind_);
    r.variables[QStringLiteral("znamakab")] = report::Value::text(regionName(state_.conn()));
    // The kind and the region name are each given under two variable names with the same value;
    // change both together.
    r.variables[QStringLiteral("NMJENIS")] = r.variables[QStringLiteral("nmJnsGaji")];
    r.variables[QStringLiteral("MNAMAPEMDA")] = r.variables[QStringLiteral("znamakab")];
    for (const char* v : {"mPejabat", "mNipPejabat", "mJabatan"}) r.variables[QLatin1String(v)] = report::Value::text(QString());
    // Passes the choice between the View and Print buttons on to deliver; this screen has no Excel
    // box, so that argument is false.
    deliver(r, toPrinter, false, false);
}

}  // namespace vendaro::recaps
