/*
 * Checks the storing of arrears detail lines and the recomputation built on them, calling the
 * functions directly with no screen. A case is one employee and one planned payment date: lines
 * are saved under that pair, recomputeCase reads them back and stages one row per month a line
 * covers, and the tests read the staged tables. Received lines end in FGAJI_LAMA and Due lines in
 * FGAJI_BARU. Lines must be saved before the recomputation, and a second recomputation of the same
 * case replaces its earlier rows of kind 4.
 */
#include <gtest/gtest.h>

#include "arrearsenv.h"
#include "backpay/arrears/recompute.h"
#include "payroll/tax.h"

using namespace arrearstest;

namespace {

// Months are given as their first day, and the end month counts in full: m(2010, 1) to m(2010, 3)
// gives three staged rows.
QDate m(int y, int mo) { return QDate(y, mo, 1); }

}  // namespace

// The side is checked before the period: the second case lacks both the side and the start, and
// must still get the side message.
TEST(ArrearsLines, RefusalsInOrderWriteNothing) {
    ArrearsEnv env("arr_lines_refuse");
    struct Case {
        const char* what;
        std::function<void(DetailLine&)> change;
        const char* message;
    };
    // An end of December 2009 against the start of January 2010 gets the same message as a missing
    // date.
    const std::vector<Case> cases = {
        {"no side", [](DetailLine& l) { l.keter = 0; }, "YANG DITERIMA ATAU YANG SEHARUSNYA HARUS DI ISI"},
        {"no side, no start", [](DetailLine& l) { l.keter = 0; l.dari = QDate(); }, "YANG DITERIMA ATAU YANG SEHARUSNYA HARUS DI ISI"},
        {"no start", [](DetailLine& l) { l.dari = QDate(); }, "TMT RAPEL DAN TAT RAPEL HARUS DIISI"},
        {"no end", [](DetailLine& l) { l.sampai = QDate(); }, "TMT RAPEL DAN TAT RAPEL HARUS DIISI"},
        {"end before start", [](DetailLine& l) { l.sampai = m(2009, 12); }, "TMT RAPEL DAN TAT RAPEL HARUS DIISI"},
        {"no status", [](DetailLine& l) { l.kdstapeg.reset(); }, "KODE STATUS PEGAWAI HARUS DIISI"},
    };
    // Each round starts from a fresh valid line, so the field changed by the case is the sole
    // cause of its refusal.
    for (const Case& c : cases) {
        DetailLine l = line(1, Due, m(2010, 1), m(2010, 3));
        c.change(l);
        const LineOutcome o = saveLine(env.conn(), nip(1), rencana(), l);
        EXPECT_FALSE(o.ok) << c.what;
        EXPECT_EQ(o.message, QString::fromLatin1(c.message)) << c.what;
    }
    // A rank the column cannot hold is refused by name.
    DetailLine wide = line(1, Due, m(2010, 1), m(2010, 3));
    wide.kdpangkat = QStringLiteral("3A1");
    EXPECT_FALSE(saveLine(env.conn(), nip(1), rencana(), wide).ok);
    // Counted over the whole table without a filter, so a row left by one of the refusals above
    // would show under whatever key. It has to come before the accepted line below.
    EXPECT_EQ(env.count("SELECT COUNT(*) FROM DETIL_KEKURANGAN"), 0);
    // One month is a period.
    EXPECT_TRUE(saveLine(env.conn(), nip(1), rencana(), line(1, Due, m(2010, 3), m(2010, 3))).ok);
}

// The period belongs to the number, not to the side: saving the Due side of number 2 for April to
// September moves its Received side, stored for January to March, along with it. Number 3 keeps
// its own period.
TEST(ArrearsLines, NumberSharesItsPeriodAndDeletesBothSides) {
    ArrearsEnv env("arr_lines_period");
    env.addLine(1, line(2, Received, m(2010, 1), m(2010, 3)));
    env.addLine(1, line(2, Due, m(2010, 4), m(2010, 9)));
    env.addLine(1, line(3, Due, m(2011, 1), m(2011, 2)));
    std::vector<DetailLine> lines = readLines(env.conn(), nip(1), rencana());
    ASSERT_EQ(lines.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[static_cast<size_t>(i)].norut, 2);
        EXPECT_EQ(lines[static_cast<size_t>(i)].dari, m(2010, 4));
        EXPECT_EQ(lines[static_cast<size_t>(i)].sampai, m(2010, 9));
    }
    // Saving a side again replaces it.
    DetailLine changed = line(2, Due, m(2010, 4), m(2010, 9));
    changed.gapok = 2600000;
    env.addLine(1, changed);
    lines = readLines(env.conn(), nip(1), rencana());
    ASSERT_EQ(lines.size(), 3u);
    // Index 1 relies on the order of readLines: by number, and Received before Due within a
    // number.
    EXPECT_EQ(lines[1].gapok, 2600000);

    // The call takes a number and no side, so both lines of number 2 go and three lines become
    // one.
    EXPECT_TRUE(deleteLineNumber(env.conn(), nip(1), rencana(), 2).ok);
    lines = readLines(env.conn(), nip(1), rencana());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].norut, 3);
    // Nothing of another employee to delete: still fine.
    EXPECT_TRUE(deleteLineNumber(env.conn(), nip(2), rencana(), 1).ok);
}

