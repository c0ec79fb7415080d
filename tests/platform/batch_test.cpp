/*
 * Checks batched writes and block reads against a test database, with the one-statement calls of
 * Connection as the yardstick. Rows are vectors of QVariant, one element for each question mark,
 * which go out through execBatch, or through EncodedRows and execEncoded, and are read back with
 * query or scalar. The read test runs one statement through queryBlocks and query and compares the
 * results cell by cell. The tests share one database and create their own tables in it, so table
 * names must differ between tests.
 */
#include <gtest/gtest.h>

#include "platform/db/batch.h"
#include "support/testdb.h"

#include <thread>

using namespace vendaro;

// db_ is created once before the first test and deleted after the last, so a table made by one
// test is still there when the next one runs.
class Batch : public ::testing::Test {
protected:
    static void SetUpTestSuite() { db_ = new test::TestDatabase("batch", false); }
    static void TearDownTestSuite() { delete db_; }
    static test::TestDatabase* db_;
};
test::TestDatabase* Batch::db_ = nullptr;

TEST_F(Batch, RowsArriveAsBoundValuesAcrossChunks) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("CREATE TABLE B1 (K INT NOT NULL PRIMARY KEY, NAMA VARCHAR(40), TGL DATE, JML BIGINT, "
                       "RATE DECIMAL(9,4)) ENGINE=MyISAM DEFAULT CHARSET=latin1").ok);
    // The text holds both kinds of quote, a statement end and a comment mark, so it would break
    // the statement if it were pasted in instead of bound.
    const QString nasty = "O'Neil\"; DROP TABLE B1; -- \u00e9";
    std::vector<QVector<QVariant>> rows;
    // Row 3 has a null name and row 4 an invalid date, which stand in the middle of filled rows.
    // JML starts at 3,000,000,000, above the signed 32-bit limit of 2,147,483,647, so a value
    // narrowed on the way would come back changed.
    for (int i = 0; i < 7; ++i)
        rows.push_back({i, i == 3 ? QVariant() : QVariant(nasty + QString::number(i)),
                        i == 4 ? QVariant(QDate()) : QVariant(QDate(2012, 2, 29).addDays(i)), qint64(3000000000LL + i),
                        QString("0.0928")});
    // Seven rows do not divide by 3, so the batch ends with a short group of one row.
    db::BatchResult r = db::execBatch(c, "INSERT INTO B1 (K, NAMA, TGL, JML, RATE) VALUES (?, ?, ?, ?, ?)", rows, 3);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.rowOk, std::vector<bool>(7, true));

    db::ResultSet rs = c.query("SELECT K, NAMA, LENGTH(NAMA) AS L, TGL, JML, RATE FROM B1 ORDER BY K");
    ASSERT_EQ(rs.rowCount(), 7);
    EXPECT_EQ(rs.text(0, "NAMA"), nasty + "0");
    // LENGTH counts bytes. The accented letter takes one byte in latin1 and would take two in
    // UTF-8, so the length equals the character count, plus one for the row digit.
    EXPECT_EQ(rs.integer(0, "L"), nasty.size() + 1);
    EXPECT_TRUE(rs.isNull(3, "NAMA"));
    EXPECT_FALSE(rs.date(4, "TGL").isValid());
    // 29 February 2012 plus 6 days is 6 March.
    EXPECT_EQ(rs.date(6, "TGL"), QDate(2012, 3, 6));
    EXPECT_EQ(rs.integer(6, "JML"), 3000000006LL);
    // The product is exactly 247,080, so a rate that came back even slightly below 0.0928 would
    // truncate to 247,079.
    EXPECT_EQ(mulTrunc(2662500, rs.rate(0, "RATE")), 247080);
}

TEST_F(Batch, FailedRowsAreMarkedAndTheOthersStand) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("CREATE TABLE B2 (K INT NOT NULL PRIMARY KEY, V INT) ENGINE=MyISAM").ok);
    // Key 2 is taken beforehand, so the middle row of the batch collides while its neighbours can
    // be stored.
    ASSERT_TRUE(c.exec("INSERT INTO B2 VALUES (2, 0)").ok);
    std::vector<QVector<QVariant>> rows = {{1, 10}, {2, 20}, {3, 30}};
    db::BatchResult r = db::execBatch(c, "INSERT INTO B2 (K, V) VALUES (?, ?)", rows);
    EXPECT_FALSE(r.ok);
    // 1062 is the server's number for a duplicate key.
    EXPECT_EQ(r.nativeError, 1062);
    ASSERT_EQ(r.rowOk.size(), 3u);
    // Only the flag of the refused row is fixed. Rows 1 and 3 are checked in the loop below when
    // they are flagged as done, so the test does not demand that the batch goes on after a
    // failure.
    EXPECT_FALSE(r.rowOk[1]);
    // A row reported as done is in the table; the refused one changed nothing.
    for (int i = 0; i < 3; ++i) {
        if (r.rowOk[i]) {
            EXPECT_EQ(c.scalar("SELECT V FROM B2 WHERE K = ?k", {{"k", i + 1}}).toInt(), (i + 1) * 10);
        }
    }
    // 0 is the value inserted before the batch; 20 would mean that the refused row had overwritten
    // it.
    EXPECT_EQ(c.scalar("SELECT V FROM B2 WHERE K = 2").toInt(), 0);

    // Updates that touch no row are no failure.
    db::BatchResult u = db::execBatch(c, "UPDATE B2 SET V = ? WHERE K = ?", {{5, 99}});
    EXPECT_TRUE(u.ok) << u.error.toStdString();
    // One value for two question marks must come back as a failed batch.
    db::BatchResult bad = db::execBatch(c, "UPDATE B2 SET V = ? WHERE K = ?", {{5}});
    EXPECT_FALSE(bad.ok);
}

