#pragma once
// The automatic monthly mutations: proposals of retirements and ended family
// allowances for one payroll month (table AUTOMUT), their review and their
// application to the employee master.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "platform/db/connection.h"

namespace vendaro::history {

inline const QString kMutasiSelesai = QStringLiteral("PROSES MUTASI OTOMATIS SELESAI");
inline const QString kMutasiGagal = QStringLiteral("PROSES MUTASI OTOMATIS GAGAL");
inline const QString kDataGajiDiupdate = QStringLiteral("DATA GAJI TELAH DIUPDATE");

// The retirement rule of employees/pension.h, under the names the mutations use.
int retirementAge(std::optional<int> bup);
QDate pensionDate(const QDate& born, std::optional<int> bup);
// The family-count code of the master's counts: "1", spouses, "0", children.
QString masterKdjiwa(int jistri, int janak);

// What the proposal run examines of one employee, and what it proposes.
struct MutationInput {
    QString nip;
    QDate tgllhr;
    std::optional<int> bup, kdstapeg;
    int jistri = 0, janak = 0;
};
struct Proposal {
    QString nip, kdjiwaL, kdjiwaB;
    std::optional<int> kdstapegL, kdstapegB;
    QDate tglpensiun;
};
// The proposal for one employee given the rule's new code; none when nothing changes.
std::optional<Proposal> propose(const MutationInput& in, const QString& newKdjiwa, const QDate& month);

struct ProposalRun {
    bool ok = false;
    int employees = 0;   // examined
    int proposals = 0;   // stored
    int marks = 0;       // family members marked not entitled
    QString message;     // kMutasiSelesai, kMutasiGagal or a refusal
    QString error;       // the server's text of a failure
};
// Shown while the run goes: running number, proposals so far, NIP.
using ProposalProgress = std::function<void(int examined, int proposals, const QString& nip)>;

// "Proses": replaces the month's proposals and writes the family marks in one
// transaction; marks only for a month not after the current one.
ProposalRun proposeMutations(db::Connection& c, const QDate& month, const QDate& today,
                             const ProposalProgress& progress = {});

// "Filter By": 0 "Seluruh Mutasi", 1 "Pensiun", 2 "Tunjangan Keluarga".
QStringList mutationFilters();
// The month's proposals under the filter, the employee's unit kept even when
// SATKER_TBL lacks it; browse columns NIP, NAMA, TGLLHR, KDPANGKAT, KDESELON,
// KDJIWA_L, KDJIWA_B, KDSTAPEG_B, TGLPENSIUN.
db::ResultSet browseMutations(db::Connection& c, const QDate& month, int filter, db::ExecResult* st = nullptr);
// The print's result set "mutasi": KDSATKER, NMSATKER, NIP, NAMA, TGLLHR,
// KDPANGKAT, KDESELON, KDJIWA_L, KDJIWA_B, TGLPENSIUN, KDSTAPEG_B.
db::ResultSet mutationPrintRows(db::Connection& c, const QDate& month, int filter, db::ExecResult* st = nullptr);

// "Delete": removes the month's proposals of the NIPs in one transaction.
db::ExecResult deleteProposals(db::Connection& c, const QDate& month, const QStringList& nips);

struct ApplyResult {
    bool ok = false;
    qint64 families = 0, retirements = 0;  // rows written
    QString error;
    bool connectionLost = false;
};
// "Update Ke Data Gaji": every proposal of the month, in one transaction.
// Family changes set JISTRI, JANAK and TMTBERLAKU; retirements (a new status
// 23 over another) set KDSTAPEG 23, TMTSTOP the last day of the pension month
// and TMTBERLAKU. A row of an employee already at 23 is a family change.
ApplyResult applyMutations(db::Connection& c, const QDate& month);

}  // namespace vendaro::history
