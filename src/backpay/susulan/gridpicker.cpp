/*
 * Builds a frameless modal dialog around a read-only, single-selection table, plus two small text
 * and date helpers. The constructor fixes the columns, setRows fills the table and keeps its own
 * copy of the result set, and current gives an index into that copy. Rows must therefore stay in
 * result-set order, because the table row number is the only link back to the data.
 */
#include "backpay/susulan/gridpicker.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace vendaro::backpay {

// The sign is taken off first so that the grouping sees digits only. For 1234567 commas go in at 4
// and then at 1, giving 1,234,567; for -123456 the loop stops at 0, so no comma follows the minus.
QString rupiahText(int64_t amount) {
    QString digits = QString::number(amount < 0 ? -amount : amount);
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char(','));
    return amount < 0 ? QLatin1Char('-') + digits : digits;
}

QDate globalDate(const AppState& state, const QString& name) {
    auto it = state.globals.find(name);
    if (it == state.globals.end()) return QDate();
    return db::valueDate(it->second);
}

GridPicker::GridPicker(const QString& name, std::vector<GridColumn> columns, QWidget* parent)
    : QDialog(parent), columns_(std::move(columns)) {
    setObjectName(name);
    setWindowFlag(Qt::FramelessWindowHint, true);
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    grid_ = new QTableWidget(this);
    grid_->setObjectName(QStringLiteral("grid"));
    grid_->setColumnCount(int(columns_.size()));
    QStringList headers;
    for (const GridColumn& c : columns_) headers << c.header;
    grid_->setHorizontalHeaderLabels(headers);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->verticalHeader()->setVisible(false);
    layout->addWidget(grid_);
    buttons_ = new QHBoxLayout;
    layout->addLayout(buttons_);
    // The handler is tested at click time, so onDoubleClick may be called after construction, and
    // without a handler the click does nothing.
    connect(grid_, &QTableWidget::cellDoubleClicked, this, [this](int, int) {
        if (doubleClick_) doubleClick_();
    });
}

void GridPicker::setRows(const db::ResultSet& rows) {
    rows_ = rows;
    grid_->setRowCount(rows.rowCount());
    for (int r = 0; r < rows.rowCount(); ++r) {
        for (int c = 0; c < int(columns_.size()); ++c) {
            const GridColumn& col = columns_[size_t(c)];
            QString text;
            switch (col.format) {
                case CellFormat::Text: text = rows.text(r, col.column); break;
                case CellFormat::Date: text = rows.date(r, col.column).toString(QStringLiteral("dd-MM-yyyy")); break;
                case CellFormat::Rupiah: text = rupiahText(rows.money(r, col.column)); break;
            }
            auto* item = new QTableWidgetItem(text);
            if (col.format == CellFormat::Rupiah) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table takes ownership of the item and deletes the one it replaces, so refilling
            // does not leak.
            grid_->setItem(r, c, item);
        }
    }
    if (rows.rowCount() > 0) grid_->setCurrentCell(0, 0);
}

int GridPicker::current() const {
    if (rows_.rowCount() == 0) return -1;
    const int r = grid_->currentRow();
    // With rows present but no current table row, the first row is used, so -1 means an empty list
    // and nothing else.
    return r >= 0 && r < rows_.rowCount() ? r : 0;
}

QPushButton* GridPicker::addButton(const QString& name, const QString& text, std::function<void()> onClick) {
    auto* b = new QPushButton(text, this);
    b->setObjectName(name);
    // Without this, Enter in the dialog could press one of the buttons.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, [f = std::move(onClick)] { f(); });
    buttons_->addWidget(b);
    return b;
}

}  // namespace vendaro::backpay
