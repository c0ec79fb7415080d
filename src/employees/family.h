#pragma once
// Family members and the family-allowance rule bacajiwa: how many spouses and
// children of an employee count for the family allowance at a salary date,
// and the marks (KDTUNJANG 1) of the members found not entitled.
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro {
struct AppState;
}  // namespace vendaro

namespace vendaro::employees {

// Class of a member by its KDHUBKEL.
enum class MemberClass { Employee, Spouse, NaturalChild, StepChild, AdoptedChild, Other };
MemberClass memberClass(const QString& kdhubkel);

// What the rule reads of one KELUARGA row.
struct FamilyMember {
    QString kdhubkel;
    QDate tgllhr, tglnikah, tglcerai, tglwafat, tatsks;
    int kdtunjang = 0;  // 0 = none; only 1 excludes
};

// First day of the month after the month of the 21st / 25th birthday.
QDate usia21(const QDate& birth);
QDate usia25(const QDate& birth);

// Whether one member is entitled at the date (Other and Employee: never).
bool memberEntitled(const FamilyMember& m, const QDate& date);

struct FamilyCount {
    int spouses = 0;   // 0 or 1
    int children = 0;  // 0 to 2
    QString kdjiwa;    // "1" spouses "0" children, e.g. "1102"
    QStringList notEntitled;  // KDHUBKEL of every counted-class member found not entitled, in order read
    QStringList toMark;       // those of them not yet stored as 1
};

// The rule on members in the order read (rows of "00" and other codes are skipped).
FamilyCount judgeFamily(const std::vector<FamilyMember>& members, const QDate& date);

// The code for two counts: "1" spouse "0" children.
QString kdjiwaCode(int spouses, int children);

// bacajiwa for one employee: reads his members in KDHUBKEL order, judges them
// at the date and, when the date is not after the first day of today's month,
// sets KDTUNJANG 1 on each member found not entitled. The code is the same
// whether or not marks were written. error (optional) gets the text of a
// failed read or mark.
FamilyCount bacajiwa(db::Connection& conn, const QString& nip, const QDate& date, const QDate& today,
                     QString* error = nullptr);
// As above for the program: today's date, and MTGLGAJI and the global
// MKDHUBKEL (code of the last member read) set as callers of the older screens expect.
QString bacajiwa(AppState& state, const QString& nip, const QDate& date);

// The batch form: the members of many employees read at once (nips empty = every
// employee with members), judged at one date, the marks written in one
// transaction. Gives the same codes and marks as bacajiwa one by one; an
// employee without members is "1000" (present when listed in nips).
struct FamilyBatchResult {
    std::map<QString, FamilyCount> counts;  // by NIP
    bool ok = true;                          // reads and marks all succeeded
    QString error;
};
// marks: OwnTransaction writes the marks in a transaction of its own;
// CallersTransaction writes them inside the transaction the caller holds
// open, so they commit or roll back with the caller's other writes.
enum class MarkWrite { OwnTransaction, CallersTransaction };
FamilyBatchResult bacajiwaBatch(db::Connection& conn, const QStringList& nips, const QDate& date,
                                const QDate& today, MarkWrite marks = MarkWrite::OwnTransaction);

// Employees given by a statement of the program's own that selects their NIPs
// ("SELECT NIP FROM MSTPEGAWAI WHERE ...") with its parameters: their members
// are read in one statement, where a long list of NIPs takes many.
struct EmployeeSelection {
    QString nipSql;
    db::Params params;
};
// The batch form for the employees of a selection; nips are those the caller
// read through the same selection, in the same transaction (each gets a code).
FamilyBatchResult bacajiwaBatch(db::Connection& conn, const QStringList& nips, const EmployeeSelection& members,
                                const QDate& date, const QDate& today, MarkWrite marks = MarkWrite::OwnTransaction);

// Members of many employees read at once, by NIP, each in KDHUBKEL order ("00" left out).
std::map<QString, std::vector<FamilyMember>> readFamilies(db::Connection& conn, const QStringList& nips,
                                                          QString* error = nullptr);

}  // namespace vendaro::employees
