/*
 * Tests the older payroll formation against a test database, both through its FormCreateGaji
 * screen and by calling runFormation directly. Each test builds a Fixture, which fills the
 * parameter, master and pay-line tables around May 2012 and hooks scripted dialogs into the
 * application state. Answers are queued before a run that will ask its question; afterwards the
 * shown texts and the FGAJI rows are read back. Most tests pass a zero tax so that the amounts can
 * be worked by hand, while one lets the real tax computation run.
 */
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "core/dialogs/calendar.h"
#include "core/screens.h"
#include "fixture.h"
#include "payroll/older/formation.h"
#include "payroll/older/formcreategaji.h"
#include "payroll/tax.h"
#include "payroll/runs/killer.h"
#include "payroll/runs/runenv.h"
#include "payroll/runs/runguard.h"
#include "platform/db/transaction.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::payroll::older;
using test::insertRow;
using test::Row;

namespace {

const QDate kMay{2012, 5, 1};

// One master row with a spouse and four children, so six souls with the employee. The base salary
// of 900,000 lies below 1,000,000 to bring out the top-up. The unit code is built around the SKPD:
// 002 gives D20001300200001, which the Persatker test asks for.
Row master(const QString& nip, const QString& skpd, int kind, QDate berlaku) {
    return {{"NIP", nip},
            {"NAMA", "PEGAWAI " + nip.right(2)},
            {"GLRDEPAN", "Drs."},
            {"GLRBELAKANG", ""},
            {"KDJENKEL", 1},
            {"TGLLHR", QDate(1970, 1, 1)},
            {"KDSTAWIN", 2},
            {"JISTRI", 1},
            {"JANAK", 4},
            {"KDSTAPEG", 4},
            {"KDPANGKAT", "32"},
            {"MASKER", 10},
            {"GAPOK", 900000},
            {"PRSNGAPOK", "100.00"},
            {"TMTTABEL", QDate(2011, 1, 1)},
            {"KDESELON", "00"},
            {"KDBERAS", 2},
            {"KDTERPENCIL", "005"},
            {"KDSSBP", "777"},
            {"KDSKPD", skpd},
            {"KDSATKER", "D200013" + skpd + "00001"},
            {"NPWP", "12.345.678.9-012.000"},
            {"KDHITUNG", 1},
            {"CATATAN", "catatan induk"},
            {"KDJNSTRANS", kind},
            {"TMTBERLAKU", berlaku},
            {"TAPERUM", 3000}};
}

// Members are destroyed in reverse order, so the state goes before the dialogs and the registry it
// points to.
struct Fixture {
    test::TestDatabase tdb{"olderformation"};
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    Fixture() {
        test::olderPayrollTables(tdb.conn());
        tdb.attach(state);
        state.dialogs = &dialogs;
        state.screens = &registry;
        db::Connection& c = tdb.conn();
        // The allowance rates for May 2012 come from this row: 10% for a spouse, 2% for each child
        // and 56,560 of rice for each soul.
        insertRow(c, "TPARAM_TBL", {{"TMTBERLAKU", QDate(2010, 1, 1)}, {"TISTRI", "0.1"}, {"TANAK", "0.02"},
                                    {"TBERAS", 56560}, {"TBULOG", 56560}, {"IWP", "0.1"}, {"PASKES", "0.02"},
                                    {"PPHNONNPWP", "1"}});
        // A later row is not yet in force in May 2012.
        insertRow(c, "TPARAM_TBL", {{"TMTBERLAKU", QDate(2013, 1, 1)}, {"TISTRI", "0.5"}, {"TANAK", "0.5"},
                                    {"TBERAS", 1}, {"TBULOG", 1}, {"IWP", "0.5"}, {"PASKES", "0.5"},
                                    {"PPHNONNPWP", "1"}});
        // The general allowance is not chosen by the salary date: the tests expect 185,000 from
        // the 2014 row, although only the 2009 row is in force in May 2012.
        insertRow(c, "UMUM_TBL", {{"TMTBERLAKU", QDate(2009, 1, 1)}, {"KDGOL", "3"}, {"TJUMUM", 150000}});
        insertRow(c, "UMUM_TBL", {{"TMTBERLAKU", QDate(2014, 1, 1)}, {"KDGOL", "3"}, {"TJUMUM", 185000}});

        // Five employees belong to SKPD 001, and a monthly run forms 01, 03 and 04. Number 02 has
        // kind 2 effective on the salary date itself and is left to the Susulan run; 03 has the
        // same kind from April and is paid monthly; 05 has status 27 and stops on the salary date.
        insertRow(c, "MSTPEGAWAI", master("196001010000000001", "001", 1, QDate(2012, 1, 1)));
        insertRow(c, "MSTPEGAWAI", master("196001010000000002", "001", 2, kMay));             // paid by Gaji Susulan
        insertRow(c, "MSTPEGAWAI", master("196001010000000003", "001", 2, QDate(2012, 4, 1)));
        Row stopped4 = master("196001010000000004", "001", 1, QDate(2012, 1, 1));
        stopped4["TMTSTOP"] = QDate(2011, 1, 1);
        insertRow(c, "MSTPEGAWAI", stopped4);                                                 // status 4: still paid
        Row deceased = master("196001010000000005", "001", 1, QDate(2012, 1, 1));
        deceased["KDSTAPEG"] = 27;
        deceased["TMTSTOP"] = kMay;
        insertRow(c, "MSTPEGAWAI", deceased);                                                 // stops on the salary date
        insertRow(c, "MSTPEGAWAI", master("196001010000000006", "002", 1, QDate(2012, 1, 1)));

        // Lines already formed: one of the scope, one of another SKPD, one of another kind.
        insertRow(c, "FGAJI", {{"TGLGAJI", kMay}, {"KDJNSTRANS", 1}, {"NIP", "OLD001"}, {"KDSKPD", "001"}});
        insertRow(c, "FGAJI", {{"TGLGAJI", kMay}, {"KDJNSTRANS", 1}, {"NIP", "OLD002"}, {"KDSKPD", "002"}});
        insertRow(c, "FGAJI", {{"TGLGAJI", kMay}, {"KDJNSTRANS", 3}, {"NIP", "OLD003"}, {"KDSKPD", "001"}});
    }
    // Digits sort before letters, so formed employees come ahead of the OLD lines in the expected
    // lists.
    QStringList nips(int kind) {
        const db::ResultSet r = tdb.conn().query("SELECT NIP FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = ?k ORDER BY NIP",
                                                 {{"t", kMay}, {"k", kind}});
        QStringList out;
        for (int i = 0; i < r.rowCount(); ++i) out << r.text(i, "NIP");
        return out;
    }
    db::ResultSet line(const QString& nip, int kind = 1) {
        return tdb.conn().query("SELECT * FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = ?k AND NIP = ?n",
                                {{"t", kMay}, {"k", kind}, {"n", nip}});
    }
};

MonthlyTax noTax() {
    return [](int64_t, int64_t, int, int) -> int64_t { return 0; };
}

FormationRequest perSkpd(FormationKind kind, const QString& code = "001") {
    return {kMay, kind, FormationScope::PerSkpd, code};
}

}  // namespace

