/*
 * Runs database work in transactions that can nest, and holds named server locks for the life of
 * an object. The connection's depth counter ties nested Transaction objects together: each reads
 * it when built, raises it by one after a successful begin and puts its own value back at the end,
 * so inner ones must end before outer ones.
 */
#include "platform/db/transaction.h"

namespace vendaro::db {

namespace {
QString savepoint(int depth) { return QStringLiteral("vendaro_sp%1").arg(depth); }
}  // namespace

// At depth 0 this opens a real transaction; at depth 1 it sends SAVEPOINT vendaro_sp1 and the
// counter becomes 2.
Transaction::Transaction(Connection& conn) : conn_(conn), depth_(conn.transactionDepth()) {
    const ExecResult r = depth_ == 0 ? conn_.exec(QStringLiteral("START TRANSACTION"))
                                     : conn_.exec(QStringLiteral("SAVEPOINT ") + savepoint(depth_));
    active_ = r.ok;
    if (r.ok) conn_.setTransactionDepth(depth_ + 1);
    else {
        error_ = r.error;
        nativeError_ = r.nativeError;
    }
}

Transaction::~Transaction() {
    if (active_) rollback();
}

bool Transaction::commit() {
    if (!active_) return false;
    const ExecResult r = depth_ == 0 ? conn_.exec(QStringLiteral("COMMIT"))
                                     : conn_.exec(QStringLiteral("RELEASE SAVEPOINT ") + savepoint(depth_));
    if (!r.ok) {
        // The error is kept before rollback(), which ignores its own statement's result, so the
        // caller still sees why the commit was refused.
        error_ = r.error;
        nativeError_ = r.nativeError;
        rollback();
        return false;
    }
    active_ = false;
    conn_.setTransactionDepth(depth_);
    return true;
}

void Transaction::rollback() {
    if (!active_) return;
    if (depth_ == 0) conn_.exec(QStringLiteral("ROLLBACK"));
    else conn_.exec(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepoint(depth_));
    // The object counts as ended even when the statement failed, so a later call or the destructor
    // sends nothing more.
    active_ = false;
    conn_.setTransactionDepth(depth_);
}

ServerLock::ServerLock(Connection& conn, const QString& name, int timeoutSeconds)
    : conn_(conn), name_(name) {
    ExecResult st;
    // Named locks are the server's, not a database's: the name is taken within
    // the connection's database, so two installations on one server never
    // hold each other up.
    const QVariant v = conn_.scalar(QStringLiteral("SELECT GET_LOCK(CONCAT(IFNULL(DATABASE(), ''), '/', ?name), ?wait)"),
                                    {{QStringLiteral("name"), name_}, {QStringLiteral("wait"), timeoutSeconds}}, &st);
    // GET_LOCK gives 1 when the lock was taken, 0 when the wait ran out and NULL on an error.
    if (!st.ok) {
        state_ = State::Failed;
        error_ = st.error;
    } else if (!v.isNull() && v.toInt() == 1) {
        state_ = State::Held;
    } else if (!v.isNull()) {
        state_ = State::Busy;
    } else {
        state_ = State::Failed;
        error_ = QStringLiteral("GET_LOCK returned NULL");
    }
}

ServerLock::~ServerLock() { release(); }

void ServerLock::release() {
    if (state_ != State::Held) return;
    // The name is built from DATABASE() again, so the connection must still be on the database it
    // had when the lock was taken.
    conn_.scalar(QStringLiteral("SELECT RELEASE_LOCK(CONCAT(IFNULL(DATABASE(), ''), '/', ?name))"),
                 {{QStringLiteral("name"), name_}});
    // Leaving Held makes a second release(), such as the destructor's, do nothing.
    state_ = State::Failed;
}

QString runLockName(const QDate& date, int kind) {
    return QStringLiteral("vendaro.run.%1.%2").arg(date.toString(QStringLiteral("yyyyMMdd"))).arg(kind);
}

QString counterLockName(const QString& kind, int year) {
    return QStringLiteral("vendaro.counter.%1.%2").arg(kind.trimmed().toUpper()).arg(year);
}

bool isConnectionLost(const ExecResult& r) {
    if (r.ok) return false;
    // 2002/2003 cannot connect, 2006 server gone away, 2013 lost during query,
    // 2055 lost at reading; 1927 connection killed; 4031 disconnected for inactivity.
    switch (r.nativeError) {
    case 2002: case 2003: case 2006: case 2013: case 2055: case 1927: case 4031:
        return true;
    default:
        break;
    }
    // With no known number the driver's text decides, compared in lower case.
    const QString e = r.error.toLower();
    return e.contains(QLatin1String("gone away")) || e.contains(QLatin1String("lost connection")) ||
           e.contains(QLatin1String("no database connection")) || e.contains(QLatin1String("communication link"));
}

}  // namespace vendaro::db