TEST_F(Batch, BlockReadsGiveWhatQueryGives) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("CREATE TABLE B3 (K INT NOT NULL PRIMARY KEY, NAMA VARCHAR(40), KD CHAR(5), TGL DATE, "
                       "JML DECIMAL(15,2), RATE DECIMAL(9,4), N SMALLINT) ENGINE=MyISAM DEFAULT CHARSET=latin1").ok);
    std::vector<QVector<QVariant>> rows;
    // Nulls fall on multiples of 7 and zero dates on multiples of 5, so the rows cover each alone,
    // both together (0, 35) and neither.
    for (int i = 0; i < 1300; ++i)
        rows.push_back({i, i % 7 == 0 ? QVariant() : QVariant(QString("Jos\u00e9 %1").arg(i)), QString("ab"),
                        i % 5 == 0 ? QVariant(QString("0000-00-00")) : QVariant(QDate(2012, 1, 1).addDays(i)),
                        QString("2662500.50"), QString("0.0928"), i % 100});
    ASSERT_TRUE(db::execBatch(c, "INSERT INTO B3 VALUES (?, ?, ?, ?, ?, ?, ?)", rows).ok);

    // The name low stands twice in the statement and is given once, so one value has to fill both
    // places. KD is ab in every row, which leaves K 3 to 1299, that is 1297 rows, and the window
    // count repeats that total on each of them.
    const QString sql = "SELECT K, NAMA, KD, TGL, JML, RATE, N, COUNT(*) OVER () AS C FROM B3 "
                        "WHERE K >= ?low AND (KD = ?kd OR K < ?low) ORDER BY K";
    const db::Params p{{"low", 3}, {"kd", QString("ab")}};
    db::ExecResult st;
    const db::ResultSet fast = db::queryBlocks(c, sql, p, &st);
    ASSERT_TRUE(st.ok) << st.error.toStdString();
    const db::ResultSet plain = c.query(sql, p);
    ASSERT_EQ(fast.rowCount(), 1297);
    ASSERT_EQ(fast.rowCount(), plain.rowCount());
    EXPECT_EQ(fast.columns(), plain.columns());
    for (int r = 0; r < fast.rowCount(); ++r) {
        for (const char* col : {"K", "NAMA", "KD"}) EXPECT_EQ(fast.text(r, col), plain.text(r, col)) << r << col;
        EXPECT_EQ(fast.isNull(r, "NAMA"), plain.isNull(r, "NAMA"));
        EXPECT_EQ(fast.date(r, "TGL"), plain.date(r, "TGL"));
        EXPECT_EQ(fast.money(r, "JML"), plain.money(r, "JML"));
        EXPECT_EQ(fast.rate(r, "RATE"), plain.rate(r, "RATE"));
        EXPECT_EQ(fast.integer(r, "N"), plain.integer(r, "N"));
        EXPECT_EQ(fast.integer(r, "C"), 1297);
    }
    // The result starts at K 3, so row 1 is K 4, the first row whose name is not at the edge of
    // the result.
    EXPECT_EQ(fast.text(1, "NAMA"), "Jos\u00e9 4");

    db::ExecResult bad;
    // An unknown column gives an empty result and a failed status, not a partial one.
    EXPECT_TRUE(db::queryBlocks(c, "SELECT NOPE FROM B3", {}, &bad).isEmpty());
    EXPECT_FALSE(bad.ok);
    EXPECT_FALSE(db::queryBlocks(c, "SELECT K FROM B3 WHERE K = ?missing", {}, &bad).rowCount());
    EXPECT_FALSE(bad.ok);
}

