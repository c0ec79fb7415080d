#include <gtest/gtest.h>

#include "backpay/uangduka/uangduka.h"
#include "payroll/payseed.h"

using namespace paytest;
using vendaro::backpay::DeathBenefit;
using vendaro::backpay::DeathFacts;
using vendaro::backpay::hitunguangduka;

namespace {

const QDate kRencana(2014, 6, 15);

// TISTRI 0.10, TANAK 0.02, TBERAS 10,000, general allowance 185,000 for
// group 3 (none for group 2).
MemoryTariffs tariffs() {
    MemoryTariffs t;
    ParamRow p = seedRow(QDate(2010, 1, 1), 10000);
    p.TISTRI = dec("0.10");
    p.TANAK = dec("0.02");
    p.TBERAS = 10000;
    p.TBULOG = 8000;
    t.addParameterRow(p);
    t.addAmount(Tariff::Umum, "3", 185000, QDate(2010, 1, 1));
    t.addAmount(Tariff::Guru, "001", 250000, QDate(2010, 1, 1));
    t.addAmount(Tariff::Eselon, "22", 1260000, QDate(2010, 1, 1));
    t.addAmount(Tariff::Tkd, "1", 300000, QDate(2015, 1, 1));  // newest row, whatever its date
    return t;
}

DeathFacts facts(int64_t gapok, int jistri, int janak, int kdhitung, const QString& pangkat = "3A") {
    DeathFacts f;
    f.gapok = gapok;
    f.prsngapok = dec("100");
    f.jistri = jistri;
    f.janak = janak;
    f.kdhitung = kdhitung;
    f.kdstapeg = 27;
    f.kdberas = 2;
    f.kdpangkat = pangkat;
    f.kdeselon = "00";
    f.kdfungsi = "00000";
    f.kdguru = "000";
    f.kdterpencil = "000";
    f.kdtjkhusus = "00000";
    return f;
}

}  // namespace

TEST(DeathBenefitRule, AcceptanceFigures) {
    struct Case {
        const char* what;
        DeathFacts f;
        int factor;
        int64_t gapok, tjistri, tjanak, tjtpp, tjumum, tjberas, tbulat, bersih;
    };
    const Case cases[] = {
        // No family, variant 1: the top-up to 1,000,000 is not multiplied.
        {"900k F3", facts(900000, 0, 0, 1), 3, 2700000, 0, 0, 100000, 555000, 30000, 0, 3385000},
        {"900k F6", facts(900000, 0, 0, 1), 6, 5400000, 0, 0, 100000, 1110000, 60000, 0, 6670000},
        // Spouse and two children, variant 3 (no rice), group 2 without a general allowance.
        {"2M F3", facts(2000000, 1, 2, 3, "2B"), 3, 6000000, 600000, 240000, 0, 0, 0, 0, 6840000},
        {"2M F6", facts(2000000, 1, 2, 3, "2B"), 6, 12000000, 1200000, 480000, 0, 0, 0, 0, 13680000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MemoryTariffs t = tariffs();
        const DeathBenefit b = hitunguangduka(c.f, t, kRencana, c.factor);
        EXPECT_EQ(b.GAPOK, c.gapok);
        EXPECT_EQ(b.TJISTRI, c.tjistri);
        EXPECT_EQ(b.TJANAK, c.tjanak);
        EXPECT_EQ(b.TJTPP, c.tjtpp);
        EXPECT_EQ(b.TJUMUM, c.tjumum);
        EXPECT_EQ(b.TJBERAS, c.tjberas);
        EXPECT_EQ(b.TBULAT, c.tbulat);
        EXPECT_EQ(b.KOTOR, c.bersih);
        EXPECT_EQ(b.BERSIH, c.bersih);
        EXPECT_EQ(b.TJPAJAK, 0);
        EXPECT_EQ(b.TJASKES, 0);
    }
}

// Children are not capped; the family allowances keep their fraction in the
// gross (truncated once) and are stored truncated.
TEST(DeathBenefitRule, FractionsChildrenAndRounding) {
    MemoryTariffs t = tariffs();
    // 1,234,567 × 0.02 × 5 = 123,456.7 per factor 1; × 3 = 370,370.1.
    DeathFacts f = facts(1234567, 1, 5, 3, "2B");
    const DeathBenefit b = hitunguangduka(f, t, kRencana, 3);
    EXPECT_EQ(b.GAPOK, 3703701);
    EXPECT_EQ(b.TJISTRI, 370370);  // 370,370.1
    EXPECT_EQ(b.TJANAK, 370370);   // 370,370.1
    // Gross 3,703,701 + 740,740.2 = 4,444,441 (truncated once), rounding 59.
    EXPECT_EQ(b.TBULAT, 59);
    EXPECT_EQ(b.KOTOR, 4444500);
    EXPECT_EQ(b.BERSIH, 4444500);

    // A gross ending in 50 rounds up by 50.
    DeathFacts g = facts(1000050, 0, 0, 3, "2B");
    const DeathBenefit r = hitunguangduka(g, t, kRencana, 3);
    EXPECT_EQ(r.GAPOK, 3000150);
    EXPECT_EQ(r.TBULAT, 50);
    EXPECT_EQ(r.BERSIH, 3000200);
}

// The variants and tables: teacher allowance not multiplied, eselon excludes
// the general allowance, variant 4 keeps the base salary and clears family,
// general, TKD; variant 2 counts one soul less; the percentage scales the base.
TEST(DeathBenefitRule, VariantsAndTables) {
    MemoryTariffs t = tariffs();
    DeathFacts f = facts(2000000, 1, 1, 1);
    f.kdguru = "001";
    f.kdeselon = "22";
    f.kdtkd = 1;
    const DeathBenefit b = hitunguangduka(f, t, kRencana, 3);
    EXPECT_EQ(b.TJGURU, 250000);
    EXPECT_EQ(b.TJESELON, 3 * 1260000);
    EXPECT_EQ(b.TJUMUM, 0);
    EXPECT_EQ(b.TJTKD, 3 * 300000);
    EXPECT_EQ(b.TJBERAS, 3 * 3 * 10000);

    f.kdhitung = 4;
    const DeathBenefit v4 = hitunguangduka(f, t, kRencana, 3);
    EXPECT_EQ(v4.GAPOK, 6000000);
    EXPECT_EQ(v4.TJISTRI, 0);
    EXPECT_EQ(v4.TJANAK, 0);
    EXPECT_EQ(v4.TJTKD, 0);
    EXPECT_EQ(v4.TJBERAS, 0);

    DeathFacts k2 = facts(2000000, 1, 1, 2);
    k2.kdberas = 1;
    EXPECT_EQ(hitunguangduka(k2, t, kRencana, 3).TJBERAS, 3 * 2 * 8000);

    DeathFacts half = facts(2000001, 0, 0, 2, "2B");
    half.prsngapok = dec("80");
    EXPECT_EQ(hitunguangduka(half, t, kRencana, 3).GAPOK, 3 * 1600000);
}
