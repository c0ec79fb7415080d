/*
 * Runs runMassArrears against a test database, for the rice tariff (Beras) and the base salary
 * scale (Gapok). A test seeds master, monthly or already staged rows, passes a list of periods,
 * and reads back FGAJI_LAMA, the pay under the old value, and FGAJI_BARU, the pay under the new
 * one; the gap between the two is what is owed. Rows belong to a planned payment date, and a new
 * run for that date replaces the mass rows of the run before. The last tests vary how the run
 * reads and writes, or make a write fail, and demand identical rows or no change at all.
 */
#include <gtest/gtest.h>

#include "arrearsenv.h"
#include "backpay/stagingdeadlock.h"
#include "backpay/arrears/massarrears.h"
#include "payroll/runs/monthlyrun.h"
#include "reference/demo/demoregion.h"

using namespace arrearstest;

namespace {

// Periods and pay months are written as the first day of a month, so m(2011, 3) is 1 March 2011.
QDate m(int y, int mo) { return QDate(y, mo, 1); }

// Fills the two rice tariffs only and leaves the scale dates untouched. Both end months belong to
// the period: January to June gives six months.
MassPeriod beras(QDate a, QDate b, int64_t lama, int64_t baru) {
    MassPeriod p;
    p.awal = a;
    p.akhir = b;
    p.beraslama = lama;
    p.berasbaru = baru;
    return p;
}
// The base salary twin of beras: lama and baru are the TMT_GAPOK dates of the two scales to
// compare, not amounts.
MassPeriod gapok(QDate a, QDate b, QDate lama, QDate baru) {
    MassPeriod p;
    p.awal = a;
    p.akhir = b;
    p.tmtlama = lama;
    p.tmtbaru = baru;
    return p;
}

// Uses the default number of rows per write and drops the progress object. Tests that need another
// batch size or another state call runMassArrears themselves.
MassOutcome run(ArrearsEnv& env, MassVariant v, std::vector<MassPeriod> periods, MassLookup lookup = MassLookup::InMemory,
                const QDate& date = rencana()) {
    MassInput in;
    in.variant = v;
    in.rencana = date;
    in.periods = std::move(periods);
    MassProgress progress;
    return runMassArrears(env.state, in, progress, lookup);
}

// The months of an employee's rows in one table, as "yyyy-MM".
QStringList months(ArrearsEnv& env, const char* table, int n) {
    // Duplicates are kept, so two rows of one month, such as a kind-4 and a kind-5 row, show up as
    // two entries.
    const db::ResultSet rs = env.staged(table, n);
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.date(r, "TGLGAJI").toString("yyyy-MM");
    return out;
}

// Copies the scale of January 2011 to January 2012 with 100,000 added, which takes employee 1 from
// 2,500,000 to 2,600,000. Rank 4A is left out on purpose, so that a rank without a row under the
// new date can be tested. The function returns void because ASSERT_TRUE returns from it on
// failure.
void addNewScale(ArrearsEnv& env) {
    ASSERT_TRUE(env.conn()
                    .exec("INSERT INTO GAPOK_TBL (KDPANGKAT, MASKER, TMT_GAPOK, KDKELOMPOK, NILAI_BAWAH) "
                          "SELECT KDPANGKAT, MASKER, ?n, KDKELOMPOK, NILAI_BAWAH + 100000 FROM GAPOK_TBL "
                          "WHERE TMT_GAPOK = ?o AND KDPANGKAT <> '4A'",
                          {{"n", m(2012, 1)}, {"o", m(2011, 1)}})
                    .ok);
}

}  // namespace

