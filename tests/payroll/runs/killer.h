#pragma once
// Closing a run's connection under it at a chosen statement, as a lost
// server or a killed workstation would.
#include <QString>
#include <QThread>
#include <memory>

#include "platform/db/connection.h"

namespace runtest {

using namespace vendaro;

// Kills the connection under the work at the n-th statement that begins
// with `prefix`, from a second connection, just before it is sent.
class Killer {
public:
    Killer(db::Connection& victim, std::unique_ptr<db::Connection> other, QString prefix, int nth)
        : victim_(victim), other_(std::move(other)), prefix_(std::move(prefix)), nth_(nth) {
        id_ = victim_.scalar("SELECT CONNECTION_ID()").toLongLong();
        victim_.setStatementHook([this](const QString& sql) {
            if (fired_ || !sql.trimmed().startsWith(prefix_, Qt::CaseInsensitive) || ++seen_ < nth_) return;
            fired_ = true;
            // A server thread id, not text: KILL takes no parameter marker.
            other_->exec(QStringLiteral("KILL CONNECTION %1").arg(id_));
        });
    }
    // KILL returns before the server has ended the session: its named locks
    // stay held until then, so wait for it to leave the process list.
    ~Killer() {
        victim_.setStatementHook({});
        if (!fired_) return;
        for (int i = 0; i < 500; ++i) {
            const QVariant n = other_->scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?id"), {{"id", id_}});
            if (n.isValid() && n.toLongLong() == 0) return;
            QThread::msleep(20);
        }
    }
    bool fired() const { return fired_; }

private:
    db::Connection& victim_;
    std::unique_ptr<db::Connection> other_;
    QString prefix_;
    int nth_;
    int seen_ = 0;
    bool fired_ = false;
    qint64 id_ = 0;
};

}  // namespace runtest
