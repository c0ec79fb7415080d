#pragma once
// The death benefit (uang duka, kind 6): three (died) or six (died in
// service) times the monthly earnings, without tax or deductions, computed
// from the master's stored base salary with the tariffs in force on the
// planned payment date and stored as one FGAJI_UANGDUKA row per employee and
// planned date.
#include <QDate>
#include <QString>
#include <optional>

#include "core/appstate.h"
#include "payroll/tariffs.h"
#include "platform/common/decimal.h"

namespace vendaro::backpay {

// The master facts the benefit is computed from.
struct DeathFacts {
    int64_t gapok = 0;  // stored base salary
    Decimal prsngapok;  // percentage
    int jistri = 0, janak = 0;
    std::optional<int> kdhitung, kdstapeg, kdberas, kdtkd;
    QString kdpangkat, kdeselon, kdfungsi, kdguru, kdterpencil, kdtjkhusus;
};

struct DeathBenefit {
    int64_t GAPOK = 0, TJISTRI = 0, TJANAK = 0, TJTPP = 0, TJESELON = 0, TJFUNGSI = 0, TJKHUSUS = 0, TJGURU = 0,
            TJTKD = 0, TJTERPENCIL = 0, TJUMUM = 0, TJBERAS = 0, TJPAJAK = 0, TJASKES = 0, TBULAT = 0, KOTOR = 0,
            BERSIH = 0;
};

// hitunguangduka on the planned date d with factor 3 or 6. A fractional
// family allowance is counted whole in the gross and stored truncated.
DeathBenefit hitunguangduka(const DeathFacts& f, payroll::TariffSource& t, const QDate& d, int factor);

// The facts of the employee's master row; nullopt without one. A missing
// status counts as 27.
std::optional<DeathFacts> deathFacts(db::Connection& c, const QString& nip);

// What the lookup of the screen finds for a NIP.
struct DeathLookup {
    bool found = false;       // a master row exists
    QString nama;
    QDate tgllhr;
    std::optional<int> kdstapeg;
    int64_t gapok = 0;
    QString prsngapok;
    QDate tglwafat;           // the employee's own death record
    QString refusal;          // the first failed check, empty when none
    QString refusalSecondLine;
};
// The checks, in order: the master row ("NIP TIDAK ADA DALAM DATABASE "),
// status 27 (a missing status fails), the employee's own death record (TWAFAT
// with KDHUBKEL "00").
DeathLookup lookupDeceased(db::Connection& c, const QString& nip);

// The message box text of a refusal (its two lines joined).
QString refusalText(const DeathLookup& l);

struct BenefitRequest {
    QString nip;
    QDate rencana;
    QDate tglwafat;
    int factor = 3;
};

struct BenefitOutcome {
    QString refusal;  // set: nothing computed
    DeathBenefit benefit;
};
// The checks of "Hitung !" (NIP, planned date, the lookup's checks, the
// user's units, a benefit stored under another planned date) and the
// computation, without writing.
BenefitOutcome computeBenefit(AppState& state, const BenefitRequest& req);

// Replaces the employee's benefit of the planned date in one transaction;
// empty on success, else the message.
QString storeBenefit(db::Connection& c, const BenefitRequest& req, const DeathBenefit& b);

// Deletes the benefit of one employee and planned date; rows deleted, -1 on failure.
int deleteBenefit(db::Connection& c, const QString& nip, const QDate& rencana);

// The sums of the stored benefit of (nip, planned date); zeros without one.
DeathBenefit storedBenefit(db::Connection& c, const QString& nip, const QDate& rencana);

}  // namespace vendaro::backpay