TEST(MassArrears, PeriodRefusals) {
    ArrearsEnv env("mass_refuse");
    // The period already entered. New periods are held against it for overlap: one starting in
    // March 2011 shares that month and is refused, one starting in April is accepted.
    const std::vector<MassPeriod> list = {beras(m(2011, 1), m(2011, 3), 50000, 60000)};
    // An empty message means that the period is accepted.
    struct Case {
        MassVariant variant;
        MassPeriod p;
        const char* message;
    };
    // A refused case breaks one rule and keeps the others, so its message can be told apart. A
    // tariff of 0 counts as not filled in, a period of a single month is valid, and equal old and
    // new scale dates are allowed.
    const std::vector<Case> cases = {
        {MassVariant::Beras, beras(m(2011, 5), m(2011, 6), 0, 60000), "Beras lama / Baru harus di isi"},
        {MassVariant::Beras, beras(m(2011, 5), m(2011, 6), 50000, 0), "Beras lama / Baru harus di isi"},
        {MassVariant::Beras, beras(QDate(), m(2011, 6), 50000, 60000), "TMT RAPEL atau TAT RAPEL HARUS DIISI"},
        {MassVariant::Beras, beras(m(2011, 7), m(2011, 6), 50000, 60000), "TMT RAPEL SALAH"},
        {MassVariant::Beras, beras(m(2011, 3), m(2011, 6), 50000, 60000), "PERIODE RAPEL TUMPANG TINDIH"},
        {MassVariant::Beras, beras(m(2011, 4), m(2011, 4), 50000, 60000), ""},
        {MassVariant::Gapok, gapok(m(2011, 5), m(2011, 6), QDate(), m(2011, 1)), "TMT Tabel lama / Baru harus di isi"},
        {MassVariant::Gapok, gapok(m(2011, 5), QDate(), m(2011, 1), m(2011, 1)), "TMT RAPEL atau TAT RAPEL HARUS DIISI"},
        {MassVariant::Gapok, gapok(m(2011, 5), m(2011, 6), m(2011, 1), m(2011, 2)), "TMT GAJI POKOK SALAH"},
        {MassVariant::Gapok, gapok(m(2011, 5), m(2011, 6), m(2011, 1), m(2011, 1)), ""},
    };
    // QString treats a null and an empty string as equal, so either form of "no refusal" matches
    // the empty message.
    for (const Case& c : cases)
        EXPECT_EQ(periodRefusal(env.conn(), c.variant, c.p, list), QString::fromLatin1(c.message)) << c.message;

    // A run refuses an empty planned date and overlapping periods, and writes nothing.
    env.stage("FGAJI_BARU", 1, m(2011, 1), 5, 1, {{"BERSIH", 5}});
    // The null date has to be passed explicitly, because the helper otherwise fills in rencana().
    EXPECT_EQ(run(env, MassVariant::Beras, list, MassLookup::InMemory, QDate()).message,
              QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI"));
    // The same period twice is the plainest overlap inside one run's own list. It shows that the
    // run checks its list again and does not rely on periodRefusal having been asked before.
    EXPECT_EQ(run(env, MassVariant::Beras, {list[0], list[0]}).message, QStringLiteral("PERIODE RAPEL TUMPANG TINDIH"));
    // A run that goes ahead deletes such a kind-5 row first. That it is still here shows the
    // refusals come before the delete.
    EXPECT_EQ(env.staged("FGAJI_BARU", 1).rowCount(), 1);
}

TEST(MassArrears, RiceTariffOverTheUsersEmployees) {
    ArrearsEnv env("mass_beras");
    // Employee 21 starts on 15 March, so April is the first month paid. Employee 22 stops on 1
    // May, so April is the last one. Employee 23 takes rice in kind, which the last block of this
    // test relies on.
    addEmployee(env.conn(), 21, "001", {{"TMTCAPEG", QDate(2011, 3, 15)}});
    addEmployee(env.conn(), 22, "003", {{"TMTSTOP", QDate(2011, 5, 1)}});
    addEmployee(env.conn(), 23, "001", {{"KDBERAS", 1}});
    // Rows of the date: a kind-5 row of an employee computed (goes), of one of
    // SKPD 002 (stays), a case's kind-4 row (stays).
    env.stage("FGAJI_BARU", 1, m(2010, 1), 5, 1, {{"BERSIH", 5}});
    env.stage("FGAJI_BARU", 6, m(2011, 1), 5, 1, {{"BERSIH", 6}});
    env.stage("FGAJI_LAMA", 1, m(2011, 1), 4, 1, {{"BERSIH", 7}});

    const MassOutcome o = run(env, MassVariant::Beras, {beras(m(2011, 1), m(2011, 6), 50000, 60000)});
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    EXPECT_TRUE(o.message.startsWith(QStringLiteral("PROSES RAPEL SELESAI")));
    // January and June both count, which makes six months and not five.
    EXPECT_EQ(o.months, 6);

    const QStringList all = {"2011-01", "2011-02", "2011-03", "2011-04", "2011-05", "2011-06"};
    EXPECT_EQ(months(env, "FGAJI_BARU", 1), all);
    // January appears twice because the staged kind-4 row stays beside the new kind-5 row. The
    // delete must therefore filter on the kind as well as on the date.
    EXPECT_EQ(months(env, "FGAJI_LAMA", 1), QStringList({"2011-01", "2011-01", "2011-02", "2011-03", "2011-04",
                                                          "2011-05", "2011-06"}));
    // all.mid(3) is April to June and all.mid(0, 4) is January to April, as the start and stop
    // dates above require.
    EXPECT_EQ(months(env, "FGAJI_BARU", 21), all.mid(3));
    EXPECT_EQ(months(env, "FGAJI_BARU", 22), all.mid(0, 4));
    EXPECT_EQ(months(env, "FGAJI_BARU", 6), QStringList({"2011-01"}));
    // The net of 6 is a marker. Finding it again proves that the row was left alone, not deleted
    // and computed anew.
    EXPECT_EQ(env.staged("FGAJI_BARU", 6).money(0, "BERSIH"), 6);

    // Four souls: the rice differs by 4 x 10,000 and the rows add up.
    const db::ResultSet baru = env.staged("FGAJI_BARU", 1);
    // Filtered on kind 5, since the kind-4 row of January is in this table too and would shift the
    // row numbers against FGAJI_BARU.
    const db::ResultSet lama = env.conn().query(
        "SELECT * FROM FGAJI_LAMA WHERE NIP = ?n AND KDJNSTRANS = 5 ORDER BY TGLGAJI", {{"n", nip(1)}});
    ASSERT_EQ(lama.rowCount(), 6);
    EXPECT_EQ(baru.money(0, "TJBERAS"), 240000);
    EXPECT_EQ(lama.money(0, "TJBERAS"), 200000);
    EXPECT_EQ(baru.integer(0, "KDJNSTRANS"), 5);
    EXPECT_EQ(baru.integer(0, "NORUT"), 1);
    // The gross is rebuilt from its stored components, with the rounding TBULAT as one of them. A
    // new allowance column that goes into KOTOR has to join this list, or the sum falls short.
    int64_t parts = 0;
    for (const char* col : {"GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU",
                            "TJLANGKA", "TJTKD", "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM", "TBULAT"})
        parts += baru.money(0, col);
    EXPECT_EQ(parts, baru.money(0, "KOTOR"));
    EXPECT_EQ(baru.money(0, "KOTOR") - baru.money(0, "POTONGAN"), baru.money(0, "BERSIH"));
    EXPECT_EQ(baru.money(0, "PKORPRI"), 5000);  // the employee's dues count as the monthly run takes them

    // Rice in kind: granted and deducted, so only tax and rounding differ.
    const db::ResultSet nb = env.staged("FGAJI_BARU", 23);
    // The old row of a month is compared with the new row at the same index, so both tables must
    // hold the same six months in the same order.
    const db::ResultSet nl = env.staged("FGAJI_LAMA", 23);
    ASSERT_EQ(nb.rowCount(), 6);
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(nb.money(r, "PBULOG"), nb.money(r, "TJBERAS"));
        EXPECT_EQ(nl.money(r, "PBULOG"), nl.money(r, "TJBERAS"));
        const int64_t diff = nb.money(r, "BERSIH") - nl.money(r, "BERSIH");
        // Tax allowance and rounding raise the net, while the tax deducted lowers it, hence the
        // minus before the PPAJAK difference. The higher rice tariff itself must not reach the
        // net, because TJBERAS and PBULOG cancel out.
        const int64_t taxAndRounding = (nb.money(r, "TJPAJAK") - nl.money(r, "TJPAJAK")) -
                                       (nb.money(r, "PPAJAK") - nl.money(r, "PPAJAK")) +
                                       (nb.money(r, "TBULAT") - nl.money(r, "TBULAT"));
        EXPECT_EQ(diff, taxAndRounding);
    }

    // Running again replaces the rows.
    ASSERT_TRUE(run(env, MassVariant::Beras, {beras(m(2011, 1), m(2011, 2), 50000, 60000)}).ok);
    // The second run covers January and February only, yet March to June are gone too. A run
    // clears its rows for the whole planned date, not just for the months it computes.
    EXPECT_EQ(months(env, "FGAJI_BARU", 1), all.mid(0, 2));
}