TEST(OlderFormation, ScreenFormsTheMonthOfOneSkpd) {
    Fixture f;
    FormCreateGaji w(f.state);
    w.setTax(noTax());
    w.show();
    EXPECT_TRUE(w.unitPanel()->isHidden());
    EXPECT_TRUE(w.basePanel()->isHidden());
    EXPECT_TRUE(w.progressBar()->isHidden());
    w.kindList()->setCurrentIndex(2);
    EXPECT_FALSE(w.basePanel()->isHidden());
    w.kindList()->setCurrentIndex(0);
    EXPECT_TRUE(w.basePanel()->isHidden());
    QTest::mouseClick(w.scopeOption(FormationScope::PerSkpd), Qt::LeftButton);
    EXPECT_FALSE(w.unitPanel()->isHidden());
    w.dateBox()->setDate(kMay);
    // The trailing blank must not matter: the run still has to find SKPD 001.
    w.codeBox()->setText("001 ");
    f.dialogs.answers = {true};
    QTest::mouseClick(w.prosesButton(), Qt::LeftButton);

    // The question counts all five master rows of the SKPD, before the run leaves out 02 and 05;
    // the closing message counts the three lines written.
    EXPECT_EQ(f.dialogs.texts("question"), QStringList{"JUMLAH DATA     5 PEGAWAI \nPROSES DILANJUTKAN ?"});
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"PROSES CREATE DATA GAJI SELESAI\nTOTAL RECORD :     3 PEGAWAI"});
    EXPECT_EQ(f.dialogs.shown.back().title, "INFO");
    EXPECT_TRUE(w.progressBar()->isHidden());
    EXPECT_EQ(w.lastOutcome().inserted, 3);
    // The old line of the scope is gone; other SKPDs and kinds keep theirs.
    EXPECT_EQ(f.nips(1), (QStringList{"196001010000000001", "196001010000000003", "196001010000000004", "OLD002"}));
    EXPECT_EQ(f.nips(3), QStringList{"OLD003"});
    // The number is padded to four places, so both texts have the same width.
    EXPECT_EQ(percentText(3, 6), "  50%");
    EXPECT_EQ(percentText(6, 6), " 100%");
}

