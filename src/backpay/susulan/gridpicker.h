#pragma once
// The planned-date and employee pickers of the supplementary, death-benefit
// and arrears runs: a read-only grid over a result set with a row of buttons.
// Each picker is a thin function over this dialog; what a button does to the
// application state is the picker's own.
#include <QDialog>
#include <QStringList>
#include <functional>
#include <vector>

#include "core/appstate.h"

class QTableWidget;
class QPushButton;
class QHBoxLayout;

namespace vendaro::backpay {

// How a result-set column is shown.
enum class CellFormat { Text, Date, Rupiah };

struct GridColumn {
    QString header;
    QString column;
    CellFormat format = CellFormat::Text;
};

// "1,234,567": whole rupiah with thousands separators.
QString rupiahText(int64_t amount);

class GridPicker : public QDialog {
    Q_OBJECT
public:
    GridPicker(const QString& name, std::vector<GridColumn> columns, QWidget* parent = nullptr);
    // Shows the rows; the current row moves to the first one (or none).
    void setRows(const db::ResultSet& rows);
    const db::ResultSet& rows() const { return rows_; }
    QTableWidget* grid() const { return grid_; }
    // The current row, -1 when the list is empty.
    int current() const;
    // A button [name] captioned text, in the order added.
    QPushButton* addButton(const QString& name, const QString& text, std::function<void()> onClick);
    // A double click on a row runs this.
    void onDoubleClick(std::function<void()> f) { doubleClick_ = std::move(f); }

private:
    std::vector<GridColumn> columns_;
    db::ResultSet rows_;
    QTableWidget* grid_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
    std::function<void()> doubleClick_;
};

// A date global of state.globals (null when unset or not a date).
QDate globalDate(const AppState& state, const QString& name);

}  // namespace vendaro::backpay