// Allowances the pay rule does not compute (structural, scarce skills) are
// stored as 0, whatever the master or the monthly line holds, so that every
// stored row's parts add up to its gross, in both variants.
TEST(MassArrears, StoredRowsAddUpToTheirGross) {
    ArrearsEnv env("mass_parts");
    addNewScale(env);
    // Both sources hold nonzero amounts, and different ones, so a value leaking from either would
    // show. January 2012 has no monthly line and falls back on the master's 75,000 and 25,000;
    // February has a line with 60,000 and 40,000.
    env.setMaster(1, "TJSTRUK", 75000);
    env.setMaster(1, "TJLANGKA", 25000);
    insert(env.conn(), "FGAJI", {{"TGLGAJI", m(2012, 2)}, {"KDJNSTRANS", 1}, {"NIP", nip(1)}, {"KDPANGKAT", "3A"},
                                 {"MASKER", 10}, {"PRSNGAPOK", 100}, {"KDSTAPEG", 4}, {"JISTRI", 1}, {"JANAK", 2},
                                 {"KDHITUNG", 1}, {"KDBERAS", 2}, {"TJSTRUK", 60000}, {"TJLANGKA", 40000}});
    // The second case runs on top of the rows the first one left, for the same planned date.
    const struct {
        MassVariant variant;
        MassPeriod period;
    } cases[] = {{MassVariant::Beras, beras(m(2012, 1), m(2012, 2), 50000, 60000)},
                 {MassVariant::Gapok, gapok(m(2012, 1), m(2012, 2), m(2011, 1), m(2012, 1))}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variant == MassVariant::Beras ? "beras" : "gapok");
        ASSERT_TRUE(run(env, c.variant, {c.period}).ok);
        for (const char* table : {"FGAJI_LAMA", "FGAJI_BARU"}) {
            const db::ResultSet rs = env.staged(table, 1);
            // Two months give two rows. In the second case this also shows that the base salary
            // run replaces the rice run's rows, as otherwise there would be four.
            ASSERT_EQ(rs.rowCount(), 2) << table;
            for (int r = 0; r < rs.rowCount(); ++r) {
                EXPECT_EQ(rs.money(r, "TJSTRUK"), 0) << table;
                EXPECT_EQ(rs.money(r, "TJLANGKA"), 0) << table;
                // With the two allowances stored as 0, the gross must not contain them either. An
                // amount counted in KOTOR but not stored would break this sum.
                int64_t parts = 0;
                for (const char* col : {"GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK",
                                        "TJGURU", "TJLANGKA", "TJTKD", "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK",
                                        "TJASKES", "TJUMUM", "TBULAT"})
                    parts += rs.money(r, col);
                EXPECT_EQ(parts, rs.money(r, "KOTOR")) << table << " " << r;
            }
        }
    }
}