// Follows one employee from master to pay line. The top-up is 1,000,000 - 900,000 = 100,000, but
// the spouse and child allowances are taken from the 900,000 alone: 90,000 and 4 x 18,000 =
// 72,000.
TEST(OlderFormation, LineHoldsTheStoredColumnsAndTheOwnPay) {
    Fixture f;
    f.dialogs.answers = {true};
    runFormation(f.state, perSkpd(FormationKind::GajiInduk), {}, nullptr, noTax());
    const db::ResultSet l = f.line("196001010000000001");
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.money(0, "GAPOK"), 900000);
    EXPECT_EQ(l.money(0, "TJTPP"), 100000);
    EXPECT_EQ(l.money(0, "TJISTRI"), 90000);
    EXPECT_EQ(l.money(0, "TJANAK"), 72000);   // all four children
    EXPECT_EQ(l.integer(0, "JANAK"), 4);
    // Six souls at the rate in force give 339,360; the 2013 row's rate of 1 would give 6.
    EXPECT_EQ(l.money(0, "TJBERAS"), 6 * 56560);
    EXPECT_EQ(l.money(0, "TJUMUM"), 185000);  // the group's newest row, dated after May 2012
    EXPECT_EQ(l.money(0, "TJASKES"), 21240);  // 2% of 1,062,000
    EXPECT_EQ(l.money(0, "PIWP"), 106200);
    EXPECT_EQ(l.money(0, "PTAPERUM"), 3000);
    EXPECT_EQ(l.money(0, "BERSIH") % 100, 0);
    EXPECT_EQ(l.money(0, "BERSIH"), l.money(0, "KOTOR") - l.money(0, "POTONGAN"));
    EXPECT_EQ(l.text(0, "NAMA"), "PEGAWAI 01");
    EXPECT_EQ(l.text(0, "GLRDEPAN"), "Drs.");
    EXPECT_EQ(l.text(0, "KDSSBP"), "777");
    EXPECT_EQ(l.text(0, "CATATAN"), "catatan induk");
    EXPECT_EQ(l.date(0, "TMTTABEL"), QDate(2011, 1, 1));
    EXPECT_EQ(l.text(0, "KDTERPENCIL"), "000");  // not carried: the column's default
    EXPECT_EQ(l.money(0, "PSEWA"), 0);
    // Nothing is written back to the master.
    EXPECT_EQ(f.tdb.conn().scalar("SELECT GAPOK FROM MSTPEGAWAI WHERE NIP = '196001010000000001'").toLongLong(), 900000);
}

