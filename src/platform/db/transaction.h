#pragma once
// All-or-nothing work and named server locks.
//
// A Transaction begins at construction and rolls back when it goes out of
// scope without a successful commit(), so an early return or a failed step
// leaves the tables as they were. Work that writes more than one row runs
// inside one, and reports success only after commit() returned true.
// Opened while another is open on the same connection, it works on a
// savepoint of the outer one: its commit keeps its rows for the outer
// transaction to commit or roll back, its rollback undoes only its own rows.
//
// A ServerLock holds a named lock of the database server (GET_LOCK) so that
// two workstations never do the same run, numbering or import at once. The
// name holds within the connection's database (another database on the same
// server has locks of its own). It is released when it goes out of scope, and
// by the server when the connection ends.
#include <QDate>
#include <QString>

#include "platform/db/connection.h"

namespace vendaro::db {

class Transaction {
public:
    explicit Transaction(Connection& conn);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

    // True when the transaction could be begun.
    bool ok() const { return active_; }
    // Commits; false (and rolled back) when the server refused.
    bool commit();
    void rollback();
    // Driver text and server error number of the failed begin or commit.
    const QString& error() const { return error_; }
    int nativeError() const { return nativeError_; }

private:
    Connection& conn_;
    bool active_ = false;
    int depth_ = 0;  // transactions open around this one
    QString error_;
    int nativeError_ = 0;
};

class ServerLock {
public:
    enum class State { Held, Busy, Failed };
    // Waits up to timeoutSeconds for the lock.
    ServerLock(Connection& conn, const QString& name, int timeoutSeconds);
    ~ServerLock();
    ServerLock(const ServerLock&) = delete;
    ServerLock& operator=(const ServerLock&) = delete;

    State state() const { return state_; }
    bool held() const { return state_ == State::Held; }
    // Held by another connection until the wait ran out.
    bool busy() const { return state_ == State::Busy; }
    const QString& error() const { return error_; }
    void release();

private:
    Connection& conn_;
    QString name_;
    State state_ = State::Failed;
    QString error_;
};

// Lock names in one place, so every writer of a run or a counter uses the same.
// Lock of a payroll run or posting: date and kind.
QString runLockName(const QDate& date, int kind);
// Lock of a number counter (kind such as "SPM", year).
QString counterLockName(const QString& kind, int year);

// True when the failure means the connection to the server is gone (server
// gone away, lost during a query, cannot connect): the work must stop.
bool isConnectionLost(const ExecResult& r);

}  // namespace vendaro::db
