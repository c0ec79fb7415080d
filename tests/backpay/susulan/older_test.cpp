/*
 * Checks the older arrears calculation at three levels: one month worked out by hitung, whole
 * periods run through runOlderPass, and the formrapel screen that feeds the passes from its boxes.
 * A period is computed once as received (Lama, stored in FGAJI_LAMA) and once as due (Baru, in
 * FGAJI_BARU); FGAJI_DETIL_UKP holds both sides and RAPEL their stored difference. Expected
 * amounts rest on the fixture's tariffs and on the facts in standard(), so a change to either
 * moves many of them.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <optional>

#include "backpay/older/formrapel.h"
#include "backpay/older/olderarrears.h"
#include "payroll/dbtariffs.h"
#include "payroll/engine.h"
#include "payroll/postings/postenv.h"

using namespace posttest;
using namespace vendaro::backpay;

namespace {

const QDate kMay(2012, 5, 1);

// Adds a TKD tariff for code 2 and two debt instalments of employee 1, one dated the 1st of a
// month and one the 15th, to show that only the one dated on the payroll day is deducted.
struct OlderEnv : PostEnv {
    explicit OlderEnv(const QString& name) : PostEnv(name) {
        insert(conn(), "TKD_TBL", {{"TMT", QDate(2010, 1, 1)}, {"KDTKD", 2}, {"TKD", 400000}});
        insert(conn(), "JADWAL", {{"NIP", nip(1)}, {"KDHUTANG", 1}, {"NORUT", 1}, {"TGLCICILAN", kMay}, {"JMLCICILAN", 60000}});
        insert(conn(), "JADWAL", {{"NIP", nip(1)}, {"KDHUTANG", 1}, {"NORUT", 2}, {"TGLCICILAN", QDate(2012, 6, 15)},
                                  {"JMLCICILAN", 70000}});
    }
    // The server's date, not this machine's: the passes measure the planned date against it, and
    // around midnight or across time zones the two can differ.
    QDate today() { return db::valueDate(conn().scalar("SELECT CURDATE()")); }
    // Employee 1's master in the engine variables.
    EngineVars master(int n = 1) {
        // The master row is copied last, on top of what the two calls before it set; in the other
        // order they could wipe it.
        EngineVars v;
        clearPayrollLine(v);
        cpublic(v);
        copyRowToEngine(v, conn().query("SELECT * FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(n)}}), 0);
        return v;
    }
    // Empty variables stand for employee 1's master; a test that needs a changed master passes its
    // own. The argument is a copy, so the results of hitung land there and the caller's variables
    // stay reusable.
    EngineVars month(const OlderFacts& f, int kind, const QDate& m = kMay, EngineVars v = EngineVars()) {
        if (v.MNIP.isEmpty()) v = master();
        payroll::DbTariffs t(conn());
        payroll::HeldTaxParams tax(state);
        hitung(conn(), v, f, kind, m, t, tax);
        return v;
    }
};

// The baseline that tests change a fact at a time. Rank 3A with 10 years gives a base salary of
// 2500000, and a spouse and two children make a household of four, the factor in the rice amounts.
OlderFacts standard() {
    OlderFacts f;
    f.kdpangkat = "3A";
    f.masker = 10;
    f.kdhitung = 1;
    f.jistri = 1;
    f.janak = 2;
    f.kdtkd = 2;
    return f;
}

// Checks that a line adds up and that the net is a multiple of 100. MTBULAT counts in the gross,
// so the rounding shows there; a new pay item must join one of the two sums.
void expectTotals(const EngineVars& v) {
    EXPECT_EQ(v.MPOTONGAN, v.MPIWP + v.MPASKES + v.MPPAJAK + v.MPTAPERUM + v.MPBULOG + v.MPHUTANG + v.MPKORPRI +
                               v.MPKOPERASI + v.MPIRDHATA + v.MPSEWA);
    EXPECT_EQ(v.MKOTOR, v.MGAPOK + v.MTJISTRI + v.MTJANAK + v.MTJTPP + v.MTJESELON + v.MTJFUNGSI + v.MTJUMUM +
                            v.MTJGURU + v.MTJTKD + v.MTJTERPENCIL + v.MTJKHUSUS + v.MTJBERAS + v.MTJPAJAK + v.MTJASKES +
                            v.MTBULAT);
    EXPECT_EQ(v.MBERSIH, v.MKOTOR - v.MPOTONGAN);
    EXPECT_EQ(floorMod(v.MBERSIH, 100), 0);
}

}  // namespace

TEST(OlderMonth, ChangesFromTheMonthlyRule) {
    OlderEnv env("older_month");
    // Base salary, 10 percent for the spouse and 2 percent for each of two children: 2850000. A
    // tenth of it is the contribution, 285000, and 2 percent the health allowance, 57000.
    const int64_t thp = 2500000 + 250000 + 100000;

    const EngineVars base = env.month(standard(), 1);
    EXPECT_EQ(base.MGAPOK, 2500000);
    EXPECT_EQ(base.MTJTKD, 400000);
    EXPECT_EQ(base.MTJBERAS, 4 * 56560);
    EXPECT_EQ(base.MPIWP, thp / 10);
    EXPECT_EQ(base.MPHUTANG, 60000);         // dated on the 1st
    EXPECT_EQ(base.MPKORPRI, 0);             // the screen has no dues codes
    EXPECT_EQ(base.MTJASKES, thp * 2 / 100);
    expectTotals(base);
    // The health-insurance allowance is taxed: more tax than the engine takes.
    EngineVars engine = env.master();
    // The regular engine gets the same master, month and TKD code, and no dues code, so that the
    // taxed health allowance is the difference that shows.
    engine.MTGLGAJI = kMay;
    engine.MJENKEL = engine.MKDJENKEL;
    engine.MKDKORPRI = QString();
    engine.MKDTKD = 2;
    payroll::DbTariffs t(env.conn());
    payroll::HeldTaxParams tax(env.state);
    payroll::PayContext ctx{t, tax};
    payroll::gaji_induk(engine, ctx);
    EXPECT_GT(base.MTJPAJAK, engine.MTJPAJAK);

    OlderFacts rice = standard();
    // Under kind 5 a tariff of 0 is taken as given and pays nothing; it does not fall back to the
    // 56560 of the tariff table.
    rice.tarifBeras = 0;
    EXPECT_EQ(env.month(rice, 5).MTJBERAS, 0);  // kind 5 at tariff 0
    rice.kdberas = 1;
    const EngineVars inKind = env.month(rice, 5);
    EXPECT_EQ(inKind.MTJBERAS, 0);
    EXPECT_EQ(inKind.MPBULOG, 0);
    // kdberas is still 1 here, yet a tariff above 0 pays 4 times 70000, or 280000. Kind 1 with the
    // same facts gives 226240.
    rice.tarifBeras = 70000;
    EXPECT_EQ(env.month(rice, 5).MTJBERAS, 4 * 70000);
    EXPECT_EQ(env.month(rice, 1).MTJBERAS, 4 * 56560);  // other kinds ignore the list

    OlderFacts v4 = standard();
    // The base salary is still paid in full while the allowances checked here drop to 0.
    // Deductions equal to MPPAJAK mean that the other deduction items add up to 0.
    v4.kdhitung = 4;
    const EngineVars four = env.month(v4, 1);
    EXPECT_EQ(four.MGAPOK, 2500000);
    EXPECT_EQ(four.MTJTKD, 0);
    EXPECT_EQ(four.MTJISTRI, 0);
    EXPECT_EQ(four.MTJBERAS, 0);
    EXPECT_EQ(four.MTJASKES, 0);
    EXPECT_EQ(four.MPOTONGAN, four.MPPAJAK);
    EXPECT_GT(four.MPPAJAK, 0);
    expectTotals(four);

    const EngineVars k7 = env.month(standard(), 7);
    EXPECT_EQ(k7.MTJASKES, 0);
    EXPECT_EQ(k7.MPOTONGAN, k7.MPPAJAK);
    expectTotals(k7);

    // The contribution is 2 percent instead of 10, so 57000 and not 285000. The month is May, when
    // the 60000 instalment is due, so MPHUTANG at 0 comes from the kind.
    const EngineVars k6 = env.month(standard(), 6);
    EXPECT_EQ(k6.MPIWP, thp * 2 / 100);
    EXPECT_EQ(k6.MPTAPERUM, 0);
    EXPECT_EQ(k6.MPHUTANG, 0);
    EXPECT_EQ(k6.MPSEWA, 0);
    expectTotals(k6);

    // An instalment on the 15th is not deducted.
    EXPECT_EQ(env.month(standard(), 1, QDate(2012, 6, 1)).MPHUTANG, 0);

    // Status 27 under another kind pays the normal contribution.
    EngineVars dead = env.master();
    dead.MKDSTAPEG = 27;
    const EngineVars d = env.month(standard(), 1, kMay, dead);
    EXPECT_EQ(d.MPIWP, thp / 10);
    EXPECT_EQ(d.MKDSTAPEG, 27);

    // Without a tax number the deduction bears the surcharge, the allowance not.
    EngineVars noTax = env.master();
    noTax.MNPWP = "";
    const EngineVars n = env.month(standard(), 1, kMay, noTax);
    EXPECT_EQ(n.MTJPAJAK, base.MTJPAJAK);
    // Multiplying first matters, as 12 / 10 alone would be 1 in whole numbers.
    EXPECT_EQ(n.MPPAJAK, base.MPPAJAK * 12 / 10);
}

TEST(OlderPasses, ChecksInOrder) {
    OlderEnv env("older_checks");
    const QDate today = env.today();
    // A valid input, planned for the server's today. Each case spoils one field of a copy, so its
    // message can be traced to that field.
    OlderInput in{nip(1), today, QDate(2012, 1, 1), QDate(2012, 3, 1), 1, OlderPass::Lama, standard()};
    struct Case {
        const char* what;
        std::function<void(OlderInput&)> change;
        QString message;
    };
    // The blank NIP is a single space, so blanks count as empty, while the unknown NIP passes that
    // check and fails at the lookup. The reversed period ends in December 2011, before its start.
    const Case cases[] = {
        {"no date", [](OlderInput& i) { i.rencana = QDate(); }, "TANGGAL RENCANA BAYAR HARUS DIISI"},
        {"yesterday", [&](OlderInput& i) { i.rencana = today.addDays(-1); },
         "TANGGAL RENCANA BAYAR TIDAK BOLEH LEBIH KECIL DARI HARI INI"},
        {"no nip", [](OlderInput& i) { i.nip = " "; }, "NIP HARUS DIISI"},
        {"no kind", [](OlderInput& i) { i.kind = 0; }, "JENIS KEKURANGAN GAJI HARUS DIPILIH"},
        {"reversed", [](OlderInput& i) { i.last = QDate(2011, 12, 1); }, "PENGISIAN PERIODE KEKURANGAN GAJI SALAH..."},
        {"no pass", [](OlderInput& i) { i.pass = OlderPass::None; }, "LAMA / BARU HARUS DI ISI..."},
        {"unknown nip", [](OlderInput& i) { i.nip = "199901012020011999"; }, "DATA TIDAK ADA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OlderInput x = in;
        c.change(x);
        EXPECT_EQ(runOlderPass(env.state, x).refusal, c.message);
    }
    OlderInput k7 = in;
    // This refusal arrives in plainRefusal, a separate field from refusal, so a caller has to look
    // at both.
    k7.kind = 7;
    EXPECT_EQ(runOlderPass(env.state, k7).plainRefusal, "jenis Kekurangan Gaji 13 Harus pilih Data Baru");
    // Counted before the accepted run, which writes to this table; zero shows that no refused
    // input got that far.
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_LAMA").toInt(), 0);
    // The server's today is accepted.
    const OlderOutcome ok = runOlderPass(env.state, in);
    EXPECT_TRUE(ok.refusal.isEmpty() && ok.error.isEmpty()) << ok.refusal.toStdString() << ok.error.toStdString();
    EXPECT_EQ(ok.months, 3);
}

// Both passes: one row per month in each table, the detail rows with both
// sides, RAPEL the stored difference; other planned dates and other kinds'
// rows stay; kinds 6 to 8 stage a zero received row per month.
TEST(OlderPasses, StoreBothSides) {
    OlderEnv env("older_store");
    const QDate r = env.today().addDays(10);
    // Two rows the passes must leave alone: one of kind 4 planned a day later, and one of kind 5
    // on the same date. Rows are replaced by employee, planned date and kind together.
    env.staged("FGAJI_BARU", 1, QDate(2012, 1, 1), 4, 1, {{"BERSIH", 5}}, {}, r.addDays(1));  // another date
    env.staged("FGAJI_BARU", 1, QDate(2012, 1, 1), 5, 1, {{"BERSIH", 7}}, {}, r);            // mass rice rows
    OlderFacts lamaFacts = standard();
    lamaFacts.masker = 10;
    OlderInput in{nip(1), r, QDate(2012, 1, 1), QDate(2012, 3, 1), 2, OlderPass::Baru, standard()};
    // "Data Baru" alone writes the detail rows it finds missing.
    OlderOutcome o = runOlderPass(env.state, in);
    ASSERT_TRUE(o.error.isEmpty()) << o.error.toStdString();
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_DETIL_UKP WHERE NIP = ?n", {{"n", nip(1)}}).toInt(), 3);

    // The received side is computed without a spouse and the due side with one, so they differ by
    // 250000 a month, or 750000 over the three months.
    in.pass = OlderPass::Lama;
    in.facts.jistri = 0;
    o = runOlderPass(env.state, in);
    ASSERT_TRUE(o.error.isEmpty());
    in.pass = OlderPass::Baru;
    in.facts.jistri = 1;
    o = runOlderPass(env.state, in);
    ASSERT_TRUE(o.error.isEmpty());
    auto count = [&](const char* sql) { return env.conn().scalar(sql, {{"n", nip(1)}, {"r", r}}).toInt(); };
    // Baru has run twice by the time of these counts and its table still has one row per month,
    // because a pass replaces its own earlier rows instead of adding to them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_LAMA WHERE NIP = ?n AND TGLBAYAR = ?r AND KDJNSTRANS = 4"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_BARU WHERE NIP = ?n AND TGLBAYAR = ?r AND KDJNSTRANS = 4"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_BARU WHERE NIP = ?n AND KDJNSTRANS = 5"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_BARU WHERE NIP = ?n AND TGLBAYAR <> ?r"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_DETIL_UKP WHERE NIP = ?n AND TGLRENCANA = ?r AND JISTRIL = 0 "
                    "AND JISTRIB = 1 AND GAPOKL = 2500000 AND GAPOKB = 2500000 AND KDJNSTRANS = 4 AND JNSKEKURANGAN = 2"),
              3);
    // The rows show the master's family, not the boxes'.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI_LAMA WHERE NIP = ?n AND TGLBAYAR = ?r AND JISTRI = 1 AND JANAK = 2 "
                    "AND TJKHUSUS = 0 AND PHUTANG = 0"),
              3);
    EXPECT_EQ(o.rapel.at("TJISTRI"), 3 * 250000);
    EXPECT_EQ(o.rapel.at("BERSIH"), storedRapel(env.conn(), nip(1), r).at("BERSIH"));
    // Only employee and planned date are given; period, month count and kind are read back from
    // what the passes stored.
    const OlderCase loaded = loadOlderCase(env.conn(), nip(1), r);
    EXPECT_EQ(loaded.first, QDate(2012, 1, 1));
    EXPECT_EQ(loaded.last, QDate(2012, 3, 1));
    EXPECT_EQ(loaded.months, 3);
    EXPECT_EQ(loaded.kind, 2);

    // Kind 8 (supplementary shortfall): due months only, paid in full.
    OlderInput sus{nip(3), r, QDate(2012, 1, 1), QDate(2012, 2, 1), 8, OlderPass::Baru, standard()};
    // Only Baru runs for this employee, and it also writes the received rows with a net of 0, so
    // RAPEL equals the full sum of the due rows. Screen kind 8 is stored as 7 and must come back
    // as 8.
    o = runOlderPass(env.state, sus);
    ASSERT_TRUE(o.error.isEmpty());
    auto count3 = [&](const char* sql) { return env.conn().scalar(sql, {{"n", nip(3)}, {"r", r}}).toInt(); };
    EXPECT_EQ(count3("SELECT COUNT(*) FROM FGAJI_LAMA WHERE NIP = ?n AND TGLBAYAR = ?r AND BERSIH = 0 AND KDJNSTRANS = 4"), 2);
    EXPECT_EQ(count3("SELECT COUNT(*) FROM FGAJI_DETIL_UKP WHERE NIP = ?n AND JNSKEKURANGAN = 7 AND GAPOKL = 0 "
                     "AND KDESELONL = '00' AND GAPOKB = 2500000"),
              2);
    EXPECT_EQ(loadOlderCase(env.conn(), nip(3), r).kind, 8);
    EXPECT_EQ(o.rapel.at("BERSIH"),
              env.conn().scalar("SELECT SUM(BERSIH) FROM FGAJI_BARU WHERE NIP = ?n AND TGLBAYAR = ?r", {{"n", nip(3)}, {"r", r}}).toLongLong());
}

// Codes 1 to 4 are the same on both sides. The screen's kind 5 is stored as 8, and its kinds 6, 7
// and 8 move down to 5, 6 and 7.
TEST(OlderPasses, KindCodes) {
    const int screen[] = {1, 2, 3, 4, 5, 6, 7, 8};
    const int stored[] = {1, 2, 3, 4, 8, 5, 6, 7};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(storedArrearsKind(screen[i]), stored[i]);
        EXPECT_EQ(screenArrearsKind(stored[i]), screen[i]);
    }
}

// The screen: the employee's facts fill the boxes, each pass stores its
// months and shows its last month, SELISIH and RAPEL follow.
TEST(OlderScreen, PassesThroughTheScreen) {
    OlderEnv env("older_screen");
    for (const char* p : {"1A", "2B", "3A", "4A"}) insert(env.conn(), "PANGKAT_TBL", {{"KDPANGKAT", p}});
    formrapel f(env.state);
    EXPECT_EQ(f.windowTitle(), "Perhitungan Kekurangan Gaji Pegawai");
    // The two passes are explained beside their option.
    QStringList captions;
    for (const QLabel* l : f.findChildren<QLabel*>()) captions << l->text();
    EXPECT_TRUE(captions.contains("Data Lama = Gaji yang telah diterima")) << captions.join('|').toStdString();
    EXPECT_TRUE(captions.contains("Data Baru = Gaji yang seharusnya diterima")) << captions.join('|').toStdString();
    auto* tarif = f.findChild<QComboBox*>("tarifberas");
    ASSERT_GE(tarif->count(), 1);
    EXPECT_EQ(tarif->itemText(0), " 56560");
    // isHidden asks for the widget's own flag. The form is not shown here, so isVisible would be
    // false in either case and prove nothing.
    EXPECT_TRUE(tarif->isHidden());
    f.browse();
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"TANGGAL RENCANA BAYAR HARUS DI ISI DULU"});

    const QDate r = env.today().addDays(3);
    f.findChild<QLineEdit*>("nip")->setText(nip(1));
    f.findChild<QLineEdit*>("tglrencana")->setText(r.toString("dd-MM-yyyy"));
    f.load();
    EXPECT_EQ(f.findChild<QLineEdit*>("nama")->text(), "PEGAWAI 1");
    EXPECT_EQ(f.findChild<QComboBox*>("istri")->currentText(), "1");
    EXPECT_EQ(f.findChild<QComboBox*>("anak")->currentText(), "2");
    EXPECT_EQ(f.findChild<QLineEdit*>("masker")->text(), "10");
    f.findChild<QLineEdit*>("dari")->setText("01-01-2012");
    f.findChild<QLineEdit*>("sd")->setText("01-02-2012");
    // The argument is the position in the list, from 0, so 1 selects kind 2. No pass is chosen
    // yet, which is why the first calculation is refused.
    f.chooseKind(1);
    env.dialogs.shown.clear();
    f.hitungSimpan();
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"LAMA / BARU HARUS DI ISI..."});

    f.findChild<QComboBox*>("istri")->setCurrentIndex(0);
    // true selects Data Lama and false Data Baru. The spouse box is 0 for the first and 1 for the
    // second, so the result table has a difference to show.
    f.choosePass(true);
    f.hitungSimpan();
    f.findChild<QComboBox*>("istri")->setCurrentIndex(1);
    f.choosePass(false);
    f.hitungSimpan();
    auto* hasil = f.findChild<QTableWidget*>("hasil");
    // The columns are received, due, SELISIH and RAPEL. The first three show the last month only,
    // while RAPEL sums the stored months, here 2 times 250000.
    EXPECT_EQ(hasil->item(0, 1)->text(), "2.500.000");
    EXPECT_EQ(hasil->item(1, 0)->text(), "0");        // TUNJ.ISTRI/SUAMI received
    EXPECT_EQ(hasil->item(1, 1)->text(), "250.000");  // due
    EXPECT_EQ(hasil->item(1, 2)->text(), "250.000");
    EXPECT_EQ(hasil->item(1, 3)->text(), "500.000");  // two stored months
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_BARU WHERE NIP = ?n AND KDJNSTRANS = 4", {{"n", nip(1)}}).toInt(), 2);

    // Kinds 6 to 8 take only "Data Baru".
    env.dialogs.shown.clear();
    // Position 6 is kind 7. Choosing Data Lama is refused at once, before any calculation, and the
    // option ends on Data Baru.
    f.chooseKind(6);
    f.choosePass(true);
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"jenis Kekurangan Gaji 13 Harus pilih Data Baru"});
    EXPECT_TRUE(f.findChild<QRadioButton*>("databarupass")->isChecked());
    f.chooseKind(4);
    EXPECT_FALSE(tarif->isHidden());

    // Loading again reads the stored period and kind.
    f.dataBaru();
    f.findChild<QLineEdit*>("nip")->setText(nip(1));
    f.findChild<QLineEdit*>("tglrencana")->setText(r.toString("dd-MM-yyyy"));
    f.load();
    EXPECT_EQ(f.findChild<QLineEdit*>("dari")->text(), "01-01-2012");
    EXPECT_EQ(f.findChild<QLineEdit*>("jumlahbulan")->text(), "2");
    // The list was last set to position 4, so position 1 must have come from the database.
    EXPECT_EQ(f.findChild<QComboBox*>("jenis")->currentIndex(), 1);
}

// Every typed number of the screen is read as typed or refused naming its box,
// with nothing written: the percentage keeps its decimals and stays within 100.
TEST(OlderScreen, TypedBoxesReadExactlyOrRefusedNamingTheBox) {
    OlderEnv env("older_typed");
    for (const char* p : {"1A", "2B", "3A", "4A"}) insert(env.conn(), "PANGKAT_TBL", {{"KDPANGKAT", p}});
    formrapel f(env.state);
    const QDate r = env.today().addDays(3);
    auto box = [&](const char* name) { return f.findChild<QLineEdit*>(name); };
    box("nip")->setText(nip(1));
    box("tglrencana")->setText(r.toString("dd-MM-yyyy"));
    f.load();
    EXPECT_EQ(box("prsngapok")->text(), "100,00");
    // A case with a gapok value must be stored with that salary and percentage; one without it
    // must be refused with the message.
    struct Case {
        const char* box;
        const char* typed;
        std::optional<int64_t> gapok;  // the month's stored base salary
        const char* prsn;              // and percentage
        const char* message;
    };
    // Comma and point both serve as decimal sign: 87,50 and 87.5 give 87.5 percent of 2500000, or
    // 2187500. 875 is read as it stands and is out of range, while 1.500.000 has two points and is
    // no number.
    const Case cases[] = {
        {"prsngapok", "87,50", 2187500, "87.50", nullptr},
        {"prsngapok", "80", 2000000, "80.00", nullptr},
        {"prsngapok", "87.5", 2187500, "87.50", nullptr},
        {"prsngapok", "100,01", std::nullopt, nullptr, "(%) HARUS ANTARA 0 DAN 100"},
        {"prsngapok", "875", std::nullopt, nullptr, "(%) HARUS ANTARA 0 DAN 100"},
        {"prsngapok", "1.500.000", std::nullopt, nullptr, "(%) HARUS DIISI ANGKA"},
        {"masker", "1O", std::nullopt, nullptr, "MASA KERJA HARUS DIISI ANGKA"},
        {"kdhitung", "1O", std::nullopt, nullptr, "KODE HITUNG HARUS DIISI ANGKA"},
        {"kdtkd", "2x", std::nullopt, nullptr, "KODE T K D HARUS DIISI ANGKA"},
        {"kdtkd", "", 2500000, "100.00", nullptr},
        {"tglrencana", "31-04-2020", std::nullopt, nullptr, "TANGGAL RENCANA BAYAR 31-04-2020 TIDAK VALID"},
    };
    const db::Params key = {{"n", nip(1)}, {"r", r}};
    for (const Case& c : cases) {
        // All cases share one employee and planned date, so rows of the case before are removed;
        // otherwise the count after a refusal would not be 0.
        env.conn().exec("DELETE FROM FGAJI_DETIL_UKP WHERE NIP = ?n", {{"n", nip(1)}});
        env.conn().exec("DELETE FROM FGAJI_LAMA WHERE NIP = ?n", {{"n", nip(1)}});
        // Each box goes back to a valid value, so only the text typed next can cause a refusal.
        // The period is one month, so success means exactly one line.
        box("tglrencana")->setText(r.toString("dd-MM-yyyy"));
        box("prsngapok")->setText("100,00");
        box("masker")->setText("10");
        box("kdhitung")->setText("1");
        box("kdtkd")->setText("2");
        box("dari")->setText("01-01-2012");
        box("sd")->setText("01-01-2012");
        f.chooseKind(0);
        f.choosePass(true);
        // Typed over what the box shows, as the clerk does.
        box(c.box)->selectAll();
        QTest::keyClick(box(c.box), Qt::Key_Delete);
        QTest::keyClicks(box(c.box), QString::fromLatin1(c.typed));
        const QString shown = box(c.box)->text();  // as far as the box's width takes it
        env.dialogs.shown.clear();
        QTest::mouseClick(f.findChild<QPushButton*>("hitung"), Qt::LeftButton);
        const int64_t lines =
            env.conn().scalar("SELECT COUNT(*) FROM FGAJI_LAMA WHERE NIP = ?n AND TGLBAYAR = ?r", key).toLongLong();
        if (c.gapok) {
            ASSERT_EQ(lines, 1) << c.box << " " << c.typed << " " << env.dialogs.texts("message").join('|').toStdString();
            const auto row = env.conn().query("SELECT L.GAPOK, L.PRSNGAPOK, D.PRSNGAPOKL FROM FGAJI_LAMA L "
                                              "JOIN FGAJI_DETIL_UKP D ON D.NIP = L.NIP AND D.TGLRENCANA = L.TGLBAYAR "
                                              "WHERE L.NIP = ?n AND L.TGLBAYAR = ?r",
                                              key);
            // Comparing Decimals checks 87.50 exactly, without floating-point rounding. The
            // month's line and the received side of the detail row must both hold it.
            EXPECT_EQ(row.money(0, "GAPOK"), *c.gapok) << c.box << " " << c.typed;
            EXPECT_EQ(row.rate(0, "PRSNGAPOK"), *Decimal::parse(c.prsn)) << c.box << " " << c.typed;
            EXPECT_EQ(row.rate(0, "PRSNGAPOKL"), *Decimal::parse(c.prsn)) << c.box << " " << c.typed;
        } else {
            EXPECT_EQ(lines, 0) << c.box << " " << c.typed;
            EXPECT_EQ(env.dialogs.texts("message"), QStringList{QString::fromLatin1(c.message)}) << c.box << " " << c.typed;
            EXPECT_EQ(box(c.box)->text(), shown) << "the typed text stays";
        }
    }
    // A cancelled base-salary picker leaves the typed years, letters included, and the scale.
    env.registry.add("vwgajipokok", [](AppState&, QWidget*) {});
    // The picker registered above returns without setting anything, as a cancel does. The years
    // will hold a letter O, so reading and rewriting them as a number would change the text.
    box("gapok")->setText("2500000");
    box("tmtgapok")->setText("01-01-2011");
    box("masker")->clear();
    QTest::keyClicks(box("masker"), "1O");
    QTest::mouseClick(f.findChild<QPushButton*>("tombolgapok"), Qt::LeftButton);
    EXPECT_EQ(box("masker")->text(), "1O");
    EXPECT_EQ(box("gapok")->text(), "2500000");
    EXPECT_EQ(box("tmtgapok")->text(), "01-01-2011");
}
