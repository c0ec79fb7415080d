#pragma once
// cetakautomut, "Cetak Hasil Mutasi Otomatis": reviews the month's proposals,
// deletes the ticked ones, prints them and applies them to the master.
#include <QDialog>

#include "core/appstate.h"
#include "history/events/eventui.h"

class QCheckBox;
class QComboBox;
class QTableWidget;

namespace vendaro::history {

class cetakautomut : public QDialog {
    Q_OBJECT
public:
    explicit cetakautomut(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    void setMonth(int month, int year);
    void setFilter(int filter);
    void browse();
    void tickAll(bool on);
    void tick(int row, bool on);
    void deleteTicked();
    bool cetak();
    bool update();
    QTableWidget* grid() const { return grid_; }
    void setPlan(const report::OutputPlan& p) { plan_ = p; }

private:
    AppState& state_;
    report::OutputPlan plan_;
    QDate browsed_;  // month of the last "Browse"
    db::ResultSet list_;
    QComboBox *bulan_, *tahun_, *filter_;
    QCheckBox* all_;
    QTableWidget* grid_;
};

}  // namespace vendaro::history
