#pragma once
// What the postings of kinds 2, 4, 5 and 6 share: the master columns a
// posted line copies, the amount columns, and writing the lines of one
// posting so that a line of the same date and kind standing outside the scope
// is neither replaced nor counted as written.
#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <array>
#include <vector>

#include "payroll/runs/runscope.h"
#include "platform/db/connection.h"
#include "platform/db/resultset.h"

namespace vendaro {
struct EngineVars;
}

namespace vendaro::payroll {

class RunGuard;

// NIP .. NOREK as a posted line copies them from MSTPEGAWAI (the note aside):
// identity, codes, units, tax number and account.
const QStringList& postedMasterColumns();

// The 30 amounts of a payroll line, GAPOK .. BERSIH, PSEWA included.
constexpr int kAmountCount = 30;
const QStringList& amountColumns();
using Amounts = std::array<int64_t, kAmountCount>;
int amountIndex(const QString& column);

// "SUM(X) AS X" for each amount (PSEWA left out when withPsewa is false).
QString amountSums(const QString& alias = QString(), bool withPsewa = true);
// The amounts of a result-set row; a null or missing column reads as 0.
Amounts amountsOf(const db::ResultSet& rs, int row);
// The same for many rows of one result set: the columns are looked up once.
using AmountPlaces = std::array<int, kAmountCount>;
AmountPlaces amountPlaces(const db::ResultSet& rs);
Amounts amountsOf(const db::ResultSet& rs, int row, const AmountPlaces& at);

// "SELECT <postedMasterColumns> ..." of MSTPEGAWAI under alias M.
QString masterSelectList();

// "The work unit <alias>.KDSATKER belongs, in SATKER_TBL, to an SKPD of the scope."
QString workUnitInScope(const RunScope& scope, const QString& alias, db::Params& params);

// Rows of a result set by NIP as the database compares it.
QHash<QString, int> rowsByNip(const db::ResultSet& rs);

// Sets the amount variables of the engine to a line's amounts.
void carryAmounts(EngineVars& v, const Amounts& a);

// What a posting did.
struct PostingResult {
    int selected = 0;      // employees the posting went through
    int written = 0;       // lines written
    QStringList blocked;   // NIPs whose line of the date and kind stands outside the scope
    QStringList failed;    // NIPs whose line the database refused
    // NIPs whose staged rows of the other back-pay kind (4 in a kind-5 line,
    // 5 staged as 4) were left out because that kind is posted already.
    QStringList leftOut;
    QStringList kept;      // NIPs whose line of the date another save posted and keeps (kind 9)
    QSet<QString> writtenKeys;  // dbKey of every NIP written
    // Set when the posting stopped before changing anything because what it
    // reads could not be read; for the user, in Indonesian.
    QString stopped;
};

// Commits the posting; false when it was stopped or the commit failed,
// with result emptied but for its stop message (nothing was changed).
bool finishPosting(RunGuard& guard, PostingResult& result);

// False, with the posting's stop message set, when a read failed.
bool readOk(const db::ExecResult& status, const QString& what, PostingResult& result);

// The lines of one posting (date, kind, scope), built in memory and then
// written together.
class PostingLines {
public:
    PostingLines(db::Connection& conn, const QDate& date, int kind, RunScope scope, QStringList columns);

    // A new line: the date, the kind and nothing else yet.
    QVector<QVariant> newLine() const;
    void set(QVector<QVariant>& line, const QString& column, const QVariant& value) const;
    // Copies postedMasterColumns from a master row.
    void copyMaster(QVector<QVariant>& line, const db::ResultSet& master, int row) const;
    void setAmounts(QVector<QVariant>& line, const Amounts& a, bool withPsewa = true) const;

    // Keeps the line; a second line of the same NIP is dropped.
    void add(QVector<QVariant> line);
    int count() const { return static_cast<int>(lines_.size()); }
    // Employees (dbKey of the NIP) whose line of the date and kind stays as it
    // is: the posting neither deletes nor replaces it.
    void keepLines(QSet<QString> keys) { keep_ = std::move(keys); }

    // Deletes the scope's lines of the date and kind, then writes the lines
    // kept, inside the posting's transaction (guard). An employee who has a
    // line of the date and kind in an SKPD outside the scope keeps it and gets
    // none from this posting. When the lines of the date cannot be read, or a
    // failure that is not one line's stops the guard, `stopped` is set and the
    // posting must end without committing.
    PostingResult write(RunGuard& guard);

private:
    db::Connection& conn_;
    QDate date_;
    int kind_;
    RunScope scope_;
    QStringList columns_;
    QHash<QString, int> index_;
    int nipColumn_;
    std::vector<QVector<QVariant>> lines_;
    QSet<QString> keys_;
    QSet<QString> keep_;
};

}  // namespace vendaro::payroll
