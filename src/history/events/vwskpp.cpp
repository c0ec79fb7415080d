/*
 * Loads the certificate list once, in the constructor, and turns a chosen row into the NIP stored
 * in the shared AppState. The button, a double-click and the Enter keys all end in pilih(), which
 * also accepts the dialog. Row numbers of the grid index rows_ directly, so the grid must keep the
 * order of the result set.
 */
#include "history/events/vwskpp.h"

#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "history/events/eventui.h"
#include "history/events/olderskpp.h"

namespace vendaro::history {

vwskpp::vwskpp(AppState& state, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(QStringLiteral("vwskpp"));
    setWindowTitle(QStringLiteral("Data SKPP"));
    grid_ = makeGrid(this, {QStringLiteral("Nama"), QStringLiteral("Nomor SKPP"), QStringLiteral("Tgl SKPP"), QStringLiteral("Uraian")});
    auto* pilihButton = named(new QPushButton(QStringLiteral("Pilih"), this), "pilih");
    auto* v = new QVBoxLayout(this);
    v->addWidget(grid_);
    v->addWidget(pilihButton, 0, Qt::AlignRight);
    if (state_.connected()) rows_ = olderSkppList(state_.conn());
    fillGrid(grid_, rows_, {QStringLiteral("NAMA"), QStringLiteral("NOMORSKPP"), QStringLiteral("TGLSKPP"), QStringLiteral("URAIAN")});
    if (grid_->rowCount() > 0) grid_->selectRow(0);
    connect(pilihButton, &QPushButton::clicked, this, [this] { pilih(grid_->currentRow()); });
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { pilih(row); });
}

void vwskpp::pilih(int row) {
    // currentRow() is -1 when no row is current, as in an empty grid; the dialog then stays open
    // and MNIP is unchanged.
    if (row < 0 || row >= rows_.rowCount()) return;
    state_.MNIP = rows_.text(row, QStringLiteral("NIP"));
    accept();
}

void vwskpp::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        pilih(grid_->currentRow());
        // Returning here keeps QDialog from also handling Enter, which would click the default
        // button.
        return;
    }
    QDialog::keyPressEvent(e);
}

}  // namespace vendaro::history