TEST(MassArrears, MonthlyLineAndInstallationRule) {
    // January has no monthly line and is computed from the master, February from the line inserted
    // below, so one run shows both sources side by side.
    ArrearsEnv env("mass_override");
    // The month's monthly line carries rank 4A with 20 years.
    insert(env.conn(), "FGAJI", {{"TGLGAJI", m(2011, 2)}, {"KDJNSTRANS", 1}, {"NIP", nip(1)}, {"NAMA", "NAMA LAMA"},
                                 {"KDPANGKAT", "4A"}, {"MASKER", 20}, {"PRSNGAPOK", 100}, {"KDSTAPEG", 4},
                                 {"JISTRI", 0}, {"JANAK", 0}, {"KDHITUNG", 1}, {"KDBERAS", 2}});
    ASSERT_TRUE(run(env, MassVariant::Beras, {beras(m(2011, 1), m(2011, 2), 50000, 60000)}).ok);
    const db::ResultSet rs = env.staged("FGAJI_BARU", 1);
    ASSERT_EQ(rs.rowCount(), 2);
    // January pays the master's rank, 2,500,000; February pays rank 4A with 20 years, 3,500,000.
    EXPECT_EQ(rs.money(0, "GAPOK"), 2500000);
    EXPECT_EQ(rs.money(1, "GAPOK"), 3500000);
    EXPECT_EQ(rs.text(1, "KDPANGKAT"), QStringLiteral("4A"));
    // The line has no spouse and no children, which leaves 1 x 60,000.
    EXPECT_EQ(rs.money(1, "TJBERAS"), 60000);  // one soul
    EXPECT_EQ(rs.text(1, "NAMA"), QStringLiteral("PEGAWAI 1"));
    // The family shown in the stored row is not the one the rice was computed with: the line's
    // JISTRI of 0 decides the amount, the master's 1 is stored. The rice amount can't be
    // recomputed from these columns.
    EXPECT_EQ(rs.integer(1, "JISTRI"), 1);  // the master's family shows

    // Installation 013 / 200: a start of 1 January 2010 is paid from June 2010.
    for (const char* codes : {"013", "014"}) {
        // The table is emptied first so that it holds exactly one installation, the one under
        // test.
        env.conn().exec("DELETE FROM SSBP_TBL");
        insert(env.conn(), "SSBP_TBL", {{"KDSSBP", codes}, {"KDCABANG", "200"}});
        env.setMaster(3, "TMTCAPEG", QDate(2010, 1, 1));
        // April to July 2010 lies across the June limit. Installation 013 loses April and May,
        // while 014 with the same branch 200 keeps all four months, so the rule depends on KDSSBP
        // and not on the branch alone.
        ASSERT_TRUE(run(env, MassVariant::Beras, {beras(m(2010, 4), m(2010, 7), 50000, 60000)}).ok);
        const QStringList expected = QLatin1String(codes) == QLatin1String("013")
                                         ? QStringList({"2010-06", "2010-07"})
                                         : QStringList({"2010-04", "2010-05", "2010-06", "2010-07"});
        EXPECT_EQ(months(env, "FGAJI_BARU", 3), expected) << codes;
    }
}

