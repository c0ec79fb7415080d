#pragma once
// A transaction on another connection that deadlocks with a run staging
// rows of a planned date: made heavier than the run's by rows of its own
// (table DL_BERAT), it holds a row of the date in FGAJI_BARU, where the run's
// delete then waits, and asks for one in FGAJI_LAMA, where that delete holds
// its locks. The server gives up the run's transaction; this one ends rolled
// back.
#include <QDate>
#include <QString>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <thread>

#include "platform/db/batch.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace backpaytest {

class StagingDeadlock {
public:
    StagingDeadlock(std::unique_ptr<vendaro::db::Connection> other, qlonglong runConnection, int kind,
                    const QString& nip, const QDate& month, const QDate& rencana)
        : other_(std::move(other)) {
        EXPECT_TRUE(other_->exec("CREATE TABLE IF NOT EXISTS DL_BERAT (K INT PRIMARY KEY) ENGINE=InnoDB").ok);
        thread_ = std::thread([this, runConnection, kind, nip, month, rencana] {
            vendaro::db::Transaction tx(*other_);
            std::vector<QVector<QVariant>> heavy;
            for (int i = 0; i < 5000; ++i) heavy.push_back({i});
            EXPECT_TRUE(vendaro::db::execBatch(*other_, "INSERT INTO DL_BERAT (K) VALUES (?)", heavy).ok);
            const vendaro::db::Params row = {{"m", month}, {"k", kind}, {"n", nip}, {"t", rencana}};
            EXPECT_TRUE(other_->exec("INSERT INTO FGAJI_BARU (TGLGAJI, KDJNSTRANS, NIP, TGLBAYAR, NORUT) "
                                     "VALUES (?m, ?k, ?n, ?t, 1)", row).ok);
            held_ = true;
            // Until the run's delete waits for that row.
            for (int i = 0; i < 400; ++i) {
                const qlonglong waiting =
                    other_->scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?id "
                                   "AND INFO LIKE 'DELETE FROM FGAJI_BARU%'", {{"id", runConnection}})
                        .toLongLong();
                if (waiting > 0) break;
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            otherLama_ = other_->exec("INSERT INTO FGAJI_LAMA (TGLGAJI, KDJNSTRANS, NIP, TGLBAYAR, NORUT) "
                                      "VALUES (?m, ?k, ?n, ?t, 1)", row);
        });
        while (!held_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ~StagingDeadlock() { join(); }
    // Waits for the other transaction's end; its insert into FGAJI_LAMA,
    // which got the rows the run had let go.
    const vendaro::db::ExecResult& join() {
        if (thread_.joinable()) thread_.join();
        return otherLama_;
    }

private:
    std::unique_ptr<vendaro::db::Connection> other_;
    std::thread thread_;
    std::atomic<bool> held_{false};
    vendaro::db::ExecResult otherLama_;
};

}  // namespace backpaytest
