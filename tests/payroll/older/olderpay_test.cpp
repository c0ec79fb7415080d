/*
 * Checks the older pay computation on its own, without a database. The helpers supply fixed rates
 * and a plain employee, and compute() wraps computeOlderPay with two small callbacks, one giving
 * the general allowance and one the tax, so a test can choose both numbers. The tests change a few
 * stored fields and compare the resulting amounts, and several also check that the net pay
 * balances.
 */
#include <gtest/gtest.h>

#include "payroll/older/olderpay.h"

using namespace vendaro;
using namespace vendaro::payroll::older;

namespace {
// Dereferences the parse result unchecked, so it is only for literals that are valid numbers.
Decimal d(const char* text) { return *Decimal::parse(text); }

OlderParams params() {
    OlderParams p;
    p.PTISTRI = d("0.10");
    p.PTANAK = d("0.02");
    p.PTBERAS = d("56560");
    // Differs from PTBERAS so that a test can tell which of the two rice rates was used.
    p.PTBULOG = d("45000");
    p.PIWP = d("0.10");
    p.PPASKES = d("0.02");
    p.MPPHNONNPWP = d("1.2");
    return p;
}

StoredPay employee(int64_t base, const char* percent = "100") {
    StoredPay m;
    m.GAPOK = base;
    m.PRSNGAPOK = d(percent);
    m.JISTRI = 1;
    m.JANAK = 2;
    m.KDSTAPEG = 4;
    m.KDHITUNG = 1;
    m.KDBERAS = 2;
    m.NPWP = "123456789012345";
    return m;
}

// The -1 values remain if the tax callback is never run, as no argument expected here is negative.
struct TaxCall {
    int64_t thp = -1, subkotor = -1;
    int istri = -1, anak = -1;
};

OlderAmounts compute(const StoredPay& m, int64_t tax = 0, int64_t umum = 175000, TaxCall* call = nullptr,
                     const OlderParams& p = params()) {
    return computeOlderPay(m, p, [umum] { return umum; }, [=](int64_t thp, int64_t sub, int istri, int anak) {
        if (call) *call = {thp, sub, istri, anak};
        return tax;
    });
}

// TBULAT raises the net to the next full hundred, so it lies between 0 and 99 and is counted in
// KOTOR.
void expectBalanced(const OlderAmounts& a) {
    EXPECT_EQ(a.BERSIH, a.KOTOR - a.POTONGAN);
    EXPECT_EQ(a.BERSIH % 100, 0);
    EXPECT_GE(a.TBULAT, 0);
    EXPECT_LT(a.TBULAT, 100);
}
}  // namespace

TEST(OlderPay, TopUpLiftsTheBaseSalaryAlone) {
    struct Case {
        int64_t stored;
        const char* percent;
        std::optional<int> status, variant;
        int64_t gapok, tpp;
    } cases[] = {
        {900000, "100", 4, 1, 900000, 100000},   // whatever the family allowances
        {900000, "100", 3, 9, 900000, 100000},   // every status and variant; no halving for variant 9
        {1000000, "100", 4, 1, 1000000, 0},
        {0, "100", 4, 1, 0, 1000000},            // also for no base salary
        {1234567, "80", 4, 1, 987653, 12347},    // four fifths, truncated
        {999999, "100", std::nullopt, std::nullopt, 999999, 1},
    };
    // The base is the stored salary times its percentage, cut to whole rupiah: 80% of 1,234,567 is
    // 987,653.6, so 987,653, and the top-up fills the gap to 1,000,000 with 12,347.
    for (const Case& c : cases) {
        StoredPay m = employee(c.stored, c.percent);
        m.KDSTAPEG = c.status;
        m.KDHITUNG = c.variant;
        const OlderAmounts a = compute(m);
        EXPECT_EQ(a.GAPOK, c.gapok) << c.stored;
        EXPECT_EQ(a.TJTPP, c.tpp) << c.stored;
        expectBalanced(a);
    }
    // The allowances follow the 900,000 itself, at 10% and 2 x 2%. Counting the top-up would give
    // 100,000 and 40,000.
    const OlderAmounts a = compute(employee(900000));
    EXPECT_EQ(a.TJISTRI, 90000);
    EXPECT_EQ(a.TJANAK, 36000);
}

