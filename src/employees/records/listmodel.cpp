/*
 * Serves the employee list to a table view from one vector of rows: setRows swaps the vector
 * inside a model reset, and data fetches each shown text through cell on demand. The column order
 * is held in cell, in the headers and in columnCount, so a column added to one must be added to
 * all three.
 */
#include "employees/records/listmodel.h"

#include "employees/records/formkit.h"

namespace vendaro::employees {

void EmployeeListModel::setRows(std::vector<ListRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int EmployeeListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int EmployeeListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 7; }

// A row or column outside the list gives an empty string, so a caller may pass -1 for no
// selection.
QString EmployeeListModel::cell(int row, int column) const {
    if (row < 0 || row >= static_cast<int>(rows_.size())) return {};
    const ListRow& r = rows_[row];
    switch (column) {
    case 0: return r.nip;
    case 1: return r.nama;
    case 2: return r.nmjenkel;
    case 3: return dateText(r.tgllhr);
    case 4: return r.nmstapeg;
    case 5: return r.kdpangkat;
    case 6: return r.nmsatker;
    default: return {};
    }
}

QVariant EmployeeListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid()) return {};
    return cell(index.row(), index.column());
}

QVariant EmployeeListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    static const char* headers[] = {"N i p", "Nama Pegawai", "Jen-Kel", "Tgl.Lahir", "Status Pegawai", "Pangkat", "Satuan Kerja"};
    if (role != Qt::DisplayRole || orientation != Qt::Horizontal || section < 0 || section > 6) return {};
    return QString::fromLatin1(headers[section]);
}

}  // namespace vendaro::employees
