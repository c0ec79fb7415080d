#include <gtest/gtest.h>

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
