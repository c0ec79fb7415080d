#pragma once
// Debts (HUTANG) and their monthly instalment schedules (JADWAL).
#include <QDate>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/outcome.h"

namespace vendaro {
struct AppState;
namespace db { class Connection; }
}  // namespace vendaro

namespace vendaro::employees {

// What "Calculated" derives from amount, instalment and first month.
struct DebtPlan {
    int months = 0;           // JMLBULAN, the last instalment included
    int64_t lastAmount = 0;   // CICILANAKHIR, 0 when the amount divides evenly
    QDate end;                // TATHUTANG = first month + months
};
// Empty optional (and *refusal set) when the amount, the instalment or the
// first month is missing: "PENGISIAN HUTANG BELUM LENGKAP"; or when the last
// instalment falls in or after `endLimit` (see debtEndLimit).
std::optional<DebtPlan> planDebt(int64_t amount, int64_t instalment, const QDate& firstMonth,
                                 QString* refusal = nullptr, const QDate& endLimit = QDate());

// The first month no instalment may fall in: 40 years after the first month.
QDate debtEndLimit(const QDate& firstMonth);

struct ScheduleRow {
    QDate month;
    int64_t amount = 0;
};
// The schedule of a plan: consecutive first days from the first month, summing to the amount.
std::vector<ScheduleRow> debtSchedule(int64_t instalment, const QDate& firstMonth, const DebtPlan& plan);

struct DebtKey {
    QString nip;
    int kdhutang = 0;  // position in HUTANG_TBL, 0 = none chosen
    int norut = 0;     // 1..5, 0 = none chosen
    bool operator==(const DebtKey&) const = default;
};

struct Debt {
    DebtKey key;
    int64_t amount = 0, instalment = 0, lastAmount = 0;
    int months = 0;
    QDate first, end;
    QString keterangan;
};

// The employee's pension date (birth date and BUP) when the debt's last
// instalment falls in or after its month; invalid otherwise, also when that
// date is not after the first month (the record lags behind) or the plan is refused.
QDate debtPensionPassed(db::Connection& conn, const Debt& debt);
// The question asked before saving such a schedule (a fixed bank instalment
// may run past retirement): "JADWAL ANGSURAN MELEWATI BATAS PENSIUN PEGAWAI
// (APRIL 2028), SIMPAN ?", the month as in the refusal of the same limit.
QString debtPensionQuestion(const QDate& pension);

// The employee's debts in key order.
std::vector<Debt> loadDebts(db::Connection& conn, const QString& nip);
// The debt kinds (NMHUTANG) in KDHUTANG order; position + 1 is the stored kind.
std::vector<QString> debtKindNames(db::Connection& conn);

// Saves a debt and rebuilds its schedule in one transaction, the plan recomputed
// from amount, instalment and first month. moveFrom: the key of the debt loaded
// before, removed in the same transaction (the debt moves to the new key). A
// schedule past the pension month is saved only when `agreePastPension`,
// asked debtPensionQuestion once every other check has passed, answers yes
// (refused without one; a "no" ends with an empty Nothing outcome).
Outcome saveDebt(AppState& state, const Debt& debt, const std::optional<DebtKey>& moveFrom = std::nullopt,
                 const std::function<bool(const QString& question)>& agreePastPension = {});
// Deletes the debt and its schedule in one transaction; refuses a key that holds no debt.
Outcome deleteDebt(AppState& state, const DebtKey& key);

}  // namespace vendaro::employees
