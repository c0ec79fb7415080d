#pragma once
// The 13th-salary run (kind 3, GAJI 13): formed from the monthly and
// continued-pay lines (kinds 1 and 7) of a base month, whose first day is
// also the date of the kind-3 lines.
#include <QDate>
#include <functional>

#include "payroll/runs/monthlyrun.h"
#include "payroll/runs/runscope.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

// optpajak: 1 the 13th-salary tax by the difference method, 2 the monthly tax
// as if the 13th salary were a month's pay.
enum class Tax13 { Difference = 1, Monthly = 2 };

class Gaji13Run {
public:
    Gaji13Run(AppState& state, const QDate& baseDate, Tax13 method, RunScope scope);

    // Kind-3 lines at the base date in every SKPD.
    int existingLines() const;
    // The factor on the tax of an employee without a tax number: PPHNONNPWP of
    // the parameter row in force at the base date, 1 without such a row.
    Decimal nonNpwpFactor() const;

    // One transaction under the run's server lock, as the monthly run.
    RunCounts form(RunProgress& progress, const std::function<void(const QString& nip)>& onFailed = {});
    // Seconds to wait for the same run at another workstation.
    void setLockWait(int seconds) { lockWait_ = seconds; }

private:
    int lockWait_ = 10;
    AppState& state_;
    QDate baseDate_;
    Tax13 method_;
    RunScope scope_;
};

}  // namespace vendaro::payroll
