// The older 13th-salary computation: the monthly method, the difference of
// two annual taxes (never below 0), the surcharge without a tax number.
#include <gtest/gtest.h>

#include "payroll/older/gaji13.h"
#include "payroll/runs/runenv.h"
#include "payroll/tax.h"

using namespace runtest;

namespace {

// A base month's line as the caller leaves it in the engine.
void baseLine(EngineVars& v, int64_t kotor, bool npwp) {
    // The four cases share one engine, so this runs before each of them; otherwise amounts
    // computed for one case would be taken as the base month of the next.
    cpublic(v);
    v.MTGLGAJI = QDate(2012, 5, 1);
    v.MGAPOK = 3500000;
    v.MTJISTRI = 350000;
    v.MTJANAK = 140000;
    v.MTJESELON = 1260000;
    v.MTJUMUM = 0;
    // The monthly line's rice, health insurance and contribution are filled in so that the later
    // checks for 0 mean something.
    v.MTJBERAS = 282800;
    v.MTJASKES = 81200;
    v.MTBULAT = 0;
    v.MKOTOR = kotor;
    v.MPIWP = 406000;
    v.MJISTRI = 1;
    v.MJANAK = 2;
    v.MJENKEL = 1;
    v.MNPWP = npwp ? QStringLiteral("12.345.678.9-012.000") : QString();
}

}  // namespace

TEST(OlderGaji13, MonthlyOrDifferenceWithoutNegativeTax) {
    RunEnv env("g13older");
    EngineVars& v = env.state.engine;
    const int64_t thp = 3500000 + 350000 + 140000;
    const int64_t thirteenth = thp + 1260000;
    const int64_t regularKotor = thirteenth + 282800 + 81200 + 168487;
    HeldTaxParams held(env.state);
    // Expected taxes are computed in a separate engine, leaving the tested one untouched. The
    // monthly method gets a gross of 5,250,000; the annual tax gets 12 times that, 63,000,000.
    EngineVars scratch;
    const int64_t monthly = hitpajak(scratch, held, thp, thirteenth, 1, 2, 1);
    const int64_t annual13 = annualTax(scratch, held, thp, 12 * thirteenth, 1, 2, 1);
    ASSERT_GT(monthly, 0);
    ASSERT_GT(annual13, 0);
    struct Case {
        const char* what;
        int option;
        int64_t kotor;
        bool npwp;
        int64_t tax;  // MTJPAJAK
    };
    // The regular gross is 5,782,487 against 5,250,000 for the 13th salary, so the difference of
    // the two annual taxes would fall below 0 and is held at 0. With a regular gross of 0 nothing
    // is subtracted and the full annual tax remains.
    const Case cases[] = {
        {"monthly method", 2, regularKotor, true, monthly},
        {"difference: the 13th salary below the regular gross gives 0, not a negative tax", 1, regularKotor, true, 0},
        {"difference over no regular gross", 1, 0, true, annual13},
        {"monthly method without a tax number", 2, regularKotor, false, monthly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        baseLine(v, c.kotor, c.npwp);
        env.state.globals["OPTPAJAK"] = c.option;
        older::gaji_13(env.state);
        EXPECT_EQ(v.MTJPAJAK, c.tax);
        // Multiplying by 12 before dividing by 10 matters in integers; 12 / 10 alone would be 1.
        EXPECT_EQ(v.MPPAJAK, c.npwp ? c.tax : c.tax * 12 / 10);  // PPHNONNPWP 1.2
        EXPECT_EQ(v.MPOTONGAN, v.MPPAJAK);
        EXPECT_EQ(v.MTJBERAS, 0);
        EXPECT_EQ(v.MTJASKES, 0);
        EXPECT_EQ(v.MPIWP, 0);
        EXPECT_EQ(v.MBERSIH, v.MKOTOR - v.MPOTONGAN);
        EXPECT_EQ((v.MKOTOR - v.MPOTONGAN) % 100, 0);
        EXPECT_GE(v.MPPAJAK, 0);
    }
}