// Employee 03 has kind 2 as well, but since April, so the Susulan run for May must pass it over.
TEST(OlderFormation, SusulanFormsOnlyItsOwnEmployees) {
    Fixture f;
    f.dialogs.answers = {true};
    const FormationOutcome o = runFormation(f.state, perSkpd(FormationKind::GajiSusulan), {}, nullptr, noTax());
    EXPECT_EQ(o.inserted, 1);
    EXPECT_EQ(f.nips(2), QStringList{"196001010000000002"});
    EXPECT_EQ(f.nips(1).size(), 2);  // the monthly lines stay
}

// Answering no must leave even OLD001, which a confirmed run would replace, so the clearing may
// not take effect before the answer.
TEST(OlderFormation, NoLeavesEveryLine) {
    Fixture f;
    f.dialogs.answers = {false};
    const FormationOutcome o = runFormation(f.state, {kMay, FormationKind::GajiInduk, FormationScope::SeluruhSatker, ""},
                                            {}, nullptr, noTax());
    EXPECT_TRUE(o.cancelled);
    EXPECT_EQ(f.dialogs.texts("question"), QStringList{"JUMLAH DATA     6 PEGAWAI \nPROSES DILANJUTKAN ?"});
    EXPECT_EQ(f.nips(1), (QStringList{"OLD001", "OLD002"}));
    EXPECT_EQ(f.dialogs.count("message"), 0);
}

// No answer is queued, as an empty scope must not ask. The scope's old line is still removed:
// OLD999 has no employee behind it and is gone at the end, after a warning and a closing notice.
TEST(OlderFormation, EmptyScopeWarnsAndClearsItsLines) {
    Fixture f;
    insertRow(f.tdb.conn(), "FGAJI", {{"TGLGAJI", kMay}, {"KDJNSTRANS", 1}, {"NIP", "OLD999"}, {"KDSKPD", "999"}});
    runFormation(f.state, perSkpd(FormationKind::GajiInduk, "999"), {}, nullptr, noTax());
    EXPECT_EQ(f.dialogs.count("question"), 0);
    EXPECT_EQ(f.dialogs.texts("message"), (QStringList{"DATA PEGAWAI YANG DIMAKSUD TIDAK ADA", "DATA YANG DIMAKSUD TIDAK ADA"}));
    EXPECT_EQ(f.dialogs.shown[0].icon, ui::Icon::Warning);
    EXPECT_EQ(f.dialogs.shown[1].title, "INFO");
    EXPECT_EQ(f.nips(1), (QStringList{"OLD001", "OLD002"}));
}

// The unit is matched by its full KDSATKER code. The OLD lines carry no such code, so clearing
// this unit's lines leaves them, even OLD002 of the same SKPD.
TEST(OlderFormation, PersatkerScopeAndGaji13) {
    Fixture f;
    f.dialogs.answers = {true};
    FormationRequest r{kMay, FormationKind::GajiInduk, FormationScope::Persatker, "D20001300200001"};
    EXPECT_EQ(runFormation(f.state, r, {}, nullptr, noTax()).inserted, 1);
    EXPECT_EQ(f.nips(1), (QStringList{"196001010000000006", "OLD001", "OLD002"}));

    f.dialogs.shown.clear();
    // For Gaji13 the run shows its notice and must not touch OLD003, the stored line of kind 3.
    r.kind = FormationKind::Gaji13;
    runFormation(f.state, r, {}, nullptr, noTax());
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{gaji13Notice()});
    EXPECT_EQ(f.nips(3), QStringList{"OLD003"});
}

