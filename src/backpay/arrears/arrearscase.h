#pragma once
// The arrears case of one employee and planned payment date as the summary
// screen shows it, and its save: the marker row that registers it and, for
// arrears kind 9, the employee's kind-5 line of the planned date.
#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::backpay {

struct EmployeeFacts {
    bool found = false;
    QString nama;
    QDate tgllhr, tmtcapeg;
    std::optional<int> kdstapeg, kdjenkel;
    QString nmstapeg, nmsatker, kdskpd;
};
EmployeeFacts readEmployee(db::Connection& c, const QString& nip);

// The amount grid's rows: label and the column summed.
struct SumRow {
    const char* label;
    const char* column;
};
const std::vector<SumRow>& sumRows();
constexpr int kSumRows = 22;
using SumColumn = std::array<int64_t, kSumRows>;

struct CaseSums {
    SumColumn diterima{}, seharusnya{}, rapel{};
};
// Each kind-4 row of the case counted once, with the detail line of its
// number and side whose period holds its month.
CaseSums caseSums(db::Connection& c, const QString& nip, const QDate& tglbayar);

struct CasePeriod {
    bool found = false;
    int kind = 0;
    QDate dari, sampai;
    int months = 0;
};
// From the case's marker rows: the lowest kind's first and last month and rows.
CasePeriod markerPeriod(db::Connection& c, const QString& nip, const QDate& tglbayar);
// From the due lines: the lowest kind, its earliest start and latest end and
// the months between them, both counted.
CasePeriod duePeriod(db::Connection& c, const QString& nip, const QDate& tglbayar);

struct SaveInput {
    int kind = 0;  // 0 when none is shown
    QDate rencana;
    QString nip;
    QDate dari, sampai;
};
struct SaveOutcome {
    bool saved = false;   // a marker was written and committed
    bool posted = false;  // the kind-5 line was written (kind 9)
    QString message;
};

// The kind-5 line posted for a kind-9 case is marked NU 0; one that a kind-5
// run formed carries NU 1.
SaveOutcome saveCase(AppState& state, const SaveInput& in);

// True when the employee's SKPD is one the user may process (USER_AKSES).
bool userMayChange(db::Connection& c, const QString& user, const QString& nip);
inline QString notPermittedText() { return QStringLiteral("ANDA TIDAK BERWENANG MERUBAH DATA INI"); }

}  // namespace vendaro::backpay