TEST(OlderPay, EveryChildCountsAndStoredAllowancesAreTaken) {
    StoredPay m = employee(2000000);
    m.JANAK = 5;
    m.TJFUNGSI = 300000;
    m.TJGURU = 150000;
    m.TJTKD = 250000;
    m.TJTERPENCIL = 50000;
    m.TJKHUSUS = 70000;
    m.TJSTRUK = 11000;
    m.TJLANGKA = 22000;
    m.TAPERUM = 5000;
    TaxCall call;
    const OlderAmounts a = compute(m, 12345, 175000, &call);
    EXPECT_EQ(a.TJANAK, 200000);                  // 5 x 2% of 2,000,000
    EXPECT_EQ(a.TJBERAS, 7 * 56560);              // 1 + 1 + 5 souls
    EXPECT_EQ(a.PBULOG, 0);
    EXPECT_EQ(a.TJFUNGSI, 300000);
    EXPECT_EQ(a.TJUMUM, 0);                       // a stored functional allowance: no general allowance
    EXPECT_EQ(a.TJSTRUK, 11000);
    EXPECT_EQ(a.TJLANGKA, 22000);
    EXPECT_EQ(a.PTAPERUM, 5000);
    EXPECT_EQ(a.PHUTANG, 0);
    EXPECT_EQ(call.anak, 5);
    EXPECT_EQ(call.istri, 1);
    const int64_t thp = 2000000 + 200000 + 200000;
    EXPECT_EQ(call.thp, thp);
    // The taxable gross holds the health insurance and TJSTRUK, not TJLANGKA.
    const int64_t taxGross = thp + 7 * 56560 + 300000 + 150000 + 250000 + 50000 + 70000 + 11000 + a.TJASKES;
    EXPECT_EQ(call.subkotor, taxGross);
    EXPECT_EQ(a.TJPAJAK, 12345);
    EXPECT_EQ(a.PPAJAK, 12345);
    // TJLANGKA is absent from the gross even though the line keeps it. The taxable gross of
    // 3,674,920 plus tax is 3,687,265; less deductions of 305,345 that leaves 3,381,920, so TBULAT
    // is 80 and the net 3,382,000.
    EXPECT_EQ(a.KOTOR, taxGross + 12345 + a.TBULAT);
    EXPECT_EQ(a.POTONGAN, a.PIWP + a.PPAJAK + a.PASKES + a.PTAPERUM);
    expectBalanced(a);
}

TEST(OlderPay, HealthInsuranceAndContributionAreRounded) {
    // 1,234,525 x 2% = 24,690.5 and x 10% = 123,452.5: both rounded up.
    StoredPay m = employee(1234525);
    // Without spouse and children the rates apply to the base salary alone.
    m.JISTRI = 0;
    m.JANAK = 0;
    OlderAmounts a = compute(m);
    EXPECT_EQ(a.TJASKES, 24691);
    EXPECT_EQ(a.PASKES, 24691);
    EXPECT_EQ(a.PIWP, 123453);
    // Below half a rupiah stays down: 1,234,520 x 2% = 24,690.4.
    m.GAPOK = 1234520;
    a = compute(m);
    EXPECT_EQ(a.TJASKES, 24690);
    // A deceased employee pays the health-insurance rate as contribution.
    m.KDSTAPEG = 27;
    a = compute(m);
    EXPECT_EQ(a.PIWP, 24690);
}

TEST(OlderPay, VariantsAndRice) {
    StoredPay m = employee(1500000);
    m.TJESELON = 540000;
    m.KDHITUNG = 6;  // no structural or functional allowance, no general allowance instead
    OlderAmounts a = compute(m);
    EXPECT_EQ(a.TJESELON, 0);
    EXPECT_EQ(a.TJUMUM, 0);

    // A fresh employee drops the variant and TJESELON set above; from here to variant 3 the
    // changes to m add up.
    m = employee(1500000);
    a = compute(m);
    EXPECT_EQ(a.TJUMUM, 175000);  // nothing stored: the group's general allowance

    m.KDHITUNG = 5;
    a = compute(m);
    EXPECT_EQ(a.TJISTRI + a.TJANAK, 0);

    m.KDHITUNG = 2;
    m.KDBERAS = 1;  // in kind: granted and deducted, one soul fewer
    a = compute(m);
    EXPECT_EQ(a.TJBERAS, 3 * 45000);
    EXPECT_EQ(a.PBULOG, 3 * 45000);

    // KDBERAS is still 1 here, so variant 3 switches off both the grant and the deduction.
    m.KDHITUNG = 3;
    a = compute(m);
    EXPECT_EQ(a.TJBERAS, 0);
    EXPECT_EQ(a.PBULOG, 0);

    for (int variant : {4, 13}) {  // no effect here
        m = employee(1500000);
        m.KDHITUNG = variant;
        m.TJKHUSUS = 80000;
        a = compute(m);
        EXPECT_EQ(a.GAPOK, 1500000);
        EXPECT_EQ(a.TJKHUSUS, 80000);
        EXPECT_EQ(a.TJUMUM, 175000);
    }
    m = employee(1500000);
    m.KDSTAPEG = 5;
    m.TJFUNGSI = 300000;
    EXPECT_EQ(compute(m).TJFUNGSI, 300000);
}

TEST(OlderPay, SurchargeWithoutTaxNumber) {
    StoredPay m = employee(3000000);
    // Blanks count as no tax number. The allowance stays at the plain tax, while the deduction is
    // 1.2 times it.
    m.NPWP = "  ";
    OlderAmounts a = compute(m, 100000);
    EXPECT_EQ(a.TJPAJAK, 100000);
    EXPECT_EQ(a.PPAJAK, 120000);
    expectBalanced(a);
    OlderParams p = params();
    p.MPPHNONNPWP = d("1.2");
    a = compute(m, 100001, 0, nullptr, p);
    EXPECT_EQ(a.PPAJAK, 120001);  // 120,001.2 cut to whole rupiah
    expectBalanced(a);
}
