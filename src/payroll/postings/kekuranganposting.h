#pragma once
// Posting of the salary shortfall (kind 4, KEKURANGAN GAJI): the months
// staged in FGAJI_BARU / FGAJI_LAMA for a planned payment date are cut into
// month segments, each kept as one FGAJI_KEKURANGAN row (the new and old pay
// of its last month, their difference and the difference times its months),
// and each employee gets one line holding the sums of the segment totals.
#include <QDate>
#include <vector>

#include "payroll/postings/postinglines.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

// One staged month of a detail line, as the segments are cut from it.
struct StagedMonth {
    QDate month;
    int64_t bersih = 0;
};
// A run of months of one detail line, first and last position in the list.
struct MonthRun {
    int first = 0, last = 0;
};
// Cuts the months of one employee and detail line (in month order) into
// segments: a segment holds consecutive months of one calendar year at one
// new net pay, so a month never counts in two segments nor one that was not
// staged.
std::vector<MonthRun> cutSegments(const std::vector<StagedMonth>& months);

// The columns of FGAJI_KEKURANGAN under their stored names (misspellings
// included): new, old, difference and total of each amount.
QString shortfallColumn(const QString& amount, char block);  // block: 'B' new, 'L' old, 'S' difference, 'T' total

struct ShortfallResult {
    PostingResult lines;
    int segments = 0;  // FGAJI_KEKURANGAN rows written
};

ShortfallResult postKekurangan(AppState& state, const QDate& rencana, const RunScope& scope);

}  // namespace vendaro::payroll