// The 2010 parameter row, general allowance 185,000, housing savings 5,000.
TEST(ArrearsRecompute, MonthsAsTheMonthlyRunPaysThem) {
    ArrearsEnv env("arr_recompute");
    addEmployee(env.conn(), 20, "001", {{"NPWP", ""}});
    struct Case {
        int n;
        int64_t ppajak, tbulat, kotor, bersih;
    };
    // Employee 20 has an empty NPWP and is charged a fifth more tax: 65,637 x 1.2 = 78,764.4, cut
    // to 78,764, while the tax allowance stays 65,637 for both. The rounding amount lifts the net
    // pay to a full hundred: 2,958,113 + 87 = 2,958,200. It is part of the gross too, hence the 27
    // rupiah between the two gross amounts.
    for (const Case& c : {Case{1, 65637, 60, 3383937, 2971300}, Case{20, 78764, 87, 3383964, 2958200}}) {
        env.addLine(c.n, line(1, Due, m(2010, 1), m(2010, 3)));
        const RecomputeOutcome o = recomputeCase(env.state, nip(c.n), rencana());
        ASSERT_TRUE(o.ok) << o.message.toStdString();
        const db::ResultSet rs = env.staged("FGAJI_BARU", c.n);
        ASSERT_EQ(rs.rowCount(), 3);
        for (int r = 0; r < 3; ++r) {
            SCOPED_TRACE(c.n);
            EXPECT_EQ(rs.date(r, "TGLGAJI"), m(2010, 1 + r));
            EXPECT_EQ(rs.integer(r, "KDJNSTRANS"), 4);
            EXPECT_EQ(rs.integer(r, "NORUT"), 1);
            EXPECT_EQ(rs.money(r, "GAPOK"), 2500000);
            EXPECT_EQ(rs.money(r, "TJPAJAK"), 65637);
            EXPECT_EQ(rs.money(r, "PPAJAK"), c.ppajak);
            EXPECT_EQ(rs.money(r, "TBULAT"), c.tbulat);
            EXPECT_EQ(rs.money(r, "KOTOR"), c.kotor);
            EXPECT_EQ(rs.money(r, "BERSIH"), c.bersih);
            EXPECT_EQ(rs.money(r, "PKORPRI"), 0);  // the master's corps code is not the line's
            EXPECT_EQ(rs.text(r, "NAMA"), QStringLiteral("PEGAWAI %1").arg(c.n));
        }
        // A case with Due lines alone leaves nothing on the received side.
        EXPECT_EQ(env.staged("FGAJI_LAMA", c.n).rowCount(), 0);
    }
}

// Variant 4 on an arrears line: the cost-of-living allowance goes with the
// family, general and special allowances and the rice; the base salary counts
// in the take-home base and the tax, then is stored as 0; the structural
// allowance stays and every deduction but the tax is 0.
TEST(ArrearsRecompute, Variant4TaxesTheBaseSalaryAndDropsTheCostOfLiving) {
    ArrearsEnv env("arr_recompute_v4");
    DetailLine l = line(1, Due, m(2010, 1), m(2010, 2));
    l.kdhitung = 4;
    l.kdeselon = QStringLiteral("22");
    l.tjeselon = 540000;
    l.kdtkd = 1;
    l.tjtkd = 150000;
    env.addLine(1, l);
    const RecomputeOutcome o = recomputeCase(env.state, nip(1), rencana());
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    const db::ResultSet rs = env.staged("FGAJI_BARU", 1);
    ASSERT_EQ(rs.rowCount(), 2);

    // The tax of a take-home base of 2,500,000 and a taxable gross of that
    // plus the structural allowance, spouse and two children.
    EngineVars v;
    cpublic(v);
    payroll::HeldTaxParams tax(env.state);
    const int64_t expectedTax = payroll::hitpajak(v, tax, 2500000, 2500000 + 540000, 1, 2, 1);
    // Guards the expectation itself: if the base salary made no difference to the tax, the checks
    // below could not tell whether it was taxed.
    ASSERT_GT(expectedTax, payroll::hitpajak(v, tax, 0, 540000, 1, 2, 1));
    for (int r = 0; r < rs.rowCount(); ++r) {
        SCOPED_TRACE(r);
        for (const char* col : {"GAPOK", "TJISTRI", "TJANAK", "TJUMUM", "TJKHUSUS", "TJTKD", "TJBERAS", "TJASKES",
                                "PASKES", "PIWP", "PTAPERUM", "PHUTANG", "PBULOG"})
            EXPECT_EQ(rs.money(r, col), 0) << col;
        EXPECT_EQ(rs.money(r, "TJESELON"), 540000);
        EXPECT_EQ(rs.money(r, "TJPAJAK"), expectedTax);
        EXPECT_EQ(rs.money(r, "PPAJAK"), expectedTax);
        // No base salary in the sum: the gross is the structural allowance, the tax allowance and
        // the rounding. With the tax as sole deduction, the net comes to 540,000 plus the
        // rounding.
        EXPECT_EQ(rs.money(r, "KOTOR"), 540000 + expectedTax + rs.money(r, "TBULAT"));
        EXPECT_EQ(rs.money(r, "BERSIH"), rs.money(r, "KOTOR") - expectedTax);
    }
}

