#pragma once
// The runs that compute pay from the employee master: the monthly run
// (kind 1, GAJI INDUK) and the continued-pay run (kind 7, GAJI TERUSAN).
//
// Two ways of forming the same lines:
//  - Bulk: the tariff rows in force are read once, the lines and write-backs
//    go out in multi-row statements. What the screen uses.
//  - PerEmployee: every tariff, work unit and last month's note asked of the
//    database per employee, one statement per line and per write-back.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

#include "payroll/runs/runprogress.h"
#include "payroll/runs/runscope.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::payroll {

enum class RunPath { Bulk, PerEmployee };

struct RunCounts {
    int selected = 0;        // employees the selection returned
    int count = 0;           // employees handled
    int written = 0;         // lines written and committed (the closing message's number)
    QStringList failedNips;  // whose line could not be written ("NIP" or "NIP : why")
    QStringList withoutMonth;  // left out for want of an effective month ("NIP NAMA")
    // Set when the run stopped and changed nothing: what it reads could not
    // be read, the same run goes on at another workstation, or a failure
    // that is not one line's rolled it back; for the user, in Indonesian.
    QString stopped;
};

class RunGuard;
// Commits the run; false when it was stopped or the commit failed (counts
// then hold only the stop message). Sets the count of lines written.
bool finishRun(RunGuard& guard, RunCounts& counts);

// The message of a run stopped before it changed anything.
QString stoppedMessage(const QString& what, const QString& serverText);

class MonthlyRun {
public:
    // kind 1 (monthly) or 7 (continued pay); runDate is the first day of the month.
    MonthlyRun(AppState& state, int kind, const QDate& runDate, RunScope scope);

    // Lines of the run's date and kind in every SKPD.
    int existingLines() const;

    // Selects, deletes the scope's old lines and forms the new ones, as one
    // transaction under the run's server lock. Each line that cannot be
    // written is handed to onFailed (and kept in failedNips).
    RunCounts form(RunPath path, RunProgress& progress,
                   const std::function<void(const QString& nip)>& onFailed = {});

    // The selection statement and its values (for tests and diagnostics).
    QString selectionSql(db::Params& params) const;
    // The employees the selection would take but for an empty effective month
    // (TMTBERLAKU), as "NIP NAMA".
    QStringList withoutEffectiveMonth(db::ExecResult* read = nullptr) const;

    // Seconds to wait for the same run at another workstation.
    void setLockWait(int seconds) { lockWait_ = seconds; }

private:
    QString selectionWhere(db::Params& params, bool withEffectiveMonth) const;
    int lockWait_ = 10;
    AppState& state_;
    int kind_;
    QDate runDate_;
    RunScope scope_;
};

// What a run shows after its commit besides its count: the lines that could
// not be written and the employees left out for want of an effective month,
// in one text ("" when there are none).
QString leftOutMessage(const QStringList& failedLines, const QStringList& withoutMonth);

// The name and titles of a monthly line: a title that is not blank is
// trimmed and gets its comma ("T1," and ",T2"), a null one becomes a blank,
// and the name reads "T1, N ,T2", each title only when not blank.
struct ComposedName {
    QString nama, glrdepan, glrbelakang;
};
ComposedName composeName(const QString& nama, const QString& glrdepan, const QString& glrbelakang);

// The note of a monthly line from the master's note and the note of last
// month's line of kind 1 or 2 (nullopt without such a line or when its note is
// null): a blank then, or when this month's note begins with last month's
// (both trimmed, any letter case); otherwise the master's note.
QString monthlyNote(const QString& masterNote, const std::optional<QString>& lastMonthNote);

}  // namespace vendaro::payroll