TEST(OlderFormation, TaxComesFromTheNewestParameterRow) {
    Fixture f;
    db::Connection& c = f.tdb.conn();
    // The newest row carries the tax rules; the row in force the allowances.
    c.exec("UPDATE TPARAM_TBL SET BIAYAJAB = 0.05, BIAYAJABMAX = 500000, BIAYAPENSIUN = 0.0475, PTKP1 = 15840000, "
           "PTKP2 = 17160000, PTKP3 = 18480000, PTKP4 = 19800000, PTKP5 = 21120000, PKP1 = 50000000, "
           "PKP2 = 200000000, PKP3 = 250000000, PKP4 = 500000000, PHP1 = 0.05, PHP2 = 0.15, PHP3 = 0.2, PHP4 = 0.3 "
           "WHERE TMTBERLAKU = '2013-01-01'");
    // This employee is alone in SKPD 004, so the run forms one line. The salary of 8,000,000 is
    // high enough for tax, the empty NPWP brings the surcharge, and the stored TJESELON rules out
    // the general allowance, checked as 0 below.
    Row rich = master("196001010000000007", "004", 1, QDate(2012, 1, 1));
    rich["GAPOK"] = 8000000;
    rich["NPWP"] = "";
    rich["TJESELON"] = 1250000;
    insertRow(c, "MSTPEGAWAI", rich);
    // The surcharge factor is read from the row in force, not from the newest: the 2013 row still
    // holds 1, so a mix-up would show as PPAJAK equal to TJPAJAK.
    c.exec("UPDATE TPARAM_TBL SET PPHNONNPWP = 1.2 WHERE TMTBERLAKU = '2010-01-01'");
    f.dialogs.answers = {true};
    const FormationOutcome o = runFormation(f.state, perSkpd(FormationKind::GajiInduk, "004"));
    ASSERT_EQ(o.inserted, 1);
    EXPECT_TRUE(f.state.hasCursor("PJK"));

    const db::ResultSet l = f.line("196001010000000007");
    // Base, spouse and four children come to 9,440,000; 2% of that is the 188,800 of health
    // insurance, and with rice and TJESELON the taxable gross is 11,218,160.
    const int64_t thp = 8000000 + 800000 + 4 * 160000;
    EXPECT_EQ(l.money(0, "TJANAK"), 640000);
    EXPECT_EQ(l.money(0, "TJASKES"), 188800);
    const int64_t taxGross = thp + 6 * 56560 + 1250000 + 188800;
    EXPECT_EQ(l.money(0, "TJUMUM"), 0);
    // The expected tax is worked out separately from the 2013 row, with an engine of its own, so
    // nothing the run left in the state can influence it.
    const db::ResultSet newest = c.query("SELECT * FROM TPARAM_TBL WHERE TMTBERLAKU = '2013-01-01'");
    payroll::FixedTaxParams held(payroll::paramRowFrom(newest, 0));
    EngineVars v;
    const int64_t tax = payroll::hitpajak(v, held, thp, taxGross, 1, 4);
    // With a tax of 0 the comparisons below would hold without proving anything.
    ASSERT_GT(tax, 0);
    EXPECT_EQ(l.money(0, "TJPAJAK"), tax);
    EXPECT_EQ(l.money(0, "PPAJAK"), (Decimal::fromInt(tax) * *Decimal::parse("1.2")).truncated());
    // The gross takes the tax without the surcharge; that extra part shows only in PPAJAK.
    EXPECT_EQ(l.money(0, "KOTOR"), taxGross + tax + l.money(0, "TBULAT"));
}

