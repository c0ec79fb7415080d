#include "payroll/runs/runguard.h"

#include <QThread>

namespace vendaro::payroll {

QString runBusyMessage() {
    return QStringLiteral("PROSES INI SEDANG DIJALANKAN DI WORKSTATION LAIN\n"
                          "TUNGGU SAMPAI SELESAI, LALU ULANGI. TIDAK ADA DATA YANG BERUBAH");
}

QString runCancelledMessage(const QString& serverText, bool connectionLost) {
    const QString head = connectionLost ? QStringLiteral("KONEKSI KE DATABASE TERPUTUS, PROSES DIBATALKAN")
                                        : QStringLiteral("DATA GAGAL DISIMPAN, PROSES DIBATALKAN");
    return head + QStringLiteral("\nTIDAK ADA DATA YANG BERUBAH") +
           (serverText.isEmpty() ? QString() : QStringLiteral("\n") + serverText);
}

QString failedEntry(const QString& nip, const QString& why) {
    return why.isEmpty() ? nip : nip + QStringLiteral(" : ") + why;
}

QString listedEmployees(const QStringList& entries) {
    constexpr int kListed = 20;
    QStringList out = entries.mid(0, kListed);
    if (entries.size() > kListed) out << QStringLiteral("... DAN %1 LAINNYA").arg(entries.size() - kListed);
    return out.join(QLatin1Char('\n'));
}

QString failedLinesMessage(const QStringList& nips) {
    if (nips.isEmpty()) return {};
    return QStringLiteral("GAJI PEGAWAI BERIKUT GAGAL DISIMPAN :\n") + listedEmployees(nips);
}

bool isLineFailure(int e) {
    switch (e) {
    case 1048:  // column cannot be null
    case 1062:  // duplicate key
    case 1264:  // out of range
    case 1265:  // data truncated
    case 1292:  // incorrect date or number
    case 1366:  // incorrect value for the column
    case 1406:  // too long
    case 1452:  // no parent row
    case 1644:  // refused by a trigger (SIGNAL)
        return true;
    default:
        return false;
    }
}

RunGuard::RunGuard(db::Connection& conn, const QDate& date, int kind, int waitSeconds) : conn_(conn) {
    lock_ = std::make_unique<db::ServerLock>(conn_, db::runLockName(date, kind), waitSeconds);
    if (lock_->busy()) {
        stopped_ = runBusyMessage();
        return;
    }
    if (!lock_->held()) {
        stop(lock_->error(), db::isConnectionLost({false, 0, lock_->error(), 0}) || !conn_.isOpen());
        return;
    }
    tx_ = std::make_unique<db::Transaction>(conn_);
    if (!tx_->ok()) {
        stop(tx_->error(), db::isConnectionLost({false, 0, tx_->error(), 0}));
        return;
    }
    // On a cluster the named lock holds only on this node: the same run at
    // another node shows as a conflict of this transaction (its commit or a
    // write refused), which is that run going on, not a deadlock to send again.
    cluster_ = conn_.scalar(QStringLiteral("SELECT @@GLOBAL.wsrep_on")).toInt() == 1;
    if (cluster_) conn_.setConflictRetry(false);
}

bool RunGuard::otherWorkstation(int nativeError) {
    if (!cluster_ || !db::isConflict(nativeError)) return false;
    if (stopped_.isEmpty()) {
        stopped_ = runBusyMessage();
        if (tx_) tx_->rollback();
    }
    return true;
}

bool RunGuard::check(const db::ExecResult& r) {
    if (r.ok) return true;
    if (otherWorkstation(r.nativeError)) return false;
    if (stopped_.isEmpty() && db::isConflict(r.nativeError)) conflicted_ = true;
    stop(r.error, db::isConnectionLost(r));
    return false;
}

bool RunGuard::check(const db::BatchResult& r) {
    if (r.ok) return true;
    return check(db::ExecResult{false, 0, r.error, r.nativeError});
}

void RunGuard::stop(const QString& serverText, bool connectionLost) {
    if (!stopped_.isEmpty()) return;
    // The driver does not always say so: a connection that cannot answer
    // the simplest query is gone.
    if (!connectionLost) {
        db::ExecResult probe;
        conn_.scalar(QStringLiteral("SELECT 1"), {}, &probe);
        connectionLost = !probe.ok;
    }
    stopped_ = runCancelledMessage(serverText, connectionLost);
    if (tx_) tx_->rollback();
}

bool RunGuard::commit() {
    if (!ok() || !tx_) return false;
    if (tx_->commit()) {
        lock_->release();
        return true;
    }
    if (otherWorkstation(tx_->nativeError())) return false;
    if (stopped_.isEmpty() && db::isConflict(tx_->nativeError())) conflicted_ = true;
    stop(tx_->error(), db::isConnectionLost({false, 0, tx_->error(), 0}));
    return false;
}

bool doneAgainOnConflict(const std::function<bool(bool* conflicted)>& attempt) {
    for (int n = 0;; ++n) {
        bool conflicted = false;
        if (attempt(&conflicted)) return true;
        if (!conflicted || n >= db::Connection::kConflictRetries) return false;
        QThread::msleep(static_cast<unsigned long>(10 * (n + 1)));
    }
}

}  // namespace vendaro::payroll
