// The monthly pay computation over tariffs held in memory: every code of the
// computation, the rounding, and the sums of the line.
#include <functional>

#include "payfixture.h"

using namespace paytest;

namespace {

// One expected result: the name of an engine variable and its value, whole rupiah for an amount or
// the plain number for a count such as MJANAK. The name is looked up at run time, so the compiler
// does not catch a misspelled one.
struct Expect {
    const char* var;
    qint64 value;
};

// One row of the code table. The setup changes the standard employee and tariffs and may be null,
// as in the first case. The expect list names just the variables the case is about; those left out
// are not compared one by one.
struct Case {
    const char* name;
    std::function<void(EngineVars&, MemoryTariffs&)> setup;
    std::vector<Expect> expect;
};

// Runs one case from fresh tariffs and a fresh employee, so no case sees the rows or amounts of
// another. The engine works on v in place, and v comes back with inputs and results together,
// which lets a case check both the capped MJANAK and the MTJANAK computed from it.
EngineVars compute(const Case& c) {
    MemoryTariffs t;
    addStandardTariffs(t);
    EngineVars v = standardEmployee();
    if (c.setup) c.setup(v, t);
    // Built after the setup, because a case may add a newer parameter row. The tax takes the
    // newest row whatever the salary date, while the pay amounts use the row in force. So the case
    // dated June 2008 still has a tax allowance of 39100 although its rice and family allowances
    // are 0.
    FixedTaxParams tax(t.newestParameterRow());
    PayContext ctx{t, tax};
    gaji_induk(v, ctx);
    return v;
}

// These rows alone change no line; a case must also set MKDESELON or MKDFUNGSI. With the row and
// its code both present, an expected 0 shows that a variant or status rule withheld the amount,
// not that the tariff was missing.
void eselonAndFungsi(MemoryTariffs& t) {
    t.addAmount(Tariff::Eselon, "2A", 3000000, QDate(2008, 1, 1));
    t.addAmount(Tariff::Jabatan, "F01", 600000, QDate(2008, 1, 1));
}

// The row is found by grade 1A and 0 years, the keys smallEmployee sets, so the two are used
// together. The case without a base salary calls smallEmployee alone, finds no row and gets MGAPOK
// 0.
void smallScale(MemoryTariffs& t, int64_t nilai) { t.addScale("1A", 0, nilai, QDate(2008, 1, 1)); }

// With no family the base salary alone is measured against the million of the top-up: 999999 gets
// 1, 1000000 gets 0. The case that puts one spouse and one child back reaches 800000 + 80000 +
// 16000 = 896000 and gets 104000.
void smallEmployee(EngineVars& v) {
    v.MKDPANGKAT = "1A";
    v.MMASKER = 0;
    v.MJISTRI = 0;
    v.MJANAK = 0;
}

// A row of 2011 whose rice in kind differs from rice in money.
void riceRow2011(EngineVars& v, MemoryTariffs& t) {
    ParamRow p = seedRow(QDate(2011, 1, 1), 58000);
    // Four souls give 240000 in kind at this price and 232000 in money at 58000, so a mix-up of
    // the two prices shows.
    p.TBULOG = 60000;
    t.addParameterRow(p);
    // The salary date has to move past the start of the new row; in June 2010 the older row would
    // still be in force.
    v.MTGLGAJI = QDate(2011, 2, 1);
}

// A row in force from March 2010 with a surcharge of 20% for no tax number.
void surchargeRow(MemoryTariffs& t) {
    ParamRow p = seed2010();
    // Before the standard salary date of June 2010, so this row replaces the January one without a
    // change of date.
    p.TMTBERLAKU = QDate(2010, 3, 1);
    // A factor on the whole deduction, not an added rate: 65637 x 1.2 = 78764.4, cut to 78764. The
    // allowance stays at 65637, so the employee bears the difference of 13127.
    p.PPHNONNPWP = dec("1.2");
    t.addParameterRow(p);
}

// The first case is the base for the others. Salary 2500000, spouse 10% and two children at 2%
// each make 2850000; 2% of that is MTJASKES 57000 and 10% is MPIWP 285000. Rice is four souls at
// 56560, or 226240. Before rounding the gross is 3383877 and the deductions are 412637, which
// leaves 2971240; MTBULAT 60 lifts this to 2971300 and is itself part of MKOTOR.
const std::vector<Case>& cases() {
    static const std::vector<Case> all = {
        {"standard employee, rice in money",
         nullptr,
         {{"MGAPOK", 2500000}, {"MTJISTRI", 250000}, {"MTJANAK", 100000}, {"MTJUMUM", 185000},
          {"MTJBERAS", 226240}, {"MPBULOG", 0}, {"MTJASKES", 57000}, {"MPASKES", 57000}, {"MTJTPP", 0},
          {"MTJPAJAK", 65637}, {"MPPAJAK", 65637}, {"MPIWP", 285000}, {"MPTAPERUM", 5000},
          {"MPOTONGAN", 412637}, {"MTBULAT", 60}, {"MKOTOR", 3383937}, {"MBERSIH", 2971300}}},

        // Calculation variants
        {"variant 2: one soul fewer for rice",
         [](EngineVars& v, MemoryTariffs&) { v.MKDHITUNG = 2; },
         {{"MTJBERAS", 169680}, {"MPPAJAK", 62950}}},
        {"variant 2 alone: still one soul",
         [](EngineVars& v, MemoryTariffs&) { v.MKDHITUNG = 2; v.MJISTRI = 0; v.MJANAK = 0; },
         {{"MTJBERAS", 56560}}},
        {"variant 3: no rice, also not in kind",
         [](EngineVars& v, MemoryTariffs&) { v.MKDHITUNG = 3; v.MKDBERAS = 1; },
         {{"MTJBERAS", 0}, {"MPBULOG", 0}, {"MGAPOK", 2500000}}},
        {"variant 4: only structural and the like, taxed; no deductions but tax and rent",
         [](EngineVars& v, MemoryTariffs& t) {
             // The structural tariff, dues, debt, rice in kind and rent are all set up, so the
             // zeros below come from variant 4. The allowance of 3000000 and its tax of 60000 make
             // the gross 3060000; tax and rent make the deductions 85000. The net of 2975000 is
             // already a multiple of 100, so MTBULAT is 0.
             eselonAndFungsi(t);
             t.addAmount(Tariff::Korpri, "01", 5000, QDate(2008, 1, 1));
             t.addDebt(v.MNIP, QDate(2010, 6, 1), 100000);
             v.MKDHITUNG = 4;
             v.MKDESELON = "2A";
             v.MKDKORPRI = "01";
             v.MKDBERAS = 1;
             v.MPSEWA = 25000;
         },
         {{"MGAPOK", 0}, {"MTJISTRI", 0}, {"MTJANAK", 0}, {"MTJUMUM", 0}, {"MTJBERAS", 0}, {"MPBULOG", 0},
          {"MTJASKES", 0}, {"MPASKES", 0}, {"MTJESELON", 3000000}, {"MPPAJAK", 60000}, {"MTJPAJAK", 60000},
          {"MPIWP", 0}, {"MPTAPERUM", 0}, {"MPHUTANG", 0}, {"MPKORPRI", 0}, {"MPSEWA", 25000},
          {"MPOTONGAN", 85000}, {"MTBULAT", 0}, {"MKOTOR", 3060000}, {"MBERSIH", 2975000}}},
        {"variant 5: no family allowances",
         [](EngineVars& v, MemoryTariffs&) { v.MKDHITUNG = 5; },
         {{"MTJISTRI", 0}, {"MTJANAK", 0}, {"MTJBERAS", 226240}, {"MTJASKES", 50000}, {"MPIWP", 250000}}},
        {"variant 6: no structural, functional, nor general in their place",
         [](EngineVars& v, MemoryTariffs& t) { eselonAndFungsi(t); v.MKDHITUNG = 6; v.MKDESELON = "2A"; v.MKDFUNGSI = "F01"; },
         {{"MTJESELON", 0}, {"MTJFUNGSI", 0}, {"MTJUMUM", 0}}},
        {"variant 6 without a position keeps the general allowance",
         [](EngineVars& v, MemoryTariffs&) { v.MKDHITUNG = 6; },
         {{"MTJUMUM", 185000}}},
        {"variant 9 halves a full base salary, cut to whole rupiah",
         [](EngineVars& v, MemoryTariffs& t) { t.addScale("3B", 10, 2345679, QDate(2008, 1, 1)); v.MKDPANGKAT = "3B"; v.MKDHITUNG = 9; },
         {{"MGAPOK", 1172839}, {"MTJISTRI", 117283}, {"MTJANAK", 46913}, {"MTJASKES", 26740}, {"MPIWP", 133703}}},
        {"variant 10 takes three quarters",
         [](EngineVars& v, MemoryTariffs& t) { t.addScale("3B", 10, 2345679, QDate(2008, 1, 1)); v.MKDPANGKAT = "3B"; v.MKDHITUNG = 10; },
         {{"MGAPOK", 1759259}}},
        {"variant 9 at 80 percent is not halved",
         [](EngineVars& v, MemoryTariffs& t) {
             // An amount that does not divide evenly, so the cut shows: 80 percent is 1876543.2,
             // kept as 1876543. In the variant 9 case above, the two children are cut once on
             // their joint 4%, 46913.56 to 46913; cutting each 2% apart would give 46912.
             t.addScale("3B", 10, 2345679, QDate(2008, 1, 1));
             v.MKDPANGKAT = "3B";
             v.MKDHITUNG = 9;
             // Variant 9 halves a full percentage only. If both reductions applied here, the base
             // would be 938271.
             v.MPRSNGAPOK = Decimal::fromInt(80);
         },
         {{"MGAPOK", 1876543}}},
        {"80 percent of the scale",
         [](EngineVars& v, MemoryTariffs&) { v.MPRSNGAPOK = Decimal::fromInt(80); },
         {{"MGAPOK", 2000000}, {"MTJISTRI", 200000}}},
        {"variant 13: no general, functional, structural or special",
         [](EngineVars& v, MemoryTariffs& t) {
             // Variant 13 gives no general allowance in place of the withheld ones, unlike status
             // 3 without a functional tariff, which falls back to 185000.
             eselonAndFungsi(t);
             t.addAmount(Tariff::JabatanKhusus, "K1", 400000, QDate(2008, 1, 1));
             v.MKDHITUNG = 13;
             v.MKDESELON = "2A";
             v.MKDTJKHUSUS = "K1";
         },
         {{"MTJESELON", 0}, {"MTJFUNGSI", 0}, {"MTJUMUM", 0}, {"MTJKHUSUS", 0}}},
        {"variant 13 without a position also loses the general allowance",
         [](EngineVars& v, MemoryTariffs&) { v.MKDHITUNG = 13; },
         {{"MTJUMUM", 0}}},

        // TPP top-up
        {"TPP lifts 999,999 to a million",
         [](EngineVars& v, MemoryTariffs& t) { smallScale(t, 999999); smallEmployee(v); },
         {{"MGAPOK", 999999}, {"MTJTPP", 1}, {"MTJUMUM", 175000}}},
        {"TPP: a million gets nothing",
         [](EngineVars& v, MemoryTariffs& t) { smallScale(t, 1000000); smallEmployee(v); },
         {{"MTJTPP", 0}}},
        {"TPP: no base salary gets nothing",
         [](EngineVars& v, MemoryTariffs&) { smallEmployee(v); },
         {{"MGAPOK", 0}, {"MTJTPP", 0}}},
        {"TPP counts the family allowances",
         [](EngineVars& v, MemoryTariffs& t) { smallScale(t, 800000); smallEmployee(v); v.MJISTRI = 1; v.MJANAK = 1; },
         {{"MTJISTRI", 80000}, {"MTJANAK", 16000}, {"MTJTPP", 104000}}},
        {"TPP: not for a candidate",
         [](EngineVars& v, MemoryTariffs& t) { smallScale(t, 999999); smallEmployee(v); v.MKDSTAPEG = 3; },
         {{"MTJTPP", 0}}},
        {"TPP: not for variant 9",
         [](EngineVars& v, MemoryTariffs& t) { smallScale(t, 999999); smallEmployee(v); v.MKDHITUNG = 9; },
         {{"MGAPOK", 499999}, {"MTJTPP", 0}}},
        {"TPP: not for a null variant",
         [](EngineVars& v, MemoryTariffs& t) { smallScale(t, 900000); smallEmployee(v); v.MKDHITUNG.reset(); },
         {{"MGAPOK", 900000}, {"MTJTPP", 0}}},
        {"TPP: not for a null status",
         [](EngineVars& v, MemoryTariffs& t) { smallScale(t, 900000); smallEmployee(v); v.MKDSTAPEG.reset(); },
         {{"MTJTPP", 0}, {"MTJUMUM", 175000}}},

        // Statuses
        {"status 4: structural wins over functional",
         [](EngineVars& v, MemoryTariffs& t) { eselonAndFungsi(t); v.MKDESELON = "2A"; v.MKDFUNGSI = "F01"; },
         {{"MTJESELON", 3000000}, {"MTJFUNGSI", 0}, {"MTJUMUM", 0}}},
        {"status 3: no structural, the functional applies",
         [](EngineVars& v, MemoryTariffs& t) { eselonAndFungsi(t); v.MKDSTAPEG = 3; v.MKDESELON = "2A"; v.MKDFUNGSI = "F01"; },
         {{"MTJESELON", 0}, {"MTJFUNGSI", 600000}, {"MTJUMUM", 0}}},
        {"status 3 without a functional tariff: general allowance",
         [](EngineVars& v, MemoryTariffs& t) { eselonAndFungsi(t); v.MKDSTAPEG = 3; v.MKDESELON = "2A"; v.MKDFUNGSI = "F99"; },
         {{"MTJESELON", 0}, {"MTJFUNGSI", 0}, {"MTJUMUM", 185000}}},
        {"status 5: no general, functional or structural",
         [](EngineVars& v, MemoryTariffs& t) { eselonAndFungsi(t); v.MKDSTAPEG = 5; v.MKDESELON = "2A"; },
         {{"MTJESELON", 0}, {"MTJFUNGSI", 0}, {"MTJUMUM", 0}}},
        {"status 5 without position",
         [](EngineVars& v, MemoryTariffs&) { v.MKDSTAPEG = 5; },
         {{"MTJUMUM", 0}}},
        {"status 27: 2% contribution, no savings, rent or debts",
         [](EngineVars& v, MemoryTariffs& t) {
             // Debt and rent are set up so that their zeros come from the status. The contribution
             // is 2% of 2850000, or 57000, instead of 285000; it equals MPASKES because both then
             // use the same rate.
             t.addDebt(v.MNIP, QDate(2010, 6, 1), 100000);
             v.MKDSTAPEG = 27;
             v.MPSEWA = 30000;
         },
         {{"MPIWP", 57000}, {"MPTAPERUM", 0}, {"MPSEWA", 0}, {"MPHUTANG", 0}, {"MPASKES", 57000}}},
        {"null status: every status rule off",
         [](EngineVars& v, MemoryTariffs& t) { eselonAndFungsi(t); v.MKDSTAPEG.reset(); v.MKDESELON = "2A"; },
         {{"MTJESELON", 3000000}, {"MTJUMUM", 0}, {"MPIWP", 285000}}},

        // Rice
        {"rice in kind: granted and deducted",
         [](EngineVars& v, MemoryTariffs&) { v.MKDBERAS = 1; },
         {{"MTJBERAS", 226240}, {"MPBULOG", 226240}, {"MPOTONGAN", 412637 + 226240}}},
        {"rice in kind takes TBULOG, in money TBERAS, of the row in force",
         [](EngineVars& v, MemoryTariffs& t) { riceRow2011(v, t); v.MKDBERAS = 1; },
         {{"MTJBERAS", 240000}, {"MPBULOG", 240000}}},
        {"rice in money of the later row",
         [](EngineVars& v, MemoryTariffs& t) { riceRow2011(v, t); v.MKDBERAS.reset(); },
         {{"MTJBERAS", 232000}, {"MPBULOG", 0}}},
        {"rice in kind under variant 2: three souls",
         [](EngineVars& v, MemoryTariffs&) { v.MKDBERAS = 1; v.MKDHITUNG = 2; },
         {{"MTJBERAS", 169680}, {"MPBULOG", 169680}}},
        {"an unknown rice code pays money",
         [](EngineVars& v, MemoryTariffs&) { v.MKDBERAS = 7; },
         {{"MTJBERAS", 226240}, {"MPBULOG", 0}}},

        // Children, tax number, missing rows
        {"five children count three",
         [](EngineVars& v, MemoryTariffs&) { v.MJANAK = 5; },
         {{"MJANAK", 3}, {"MTJANAK", 150000}, {"MTJBERAS", 282800}}},
        {"no tax number: surcharge on the deduction, not on the allowance",
         [](EngineVars& v, MemoryTariffs& t) { surchargeRow(t); v.MNPWP = QString(); },
         {{"MTJPAJAK", 65637}, {"MPPAJAK", 78764}}},
        {"a blank tax number counts as none",
         [](EngineVars& v, MemoryTariffs& t) { surchargeRow(t); v.MNPWP = "   "; },
         {{"MTJPAJAK", 65637}, {"MPPAJAK", 78764}}},
        {"missing scale, eselon, general and savings rows give 0",
         [](EngineVars& v, MemoryTariffs&) { v.MKDPANGKAT = "4E"; v.MKDESELON = "9Z"; },
         {{"MGAPOK", 0}, {"MTJISTRI", 0}, {"MTJESELON", 0}, {"MTJUMUM", 0}, {"MPTAPERUM", 0}, {"MTJBERAS", 226240}}},
        {"null years of service find no scale row",
         [](EngineVars& v, MemoryTariffs&) { v.MMASKER.reset(); },
         {{"MGAPOK", 0}}},
        {"no parameter row in force: the tax allowance stays, the surcharge factor 0 leaves no deduction",
         [](EngineVars& v, MemoryTariffs&) { v.MTGLGAJI = QDate(2008, 6, 1); v.MNPWP = ""; },
         {{"MGAPOK", 2500000}, {"MTJISTRI", 0}, {"MTJBERAS", 0}, {"MTJASKES", 0}, {"MPIWP", 0},
          {"MTJPAJAK", 39100}, {"MPPAJAK", 0}}},

        // Date rules and the other tariffs
        {"regional allowance: the newest row even after the salary date; others in force",
         [](EngineVars& v, MemoryTariffs& t) {
             // Both codes get one row before and one after the salary date of June 2010. The
             // regional lookup ignores the date and takes 250000; the structural one stays at
             // 2000000.
             t.addAmount(Tariff::Tkd, "3", 200000, QDate(2009, 1, 1));
             t.addAmount(Tariff::Tkd, "3", 250000, QDate(2011, 1, 1));
             t.addAmount(Tariff::Eselon, "2A", 2000000, QDate(2008, 1, 1));
             t.addAmount(Tariff::Eselon, "2A", 3500000, QDate(2011, 1, 1));
             // This code is a number while the tariff is keyed by text, so 3 has to find "3".
             v.MKDTKD = 3;
             v.MKDESELON = "2A";
         },
         {{"MTJTKD", 250000}, {"MTJESELON", 2000000}}},
        {"teacher, remote-area and special allowances; debts and dues of the month",
         [](EngineVars& v, MemoryTariffs& t) {
             t.addAmount(Tariff::Guru, "G1", 300000, QDate(2008, 1, 1));
             t.addAmount(Tariff::Terpencil, "001", 150000, QDate(2008, 1, 1));
             t.addAmount(Tariff::JabatanKhusus, "K1", 400000, QDate(2008, 1, 1));
             t.addAmount(Tariff::Korpri, "01", 5000, QDate(2008, 1, 1));
             t.addAmount(Tariff::Koperasi, "02", 10000, QDate(2008, 1, 1));
             t.addAmount(Tariff::Irdhata, "03", 7500, QDate(2008, 1, 1));
             t.addDebt(v.MNIP, QDate(2010, 6, 1), 120000);
             // A debt of the following month. Adding it in would make MPHUTANG 1119000 instead of
             // 120000.
             t.addDebt(v.MNIP, QDate(2010, 7, 1), 999000);
             v.MKDGURU = "G1";
             v.MKDTERPENCIL = "001";
             v.MKDTJKHUSUS = "K1";
             v.MKDKORPRI = "01";
             v.MKDKOPERASI = "02";
             v.MKDIRDHATA = "03";
         },
         {{"MTJGURU", 300000}, {"MTJTERPENCIL", 150000}, {"MTJKHUSUS", 400000}, {"MPHUTANG", 120000},
          {"MPKORPRI", 5000}, {"MPKOPERASI", 10000}, {"MPIRDHATA", 7500}}},

        // Rounding
        {"remainder 89 gives a rounding of 11",
         [](EngineVars& v, MemoryTariffs&) { v.MPSEWA = 51; },
         {{"MTBULAT", 11}, {"MBERSIH", 2971200}}},
        {"150 below the deductions gives a rounding of 50",
         [](EngineVars& v, MemoryTariffs&) { v.MPSEWA = 2971390; },
         {{"MTBULAT", 50}, {"MBERSIH", -100}}},
        {"an amount in MTJSTRUK stays and is not in the gross",
         [](EngineVars& v, MemoryTariffs&) { v.MTJSTRUK = 500000; v.MTJLANGKA = 70000; },
         {{"MTJSTRUK", 500000}, {"MTJLANGKA", 70000}, {"MKOTOR", 3383937}}},
    };
    // The rounding cases start from the standard 2971240. Rent of 51 leaves 2971189, raised by 11
    // to 2971200. Rent of 2971390 leaves -150, raised by 50 to -100: the rounding goes upward
    // below zero too.
    return all;
}

}  // namespace