TEST(MassArrears, BaseSalaryScale) {
    ArrearsEnv env("mass_gapok");
    addNewScale(env);
    env.setMaster(9, "KDSTAPEG", 1);     // a state official: never
    env.setMaster(10, "KDHITUNG", 4);    // no base salary paid: never
    // The period starts with the new scale. Each month is computed twice, under the scale of
    // January 2011 and under that of January 2012.
    const MassOutcome o = run(env, MassVariant::Gapok, {gapok(m(2012, 1), m(2012, 2), m(2011, 1), m(2012, 1))});
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    EXPECT_EQ(months(env, "FGAJI_BARU", 1), QStringList({"2012-01", "2012-02"}));
    const db::ResultSet b = env.staged("FGAJI_BARU", 1);
    const db::ResultSet l = env.staged("FGAJI_LAMA", 1);
    // The gap of 100,000 is exactly what addNewScale added.
    EXPECT_EQ(b.money(0, "GAPOK"), 2600000);
    EXPECT_EQ(l.money(0, "GAPOK"), 2500000);
    EXPECT_EQ(env.staged("FGAJI_BARU", 9).rowCount(), 0);
    EXPECT_EQ(env.staged("FGAJI_BARU", 10).rowCount(), 0);
    // Rank 4A has no row under the new date: its months are skipped and counted.
    EXPECT_EQ(env.staged("FGAJI_LAMA", 3).rowCount(), 0);
    // Employee 3 alone accounts for two skipped months. The bound is a minimum because others,
    // such as employee 10, are skipped as well.
    EXPECT_GE(o.skippedMonths, 2);
    EXPECT_TRUE(o.message.contains(QString::number(o.skippedMonths)));
    // Employees of SKPD 002 are not the operator's.
    EXPECT_EQ(env.staged("FGAJI_BARU", 6).rowCount(), 0);
    // Both kinds of employees left out are named in the closing message.
    EXPECT_EQ(o.outsideScope, QStringList({nip(6) + " PEGAWAI 6", nip(7) + " PEGAWAI 7"}));
    EXPECT_TRUE(o.message.contains("RAPEL PEGAWAI BERIKUT TIDAK DIBENTUK, DI LUAR SKPD PEMAKAI :\n" + nip(6) +
                                   " PEGAWAI 6\n" + nip(7) + " PEGAWAI 7"))
        << o.message.toStdString();
    EXPECT_TRUE(o.withoutBaseSalary.contains(nip(3) + " PEGAWAI 3 : 01-2012, 02-2012"))
        << o.withoutBaseSalary.join('|').toStdString();
    // Employee 10 is listed although the scale has a row for the rank: KDHITUNG 4 pays no base
    // salary, and its months are reported the same way.
    EXPECT_TRUE(o.withoutBaseSalary.contains(nip(10) + " PEGAWAI 10 : 01-2012, 02-2012"));
    EXPECT_TRUE(o.message.contains("RAPEL BULAN BERIKUT TIDAK DIBENTUK, TANPA GAJI POKOK PADA TABEL LAMA / BARU :\n"))
        << o.message.toStdString();
    EXPECT_TRUE(o.message.contains(nip(3) + " PEGAWAI 3 : 01-2012, 02-2012"));

    // Equal dates: nothing owed.
    ASSERT_TRUE(run(env, MassVariant::Gapok, {gapok(m(2012, 1), m(2012, 1), m(2011, 1), m(2011, 1))}).ok);
    // The sums cover the whole planned date. They agree only if this run also removed the rows of
    // the run above, where the new scale paid more.
    const int64_t owed = env.conn()
                             .scalar("SELECT (SELECT SUM(BERSIH) FROM FGAJI_BARU WHERE TGLBAYAR = ?t) - "
                                     "(SELECT SUM(BERSIH) FROM FGAJI_LAMA WHERE TGLBAYAR = ?t)",
                                     {{"t", rencana()}})
                             .toLongLong();
    EXPECT_EQ(owed, 0);
}