TEST(ArrearsRecompute, KindsNumbersAndReplacement) {
    ArrearsEnv env("arr_recompute_kinds");
    // Two received lines covering April: two April rows told apart by number.
    env.addLine(1, line(1, Received, m(2011, 4), m(2011, 4)));
    env.addLine(1, line(2, Received, m(2011, 3), m(2011, 4)));
    DetailLine rice = line(3, Due, m(2011, 4), m(2011, 4), 8);
    rice.janak = 1;
    rice.tarifberas = 10000;
    env.addLine(1, rice);
    DetailLine thirteen = line(4, Due, m(2011, 5), m(2011, 5), 6);
    env.addLine(1, thirteen);
    // A mass run's kind-5 row of the date stays.
    env.stage("FGAJI_BARU", 1, m(2011, 4), 5, 1, {{"BERSIH", 1234}});
    // An earlier kind-4 row of this case goes.
    env.stage("FGAJI_LAMA", 1, m(2009, 1), 4, 9, {{"BERSIH", 99}});

    // Received rows: April from number 1, March and April from number 2, so 3. Due rows: April of
    // the rice line and May of number 4, so 2. The counts cover what this run wrote, which is why
    // FGAJI_BARU holds a third row below.
    const RecomputeOutcome o = recomputeCase(env.state, nip(1), rencana());
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    EXPECT_EQ(o.lamaRows, 3);
    EXPECT_EQ(o.baruRows, 2);
    const db::ResultSet lama = env.staged("FGAJI_LAMA", 1);
    ASSERT_EQ(lama.rowCount(), 3);
    EXPECT_EQ(env.count("SELECT COUNT(*) FROM FGAJI_LAMA WHERE NIP = ?n AND TGLGAJI = ?m",
                        {{"n", nip(1)}, {"m", m(2011, 4)}}),
              2);
    const db::ResultSet baru = env.staged("FGAJI_BARU", 1);
    ASSERT_EQ(baru.rowCount(), 3);
    // staged sorts by kind before month, so the two recomputed rows come first, April then May,
    // and the kind-5 row is last although its month is April.
    EXPECT_EQ(baru.money(0, "TJBERAS"), 30000);  // kind 8: 3 souls x 10,000
    for (const char* col : {"TJBERAS", "TJASKES", "PASKES", "PTAPERUM", "PIWP"})
        EXPECT_EQ(baru.money(1, col), 0) << col;  // kind 6
    EXPECT_EQ(baru.integer(2, "KDJNSTRANS"), 5);
    EXPECT_EQ(baru.money(2, "BERSIH"), 1234);
}

TEST(ArrearsRecompute, MonthWithoutParametersRefusedAndOldRowsStay) {
    ArrearsEnv env("arr_recompute_refuse");
    env.addLine(1, line(1, Due, m(2010, 1), m(2010, 2)));
    ASSERT_TRUE(recomputeCase(env.state, nip(1), rencana()).ok);
    env.addLine(1, line(2, Due, m(2009, 11), m(2009, 12)));
    const RecomputeOutcome o = recomputeCase(env.state, nip(1), rencana());
    EXPECT_FALSE(o.ok);
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("GAGAL"))) << o.message.toStdString();
    EXPECT_TRUE(o.message.contains(QStringLiteral("11/2009"))) << o.message.toStdString();
    // Still the two rows of the first run: the refused run neither cleared them nor added to them.
    EXPECT_EQ(env.staged("FGAJI_BARU", 1).rowCount(), 2);
}