TEST(GajiInduk, CodeTable) {
    for (const Case& c : cases()) {
        // The cases share one test, so the name in the trace tells which of them failed.
        SCOPED_TRACE(c.name);
        const EngineVars v = compute(c);
        for (const Expect& e : c.expect) EXPECT_EQ(engineValue(v, QString::fromLatin1(e.var)).toLongLong(), e.value) << e.var;
        // Also run for cases that list a single variable, so each line is checked beyond its own
        // expectations.
        expectLineInvariants(v);
    }
}

// Checks what the table does not: the variables the engine leaves behind for its caller, and one
// EngineVars going through gaji_induk more than once.
TEST(GajiInduk, ScaleDateAndVariablesLeftForTheCaller) {
    MemoryTariffs t;
    addStandardTariffs(t);
    t.addScale("3A", 10, 2600000, QDate(2011, 1, 1));  // not yet in force
    FixedTaxParams tax(t.newestParameterRow());
    PayContext ctx{t, tax};

    EngineVars v = standardEmployee();
    // Emptied so that the 1 expected below has to come from gaji_induk.
    v.MJENKEL.reset();
    gaji_induk(v, ctx);
    EXPECT_EQ(v.MGAPOK, 2500000);
    // The start date of the scale row used, which tells it apart from the 2011 row.
    EXPECT_EQ(v.MTMTTABEL, QDate(2008, 1, 1));
    EXPECT_EQ(v.MJENKEL, 1);
    EXPECT_EQ(v.VTMTBERLAKU, QDate(2010, 1, 1));
    EXPECT_EQ(v.VTBERAS, 56560);
    EXPECT_EQ(v.MPHP4, dec("0.3"));  // the tax's working copy
    EXPECT_EQ(v.MBIAYAJABMAX, 500000);

    // No scale row: 0 and an empty date, also after a previous employee had one.
    v.MKDPANGKAT = "4E";
    // The same v still holds 2500000 and the 2008 date from the run before, so a missing row must
    // overwrite both.
    gaji_induk(v, ctx);
    EXPECT_EQ(v.MGAPOK, 0);
    EXPECT_FALSE(v.MTMTTABEL.isValid());

    // The amounts of one employee never leak into the next.
    EngineVars w = standardEmployee();
    // Variant 4 leaves the base salary and family allowances at 0 in w. The second run has to
    // compute them again from the codes and tariffs to reach the standard net.
    w.MKDHITUNG = 4;
    gaji_induk(w, ctx);
    w.MKDHITUNG = 1;
    gaji_induk(w, ctx);
    EXPECT_EQ(w.MBERSIH, 2971300);
}
