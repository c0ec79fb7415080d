/*
 * Checks exact decimal arithmetic: rate products cut to whole units, text in and out, and rounding
 * on both sides of zero.
 */
#include <gtest/gtest.h>

#include "platform/common/decimal.h"

using vendaro::Decimal;

TEST(Decimal, ProductsOfRatesAreExact) {
    struct Case { int64_t amount; const char* rate; int64_t truncated; };
    const Case cases[] = {
        {2662500, "0.0928", 247080},   // binary floating point gives 247,079
        {2345600, "0.10", 234560},
        {2345600, "0.0475", 111416},
        {100, "0.333", 33},
        {-150, "0.5", -75},
        {0, "0.1", 0},
    };
    // 100 x 0.333 is 33.3 and is cut to 33; the other products are whole, so one unit lost to
    // binary rounding fails its case.
    for (const auto& c : cases) {
        EXPECT_EQ(vendaro::mulTrunc(c.amount, Decimal::parseOrZero(c.rate)), c.truncated) << c.amount << " x " << c.rate;
    }
}

TEST(Decimal, ParsesAndPrints) {
    EXPECT_EQ(Decimal::parse("0.0475")->toString(), "0.0475");
    EXPECT_EQ(Decimal::parse("-12.50")->toString(2), "-12.50");
    EXPECT_EQ(Decimal::parse("  7 ")->toString(), "7");
    EXPECT_FALSE(Decimal::parse("").has_value());
    EXPECT_FALSE(Decimal::parse("1,5").has_value());
    EXPECT_FALSE(Decimal::parse("-").has_value());
    EXPECT_EQ(Decimal::parseOrZero("abc"), Decimal());
}

TEST(Decimal, TruncFloorRoundAndRemainder) {
    // -2.5 tells them apart: truncated goes toward zero, floor goes down, and rounded takes a half
    // away from zero.
    Decimal d = Decimal::parseOrZero("-2.5");
    EXPECT_EQ(d.truncated(), -2);
    EXPECT_EQ(d.floor(), -3);
    EXPECT_EQ(d.rounded(), -3);
    EXPECT_EQ(Decimal::parseOrZero("2.5").rounded(), 3);
    // -150 is -2 x 100 + 50, where C++'s % gives -50.
    EXPECT_EQ(vendaro::floorMod(-150, 100), 50);
    EXPECT_EQ(vendaro::floorMod(150, 100), 50);
    EXPECT_EQ(vendaro::floorMod(-100, 100), 0);
    EXPECT_EQ((Decimal::fromInt(1) / 3 * 3).truncated(), 0);  // 0.999...
    EXPECT_EQ((Decimal::fromInt(10) / Decimal::fromInt(4)).toString(), "2.5");
}