// Pickers hand their choice back through the state's globals, so the screens registered below play
// the user: one chooses a unit, the other cancels.
TEST(OlderFormation, PickersAndCalendarFillTheBoxes) {
    Fixture f;
    f.registry.add("vwsatkertbl", [](AppState& s, QWidget*) {
        EXPECT_EQ(s.MKDSATKER, "D20");  // the boxes go in first
        s.MKDSATKER = "D20001300100001";
        s.MNMSATKER = "DINAS PENDIDIKAN";
    });
    f.registry.add("vwskpd", [](AppState&, QWidget*) {});  // cancelled: the globals stay
    f.dialogs.screens["calendar01"] = [](QDialog& d) {
        auto& cal = static_cast<CalendarDialog&>(d);
        EXPECT_EQ(cal.monthList()->currentIndex(), 2);  // opened at the box's month
        cal.monthList()->setCurrentIndex(3);
        cal.okeButton()->click();
        return d.result();
    };
    FormCreateGaji w(f.state);
    QTest::mouseClick(w.scopeOption(FormationScope::Persatker), Qt::LeftButton);
    w.codeBox()->setText("D20");
    QTest::mouseClick(w.pickButton(), Qt::LeftButton);
    EXPECT_EQ(w.codeBox()->text(), "D20001300100001");
    EXPECT_EQ(w.nameBox()->text(), "DINAS PENDIDIKAN");

    // The PerSkpd scope opens vwskpd, which changes nothing, so code and name must stay as typed
    // and not take the unit chosen before.
    QTest::mouseClick(w.scopeOption(FormationScope::PerSkpd), Qt::LeftButton);
    w.codeBox()->setText("001");
    w.nameBox()->setText("DINAS");
    QTest::mouseClick(w.pickButton(), Qt::LeftButton);
    EXPECT_EQ(w.codeBox()->text(), "001");
    EXPECT_EQ(w.nameBox()->text(), "DINAS");

    // Only the month is changed, yet the box ends on 1 April and not 17 April: the picked date is
    // brought to the first of the month.
    w.dateBox()->setDate(QDate(2012, 3, 17));
    QTest::mouseClick(w.findChild<QPushButton*>("kalender"), Qt::LeftButton);
    EXPECT_EQ(w.dateBox()->date(), QDate(2012, 4, 1));
    QTest::mouseClick(w.keluarButton(), Qt::LeftButton);
    EXPECT_EQ(w.result(), QDialog::Rejected);
}

// The older formation is one transaction under the run's lock as well: cut
// off in the middle it leaves the month as it was; held by another
// workstation it says so and changes nothing.
TEST(OlderFormation, CutOffOrBusyItLeavesTheMonthAsItWas) {
    Fixture f;
    db::Connection& c = f.tdb.conn();
    // Sorting by the whole primary key gives the rows one fixed order, so two dumps differ only
    // when the data does.
    auto month = [&] { return runtest::dump(c.query("SELECT * FROM FGAJI ORDER BY TGLGAJI, KDJNSTRANS, NIP")); };
    const QStringList before = month();
    f.dialogs.answers = {true, true, true};
    {
        // The cut comes at the inserts into FGAJI, of which this scope needs three, so it falls
        // inside the write. The block ends the killer before the state gets a new connection.
        runtest::Killer k(f.state.conn(), f.tdb.connect(), "INSERT INTO FGAJI", 2);
        const FormationOutcome out = runFormation(f.state, perSkpd(FormationKind::GajiInduk), {}, nullptr, noTax());
        EXPECT_TRUE(k.fired());
        EXPECT_TRUE(out.stopped.startsWith("KONEKSI KE DATABASE TERPUTUS, PROSES DIBATALKAN")) << out.stopped.toStdString();
        EXPECT_EQ(out.inserted, 0);
    }
    for (const QString& m : f.dialogs.texts("message")) EXPECT_FALSE(m.startsWith("PROSES CREATE DATA GAJI SELESAI"));
    EXPECT_EQ(month(), before);
    f.tdb.attach(f.state);

    auto other = f.tdb.connect();
    // The lock is named by salary date and kind, the same as in the next request. It is taken on a
    // connection of its own, as another workstation would do.
    db::ServerLock held(*other, db::runLockName(kMay, 1), 0);
    ASSERT_TRUE(held.held());
    f.dialogs.shown.clear();
    const FormationOutcome busy = runFormation(f.state, perSkpd(FormationKind::GajiInduk), {}, nullptr, noTax());
    EXPECT_EQ(busy.stopped, payroll::runBusyMessage());
    EXPECT_EQ(f.dialogs.texts("message").back(), payroll::runBusyMessage());
    EXPECT_EQ(month(), before);
    held.release();
    const FormationOutcome done = runFormation(f.state, perSkpd(FormationKind::GajiInduk), {}, nullptr, noTax());
    EXPECT_TRUE(done.stopped.isEmpty());
    EXPECT_GT(done.inserted, 0);
}
