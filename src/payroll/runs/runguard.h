#pragma once
// What every run and posting does around its writes: it holds the named
// server lock of its date and kind, so that a second workstation forming the
// same month and kind waits and then stops instead of interleaving; it writes
// inside one transaction, so that the scope's deletes, the lines and the
// master write-back commit together or not at all; and it tells a failure that
// concerns one line (the line keeps its old state, the NIP is listed) from one
// that stops the work (a lost connection, a refused statement that is not one
// line's): that one rolls everything back with one message.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "platform/db/batch.h"
#include "platform/db/transaction.h"

namespace vendaro::payroll {

// How long a run waits for the same run on another workstation.
constexpr int kRunLockWaitSeconds = 10;

// The message of a run refused because the same run is going on elsewhere.
QString runBusyMessage();
// The message of a run stopped and rolled back by this failure.
QString runCancelledMessage(const QString& serverText, bool connectionLost);
// "NIP : why" of a line refused before it was sent, else the NIP alone.
QString failedEntry(const QString& nip, const QString& why);
// The failed lines of single employees, in one list ("" when there are none).
QString failedLinesMessage(const QStringList& nips);
// The employees a closing message names, one a line: the first 20 and
// "... DAN n LAINNYA" for the rest.
QString listedEmployees(const QStringList& entries);

// A statement failure that is about the values of one row (too long, out of
// range, refused by a trigger, ...): the work goes on without that row.
bool isLineFailure(int nativeError);

class RunGuard {
public:
    RunGuard(db::Connection& conn, const QDate& date, int kind, int waitSeconds = kRunLockWaitSeconds);
    RunGuard(const RunGuard&) = delete;
    RunGuard& operator=(const RunGuard&) = delete;

    // True while the lock is held, the transaction open and nothing stopped it.
    bool ok() const { return stopped_.isEmpty(); }
    // Why the work stopped (Indonesian, for the user); empty while ok().
    const QString& stopped() const { return stopped_; }

    // Notes the outcome of a statement that must succeed; false (and the work
    // stopped) when it failed.
    bool check(const db::ExecResult& r);
    bool check(const db::BatchResult& r);
    // Stops the work because of this failure.
    void stop(const QString& serverText, bool connectionLost);
    // Commits; false (rolled back, stopped()) when the server refused.
    bool commit();
    // Stopped by a deadlock or lock-wait timeout of this server (not another
    // cluster node's run): the work may be done again from its start.
    bool conflicted() const { return conflicted_; }

private:
    // A conflict on a cluster node: the same run committed at another node.
    bool otherWorkstation(int nativeError);

    db::Connection& conn_;
    bool cluster_ = false;
    bool conflicted_ = false;
    std::unique_ptr<db::ServerLock> lock_;
    std::unique_ptr<db::Transaction> tx_;
    QString stopped_;
};

// Runs attempt(&conflicted) and, while it fails with conflicted set (a
// deadlock or lock-wait timeout rolled it back; see RunGuard::conflicted),
// again a few times, a little later each time. True when an attempt succeeded.
// For work that keeps no statement journal and is done again whole.
bool doneAgainOnConflict(const std::function<bool(bool* conflicted)>& attempt);

}  // namespace vendaro::payroll
