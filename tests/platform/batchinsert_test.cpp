/*
 * Checks how BatchInsert gathers rows into multi-row INSERT statements, and how Connection fills
 * named and plain parameters. A call of add sends a statement once enough rows have gathered, and
 * flush sends the rest, so a caller must end with flush. The tests share table B, which is emptied
 * before each one, so they can reuse the same keys.
 */
#include <QDate>
#include <gtest/gtest.h>

#include "platform/db/batchinsert.h"
#include "support/testdb.h"

using namespace vendaro;

namespace {
test::TestDatabase* g_db = nullptr;
}

class BatchInsertTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_db = new test::TestDatabase("batch", false);
        g_db->conn().exec("CREATE TABLE B (ID int NOT NULL PRIMARY KEY, NAMA varchar(20), TGL date, JML int) ENGINE=MyISAM");
    }
    static void TearDownTestSuite() {
        delete g_db;
        g_db = nullptr;
    }
    void SetUp() override { g_db->conn().exec("DELETE FROM B"); }
};

TEST_F(BatchInsertTest, RowsGoOutInStatementsOfTheGivenSize) {
    db::Connection& c = g_db->conn();
    int statements = 0;
    c.setStatementHook([&](const QString& sql) { statements += sql.startsWith("INSERT") ? 1 : 0; });
    db::BatchInsert b(c, "B", {"ID", "NAMA", "TGL", "JML"}, 3);
    // Seven rows at three a statement go out as 3, 3 and 1. Row 2 has a null name and row 3 an
    // invalid date, which must be stored as null.
    for (int i = 1; i <= 7; ++i)
        ASSERT_TRUE(b.add({i, i == 2 ? QVariant() : QVariant(QString("N%1").arg(i)), i == 3 ? QDate() : QDate(2012, 1, i),
                           i * 1000}));
    EXPECT_EQ(statements, 2);  // two full statements so far, the seventh row waits
    ASSERT_TRUE(b.flush());
    // The hook holds a reference to the local counter and the connection outlives this test, so it
    // has to be removed before the function returns.
    c.setStatementHook({});
    EXPECT_EQ(statements, 3);
    EXPECT_EQ(b.written(), 7);

    const db::ResultSet rs = c.query("SELECT ID, NAMA, TGL, JML FROM B ORDER BY ID");
    ASSERT_EQ(rs.rowCount(), 7);
    EXPECT_TRUE(rs.isNull(1, "NAMA"));
    EXPECT_TRUE(rs.isNull(2, "TGL"));
    EXPECT_EQ(rs.text(6, "NAMA"), "N7");
    EXPECT_EQ(rs.date(6, "TGL"), QDate(2012, 1, 7));
    EXPECT_EQ(rs.money(6, "JML"), 7000);
}

TEST_F(BatchInsertTest, AWideRowMakesSmallerStatements) {
    QStringList cols;
    for (int i = 0; i < 100; ++i) cols << QString("C%1").arg(i);
    // 1000 rows of 100 columns would put 100,000 values in one statement, so the size asked for
    // must come down, but not below one row. Nothing is sent, so the table need not exist.
    db::BatchInsert b(g_db->conn(), "WIDE", cols, 1000);
    EXPECT_LT(b.rowsPerStatement(), 1000);
    EXPECT_GE(b.rowsPerStatement(), 1);
}

TEST_F(BatchInsertTest, AFailedStatementStopsTheBatchWithTheServerText) {
    db::Connection& c = g_db->conn();
    db::BatchInsert b(c, "B", {"ID", "NAMA"}, 2);
    // The first row only waits; the second completes the statement and sends it, so the failure
    // shows up there.
    EXPECT_TRUE(b.add({1, "A"}));
    EXPECT_FALSE(b.add({1, "B"}));  // duplicate key in the same statement
    EXPECT_TRUE(b.error().contains("Duplicate")) << b.error().toStdString();
    // The failure lasts: later rows and the flush are refused, and written counts no row of the
    // failed statement.
    EXPECT_FALSE(b.add({2, "C"}));
    EXPECT_FALSE(b.flush());
    EXPECT_EQ(b.written(), 0);

    db::BatchInsert wrong(c, "B", {"ID", "NAMA"});
    EXPECT_FALSE(wrong.add({3}));
    EXPECT_FALSE(wrong.error().isEmpty());
}

TEST_F(BatchInsertTest, NamedParametersMatchAnyCaseAndPlainMarksTakeTheUnnamedInOrder) {
    db::Connection& c = g_db->conn();
    // The plain mark takes the value with the empty name, although that one stands first in the
    // list.
    ASSERT_TRUE(c.exec("INSERT INTO B (ID, NAMA, JML) VALUES (?Id, ?nama, ?)",
                       {{"", 500}, {"ID", 1}, {"NAMA", "satu"}, {"nama", "dua"}}).ok);
    const db::ResultSet rs = c.query("SELECT NAMA, JML FROM B WHERE ID = ?id", {{"id", 1}});
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0, "NAMA"), "satu");  // the first value of a name counts
    EXPECT_EQ(rs.money(0, "JML"), 500);
}
