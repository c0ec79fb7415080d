#pragma once
// The runs as "Create" of the payroll-run screen starts them: each sets the
// run selectors, asks its confirmation, forms the run, reports a line that
// could not be written by its NIP and ends with the closing message.
#include <QDate>
#include <functional>
#include <map>

#include "payroll/runs/monthlyrun.h"
#include "payroll/runs/runprogress.h"
#include "payroll/runs/runscope.h"

class QWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

// What the screen hands a run.
struct RunChoice {
    QDate month;      // the first day of the chosen salary month
    int kind = 1;     // position in the kind list
    RunScope scope;   // "SELURUH SKPD" or one SKPD
    QDate rencana;    // the planned payment date (kinds 2, 4, 5, 6)
};

using PayrollRun = std::function<void(AppState&, const RunChoice&, RunProgress&, QWidget* parent)>;
// The run of each kind position.
using PayrollRuns = std::map<int, PayrollRun>;
PayrollRuns payrollRuns();

// Kinds 1 and 7. The path is for the benchmark and the tests that compare the two.
void crtinduk(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent,
              RunPath path = RunPath::Bulk);
void crtterusan(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent,
                RunPath path = RunPath::Bulk);
// Kind 3, from the base month and tax method of the options dialog.
void crtgaji13(AppState& state, const RunChoice& choice, RunProgress& progress, QWidget* parent);

}  // namespace vendaro::payroll
