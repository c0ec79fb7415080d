#pragma once
// layareis: the executive dashboard, full screen without a title bar; a
// statistic of a half-year as a table and as a chart of one of fourteen types.
#include <QDate>
#include <QDialog>

#include "core/appstate.h"
#include "statistics/dashboard.h"

class QComboBox;
class QLabel;
class QTableWidget;
QT_BEGIN_NAMESPACE
class QChart;
class QChartView;
QT_END_NAMESPACE

namespace vendaro::statistics {

class layareis : public QDialog {
    Q_OBJECT
public:
    layareis(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());
    // Report-list position 0..9 (0 "--- Pilih Laporan ---").
    void chooseReport(int position);
    // Chart-type list position 0..13.
    void chooseType(int position);
    int chartType() const { return type_; }
    int queriesRun() const { return queries_; }
    QChart* chart() const;
    QTableWidget* table() const { return table_; }

private:
    bool selectionOk();
    void render();
    AppState& state_;
    QComboBox *laporan_, *tahun_, *semester_, *jenis_;
    QTableWidget* table_;
    QChartView* view_;
    QLabel* placeholder_;
    int statistic_ = -1;  // the drawn statistic
    int type_ = 0;
    int queries_ = 0;
    Drawn drawn_;
};

}  // namespace vendaro::statistics
