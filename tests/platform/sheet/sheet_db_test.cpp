/*
 * Carries rows from a real database server into an Excel 5 file and back. It creates a table of
 * mixed column types, inserts one full row and one with only a code, queries them, writes the
 * result and reads the file with the independent reader. The column types come from the query
 * itself here, not from a setColumnTypes call.
 */
#include <QJsonArray>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/sheet/excel5.h"
#include "readback.h"
#include "support/testdb.h"

using namespace vendaro;

// A result set straight from the database server keeps its column types, so
// DECIMAL amounts become numbers and CHAR codes stay text in the file.
TEST(Excel5FromDatabase, TypedColumnsBecomeTypedCells) {
    test::TestDatabase tdb("sheet", false);
    db::Connection& con = tdb.conn();
    ASSERT_TRUE(con.exec("CREATE TABLE T (NIP CHAR(18), NAMA VARCHAR(40), GAPOK DECIMAL(15,0), "
                         "TJ DECIMAL(15,2), JML INT, TGL DATE, WKT DATETIME, KET TEXT) ENGINE=MyISAM")
                    .ok);
    ASSERT_TRUE(con.exec("INSERT INTO T VALUES (?nip, ?nama, ?gapok, ?tj, ?jml, ?tgl, ?wkt, ?ket)",
                         {{"nip", "198001012005011001"}, {"nama", "BUDI"}, {"gapok", qlonglong(2662500)},
                          {"tj", "1234.56"}, {"jml", 3}, {"tgl", QDate(2012, 2, 29)},
                          {"wkt", QDateTime(QDate(2012, 5, 9), QTime(14, 5, 9))}, {"ket", "catatan"}})
                    .ok);
    ASSERT_TRUE(con.exec("INSERT INTO T (NIP) VALUES ('000123')").ok);
    db::ExecResult st;
    // The codes sort as text in descending order, so 198001012005011001 lands in sheet row 1 and
    // 000123 in row 2, under the header in row 0. TOTAL checks that a computed column is typed
    // too.
    const db::ResultSet rs =
        con.query("SELECT NIP, NAMA, GAPOK, TJ, JML, TGL, WKT, KET, GAPOK + TJ AS TOTAL FROM T ORDER BY NIP DESC", {}, &st);
    ASSERT_TRUE(st.ok) << st.error.toStdString();

    QTemporaryDir dir;
    const QString path = dir.filePath("db.xls");
    ASSERT_TRUE(sheet::writeExcel5(path, rs));
    const test::SheetReadBack b = test::readXls(path);
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    ASSERT_EQ(b.rows.size(), 3);
    EXPECT_EQ(b.at(0, 8).value.toString(), "TOTAL");
    EXPECT_EQ(b.at(1, 0).type, "text");
    EXPECT_EQ(b.at(1, 0).value.toString(), "198001012005011001");
    EXPECT_EQ(b.at(1, 2).type, "number");
    EXPECT_DOUBLE_EQ(b.at(1, 2).value.toDouble(), 2662500);
    EXPECT_EQ(b.at(1, 3).type, "number");
    EXPECT_DOUBLE_EQ(b.at(1, 3).value.toDouble(), 1234.56);
    EXPECT_DOUBLE_EQ(b.at(1, 4).value.toDouble(), 3);
    EXPECT_EQ(b.at(1, 5).type, "date");
    EXPECT_EQ(b.at(1, 5).value.toArray(), (QJsonArray{2012, 2, 29, 0, 0, 0}));
    EXPECT_EQ(b.at(1, 6).value.toArray(), (QJsonArray{2012, 5, 9, 14, 5, 9}));
    EXPECT_EQ(b.at(1, 7).value.toString(), "catatan");
    // 2662500 + 1234.56 = 2663734.56.
    EXPECT_DOUBLE_EQ(b.at(1, 8).value.toDouble(), 2663734.56);
    EXPECT_EQ(b.at(2, 0).value.toString(), "000123");
    // The second insert names only NIP, so the other columns are null, and so is TOTAL, since null
    // plus null is null.
    for (int c = 1; c < 9; ++c) EXPECT_EQ(b.at(2, c).type, "empty") << c;
}
