#pragma once
// listdatabaru3: the employee browser.
#include <QDialog>
#include <vector>

#include "employees/browser.h"
#include "employees/records/listmodel.h"

class QComboBox;
class QLineEdit;
class QRadioButton;
class QTableView;

namespace vendaro {
struct AppState;
}

namespace vendaro::employees {

class Listdatabaru3 : public QDialog {
    Q_OBJECT
public:
    Listdatabaru3(AppState& state, QWidget* parent = nullptr);

    // The actions of the action list and the popup, item 2 .. 16: the screen opened.
    static const std::vector<std::pair<QString, QString>>& actions();

    void chooseMode(int position);  // 1-based position in "Cari Dengan"
    void runSearch();
    void resort();
    void selectRow(int row);
    void doubleClickRow(int row);
    // Runs the action list's item (1-based; 1 does nothing after the guard).
    void runAction(int item);
    void tambah();
    void hapus();

    QTableView* view() const { return view_; }
    const EmployeeListModel& list() const { return *model_; }
    const std::vector<ListRow>& shown() const { return model_->rows(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool guard();

    AppState& state_;
    QComboBox *mode_, *sort_, *action_;
    QLineEdit *search_, *nipBox_, *namaBox_;
    QRadioButton *asc_, *desc_;
    QTableView* view_;
    EmployeeListModel* model_;
    SearchRequest request_;
    std::vector<ListRow> rows_;
    bool nipHeaderDesc_ = false;
};

}  // namespace vendaro::employees
