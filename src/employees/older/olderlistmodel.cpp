/*
 * Reads cells straight from a row vector owned by the caller, making their text when a view asks
 * for it.
 */
#include "employees/older/olderlistmodel.h"

namespace vendaro::employees {

// Keeps the address, not a copy, so the vector must outlive its use here and a change to it needs
// another call.
void OlderListModel::setRows(const std::vector<OlderRow>& rows) {
    beginResetModel();
    rows_ = &rows;
    endResetModel();
}

// A valid parent asks for child rows, which a flat table lacks.
int OlderListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !rows_ ? 0 : static_cast<int>(rows_->size());
}

int OlderListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(olderHeaders().size());
}

QVariant OlderListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !rows_ || index.row() < 0 || index.row() >= rowCount()) return {};
    return olderCell((*rows_)[static_cast<size_t>(index.row())], index.column());
}

QVariant OlderListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Horizontal) return olderHeaders().value(section);
    return section + 1;
}

}  // namespace vendaro::employees