// A few hundred generated employees: rows held in memory and asked per lookup agree.
TEST(MassArrears, InMemoryAndPerLookupAgree) {
    ArrearsEnv env("mass_paths");
    // A generated region in a database of its own.
    test::TestDatabase gen("mass_paths_gen");
    AppState state;
    gen.attach(state);
    reference::DemoOptions options;
    options.employees = 300;
    ASSERT_TRUE(reference::generateDemoRegion(gen.conn(), options).ok);
    migrateSchema(gen.conn());
    ASSERT_TRUE(reference::grantDemoRights(gen.conn()));
    // The user decides which employees fall in scope, both for the monthly run and for the three
    // mass runs below.
    state.muser = reference::demoUsers().value(0);
    // One month with its monthly lines, whose facts replace the master's.
    payroll::NoProgress none;
    // Only February 2012 gets monthly lines, so the period tested has months with and without
    // them.
    const payroll::RunCounts formed = payroll::MonthlyRun(state, 1, m(2012, 2), payroll::RunScope::allOf(state.muser))
                                          .form(payroll::RunPath::Bulk, none);
    ASSERT_GT(formed.count, 0) << formed.stopped.toStdString();
    // This must come after the monthly run. The lines keep the earlier family and rank, while the
    // master now says no children and rank 1A for everyone, so the two sources give different pay.
    gen.conn().exec("UPDATE MSTPEGAWAI SET JANAK = 0, KDPANGKAT = '1A'");
    MassInput in;
    in.variant = MassVariant::Beras;
    in.rencana = QDate(2012, 6, 15);
    // December to February crosses a year end and takes in two months without lines and one with
    // them.
    in.periods = {beras(m(2011, 12), m(2012, 2), 50000, 62000)};
    MassProgress progress;
    // In memory, per lookup, and in memory written seven rows at a time.
    QStringList dumps[3];
    int rowsWritten[3] = {};
    // Each pass replaces the rows of the one before, so a dump holds the result of its own pass
    // only.
    for (int i = 0; i < 3; ++i) {
        const MassOutcome o = i == 2 ? runMassArrears(state, in, progress, MassLookup::InMemory, 7)
                                     : runMassArrears(state, in, progress, i == 0 ? MassLookup::InMemory : MassLookup::PerLookup);
        ASSERT_TRUE(o.ok) << o.message.toStdString();
        // Guards against a comparison of nearly empty tables: more than 300 new rows for 300
        // employees means that more than one month was written.
        ASSERT_GT(o.baruRows, 300);
        rowsWritten[i] = o.lamaRows + o.baruRows;
        // The dumps are compared entry by entry, and SQL promises no order without ORDER BY. The
        // sort keys also keep the rows of one employee apart by month and kind.
        for (const char* t : {"FGAJI_LAMA", "FGAJI_BARU"})
            dumps[i] << dump(state.conn().query(QStringLiteral("SELECT * FROM %1 ORDER BY NIP, TGLGAJI, KDJNSTRANS")
                                                    .arg(QLatin1String(t))));
    }
    EXPECT_EQ(dumps[0], dumps[1]);
    EXPECT_EQ(dumps[0], dumps[2]);
    EXPECT_EQ(rowsWritten[0], rowsWritten[2]);
    // February was computed with the monthly lines' rank, the other months with the master's.
    EXPECT_GT(state.conn().scalar("SELECT COUNT(*) FROM FGAJI_BARU WHERE TGLGAJI = ?m AND KDPANGKAT <> '1A'",
                                  {{"m", m(2012, 2)}}).toLongLong(), 0);
    EXPECT_EQ(state.conn().scalar("SELECT COUNT(*) FROM FGAJI_BARU WHERE TGLGAJI = ?m AND KDPANGKAT <> '1A'",
                                  {{"m", m(2012, 1)}}).toLongLong(), 0);
}

