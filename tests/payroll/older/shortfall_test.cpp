/*
 * Checks how staged new and old salary rows become kind-4 lines in FGAJI, and when a negative sum
 * is moved into another amount. The first test calls the installation rule and the settling
 * directly. The others build a Fixture, which seeds an installation, a user and four employees,
 * then run crtkekurangan and read back FGAJI and the recorded dialogs, in one test the globals as
 * well. The tests share the same staged amounts, so changing a seed number changes expected lines
 * in more than one of them.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "payroll/older/crtkekurangan.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::payroll::older;
using test::insertRow;
using test::Row;

namespace {

const QDate kPlanned{2012, 7, 15};
const QDate kJan{2012, 1, 1}, kFeb{2012, 2, 1}, kMar{2012, 3, 1}, kApr{2012, 4, 1};

struct Fixture {
    test::TestDatabase tdb{"oldershortfall"};
    ui::ScriptedDialogs dialogs;
    // Declared after tdb and dialogs, which it uses, so that it is destroyed before them.
    AppState state;

    explicit Fixture(const char* cabang, const char* ssbp) {
        db::Connection& c = tdb.conn();
        test::olderPayrollTables(c);
        tdb.attach(state);
        state.dialogs = &dialogs;
        state.muser = "operator";
        insertRow(c, "SSBP_TBL", {{"KDCABANG", cabang}, {"KDSSBP", ssbp}});
        insertRow(c, "USER_AKSES", {{"PEMAKAI", "operator"}, {"KDSKPD", "001"}});
        insertRow(c, "USER_AKSES", {{"PEMAKAI", "operator"}, {"KDSKPD", "002"}});
        // The master's TJGURU of 99999 and its CATATAN are there to be noticed if a posted line
        // copied them; NAMA and KDSATKER are expected to come from here.
        auto employee = [&](const char* nip, const char* skpd, const char* pangkat) {
            insertRow(c, "MSTPEGAWAI", {{"NIP", nip}, {"NAMA", QString("NAMA ") + nip}, {"KDSKPD", skpd},
                                        {"KDSATKER", QString("SATKER") + skpd}, {"KDPANGKAT", pangkat},
                                        {"CATATAN", "catatan master"}, {"TJGURU", 99999}, {"KDJNSTRANS", 1}});
        };
        employee("A", "001", "32");
        employee("B", "002", "41");
        employee("C", "001", "21");
        employee("Z", "003", "31");  // not one of the user's SKPDs
        // Three months are listed for everyone, though B, C and Z get rows for January only: a
        // listed month without a new row must add nothing.
        for (const char* nip : {"A", "B", "C", "Z"})
            for (QDate m : {kJan, kFeb, kMar})
                insertRow(c, "FGAJI_DETIL_UKP", {{"TGLRENCANA", kPlanned}, {"TGLGAJI", m}, {"KDJNSTRANS", 4}, {"NIP", nip}});
        // A: rounding -60 and base 500 over two months; March has only an old row,
        // April a new row but is not listed.
        stage("FGAJI_BARU", "A", kJan, {{"GAPOK", 300}, {"TBULAT", -30}, {"TJISTRI", 10}, {"PIWP", 30}, {"TJGURU", 5},
                                       {"KOTOR", 999}, {"POTONGAN", 7}, {"BERSIH", 5}});
        // The staged totals do not fit their parts: new less old gives a KOTOR of 999 - 100 = 899,
        // while the parts give 300 + 200 - 60 + 10 + 5 = 455, the amount the tests expect.
        stage("FGAJI_LAMA", "A", kJan, {{"GAPOK", 0}, {"KOTOR", 100}});
        stage("FGAJI_BARU", "A", kFeb, {{"GAPOK", 200}, {"TBULAT", -30}, {"PIWP", 20}});
        // If this month were counted, A's base would be 500 - 1000 = -500 instead of 500.
        stage("FGAJI_LAMA", "A", kMar, {{"GAPOK", 1000}});
        stage("FGAJI_BARU", "A", kApr, {{"GAPOK", 7777}});
        // B: a negative rounding without base salary, a negative general
        // allowance without structural allowance.
        stage("FGAJI_BARU", "B", kJan, {{"TBULAT", -20}, {"TJUMUM", -100}, {"TJFUNGSI", 400}});
        // C: a negative general allowance with a structural allowance.
        stage("FGAJI_BARU", "C", kJan, {{"TJUMUM", -100}, {"TJESELON", 250}, {"KOTOR", 150}, {"BERSIH", 150}});
        stage("FGAJI_BARU", "Z", kJan, {{"GAPOK", 100}});
        // Kind-4 lines of the date already there: of the scope and outside it.
        insertRow(c, "FGAJI", {{"TGLGAJI", kPlanned}, {"KDJNSTRANS", 4}, {"NIP", "OLDA"}, {"KDSKPD", "001"}});
        insertRow(c, "FGAJI", {{"TGLGAJI", kPlanned}, {"KDJNSTRANS", 4}, {"NIP", "OLDZ"}, {"KDSKPD", "003"}});
    }
    // The row is taken by value and its keys are set here, overriding any the caller gave. TGLGAJI
    // is the salary month in the staged tables, whereas the posted line that line() looks for has
    // the planned date there.
    void stage(const char* table, const char* nip, QDate month, Row amounts) {
        amounts["NIP"] = nip;
        amounts["TGLGAJI"] = month;
        amounts["TGLBAYAR"] = kPlanned;
        amounts["KDJNSTRANS"] = 4;
        insertRow(tdb.conn(), table, amounts);
    }
    db::ResultSet line(const char* nip) {
        return tdb.conn().query("SELECT * FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = 4 AND NIP = ?n",
                                {{"t", kPlanned}, {"n", nip}});
    }
    QStringList nips() {
        const db::ResultSet r = tdb.conn().query("SELECT NIP FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = 4 ORDER BY NIP",
                                                 {{"t", kPlanned}});
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.text(i, "NIP");
        return out;
    }
};

// Filled by position in the tests, so the order of the amounts matters.
struct Expected {
    const char* nip;
    int64_t gapok, tbulat, tjumum, tjeselon, kotor, potongan, bersih;
};

void expectLine(Fixture& f, const Expected& e) {
    const db::ResultSet l = f.line(e.nip);
    // Also shows that several months end in one line. A failed ASSERT leaves only this helper, so
    // the calling test goes on to the next employee.
    ASSERT_EQ(l.rowCount(), 1) << e.nip;
    EXPECT_EQ(l.money(0, "GAPOK"), e.gapok) << e.nip;
    EXPECT_EQ(l.money(0, "TBULAT"), e.tbulat) << e.nip;
    EXPECT_EQ(l.money(0, "TJUMUM"), e.tjumum) << e.nip;
    EXPECT_EQ(l.money(0, "TJESELON"), e.tjeselon) << e.nip;
    EXPECT_EQ(l.money(0, "KOTOR"), e.kotor) << e.nip;
    EXPECT_EQ(l.money(0, "POTONGAN"), e.potongan) << e.nip;
    EXPECT_EQ(l.money(0, "BERSIH"), e.bersih) << e.nip;
}

}  // namespace

TEST(OlderShortfall, InstallationRuleOnlyForItsCodes) {
    struct Case {
        // Blanks around a code do not matter, but both codes must match, each in its own place.
        const char *cabang, *ssbp;
        bool moves;
    } cases[] = {{"200", "013", true}, {" 200", "013 ", true}, {"200", "014", false},
                 {"201", "013", false}, {"", "", false},       {"013", "200", false}};
    for (const Case& c : cases) EXPECT_EQ(movesNegativeAmounts(c.cabang, c.ssbp), c.moves) << c.cabang << "/" << c.ssbp;

    LineAmounts a{};
    a[amountIndex("GAPOK")] = 500;
    a[amountIndex("TBULAT")] = -60;
    a[amountIndex("KOTOR")] = 1;
    // Copied before the settling so that both calls start from the same amounts.
    LineAmounts b = a;
    settleNegativeSums(a, true);
    EXPECT_EQ(a[amountIndex("GAPOK")], 440);
    EXPECT_EQ(a[amountIndex("TBULAT")], 0);
    EXPECT_EQ(a[amountIndex("KOTOR")], 440);
    // Without the move the rounding stays negative, yet KOTOR is still rebuilt from the parts: 500
    // - 60 = 440 replaces the 1.
    settleNegativeSums(b, false);
    EXPECT_EQ(b[amountIndex("GAPOK")], 500);
    EXPECT_EQ(b[amountIndex("TBULAT")], -60);
    EXPECT_EQ(b[amountIndex("KOTOR")], 440);

    // Nothing negative: the summed totals stay as they are.
    LineAmounts c{};
    // No part stands behind this 123, so a recomputation would show up as 0.
    c[amountIndex("KOTOR")] = 123;
    settleNegativeSums(c, true);
    EXPECT_EQ(c[amountIndex("KOTOR")], 123);
}

TEST(OlderShortfall, AtTheInstallationNegativeSumsAreMoved) {
    Fixture f("200", "013");
    const ShortfallOutcome o = crtkekurangan(f.state, {kPlanned, true, ""});
    EXPECT_EQ(o.employees, 3);
    // The rounding goes into the base, 500 - 60 = 440, which leaves KOTOR at 455; PIWP of 30 + 20
    // = 50 then gives 405.
    expectLine(f, {"A", 440, 0, 0, 0, 455, 50, 405});
    // With no base and no TJESELON to take them, both negatives stay: 400 - 20 - 100 = 280.
    expectLine(f, {"B", 0, -20, -100, 0, 280, 0, 280});
    // TJUMUM is taken out of TJESELON: 250 - 100 = 150.
    expectLine(f, {"C", 0, 0, 0, 150, 150, 0, 150});
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"PROSES CREATE KEKURANGAN GAJI SELESAI\nJUMLAH RECORD :    3"});
    EXPECT_EQ(f.dialogs.shown.back().title, "INFO");
    EXPECT_EQ(f.dialogs.shown.back().icon, ui::Icon::Information);
    // The globals keep the last employee's SKPD and line, B of SATKER002.
    EXPECT_EQ(f.state.MKDSKPD, "002");
    EXPECT_EQ(f.state.engine.MTBULAT, -20);
    EXPECT_EQ(f.state.engine.MTJUMUM, -100);
    EXPECT_EQ(f.state.engine.MBERSIH, 280);
}

TEST(OlderShortfall, ElsewhereTheSumsStayButTotalsAreRecomputed) {
    // Only the first code differs from the installation where amounts move; the totals below equal
    // those of the test above, since a move shifts amounts within KOTOR.
    Fixture f("100", "013");
    crtkekurangan(f.state, {kPlanned, true, ""});
    expectLine(f, {"A", 500, -60, 0, 0, 455, 50, 405});
    expectLine(f, {"B", 0, -20, -100, 0, 280, 0, 280});
    expectLine(f, {"C", 0, 0, -100, 250, 150, 0, 150});

    const db::ResultSet a = f.line("A");
    EXPECT_EQ(a.money(0, "TJGURU"), 5);      // a summed difference, not the master's amount
    EXPECT_EQ(a.money(0, "TJISTRI"), 10);
    EXPECT_EQ(a.rawText(0, "CATATAN"), " ");
    EXPECT_EQ(a.integer(0, "NU"), 0);
    EXPECT_EQ(a.integer(0, "HAL"), 0);
    EXPECT_EQ(a.text(0, "NAMA"), "NAMA A");
    EXPECT_EQ(a.text(0, "KDSATKER"), "SATKER001");
    // The scope's old lines are replaced; another SKPD's stay.
    EXPECT_EQ(f.nips(), (QStringList{"A", "B", "C", "OLDZ"}));
}

TEST(OlderShortfall, OneSkpdAndAnEmptyDate) {
    Fixture f("200", "013");
    crtkekurangan(f.state, {kPlanned, false, "002"});
    // OLDA belongs to SKPD 001, outside this run's scope, so it stays here although a run over all
    // the user's SKPDs replaces it.
    EXPECT_EQ(f.nips(), (QStringList{"B", "OLDA", "OLDZ"}));
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"PROSES CREATE KEKURANGAN GAJI SELESAI\nJUMLAH RECORD :    1"});

    // Drops the first run's message so that the next check sees only the second run's.
    f.dialogs.shown.clear();
    crtkekurangan(f.state, {QDate(), true, ""});
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"PROSES CREATE KEKURANGAN GAJI GAGAL"});
    // The failed run must neither delete nor add: these are the three lines the first run left.
    EXPECT_EQ(f.nips().size(), 3);
}
