#pragma once
// The older browser's grid as a table model over its rows, so a search of
// every employee fills the view without an item per cell.
#include <QAbstractTableModel>
#include <vector>

#include "employees/olderbrowser.h"

namespace vendaro::employees {

class OlderListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;
    void setRows(const std::vector<OlderRow>& rows);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const std::vector<OlderRow>* rows_ = nullptr;
};

}  // namespace vendaro::employees
