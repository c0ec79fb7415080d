#pragma once
// listdatabaru2: the older employee browser of the menu tree.
#include <QDialog>
#include <functional>
#include <vector>

#include "employees/olderbrowser.h"

class QComboBox;
class QLineEdit;
class QTableView;

namespace vendaro {
struct AppState;
class DayTimeLabel;
}

namespace vendaro::employees {

class Listdatabaru2 : public QDialog {
    Q_OBJECT
public:
    // clock: where the clock label takes its time (tests give a fixed one).
    explicit Listdatabaru2(AppState& state, QWidget* parent = nullptr, std::function<QDateTime()> clock = {});

    // The activity list: item text and the screen it opens (item 1 opens nothing).
    static const std::vector<std::pair<QString, QString>>& activities();

    void chooseMode(int position);  // 1-based in "Cari Dengan"
    void runSearch();
    void headerClicked(int column);
    void selectRow(int row);
    void runActivity(int item);  // 1-based
    void contextItem(int item);  // 1 "satu", 2 "dua"
    void tambah();
    void hapus();

    QTableView* grid() const { return grid_; }
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int currentRow() const;
    // The text of a grid cell.
    QString cell(int row, int column) const;
    QLineEdit* searchBox() const { return search_; }
    const std::vector<OlderRow>& shown() const { return rows_; }
    QString clockText() const;

private:
    bool accessTest();
    void fill();

    AppState& state_;
    QComboBox *mode_, *activity_;
    QLineEdit *search_, *nipBox_, *namaBox_;
    QTableView *grid_, *frozen_;
    class OlderListModel* model_;
    DayTimeLabel* clock_;
    OlderSearch request_;
    std::vector<OlderRow> rows1_, rows_;
    bool nipToggle_ = false;
};

}  // namespace vendaro::employees
