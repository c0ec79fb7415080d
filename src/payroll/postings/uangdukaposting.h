#pragma once
// Posting of the death benefit (kind 6, UANG DUKA): every benefit row of a
// planned payment date whose employee is in scope becomes one line with the
// benefit's amounts, no deductions and a remark naming the date of death.
#include <QDate>
#include <QString>

#include "payroll/postings/postinglines.h"
#include "payroll/runs/runprogress.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

// "WAFAT TGL " and the date of death as yyyy-mm-dd; empty without a date.
QString uangdukaNote(const QDate& tglwafat);

PostingResult postUangDuka(AppState& state, const QDate& rencana, const RunScope& scope, RunProgress& progress);

}  // namespace vendaro::payroll
