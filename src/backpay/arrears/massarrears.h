#pragma once
// Mass arrears: after a rice tariff or a base-salary scale was raised with
// retroactive effect, every month of the listed periods is computed for every
// employee of the user's SKPDs twice by the pay engine, once with the old and
// once with the new value, into FGAJI_LAMA and FGAJI_BARU as kind 5 under the
// planned payment date.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::backpay {

enum class MassVariant { Beras, Gapok };

struct MassPeriod {
    QDate awal, akhir;
    int64_t beraslama = 0, berasbaru = 0;  // rice variant
    QDate tmtlama, tmtbaru;                // base-salary variant
};

// The first refusal of a period line before it joins the list (empty when it
// may): the values, the months, a scale date without any GAPOK_TBL row, and
// an overlap with a line of the list.
QString periodRefusal(db::Connection& c, MassVariant variant, const MassPeriod& p,
                      const std::vector<MassPeriod>& list);

struct MassInput {
    MassVariant variant = MassVariant::Beras;
    QDate rencana;
    std::vector<MassPeriod> periods;
};

// The refusal of a run before anything is read (empty when it may run): no
// planned date, or two period lines over one month.
QString massInputRefusal(const MassInput& in);

class MassProgress {
public:
    virtual ~MassProgress() = default;
    virtual void month(const QDate& m) { (void)m; }
    virtual void total(int employees) { (void)employees; }
    virtual void record(int position, const QString& name) { (void)position, (void)name; }
};

// How the tariffs are looked up: rows held in memory (the run) or one
// statement per lookup (the same answers, for comparison).
enum class MassLookup { InMemory, PerLookup };

struct MassOutcome {
    bool ok = false;
    int employees = 0;      // selected
    int months = 0;         // months of the periods
    int lamaRows = 0, baruRows = 0;
    int skippedMonths = 0;  // base-salary variant: employee-months without a base salary in a pass
    // Base-salary variant, named in the closing message: the employees of the
    // SKPDs the user may not process ("NIP NAMA"), and the employees with
    // months without a base salary in a pass ("NIP NAMA : MM-yyyy, ...").
    QStringList outsideScope, withoutBaseSalary;
    QString message;        // "PROSES RAPEL SELESAI" with the counts, or the refusal
    // Seconds spent reading the months, writing them, and waiting for their computation.
    double readSeconds = 0, writeSeconds = 0, waitSeconds = 0;
};

// Replaces the kind-5 rows of the date of the employees it computes, in one
// transaction; a refused write leaves every row as it was. The rows are
// written as they are computed, a month at a time in NIP order (in statements
// of `batch` employee-months when given), so that memory holds two months
// rather than the period; a month is computed while the one before is written.
MassOutcome runMassArrears(AppState& state, const MassInput& in, MassProgress& progress,
                           MassLookup lookup = MassLookup::InMemory, int batch = 0);

}  // namespace vendaro::backpay
