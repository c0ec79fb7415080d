#pragma once
// Posting of the arrears (kind 5, RAPEL): for each employee in scope with
// months staged at a planned payment date, one line holding the new months'
// sums less the old months' sums. Months staged for a salary shortfall
// (kind 4) are left to the shortfall posting, which pays them.
#include <QDate>

#include "payroll/postings/postinglines.h"
#include "payroll/runs/runprogress.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

// A negative rounding difference goes into the first of the rice allowance,
// the base salary, the eselon and the functional allowance whose difference is
// not zero, and the rounding becomes 0; with all four at zero it stays.
void moveNegativeRounding(Amounts& diff);

// "     3/    40": the position and the number listed, six characters each.
QString rapelStatus(int position, int total);

PostingResult postRapel(AppState& state, const QDate& rencana, const RunScope& scope, RunProgress& progress);

}  // namespace vendaro::payroll
