#pragma once
// crtkekurangan: the second builder of salary-shortfall lines (kind 4). It sums,
// per employee, the new less the old staged pay of the months listed in
// FGAJI_DETIL_UKP for a planned payment date, and writes one FGAJI line each;
// it keeps no month segments.
#include <QDate>
#include <QString>
#include <array>
#include <cstdint>

#include "core/appstate.h"
#include "payroll/older/olderline.h"

class QWidget;

namespace vendaro::payroll::older {

struct ShortfallRequest {
    QDate tglrencana;     // planned payment date
    bool allSkpd = true;  // all SKPDs of the logged-in user, else one
    QString kdskpd;       // the one SKPD
};

using LineAmounts = std::array<int64_t, kLineAmounts.size()>;
int amountIndex(const char* column);

// The installation whose first SSBP_TBL row holds branch "200" and SSBP "013"
// moves a negative rounding into the base salary and a negative general
// allowance into the structural allowance.
bool movesNegativeAmounts(const QString& kdcabang, const QString& kdssbp);

// When the summed rounding or general allowance is negative: the installation's
// moves (when it is that installation), then the totals from their components.
void settleNegativeSums(LineAmounts& a, bool installationMoves);

struct ShortfallOutcome {
    int employees = 0;   // employees processed
    qint64 lines = 0;    // kind-4 lines of the date counted at the end
    QString stopped;     // why the builder stopped and changed nothing
};

ShortfallOutcome crtkekurangan(AppState& state, const ShortfallRequest& request, QWidget* parent = nullptr);

}  // namespace vendaro::payroll::older
