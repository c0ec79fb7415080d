#pragma once
// Posting of the supplementary salary (kind 2, GAJI SUSULAN): the owed months
// staged in FGAJI_SUSULAN under a planned payment date become one line per
// employee at that date, holding their sums, the number of months and a note
// naming the reason and the period.
#include <QDate>
#include <QString>

#include "payroll/postings/postinglines.h"
#include "payroll/runs/runprogress.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

// The note of a kind-2 line: the reason (1 CPNS, 2 transfer, 3 pay stopped)
// and the first and last owed month as mm-yyyy; empty for another reason code.
QString susulanNote(int reason, const QDate& first, const QDate& last);

// "  12/  40": the position and the number of employees, four characters each.
QString susulanStatus(int position, int total);

PostingResult postSusulan(AppState& state, const QDate& rencana, const RunScope& scope, RunProgress& progress);

}  // namespace vendaro::payroll
