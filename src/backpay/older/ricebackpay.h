#pragma once
// Rice back pay of the older menu-tree screens (rapel beras): for every
// employee paid a rice allowance by a monthly or a supplementary-salary line
// (kind 1 or 2) in the period,
// each monthly line of the period is staged as received (FGAJI_LAMA) and
// recomputed as due (FGAJI_BARU) under the planned payment date. The due row
// is the monthly engine run on the line's own facts with every amount the
// line holds pinned (base salary, allowances, dues, debts), so only the rice
// allowance at the month's parameter row and what follows from it (tax,
// rounding, totals) can differ. Supplementary-salary lines (kind 2) hold
// several months and are left out; the outcome names their employees.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "core/appstate.h"

namespace vendaro::backpay {

struct RiceBackPayInput {
    QDate first, last;  // first days of the first and last month
    QDate rencana;      // planned payment date
    int lockWaitSeconds = 10;  // for the same date on another workstation
    int batchLines = 5000;     // lines computed at a time, while the ones before are sent
};

struct RiceBackPayOutcome {
    bool ok = false;
    int employees = 0;
    int rows = 0;             // rows staged in each table
    QStringList kind2Nips;    // employees with kind-2 lines in the period, not recomputed
    QString message;          // the closing message or the refusal
};

// Checks the period and the planned date, then replaces the employees' rows
// of kinds 1 and 2 of the date in one transaction. progress(done, total, nip, name).
RiceBackPayOutcome runRiceBackPay(AppState& state, const RiceBackPayInput& in,
                                  const std::function<void(int, int, const QString&, const QString&)>& progress = {});

}  // namespace vendaro::backpay