// A row the database refuses stops the run: every row of the date stays as it was.
TEST(MassArrears, RefusedWriteChangesNothing) {
    ArrearsEnv env("mass_refused");
    // Leaves January rows as the baseline. The failing runs below ask for February and March, so a
    // row deleted or added by them would be visible.
    ASSERT_TRUE(run(env, MassVariant::Beras, {beras(m(2011, 1), m(2011, 1), 50000, 60000)}).ok);
    const QStringList before = dump(env.conn().query("SELECT * FROM FGAJI_BARU ORDER BY NIP, TGLGAJI"));
    const QStringList lamaBefore = dump(env.conn().query("SELECT * FROM FGAJI_LAMA ORDER BY NIP, TGLGAJI"));
    // Without rows to lose, the comparisons below would prove nothing.
    ASSERT_FALSE(before.isEmpty());
    // Refuses employee 3 only, and only in FGAJI_BARU, so rows of other employees and the whole of
    // FGAJI_LAMA are still accepted. SQLSTATE 45000 is the standard state for an error raised by
    // the user's own SQL.
    const db::ExecResult t = env.conn().exec(
        QStringLiteral("CREATE TRIGGER tolak_baru BEFORE INSERT ON FGAJI_BARU FOR EACH ROW BEGIN "
                       "IF NEW.NIP = '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'DITOLAK'; END IF; END")
            .arg(nip(3)));
    ASSERT_TRUE(t.ok) << t.error.toStdString();
    const MassOutcome o = run(env, MassVariant::Beras, {beras(m(2011, 2), m(2011, 3), 50000, 60000)});
    EXPECT_FALSE(o.ok);
    EXPECT_FALSE(o.message.startsWith(QStringLiteral("PROSES RAPEL SELESAI"))) << o.message.toStdString();
    EXPECT_EQ(dump(env.conn().query("SELECT * FROM FGAJI_BARU ORDER BY NIP, TGLGAJI")), before);
    // Also when the refusal comes after other rows of the run were written.
    MassInput in;
    in.variant = MassVariant::Beras;
    in.rencana = rencana();
    in.periods = {beras(m(2011, 2), m(2011, 3), 50000, 60000)};
    MassProgress progress;
    // One row per write, so accepted rows have already reached the server when the trigger
    // refuses. Only a rollback of the whole run can bring back the old state.
    const MassOutcome one = runMassArrears(env.state, in, progress, MassLookup::InMemory, 1);
    EXPECT_FALSE(one.ok);
    // The counts report what was kept, not what was tried, and are therefore 0 after the rollback.
    EXPECT_EQ(one.lamaRows + one.baruRows, 0);
    EXPECT_EQ(dump(env.conn().query("SELECT * FROM FGAJI_BARU ORDER BY NIP, TGLGAJI")), before);
    // FGAJI_LAMA has no trigger of its own. Finding it unchanged shows that both tables are
    // written in one transaction.
    EXPECT_EQ(dump(env.conn().query("SELECT * FROM FGAJI_LAMA ORDER BY NIP, TGLGAJI")), lamaBefore);
}

