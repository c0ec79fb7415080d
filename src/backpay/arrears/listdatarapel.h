#pragma once
// "Display  Rapel Pegawai": the posted lines of a planned payment date by work
// unit or by name; one employee's back-pay lines deleted; the list exported.
#include <QDate>
#include <QDialog>

#include "platform/db/resultset.h"

class QLabel;
class QLineEdit;
class QTableWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::backpay {

class listdatarapel : public QDialog {
    Q_OBJECT
public:
    explicit listdatarapel(AppState& state, QWidget* parent = nullptr);

    // The date box as a date (empty or unreadable: none).
    QDate date() const;
    const db::ResultSet& list() const { return list_; }

    void pickDate();
    void searchWorkUnit();   // through the work-unit picker
    void searchName();
    void deleteCurrent();
    void exportList();

private:
    enum class Search { None, WorkUnit, Name };
    void runSearch(Search s);
    void show(db::ResultSet rs);

    AppState& state_;
    Search last_ = Search::None;
    QDate lastDate_;
    db::ResultSet list_;
    QLineEdit *date_, *satker_, *nama_, *count_;
    QLabel* satkerName_;
    QTableWidget* grid_;
};

}  // namespace vendaro::backpay
