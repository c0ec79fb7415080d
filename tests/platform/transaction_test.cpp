#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/db/columntext.h"
#include "platform/db/transaction.h"
#include "support/testdb.h"

using namespace vendaro;

class Transactions : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("txn", false);
        ASSERT_TRUE(db_->conn().exec("CREATE TABLE TX (A INT PRIMARY KEY) ENGINE=InnoDB").ok);
    }
    static void TearDownTestSuite() { delete db_; }
    static test::TestDatabase* db_;
    static int64_t rows() { return db_->conn().scalar("SELECT COUNT(*) FROM TX").toLongLong(); }
};
test::TestDatabase* Transactions::db_ = nullptr;

TEST_F(Transactions, LeavingTheScopeWithoutCommitUndoesEveryRow) {
    db::Connection& c = db_->conn();
    c.exec("DELETE FROM TX");
    {
        db::Transaction tx(c);
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(c.exec("INSERT INTO TX VALUES (1), (2)").ok);
        ASSERT_FALSE(c.exec("INSERT INTO TX VALUES (2)").ok);  // a failed step: the scope ends
    }
    EXPECT_EQ(rows(), 0);
    {
        db::Transaction tx(c);
        ASSERT_TRUE(c.exec("INSERT INTO TX VALUES (1), (2)").ok);
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(rows(), 2);
}

TEST_F(Transactions, AnInnerTransactionNeverCommitsTheOuterOne) {
    db::Connection& c = db_->conn();
    c.exec("DELETE FROM TX");
    {
        db::Transaction outer(c);
        ASSERT_TRUE(c.exec("INSERT INTO TX VALUES (1)").ok);
        {
            db::Transaction inner(c);
            ASSERT_TRUE(inner.ok());
            ASSERT_TRUE(c.exec("INSERT INTO TX VALUES (2)").ok);
            EXPECT_TRUE(inner.commit());
        }
        // outer leaves its scope without a commit
    }
    EXPECT_EQ(rows(), 0);
    {
        db::Transaction outer(c);
        ASSERT_TRUE(c.exec("INSERT INTO TX VALUES (1)").ok);
        {
            db::Transaction inner(c);
            ASSERT_TRUE(c.exec("INSERT INTO TX VALUES (2)").ok);
        }  // only the inner rows go
        EXPECT_TRUE(outer.commit());
    }
    EXPECT_EQ(rows(), 1);
    EXPECT_EQ(c.transactionDepth(), 0);
}

TEST_F(Transactions, ASecondConnectionFindsTheLockTakenUntilReleased) {
    auto other = db_->connect();
    ASSERT_TRUE(other);
    const QString name = db::runLockName(QDate(2012, 5, 1), 1);
    EXPECT_EQ(name, "vendaro.run.20120501.1");
    db::ServerLock first(db_->conn(), name, 0);
    ASSERT_TRUE(first.held());
    {
        db::ServerLock second(*other, name, 0);
        EXPECT_TRUE(second.busy());
    }
    first.release();
    db::ServerLock third(*other, name, 0);
    EXPECT_TRUE(third.held());
}

TEST(ColumnText, RefusesWhatALatin1ColumnCannotHold) {
    struct Case { QString text; int width; bool ok; QString part; };
    const Case cases[] = {
        {"BUDI SANTOSO", 30, true, ""},
        {QString::fromUtf8("JOS\u00c9 \u00c9LIE"), 30, true, ""},  // latin1 letters are kept
        {QString::fromUtf8("\u738b\u5c0f\u660e"), 30, false, QString::fromUtf8("\u738b")},
        {QString::fromUtf8("BUDI \U0001F600"), 30, false, QString::fromUtf8("\U0001F600")},
        {QString(31, 'A'), 30, false, "PALING BANYAK 30 HURUF"},
        {QString(30, 'A'), 30, true, ""},
        {QString("AB") + QChar(0) + "C", 30, false, "NUL"},
    };
    for (const Case& c : cases) {
        const QString msg = db::textRefusal(c.text, c.width, "NAMA");
        EXPECT_EQ(msg.isEmpty(), c.ok) << c.text.toStdString();
        if (!c.ok) {
            EXPECT_TRUE(msg.startsWith("NAMA ")) << msg.toStdString();
            EXPECT_TRUE(msg.contains(c.part)) << msg.toStdString();
        }
    }
    EXPECT_TRUE(db::amountRefusal(999999999999999LL, 15, "PSEWA").isEmpty());
    EXPECT_FALSE(db::amountRefusal(1000000000000000LL, 15, "PSEWA").isEmpty());
    EXPECT_FALSE(db::amountRefusal(-1000000000000000LL, 15, "PSEWA").isEmpty());
}

// A lock holds within its database: another installation on the same server
// forming the same month is not held up.
TEST_F(Transactions, TheSameLockNameInAnotherDatabaseIsFree) {
    test::TestDatabase otherDb("txn_other", false);
    auto other = otherDb.connect();
    ASSERT_TRUE(other);
    const QString name = db::runLockName(QDate(2013, 7, 1), 1);
    db::ServerLock here(db_->conn(), name, 0);
    ASSERT_TRUE(here.held());
    db::ServerLock there(*other, name, 0);
    EXPECT_TRUE(there.held());
    auto sameDb = db_->connect();
    db::ServerLock again(*sameDb, name, 0);
    EXPECT_TRUE(again.busy());
}

namespace {

// Two transactions that take rows 1 and 2 in opposite order. The first
// (heavier: it wrote rows of its own before) runs in a thread of its own and
// waits for the second at row 2; the second then asks for row 1 and is the
// one the server gives up. secondReadsRowOne: the second reads row 1
// (before the first changed it) between its two writes.
struct Deadlock {
    bool firstCommitted = false;
    QString firstError;
    bool secondCommitted = false;
    QString secondError;
    int retries = 0;
};

Deadlock provokeDeadlock(test::TestDatabase& db, bool secondReadsRowOne) {
    db::Connection& c = db.conn();
    EXPECT_TRUE(c.exec("DELETE FROM DL").ok);
    EXPECT_TRUE(c.exec("DELETE FROM DL_BERAT").ok);
    EXPECT_TRUE(c.exec("INSERT INTO DL (K, V) VALUES (1, ''), (2, '')").ok);
    Deadlock out;
    std::mutex m;
    std::condition_variable cv;
    int stage = 0;
    auto waitFor = [&](int s) {
        std::unique_lock<std::mutex> l(m);
        cv.wait(l, [&] { return stage >= s; });
    };
    auto reach = [&](int s) {
        {
            std::lock_guard<std::mutex> l(m);
            stage = s;
        }
        cv.notify_all();
    };
    std::thread first([&] {
        auto a = db.connect();
        db::Transaction tx(*a);
        for (int i = 0; i < 20; ++i) a->exec("INSERT INTO DL_BERAT (K) VALUES (?k)", {{"k", i}});
        a->exec("UPDATE DL SET V = CONCAT(V, 'A') WHERE K = 1");
        reach(1);
        waitFor(2);
        const db::ExecResult r = a->exec("UPDATE DL SET V = CONCAT(V, 'A') WHERE K = 2");  // waits for the second
        if (!r.ok) out.firstError = r.error;
        out.firstCommitted = r.ok && tx.commit();
    });
    waitFor(1);
    const int before = c.conflictRetries();
    {
        db::Transaction tx(c);
        c.exec("UPDATE DL SET V = CONCAT(V, 'B') WHERE K = 2");
        if (secondReadsRowOne) c.query("SELECT V FROM DL WHERE K = 1");
        reach(2);
        std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the first now waits at row 2
        const db::ExecResult r = c.exec("UPDATE DL SET V = CONCAT(V, 'B') WHERE K = 1");
        if (!r.ok) out.secondError = r.error;
        out.secondCommitted = r.ok && tx.commit();
    }
    first.join();
    out.retries = c.conflictRetries() - before;
    return out;
}

}  // namespace

// A deadlock: the server gives up the second transaction; it is sent again
// from its start and commits after the first, each row holding both changes
// in that order.
TEST_F(Transactions, ADeadlockedTransactionIsSentAgainAndCommitsAfterTheOther) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("CREATE TABLE IF NOT EXISTS DL (K INT PRIMARY KEY, V VARCHAR(10)) ENGINE=InnoDB").ok);
    ASSERT_TRUE(c.exec("CREATE TABLE IF NOT EXISTS DL_BERAT (K INT PRIMARY KEY) ENGINE=InnoDB").ok);
    const Deadlock d = provokeDeadlock(*db_, false);
    EXPECT_TRUE(d.firstCommitted) << d.firstError.toStdString();
    EXPECT_TRUE(d.secondCommitted) << d.secondError.toStdString();
    EXPECT_EQ(d.retries, 1);
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(V ORDER BY K SEPARATOR ',') FROM DL").toString(), "AB,AB");
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM DL_BERAT").toInt(), 20);
}

