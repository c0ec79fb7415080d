// Monthly income tax and the tax of the 13th salary.
#include "payfixture.h"

using namespace paytest;

namespace {

int64_t monthly(const ParamRow& p, int64_t thp, int64_t subkotor, int istri, int anak,
                std::optional<int> jenkel = std::nullopt) {
    EngineVars v;
    FixedTaxParams params(p);
    const int64_t tax = hitpajak(v, params, thp, subkotor, istri, anak, jenkel);
    EXPECT_EQ(v.MPPAJAK, tax);
    return tax;
}

Decimal thirteenth(const ParamRow& p, int64_t kotorinduk, int64_t thp, int64_t subkotor, int istri, int anak) {
    EngineVars v;
    FixedTaxParams params(p);
    const Decimal tax = hitpajak13(v, params, kotorinduk, thp, subkotor, istri, anak, 1);
    EXPECT_EQ(v.MPPAJAK, tax.truncated());
    return tax;
}

}  // namespace

TEST(Hitpajak, MonthlyTax) {
    const ParamRow p = seed2010();
    EXPECT_EQ(monthly(p, 2850000, 3261240, 1, 2, 1), 65637);
    // The occupational cost keeps its fraction: 163,046.05 here, and PKP falls to 15,749,000.
    EXPECT_EQ(monthly(p, 2850000, 3260921, 1, 2), 65620);
    // A taxable gross of 20,000,000 takes the cap of 500,000.
    EXPECT_EQ(monthly(p, 0, 20000000, 0, 0), 2310333);
    EXPECT_EQ(monthly(ParamRow{}, 2850000, 3261240, 1, 2), 0);
}

TEST(Hitpajak, TaxFreeAllowanceAndItsEdge) {
    ParamRow p = seed2010();
    p.BIAYAJAB = Decimal();
    // Annual net income equal to PTKP1, 996 above it, 1,008 above it.
    EXPECT_EQ(monthly(p, 0, 1320000, 0, 0), 0);
    EXPECT_EQ(monthly(p, 0, 1320083, 0, 0), 0);
    EXPECT_EQ(monthly(p, 0, 1320084, 0, 0), 4);  // PKP 1,000, tax 50 a year
    // An annual tax of 12 x 11 + 11 gives 11 a month.
    p.PHP1 = dec("0.011");
    EXPECT_EQ(monthly(p, 0, 1321084, 0, 0), 11);
}

TEST(Hitpajak, SoulsFiveCapAndFemaleRule) {
    ParamRow p = seed2010();
    EXPECT_EQ(taxFreeAllowance(p, 1, 2, 1).ptkp, 19800000);
    EXPECT_EQ(taxFreeAllowance(p, 0, 5, 1).souls, 4);
    EXPECT_EQ(taxFreeAllowance(p, 2, 3, 1).souls, 5);
    EXPECT_EQ(taxFreeAllowance(p, 2, 3, 1).ptkp, 21120000);
    EXPECT_EQ(taxFreeAllowance(p, 2, 5, 1).souls, 5);

    // PTKPWANITA 0: sex is ignored.
    EXPECT_EQ(taxFreeAllowance(p, 1, 2, 2).souls, 4);
    p.PTKPWANITA = 1;
    EXPECT_EQ(taxFreeAllowance(p, 1, 2, 2).souls, 1);
    EXPECT_EQ(taxFreeAllowance(p, 0, 0, 2).souls, 1);
    EXPECT_EQ(taxFreeAllowance(p, 1, 2, 1).souls, 4);
    EXPECT_EQ(taxFreeAllowance(p, 1, 2, std::nullopt).souls, 4);  // called without the sex

    EXPECT_EQ(monthly(p, 2850000, 3261240, 1, 2, 2), 82137);
    EXPECT_EQ(monthly(p, 2850000, 3261240, 1, 2), 65637);
}

TEST(Hitpajak, BracketEdges) {
    const ParamRow p = seed2010();
    EXPECT_EQ(bracketTax(p, 0), Decimal());
    EXPECT_EQ(bracketTax(p, 50000000), Decimal::fromInt(2500000));
    EXPECT_EQ(bracketTax(p, 50001000), Decimal::fromInt(2500150));
    EXPECT_EQ(bracketTax(p, 250000000), Decimal::fromInt(32500000));
    EXPECT_EQ(bracketTax(p, 250001000), Decimal::fromInt(32500200));
    EXPECT_EQ(bracketTax(p, 500000000), Decimal::fromInt(82500000));
    EXPECT_EQ(bracketTax(p, 500001000), Decimal::fromInt(82500300));

    // PKP drops the remainder by 1,000, fractions included.
    EXPECT_EQ(taxableIncome(dec("15841999.99"), 15840000), 1000);
    EXPECT_EQ(taxableIncome(dec("15840999.99"), 15840000), 0);
    EXPECT_EQ(taxableIncome(dec("15840000"), 15840000), 0);
    EXPECT_EQ(taxableIncome(dec("-5000"), 15840000), 0);
}

TEST(Hitpajak, LeavesItsWorkingValues) {
    EngineVars v;
    FixedTaxParams params(seed2010());
    hitpajak(v, params, 0, 0, 0, 0);
    EXPECT_EQ(v.MBIAYAJAB, dec("0.05"));
    EXPECT_EQ(v.MBIAYAPENSIUN, dec("0.0475"));
    EXPECT_EQ(v.MPTKP5, 21120000);
    EXPECT_EQ(v.MPKP4, 500000000);
    EXPECT_EQ(v.MPHP2, dec("0.15"));
}

TEST(Hitpajak13, DifferenceMethod) {
    const ParamRow p = seed2010();
    // With regular tax: the 6 rupiah lost to the monthly truncation fall on the 13th salary.
    EXPECT_EQ(thirteenth(p, 3261240, 2850000, 3261240, 1, 2), Decimal::fromInt(942550 - 12 * 65637));
    // No regular tax: the annual tax divided by 12, fraction kept.
    EXPECT_EQ(thirteenth(p, 1300000, 1300000, 3000000, 0, 0), dec("4537.5"));
    // Twelve times the cap of the occupational cost.
    EXPECT_EQ(thirteenth(p, 20000000, 0, 20000000, 0, 0), Decimal::fromInt(3000004));
    // Twelve times the truncated pension cost (47,500), not 12 x 47,500.95.
    EXPECT_EQ(thirteenth(p, 1000000, 1000020, 5274737, 0, 0), Decimal::fromInt(50) / int64_t{12});
    // Neither pass above PTKP.
    EXPECT_EQ(thirteenth(p, 1000000, 1000000, 1000000, 0, 0), Decimal());
}
