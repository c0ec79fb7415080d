#pragma once
// The older per-employee arrears screen (formrapel) without its widgets:
// hitung computes one month from the facts in the screen's boxes, and a pass
// ("Data  Lama" or "Data Baru") computes every month of the period and
// stores it as kind-4 rows of FGAJI_LAMA / FGAJI_BARU with a month-detail row
// in FGAJI_DETIL_UKP, in one transaction.
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <optional>

#include "core/appstate.h"
#include "payroll/tariffs.h"
#include "payroll/tax.h"

namespace vendaro::backpay {

// The screen's kind list; the position 1..8 is the screen's kind code.
QStringList olderArrearsKinds();
// The arrears kind code of JENIS_KEKURANGAN_GAJI that the screen's kind is
// stored as (5->8, 6->5, 7->6, 8->7, 1..4 unchanged), and back.
int storedArrearsKind(int screenKind);
int screenArrearsKind(int storedKind);

// The facts of the screen's boxes.
struct OlderFacts {
    QString kdpangkat;
    int masker = 0;
    Decimal prsngapok = Decimal::fromInt(100);
    std::optional<int> kdhitung;
    int jistri = 0, janak = 0;
    QString kdeselon = QStringLiteral("00"), kdfungsi = QStringLiteral("00000"), kdguru = QStringLiteral("000"),
            kdtjkhusus = QStringLiteral("00000"), kdterpencil = QStringLiteral("000");
    std::optional<int> kdtkd;
    int kdberas = 2;  // 1 in kind, 2 money
    int64_t tarifBeras = 0;  // the "Tarif Beras" value, kind 5
};

// hitung: one month of v's employee (v holds the master's identity, status,
// tax number and sex) with the facts and the arrears kind. The monthly
// engine's rules with the older screen's changes: kind 5 pays rice at the
// chosen tariff, variant 4 keeps the base salary and clears the cost-of-living
// allowance, the health-insurance allowance counts in the taxable income, only
// instalments dated on the month's first day are deducted, kind 6 takes 2 %
// contribution and no housing savings, rent or debt, kind 7 deducts only the
// tax and grants no health insurance; status 27 has no rule of its own.
void hitung(db::Connection& c, EngineVars& v, const OlderFacts& f, int kind, const QDate& month,
            payroll::TariffSource& tariffs, payroll::TaxParamSource& tax);

enum class OlderPass { None, Lama, Baru };

struct OlderInput {
    QString nip;
    QDate rencana;
    QDate first, last;
    int kind = 0;  // 1..8, 0 none
    OlderPass pass = OlderPass::None;
    OlderFacts facts;
};

// The 21 result lines of the screen: caption and amount variable.
struct ResultLine {
    const char* caption;
    const char* column;
};
const std::vector<ResultLine>& olderResultLines();

struct OlderOutcome {
    QString refusal;        // a check failed: nothing changed
    QString plainRefusal;   // the pass rule of kinds 6..8 (a plain box)
    QString error;          // a write failed: nothing changed
    EngineVars last;        // the last month computed
    int months = 0;
    std::map<QString, int64_t> rapel;  // per result column: new minus old over the stored months
};

// Runs one pass: the checks in the screen's order (today is the server's
// date), then every month, all rows written in one transaction.
OlderOutcome runOlderPass(AppState& state, const OlderInput& in);

// What the screen's load reads of the detail rows of (nip, planned date):
// the period, the row count and the screen's kind of the first group.
struct OlderCase {
    QDate first, last;
    int months = 0;
    int kind = 0;
};
OlderCase loadOlderCase(db::Connection& c, const QString& nip, const QDate& rencana);

// Σ (new − old) per result column over the stored kind-4 months.
std::map<QString, int64_t> storedRapel(db::Connection& c, const QString& nip, const QDate& rencana);

}  // namespace vendaro::backpay