// Sent again, the second transaction would read what the first has changed
// since: what it decided on is no longer so, so it fails as it stands and
// leaves nothing of its own, and the connection works on.
TEST_F(Transactions, ADeadlockedTransactionWhoseReadsChangedFailsWhole) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("CREATE TABLE IF NOT EXISTS DL (K INT PRIMARY KEY, V VARCHAR(10)) ENGINE=InnoDB").ok);
    ASSERT_TRUE(c.exec("CREATE TABLE IF NOT EXISTS DL_BERAT (K INT PRIMARY KEY) ENGINE=InnoDB").ok);
    const Deadlock d = provokeDeadlock(*db_, true);
    EXPECT_TRUE(d.firstCommitted) << d.firstError.toStdString();
    EXPECT_FALSE(d.secondCommitted);
    EXPECT_TRUE(d.secondError.contains("Deadlock")) << d.secondError.toStdString();
    EXPECT_EQ(c.scalar("SELECT GROUP_CONCAT(V ORDER BY K SEPARATOR ',') FROM DL").toString(), "A,A");
    {
        db::Transaction tx(c);
        EXPECT_TRUE(c.exec("UPDATE DL SET V = 'C' WHERE K = 1").ok);
        EXPECT_TRUE(tx.commit());
    }
    EXPECT_EQ(c.scalar("SELECT V FROM DL WHERE K = 1").toString(), "C");
}
