#pragma once
// The one-screen arrears calculator: an employee's month computed by the pay
// engine from the facts on the screen, once as they were and once as they
// should have been; the difference and the difference times the months.
#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

#include "core/enginevars.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::backpay {

struct CalculatorRow {
    const char* label;
    int64_t EngineVars::*amount;
};
constexpr int kCalculatorRows = 21;
const std::vector<CalculatorRow>& calculatorRows();
using CalculatorColumn = std::array<int64_t, kCalculatorRows>;

// Puts the employee's master row into state.engine (tax number, sex, dues
// codes and status among it); false without a row.
bool loadCalculatorEmployee(AppState& state, const QString& nip);

struct CalculatorFacts {
    int kdberas = 2;  // 1 in kind, 2 in money
    QDate start;      // the period start: the month computed
    QString kdpangkat;
    int masker = 0;
    Decimal prsngapok = Decimal::fromInt(100);
    int jistri = 0, janak = 0;
    QString kdfungsi, kdeselon, kdguru, kdtjkhusus, kdterpencil;
    std::optional<int> kdtkd, kdhitung;
};

// Runs gaji_induk on state.engine with the facts; the rows' amounts.
CalculatorColumn calculate(AppState& state, const CalculatorFacts& facts);

// Difference (new minus old) and arrears (difference times months).
CalculatorColumn difference(const CalculatorColumn& lama, const CalculatorColumn& baru);
CalculatorColumn times(const CalculatorColumn& c, int months);

}  // namespace vendaro::backpay