// Whole numbers go as numbers; a column that mixes them with text goes as
// text. Either way the stored values are those of Connection::exec (dates
// too), also for rows encoded on another thread and sent later.
TEST_F(Batch, NumbersAndDatesStoreAsExecStoresThem) {
    // B4A takes execBatch, B4B single exec calls as the reference, and B4C rows encoded
    // beforehand. Many values do not fit their column, so the inserts need a lenient SQL mode, in
    // which the server stores the nearest limit: 300 becomes 127 in the TINYINT column T.
    db::Connection& c = db_->conn();
    for (const char* t : {"B4A", "B4B", "B4C"})
        ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE %1 (K INT NOT NULL PRIMARY KEY, I INT, S SMALLINT, T TINYINT, "
                                          "B BIGINT, D DECIMAL(15,2), V VARCHAR(12), C CHAR(3), M VARCHAR(12), "
                                          "TG DATE, TM DATE, TV VARCHAR(12)) "
                                          "ENGINE=MyISAM DEFAULT CHARSET=latin1")
                               .arg(QLatin1String(t)))
                        .ok);
    // The values sit at or just past the limits of the integer columns: 127 and 128 for TINYINT,
    // -32769 for SMALLINT, 2147483647 for INT. The last one is a null that still carries the type
    // Int. The index is the key, so K runs from 0 to 11.
    const std::vector<QVariant> values = {0,         -1,          1,    127,  128,  300,  -32769, 2147483647,
                                          qint64(3000000000LL), qint64(-9223372036854775807LL), qint64(123456789012345LL),
                                          QVariant(QMetaType(QMetaType::Int))};
    std::vector<QVector<QVariant>> rows;
    for (size_t i = 0; i < values.size(); ++i) {
        const QVariant& v = values[i];
        // M: numbers and text in one column.
        const QVariant mixed = i % 2 ? QVariant(QStringLiteral("x%1").arg(i)) : v;
        // TG: dates, one invalid; TM: dates and text; TV: dates into text.
        const QDate day = i == 3 ? QDate() : QDate(1999, 12, 31).addDays(static_cast<qint64>(i) * 400);
        // Keys 1, 4, 7 and 10 get the zero date as text and the others a QDate, so TM mixes both
        // types.
        const QVariant mixedDay = i % 3 == 1 ? QVariant(QStringLiteral("0000-00-00")) : QVariant(day);
        rows.push_back({static_cast<int>(i), v, v, v, v, v, v, v, mixed, day, mixedDay, day});
    }
    const QString cols = QStringLiteral("(K, I, S, T, B, D, V, C, M, TG, TM, TV)");
    const db::BatchResult a =
        db::execBatch(c, QStringLiteral("INSERT INTO B4A %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(cols), rows, 5);
    ASSERT_TRUE(a.ok) << a.error.toStdString();
    for (const QVector<QVariant>& r : rows) {
        db::Params p;
        for (int k = 0; k < r.size(); ++k) p.push_back({QStringLiteral("v%1").arg(k), r[k]});
        ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO B4B %1 VALUES (?v0, ?v1, ?v2, ?v3, ?v4, ?v5, ?v6, ?v7, ?v8, ?v9, ?v10, ?v11)").arg(cols),
                           p)
                        .ok);
    }
    // The join ends before encoded is read here, so the rows need no lock.
    db::EncodedRows encoded;
    std::thread([&] { encoded = db::EncodedRows(rows, 4); }).join();
    ASSERT_EQ(encoded.size(), rows.size());
    const db::BatchResult e =
        db::execEncoded(c, QStringLiteral("INSERT INTO B4C %1 VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)").arg(cols), encoded);
    ASSERT_TRUE(e.ok) << e.error.toStdString();
    EXPECT_EQ(e.rowOk, std::vector<bool>(rows.size(), true));

    // Turns a table into one text line per row, in key order, so that whole tables can be compared
    // as lists. Nulls are spelled out to keep them apart from empty text.
    auto stored = [&](const char* t) {
        QStringList out;
        const db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM %1 ORDER BY K").arg(QLatin1String(t)));
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList cells;
            for (int k = 0; k < rs.columnCount(); ++k)
                cells << (rs.value(r, k).isNull() ? QStringLiteral("NULL") : rs.value(r, k).toString());
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    };
    const QStringList byExec = stored("B4B");
    // Without this check two empty lists would also compare as equal.
    ASSERT_EQ(byExec.size(), static_cast<int>(rows.size()));
    EXPECT_EQ(stored("B4A"), byExec);
    EXPECT_EQ(stored("B4C"), byExec);
    // The fixed values below catch an error that all three tables would share. Key 9 holds a
    // number one above the 64-bit minimum.
    EXPECT_EQ(c.scalar("SELECT B FROM B4A WHERE K = 9").toLongLong(), -9223372036854775807LL);
    EXPECT_EQ(c.scalar("SELECT M FROM B4A WHERE K = 2").toString(), QStringLiteral("1"));
    EXPECT_TRUE(c.scalar("SELECT I IS NULL FROM B4A WHERE K = 11").toBool());
    // Key 2 lies 2 x 400 days after the base date.
    EXPECT_EQ(c.scalar("SELECT TG FROM B4A WHERE K = 2").toDate(), QDate(1999, 12, 31).addDays(800));
    EXPECT_EQ(c.scalar("SELECT TV FROM B4A WHERE K = 2").toString(), QDate(1999, 12, 31).addDays(800).toString(Qt::ISODate));
    EXPECT_TRUE(c.scalar("SELECT TG IS NULL FROM B4A WHERE K = 3").toBool());
}
