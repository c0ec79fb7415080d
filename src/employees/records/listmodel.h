#pragma once
// The browser's list as a table model over the sorted rows (LISTPEG1), so a
// search of every employee fills the view without building an item per cell.
#include <QAbstractTableModel>
#include <vector>

#include "employees/browser.h"

namespace vendaro::employees {

class EmployeeListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(std::vector<ListRow> rows);
    const std::vector<ListRow>& rows() const { return rows_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // The text shown in a cell.
    QString cell(int row, int column) const;

private:
    std::vector<ListRow> rows_;
};

}  // namespace vendaro::employees
