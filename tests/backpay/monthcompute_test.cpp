/*
 * Checks computeMonth, which works out one employee's pay for one month, and the month counter
 * monthsBetween. Tariffs and tax parameters are held in memory, so no database is needed. The
 * employee's facts go in as EngineVars, MonthPins replaces single inputs such as the base salary,
 * the scale date, the rice tariff or the allowances, and the amounts are read from the copy that
 * comes back.
 */
#include <gtest/gtest.h>

#include "backpay/monthcompute.h"
#include "payroll/payseed.h"

using namespace paytest;
using vendaro::backpay::computeMonth;
using vendaro::backpay::LineAllowances;
using vendaro::backpay::MonthPins;
using vendaro::backpay::monthsBetween;

namespace {

// One tariff set for all tests. It also holds a teacher allowance, dues and a debt, so that an
// expected 0 means the amount was suppressed and not merely missing.
struct Sample {
    MemoryTariffs tariffs;
    ParamRow taxRow;
    Sample() {
        ParamRow p = seed2010();
        // Without a tax number the tax deducted is multiplied by 1.2: 65,637 becomes 78,764.
        p.PPHNONNPWP = dec("1.2");
        tariffs.addParameterRow(p);
        // Two dates for the same rank and years. In January 2010 the scale of 2008 is in force;
        // the one of 2011 is reached only by pinning its date.
        tariffs.addScale("3A", 10, 2600000, QDate(2008, 1, 1));
        tariffs.addScale("3A", 10, 2700000, QDate(2011, 1, 1));
        tariffs.addAmount(Tariff::Umum, "3", 185000, QDate(2008, 1, 1));
        tariffs.addAmount(Tariff::Taperum, "3", 5000);
        tariffs.addAmount(Tariff::Guru, "001", 300000, QDate(2008, 1, 1));
        tariffs.addAmount(Tariff::Korpri, "1", 5000, QDate(2008, 1, 1));
        tariffs.addDebt("196501011990031001", QDate(2010, 1, 1), 100000);
        taxRow = p;
    }
    // The variables are taken by value, so a test can run the same employee again under other
    // pins.
    EngineVars run(EngineVars v, const MonthPins& pins) {
        FixedTaxParams tax(taxRow);
        computeMonth(v, tariffs, tax, pins);
        return v;
    }
};

// A due line brings its own base salary and a set of allowances, here empty, that stands in for
// the tariffs.
MonthPins caseLine(int64_t gapok) {
    MonthPins p;
    p.caseLine = true;
    p.baseSalary = gapok;
    p.allowances = LineAllowances{};
    return p;
}

// January 2010 lies between the two scale dates and is also the month of the debt in the sample.
EngineVars january(EngineVars v) {
    v.MTGLGAJI = QDate(2010, 1, 1);
    return v;
}

}  // namespace

// A due line of 2,500,000 at 100 % with spouse and two children: the pay the
// monthly run gives these facts, with and without a tax number.
TEST(MonthCompute, CaseLineWithAndWithoutTaxNumber) {
    struct Case {
        const char* npwp;
        int64_t ppajak, tbulat, kotor, bersih;
    };
    // The tax allowance stays 65,637 in both cases; only the deduction rises, by 13,127. Rounding
    // adds 27 to the gross, so the net falls by 13,100 and stays a whole hundred.
    for (const Case& c : {Case{"12.345.678.9-012.000", 65637, 60, 3383937, 2971300},
                          Case{"", 78764, 87, 3383964, 2958200}}) {
        Sample s;
        EngineVars v = january(standardEmployee());
        v.MNPWP = c.npwp;
        // From here on the employee gets a teacher code, dues, rent and rice in kind. Each would
        // change an ordinary month, and a due line must ignore them.
        v.MKDGURU = "001";
        v.MKDKORPRI = "1";
        v.MPSEWA = 40000;
        v.MKDBERAS = 1;
        const EngineVars r = s.run(v, caseLine(2500000));
        SCOPED_TRACE(c.npwp);
        EXPECT_EQ(r.MGAPOK, 2500000);
        EXPECT_EQ(r.MTJPAJAK, 65637);
        EXPECT_EQ(r.MPPAJAK, c.ppajak);
        EXPECT_EQ(r.MTBULAT, c.tbulat);
        EXPECT_EQ(r.MKOTOR, c.kotor);
        EXPECT_EQ(r.MBERSIH, c.bersih);
        // Rice in money; no teacher allowance, dues, debts or rent.
        EXPECT_EQ(r.MTJBERAS, 4 * 56560);
        EXPECT_EQ(r.MPBULOG, 0);
        EXPECT_EQ(r.MTJGURU, 0);
        EXPECT_EQ(r.MPKORPRI, 0);
        EXPECT_EQ(r.MPHUTANG, 0);
        EXPECT_EQ(r.MPSEWA, 0);
        // The stored amounts add up.
        EXPECT_EQ(r.MKOTOR, r.MGAPOK + r.MTJISTRI + r.MTJANAK + r.MTJTPP + r.MTJESELON + r.MTJFUNGSI + r.MTJUMUM +
                                r.MTJGURU + r.MTJTKD + r.MTJTERPENCIL + r.MTJKHUSUS + r.MTJBERAS + r.MTJPAJAK +
                                r.MTJASKES + r.MTBULAT);
        EXPECT_EQ(r.MBERSIH, r.MKOTOR - r.MPOTONGAN);
    }
}

