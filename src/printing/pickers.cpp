/*
 * Shows codes and names in a two-column dialog and copies the chosen row into the application
 * state. The grid is filled in result-set order, so a grid row number is also the row number in
 * the result set, and choose() records it before the dialog closes. The open functions run the
 * dialog through state.dialogs and read chosen() afterwards; a negative value leaves the state as
 * it was. openTvwsatker2 lists the units of state.MKDSKPD, which openTvwskpd3 sets.
 */
#include "printing/pickers.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vendaro::printing {

// Sorting stays off in the grid: reordered rows would no longer match the result set the caller
// reads from.
TablePicker::TablePicker(const QString& name, const QString& caption, const db::ResultSet& rows, const QString& codeColumn,
                         const QString& nameColumn, const QString& codeHeader, const QString& nameHeader, QWidget* parent)
    : QDialog(parent) {
    setObjectName(name);
    setWindowTitle(caption);
    grid_ = new QTableWidget(rows.rowCount(), 2, this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setHorizontalHeaderLabels({codeHeader, nameHeader});
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->horizontalHeader()->setStretchLastSection(true);
    for (int r = 0; r < rows.rowCount(); ++r) {
        grid_->setItem(r, 0, new QTableWidgetItem(rows.text(r, codeColumn)));
        grid_->setItem(r, 1, new QTableWidgetItem(rows.text(r, nameColumn)));
    }
    grid_->resizeColumnToContents(0);
    // Makes the first row current, so PILIH works without a click. An empty grid has current row
    // -1, which choose() ignores.
    if (rows.rowCount() > 0) grid_->selectRow(0);
    auto* pilih = new QPushButton(QStringLiteral("PILIH"), this);
    pilih->setObjectName(QStringLiteral("pilih"));
    auto* batal = new QPushButton(QStringLiteral("BATAL"), this);
    batal->setObjectName(QStringLiteral("batal"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(pilih);
    buttons->addWidget(batal);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grid_);
    v->addLayout(buttons);
    resize(560, 420);
    connect(pilih, &QPushButton::clicked, this, [this] { choose(grid_->currentRow()); });
    connect(batal, &QPushButton::clicked, this, &QDialog::reject);
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { choose(r); });
}

// chosen_ is set before accept(), because the caller reads it once the dialog has ended.
void TablePicker::choose(int row) {
    if (row < 0 || row >= grid_->rowCount()) return;
    chosen_ = row;
    accept();
}

// Takes the rows already held under "tvwskpd" and runs no query, so the list is as current as that
// result.
void openTvwskpd3(AppState& state, QWidget* parent) {
    const db::ResultSet rows = state.cursors[QStringLiteral("tvwskpd")];
    TablePicker picker(QStringLiteral("tvwskpd3"), QStringLiteral("SKPD"), rows, QStringLiteral("KDSKPD"),
                       QStringLiteral("NMSKPD"), QStringLiteral("KD.SKPD"), QStringLiteral("NAMA SKPD"), parent);
    state.dialogs->exec(picker);
    if (picker.chosen() < 0) return;
    state.MKDSKPD = rows.text(picker.chosen(), QStringLiteral("KDSKPD"));
    state.MNMSKPD = rows.text(picker.chosen(), QStringLiteral("NMSKPD"));
}

// MKDSKPD must be set before the call, as it is the only filter of the list.
void openTvwsatker2(AppState& state, QWidget* parent) {
    const db::ResultSet rows =
        state.conn().query(QStringLiteral("SELECT KDSATKER, NMSATKER FROM SATKER_TBL WHERE KDSKPD = ?skpd "
                                          "ORDER BY KDSKPD, KDSATKER"),
                           {{QStringLiteral("skpd"), state.MKDSKPD}});
    TablePicker picker(QStringLiteral("tvwsatker2"), QStringLiteral("SATKER"), rows, QStringLiteral("KDSATKER"),
                       QStringLiteral("NMSATKER"), QStringLiteral("KODE SATKER"), QStringLiteral("NAMA SATKER"), parent);
    state.dialogs->exec(picker);
    if (picker.chosen() < 0) return;
    state.MKDSATKER = rows.text(picker.chosen(), QStringLiteral("KDSATKER"));
    state.MNMSATKER = rows.text(picker.chosen(), QStringLiteral("NMSATKER"));
    // Raised only after a real choice; cancelling returns earlier and leaves the flag alone.
    state.globals[QStringLiteral("gantisatker")] = 1;
}

}  // namespace vendaro::printing
