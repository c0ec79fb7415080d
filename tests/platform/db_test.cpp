/*
 * Checks the basic contract of Connection and ResultSet on a test database: bound values come back
 * unchanged, failures carry the server's number, and names ignore case. Statements go through
 * exec, query or scalar, and results are read by column name through typed getters. The suite
 * shares one database, so each test uses table names of its own.
 */
#include <gtest/gtest.h>

#include "support/testdb.h"

using namespace vendaro;

class DbLayer : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = new test::TestDatabase("dblayer", false); }
    static void TearDownTestSuite() { delete db_; }
    static test::TestDatabase* db_;
};
test::TestDatabase* DbLayer::db_ = nullptr;

TEST_F(DbLayer, BoundValuesRoundTripExactly) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("CREATE TABLE T1 (NAMA VARCHAR(40), KD CHAR(5), JML DECIMAL(15,2), RATE DECIMAL(9,4), "
                       "TGL DATE, N INT) ENGINE=MyISAM DEFAULT CHARSET=latin1").ok);
    // A value that would break pasted SQL goes in as plain data.
    const QString nasty = "O'Neil\"; DROP TABLE T1; -- \u00e9";
    auto r = c.exec("INSERT INTO t1 (NAMA, KD, JML, RATE, TGL, N) VALUES (?nama, ?kd, ?jml, ?rate, ?tgl, ?n)",
                    {{"nama", nasty}, {"kd", QString("ab")}, {"jml", QString("2662500.00")}, {"rate", QString("0.0928")},
                     {"tgl", QDate(2012, 2, 29)}, {"n", 7}});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.rowsAffected, 1);
    // One null parameter, used six times, fills the whole second row.
    ASSERT_TRUE(c.exec("INSERT INTO T1 (NAMA, KD, JML, RATE, TGL, N) VALUES (?a, ?a, ?a, ?a, ?a, ?a)", {{"a", QVariant()}}).ok);

    // Descending order puts the null N last, so row 0 is the filled row and row 1 the empty one.
    db::ResultSet rs = c.query("SELECT nama, kd, jml, rate, tgl, n, LENGTH(nama) AS len FROM T1 WHERE NAMA = ?nama OR NAMA IS NULL "
                               "ORDER BY N DESC", {{"NAMA", nasty}});
    ASSERT_EQ(rs.rowCount(), 2);
    EXPECT_EQ(rs.text(0, "NAMA"), nasty);
    EXPECT_EQ(rs.integer(0, "LEN"), nasty.size());  // one byte a character in latin1, no trailing NUL
    EXPECT_EQ(rs.text(0, "kd"), "ab");
    EXPECT_EQ(rs.money(0, "JML"), 2662500);
    // The exact product is 247,080, so any loss in the rate would truncate to a lower number.
    EXPECT_EQ(mulTrunc(rs.money(0, "JML"), rs.rate(0, "RATE")), 247080);
    EXPECT_EQ(rs.date(0, "TGL"), QDate(2012, 2, 29));
    EXPECT_TRUE(rs.isNull(1, "NAMA"));
    EXPECT_FALSE(rs.date(1, "TGL").isValid());
    // moneyOpt keeps a missing amount apart from an amount of zero.
    EXPECT_FALSE(rs.moneyOpt(1, "JML").has_value());

    // A sum over no rows is null; a count comes back and reads as a number.
    EXPECT_TRUE(c.scalar("SELECT SUM(JML) FROM T1 WHERE N = 99").isNull());
    db::ResultSet cnt = c.query("SELECT COUNT(*) AS c FROM T1");
    EXPECT_EQ(cnt.integer(0, "C"), 2);
}

TEST_F(DbLayer, FailuresReportTheServerErrorNumber) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("CREATE TABLE T2 (A INT) ENGINE=MyISAM").ok);
    db::ExecResult again = c.exec("CREATE TABLE T2 (A INT) ENGINE=MyISAM");
    EXPECT_FALSE(again.ok);
    // 1050 is the server's number for a table that already exists.
    EXPECT_EQ(again.nativeError, 1050);
    db::ExecResult missing = c.exec("SELECT * FROM T2 WHERE A = ?x", {});
    EXPECT_FALSE(missing.ok);  // a parameter without a value is refused before sending
    db::ExecResult st;
    // A failed query returns an empty result, so only the status tells it from a query that found
    // nothing.
    db::ResultSet rs = c.query("SELECT NOPE FROM T2", {}, &st);
    EXPECT_FALSE(st.ok);
    EXPECT_TRUE(rs.isEmpty());
}

TEST_F(DbLayer, TablesAreCaseInsensitiveAndModeIsLenient) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("CREATE TABLE MixedCase (D DATE NOT NULL, V VARCHAR(3)) ENGINE=MyISAM").ok);
    // The table is spelled in three ways in this test and must be found each time. A strict SQL
    // mode would refuse the text that is too long for V.
    EXPECT_TRUE(c.exec("INSERT INTO MIXEDCASE VALUES ('0000-00-00', 'abcdef')").ok);  // zero date, cut text
    EXPECT_EQ(c.query("SELECT V FROM mixedcase").text(0, "v"), "abc");
}