// A deadlock with another workstation's transaction gives the run up at the
// server; it is done again from its start and leaves the rows a run without
// one leaves, the other transaction's rows gone with its rollback.
TEST(MassArrears, ADeadlockedRunIsDoneAgainWithTheSameRows) {
    ArrearsEnv env("mass_deadlock");
    const std::vector<MassPeriod> period = {beras(m(2011, 1), m(2011, 2), 50000, 60000)};
    // An undisturbed run supplies the expected rows for the run that meets the deadlock.
    ASSERT_TRUE(run(env, MassVariant::Beras, period).ok);
    // SELECT * compares every column, so a column whose value changed from run to run would break
    // the comparison.
    auto rows = [&](const char* table) {
        return dump(env.conn().query(QStringLiteral("SELECT * FROM %1 ORDER BY NIP, TGLGAJI").arg(QLatin1String(table))));
    };
    const QStringList lama = rows("FGAJI_LAMA"), baru = rows("FGAJI_BARU");
    ASSERT_FALSE(baru.isEmpty());
    // The server's id for the connection the run will use. The other session gets a connection of
    // its own, since a deadlock needs two transactions.
    const qlonglong runConnection = env.conn().scalar("SELECT CONNECTION_ID()").toLongLong();
    backpaytest::StagingDeadlock other(env.region.db.connect(), runConnection, 5, nip(1), m(2010, 12), rencana());
    const MassOutcome o = run(env, MassVariant::Beras, period);
    // Joined before the first ASSERT on the outcome, so that a failed run can't leave the test
    // with the other session unfinished.
    const db::ExecResult otherLama = other.join();
    EXPECT_TRUE(otherLama.ok) << otherLama.error.toStdString();
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    // A repeat that kept rows of its first attempt would show here as additional entries in the
    // dump.
    EXPECT_EQ(rows("FGAJI_LAMA"), lama);
    EXPECT_EQ(rows("FGAJI_BARU"), baru);
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM DL_BERAT").toLongLong(), 0);
}
