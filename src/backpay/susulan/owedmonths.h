#pragma once
// The owed months of a supplementary salary (gaji susulan): each month from
// the first to the last is computed by the monthly pay engine as the monthly
// run computes it (kind 1, the employee's master as it stands, the tariffs of
// that month, the tax of the newest parameter row), kept in memory until the
// operator answers, and then stored in FGAJI_SUSULAN as one step that
// replaces the employee's rows of that planned date.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <map>
#include <vector>

#include "core/appstate.h"

namespace vendaro::backpay {

// The reasons of a supplementary salary (NU), by position 1 to 3.
QStringList susulanReasons();

struct SusulanRequest {
    QString nip;
    QDate rencana;  // planned payment date
    QDate first, last;  // first days of the first and last owed month
    int nu = 0;     // reason 1..3, 0 none chosen
};

// The totals of the screen by column (GAPOK .. BERSIH).
using ColumnSums = std::map<QString, int64_t>;
// The amount columns the screens total.
const QStringList& susulanTotalColumns();

struct OwedMonths {
    QString refusal;                       // set: nothing computed, show it
    QStringList columns;                   // FGAJI_SUSULAN columns of each row
    std::vector<QVector<QVariant>> rows;   // one per owed month
    ColumnSums sums;
};

// Checks the request and computes its months without writing anything. The
// refusals, in order: no reason, no NIP, no planned date, empty or reversed
// months, a NIP without a master row, an employee outside the user's units,
// and owed months already paid by a monthly or continued-pay line or staged
// under another planned date (naming them).
OwedMonths computeOwedMonths(AppState& state, const SusulanRequest& req);

struct StoreOutcome {
    bool ok = false;
    QString error;  // for the operator, when !ok
};
// Replaces the employee's rows of the planned date by the computed months in
// one transaction.
StoreOutcome storeOwedMonths(db::Connection& c, const SusulanRequest& req, const OwedMonths& months);

// Deletes the employee's rows of the planned date (every reason); the number
// of rows that went, -1 on failure.
int deleteSusulan(db::Connection& c, const QString& nip, const QDate& rencana);
// The same, only the rows of one reason.
int deleteSusulanReason(db::Connection& c, const QString& nip, const QDate& rencana, int nu);

// Sums and count of the stored rows of an employee and planned date.
struct StoredSums {
    ColumnSums sums;
    int months = 0;
};
StoredSums storedSusulan(db::Connection& c, const QString& nip, const QDate& rencana);

// The employees staged under a planned date (the screen's list): NIP, NAMA,
// AWAL, AKHIR.
db::ResultSet susulanList(db::Connection& c, const QDate& rencana);

// "ANDA TIDAK BERWENANG MERUBAH DATA INI" unless the employee's SKPD is one of
// the user's units (USER_AKSES); the master's KDSKPD is looked up by NIP.
bool mayHandleEmployee(db::Connection& c, const QString& user, const QString& nip);

// Text of the months as mm-yyyy, joined by ", ".
QString monthList(const std::vector<QDate>& months);

}  // namespace vendaro::backpay
