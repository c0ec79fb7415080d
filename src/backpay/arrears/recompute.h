#pragma once
// The recomputation of an arrears case: every month of every detail line
// computed by the pay engine from the line's facts, received lines into
// FGAJI_LAMA and due lines into FGAJI_BARU as kind 4.
#include <QDate>
#include <QString>

#include "backpay/arrears/arrearslines.h"
#include "backpay/monthcompute.h"

namespace vendaro {
struct AppState;
struct EngineVars;
}

namespace vendaro::backpay {

// The pins of one line: its base salary and allowances, its kind's rice
// tariff (kinds 8 and 9) or no benefits (kind 6).
MonthPins linePins(const DetailLine& line, const QDate& masterTable);

// Puts the line's facts into the engine variables, which hold the master row.
void applyLineFacts(EngineVars& v, const DetailLine& line);

struct RecomputeOutcome {
    bool ok = false;
    int lamaRows = 0, baruRows = 0;
    QString message;  // "GAGAL ..." with the reason when not ok
};

// Computes every month first; then replaces the case's kind-4 rows in one
// transaction. On any failure the previous rows stay.
RecomputeOutcome recomputeCase(AppState& state, const QString& nip, const QDate& tglbayar);

}  // namespace vendaro::backpay