TEST(MonthCompute, LineAllowancesReplaceTheTariffs) {
    Sample s;
    EngineVars v = january(standardEmployee());
    v.MKDESELON = "99";  // no tariff row: the line's amount counts
    MonthPins p = caseLine(2500000);
    // The amounts are positional: eselon, functional, special, TKD and remote area, as the checks
    // below read them.
    p.allowances = LineAllowances{0, 400000, 150000, 70000, 60000};
    EngineVars r = s.run(v, p);
    EXPECT_EQ(r.MTJESELON, 0);
    EXPECT_EQ(r.MTJFUNGSI, 400000);
    EXPECT_EQ(r.MTJUMUM, 0);  // a functional allowance replaces the general one
    EXPECT_EQ(r.MTJKHUSUS, 150000);
    EXPECT_EQ(r.MTJTKD, 70000);
    EXPECT_EQ(r.MTJTERPENCIL, 60000);
    // An eselon amount wins over the functional one.
    p.allowances = LineAllowances{900000, 400000, 0, 0, 0};
    r = s.run(v, p);
    EXPECT_EQ(r.MTJESELON, 900000);
    EXPECT_EQ(r.MTJFUNGSI, 0);
}

TEST(MonthCompute, RiceTariffAndKindSix) {
    Sample s;
    EngineVars v = january(standardEmployee());
    v.MJANAK = 1;  // three souls

    MonthPins rice = caseLine(2500000);
    // The pinned tariff replaces the usual 56,560 per soul: 3 x 10,000 is 30,000.
    rice.riceTariff = 10000;
    EXPECT_EQ(s.run(v, rice).MTJBERAS, 30000);

    MonthPins six = caseLine(2500000);
    // Takes out rice, health, housing savings and IWP together, while the family allowance stays.
    six.noBenefits = true;
    const EngineVars r = s.run(v, six);
    EXPECT_EQ(r.MTJBERAS, 0);
    EXPECT_EQ(r.MTJASKES, 0);
    EXPECT_EQ(r.MPASKES, 0);
    EXPECT_EQ(r.MPTAPERUM, 0);
    EXPECT_EQ(r.MPIWP, 0);
    EXPECT_GT(r.MTJISTRI, 0);
    // Status 27 (the engine's 2 %) still deducts no IWP on a kind-6 line, and
    // the totals follow.
    EngineVars deceased = v;
    deceased.MKDSTAPEG = 27;
    const EngineVars d = s.run(deceased, six);
    EXPECT_EQ(d.MPIWP, 0);
    // With the other deductions gone, tax is all that is left to deduct.
    EXPECT_EQ(d.MPOTONGAN, d.MPPAJAK);
    EXPECT_EQ(d.MBERSIH, d.MKOTOR - d.MPOTONGAN);
    EXPECT_EQ(d.MBERSIH % 100, 0);

    // A mass pass on rice in kind: granted and deducted alike.
    MonthPins natura;
    natura.riceTariff = 70000;
    EngineVars n = v;
    n.MKDBERAS = 1;
    const EngineVars rn = s.run(n, natura);
    EXPECT_EQ(rn.MTJBERAS, 3 * 70000);
    EXPECT_EQ(rn.MPBULOG, 3 * 70000);
}

TEST(MonthCompute, ScaleOfAnExactDate) {
    Sample s;
    const EngineVars v = january(standardEmployee());
    struct Case {
        QDate scale;
        int64_t gapok;
    };
    // A pinned date must match a scale row exactly. 1 January 2009 gives 0 although the scale of
    // 2008 would be in force, and a pinned empty date gives 0 as well, unlike no pin at all.
    for (const Case& c : {Case{QDate(2008, 1, 1), 2600000}, Case{QDate(2011, 1, 1), 2700000},
                          Case{QDate(2009, 1, 1), 0}, Case{QDate(), 0}}) {
        MonthPins p;
        p.scaleDate = c.scale;
        SCOPED_TRACE(c.scale.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(s.run(v, p).MGAPOK, c.gapok);
    }
    // Without a pin the scale in force in the month pays, and debts count.
    const EngineVars plain = s.run(v, MonthPins{});
    EXPECT_EQ(plain.MGAPOK, 2600000);
    EXPECT_EQ(plain.MPHUTANG, 100000);
}

TEST(MonthCompute, MonthsBetween) {
    struct Case {
        QDate a, b;
        int n;
    };
    // Both end months count, so November to February is 4 and a month with itself is 1. A reversed
    // range or an empty date gives 0, never a negative number.
    for (const Case& c : {Case{QDate(2010, 1, 1), QDate(2010, 6, 1), 6}, Case{QDate(2010, 11, 1), QDate(2011, 2, 1), 4},
                          Case{QDate(2010, 3, 1), QDate(2010, 3, 1), 1}, Case{QDate(2010, 3, 1), QDate(2010, 2, 1), 0},
                          Case{QDate(), QDate(2010, 2, 1), 0}})
        EXPECT_EQ(monthsBetween(c.a, c.b), c.n) << c.a.toString(Qt::ISODate).toStdString();
}
