/*
 * Checks how ?name markers in SQL are rewritten to positional ones, and how result cells are read
 * by row and column name, with a plain value for null or absent data. Both tests build their input
 * in memory, so no server is needed.
 */
#include <gtest/gtest.h>

#include "platform/db/connection.h"
#include "platform/db/resultset.h"

using namespace vendaro::db;

TEST(NamedParameters, MarkersOutsideLiteralsBecomePositional) {
    ParsedSql p = parseNamedParameters(
        "SELECT '?x', \"?y\", `?z` FROM T WHERE A = ?nip AND B = ?Tgl -- ?c\n AND C = ?nip /* ?d */ AND D = 'it''s ?e' AND E = ?");
    // Names follow marker order with repeats kept, so nip appears twice, once for each ? to be
    // bound. A bare ? adds an empty name.
    EXPECT_EQ(p.names, (QStringList{"nip", "Tgl", "nip", ""}));
    EXPECT_TRUE(p.sql.contains("A = ? AND B = ?"));
    EXPECT_TRUE(p.sql.contains("'?x'"));
    EXPECT_TRUE(p.sql.contains("'it''s ?e'"));
    EXPECT_TRUE(p.sql.endsWith("E = ?"));
}

TEST(ResultSet, CaseInsensitiveColumnsAndNullAwareGetters) {
    ResultSet rs({"NIP", "Gapok", "tgl", "rate", "cnt"});
    rs.appendRow({QString("123   "), QString("2500000.00"), QString("0000-00-00"), QString("0.0475"), QString("12")});
    rs.appendRow({QVariant(), QVariant(), QDate(2012, 2, 29), QVariant(), QVariant()});
    EXPECT_EQ(rs.column("gapok"), 1);
    EXPECT_EQ(rs.column("missing"), -1);
    EXPECT_EQ(rs.text(0, "nip"), "123");
    EXPECT_EQ(rs.rawText(0, "nip"), "123   ");
    EXPECT_EQ(rs.money(0, "GAPOK"), 2500000);
    EXPECT_FALSE(rs.date(0, "TGL").isValid());  // zero date reads as empty
    EXPECT_EQ(rs.rate(0, "RATE").toString(), "0.0475");
    EXPECT_EQ(rs.integer(0, "cnt"), 12);
    EXPECT_TRUE(rs.isNull(1, "gapok"));
    EXPECT_FALSE(rs.moneyOpt(1, "gapok").has_value());
    // money turns null into 0, so only isNull or moneyOpt can tell a null amount from a real zero.
    EXPECT_EQ(rs.money(1, "gapok"), 0);
    EXPECT_EQ(rs.text(1, "nip"), "");
    EXPECT_EQ(rs.date(1, "tgl"), QDate(2012, 2, 29));
    EXPECT_EQ(rs.money(5, "gapok"), 0);  // a row that is not there
}
