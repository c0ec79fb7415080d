#pragma once
// The payroll-run screen: salary month and year, payroll kind, scope (all of
// the user's SKPDs or one) and, for kinds 2, 4, 5 and 6, the planned payment
// date; "Create" forms the chosen run, "Exit" closes.
#include <QDate>
#include <QDialog>

#include "payroll/screens/runflows.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

class GajiFrm : public QDialog {
    Q_OBJECT
public:
    GajiFrm(AppState& state, QWidget* parent = nullptr, PayrollRuns runs = payrollRuns(),
            const QDate& today = QDate::currentDate());

    // Widgets, object names in brackets: [bulan], [tahun], [jenisgaji], [skpd],
    // [lblrencana], [tglrencana], [kalender], [status], [progress], [create], [exit].
    QComboBox* monthList() const { return month_; }
    QComboBox* yearList() const { return year_; }
    QComboBox* kindList() const { return kind_; }
    QComboBox* skpdList() const { return skpd_; }
    QLabel* rencanaLabel() const { return rencanaLabel_; }
    QLineEdit* rencanaBox() const { return rencana_; }
    QPushButton* calendarButton() const { return calendar_; }
    QLabel* statusLabel() const { return status_; }
    QProgressBar* progressBar() const { return progress_; }
    QPushButton* createButton() const { return create_; }
    QPushButton* exitButton() const { return exit_; }

    // What the controls say now.
    RunChoice choice() const;

public slots:
    void create();

private:
    void kindChanged();
    void pickDate();

    AppState& state_;
    PayrollRuns runs_;
    QComboBox *month_, *year_, *kind_, *skpd_;
    QLabel* rencanaLabel_;
    QLineEdit* rencana_;
    QPushButton* calendar_;
    QLabel* status_;
    QProgressBar* progress_;
    QPushButton *create_, *exit_;
};

}  // namespace vendaro::payroll
