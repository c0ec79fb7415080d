#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include "backpay/register.h"
#include "backpay/susulan/pickers.h"
#include "backpay/uangduka/formuangduka.h"
#include "backpay/uangduka/uangduka.h"
#include "payroll/postings/postenv.h"

using namespace posttest;
using namespace vendaro::backpay;

namespace {

const QDate kRencana(2012, 6, 15);

// Employee 8 (SKPD 003) died on 17 Apr 2012: status 27, base 2,500,000,
// spouse and two children, with the death record of the employee himself.
struct DukaEnv : PostEnv {
    explicit DukaEnv(const QString& name) : PostEnv(name) {
        registerBackpayScreens(registry);
        setMaster(8, "KDSTAPEG", 27);
        setMaster(8, "GAPOK", 2500000);
        insert(conn(), "TWAFAT", {{"NIP", nip(8)}, {"KDHUBKEL", "00"}, {"TGLWAFAT", QDate(2012, 4, 17)}});
        // Employee 9 lives; only the spouse's death is recorded. Employee 10
        // is recorded deceased without a death record.
        insert(conn(), "TWAFAT", {{"NIP", nip(9)}, {"KDHUBKEL", "10"}, {"TGLWAFAT", QDate(2012, 2, 1)}});
        setMaster(10, "KDSTAPEG", 27);
    }
    db::ResultSet stored(int n) {
        return conn().query("SELECT * FROM FGAJI_UANGDUKA WHERE NIP = ?n ORDER BY TGLBAYAR", {{"n", nip(n)}});
    }
};

template <class W>
W* child(QWidget& w, const char* name) {
    W* x = w.findChild<W*>(QLatin1String(name));
    EXPECT_NE(x, nullptr) << name;
    return x;
}

}  // namespace

TEST(DeathBenefit, LookupChecks) {
    DukaEnv env("duka_lookup");
    struct Case {
        QString nip;
        QString message;
    };
    const QString status =
        "KODE STATUS PEGAWAI HARUS 27 (PEG MENINGGAL)\nLAKUKAN PERUBAHAN PADA MENU PEMELIHARAAN DATA KEPEGAWAIAN";
    const Case cases[] = {
        {"199901012020011999", "NIP TIDAK ADA DALAM DATABASE "},
        {nip(9), status},  // living, a family member's death record only
        {nip(7), status},  // no status
        {nip(10), "DATA WAFAT BELUM DI REKAM DI PEMELIHARAAN DATA KEPEGAWAIAN"},
        {nip(8), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nip.toStdString());
        EXPECT_EQ(refusalText(lookupDeceased(env.conn(), c.nip)), c.message);
        // "Hitung !" repeats the checks.
        BenefitRequest req{c.nip, kRencana, QDate(), 3};
        EXPECT_EQ(computeBenefit(env.state, req).refusal, c.message);
    }
    EXPECT_EQ(lookupDeceased(env.conn(), nip(8)).tglwafat, QDate(2012, 4, 17));
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_UANGDUKA").toInt(), 0);
}

// The screen computes, shows, stores on Yes only; a benefit of another date
// is refused; "Hapus Data" removes the shown date's benefit; the kind-6
// posting pays it.
TEST(DeathBenefit, ScreenStoreReplaceDeleteAndPost) {
    DukaEnv env("duka_screen");
    formuangduka f(env.state);
    EXPECT_EQ(f.windowTitle(), "Perekaman Data Uang Duka");
    child<QLineEdit>(f, "tglrencana")->setText("15-06-2012");
    child<QLineEdit>(f, "nip")->setText(nip(8));
    f.lookup();
    EXPECT_EQ(child<QLineEdit>(f, "tglwafat")->text(), "17-04-2012");
    EXPECT_EQ(env.dialogs.count("message"), 0);

    env.dialogs.answers = {true};
    f.hitung();
    EXPECT_EQ(env.dialogs.texts("question"), QStringList{"APAKAH DATA AKAN DISIMPAN ?"});
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"DATA TELAH DISIMPAN "});
    db::ResultSet rs = env.stored(8);
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.integer(0, "KDJNSTRANS"), 6);
    EXPECT_EQ(rs.date(0, "TGLGAJI"), kRencana);
    EXPECT_EQ(rs.date(0, "TGLWAFAT"), QDate(2012, 4, 17));
    EXPECT_EQ(rs.money(0, "GAPOK"), 7500000);
    EXPECT_EQ(rs.money(0, "TJISTRI"), 750000);
    EXPECT_EQ(rs.money(0, "TJANAK"), 300000);
    EXPECT_EQ(rs.money(0, "TJUMUM"), 555000);
    EXPECT_EQ(rs.money(0, "TJBERAS"), 3 * 4 * 56560);
    EXPECT_EQ(rs.money(0, "TBULAT"), 80);
    EXPECT_EQ(rs.money(0, "BERSIH"), 9783800);
    EXPECT_EQ(rs.money(0, "KOTOR"), 9783800);
    EXPECT_EQ(rs.money(0, "TJSTRUK"), 0);
    EXPECT_EQ(rs.money(0, "TJLANGKA"), 0);
    EXPECT_EQ(child<QLineEdit>(f, "bersih")->text(), "9.783.800");

    // "Tewas" answered No: the stored benefit stays.
    child<QRadioButton>(f, "tewas")->setChecked(true);
    env.dialogs.answers = {false};
    f.hitung();
    EXPECT_EQ(env.stored(8).money(0, "BERSIH"), 9783800);

    // Another planned date is refused, naming the stored one.
    child<QLineEdit>(f, "tglrencana")->setText("01-07-2012");
    env.dialogs.shown.clear();
    f.hitung();
    EXPECT_EQ(env.dialogs.texts("message"),
              QStringList{"UANG DUKA PEGAWAI INI SUDAH DIREKAM PADA TANGGAL RENCANA BAYAR 15-06-2012"});
    EXPECT_EQ(env.stored(8).rowCount(), 1);

    env.post(6, QString(), kRencana);
    const db::ResultSet line = env.lines(6, kRencana);
    ASSERT_EQ(line.rowCount(), 1);
    EXPECT_EQ(line.money(0, "BERSIH"), 9783800);
    EXPECT_EQ(line.money(0, "POTONGAN"), 0);

    // An older benefit under another date (from before the check) survives
    // "Hapus Data" of the shown date.
    env.benefit(nip(8), QDate(2012, 4, 17), {{"BERSIH", 100}}, QDate(2012, 1, 15));
    child<QLineEdit>(f, "tglrencana")->setText("15-06-2012");
    env.dialogs.shown.clear();
    env.dialogs.answers = {false};
    f.hapus();
    EXPECT_EQ(env.stored(8).rowCount(), 2);
    env.dialogs.answers = {true};
    f.hapus();
    rs = env.stored(8);
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.date(0, "TGLBAYAR"), QDate(2012, 1, 15));
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"DATA TELAH DIHAPUS"});
}

// Benefits of employees outside the user's units are refused.
TEST(DeathBenefit, UnitGuard) {
    DukaEnv env("duka_guard");
    env.setMaster(6, "KDSTAPEG", 27);  // SKPD 002
    insert(env.conn(), "TWAFAT", {{"NIP", nip(6)}, {"KDHUBKEL", "00"}, {"TGLWAFAT", QDate(2012, 4, 1)}});
    EXPECT_EQ(computeBenefit(env.state, {nip(6), kRencana, QDate(), 3}).refusal, "ANDA TIDAK BERWENANG MERUBAH DATA INI");
    env.state.muser = "adm";
    EXPECT_EQ(computeBenefit(env.state, {nip(6), kRencana, QDate(), 3}).refusal, "");
}

TEST(DeathBenefit, Pickers) {
    DukaEnv env("duka_pickers");
    // Three employees at one date, one of them at a second date too.
    env.benefit(nip(8), QDate(2012, 4, 17), {{"BERSIH", 1234567}});
    env.benefit(nip(9), QVariant(), {{"BERSIH", 200}});
    env.benefit(nip(10), QVariant(), {{"BERSIH", 300}});
    env.benefit(nip(8), QDate(2012, 4, 17), {{"BERSIH", 400}}, QDate(2012, 7, 1));
    env.benefit("999", QVariant(), {{"BERSIH", 500}});  // no master row: not listed

    QStringList seen;
    env.dialogs.screens["vwdisplayuangduka"] = [&](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grid");
        for (int r = 0; r < grid->rowCount(); ++r) seen << grid->item(r, 0)->text().right(2) + grid->item(r, 4)->text();
        grid->setCurrentCell(1, 0);
        QTest::mouseClick(d.findChild<QPushButton*>("pilih"), Qt::LeftButton);
        return d.result();
    };
    env.registry.open("vwdisplayuangduka", env.state);
    EXPECT_EQ(seen, (QStringList{"08400", "081.234.567", "09200", "10300"}));
    EXPECT_EQ(env.state.MNIP, nip(8));
    EXPECT_EQ(env.state.MTGLRENCANA, kRencana);
    EXPECT_EQ(db::valueDate(env.state.globals["MTGLWAFAT"]), QDate(2012, 4, 17));
    EXPECT_EQ(env.state.globals["MBERSIH"].toLongLong(), 1234567);

    // "Hapus" asks, removes the current row only; "Batal" empties MNIP.
    env.dialogs.answers = {true};
    int after = -1;
    env.dialogs.screens["vwdisplayuangduka"] = [&](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grid");
        grid->setCurrentCell(0, 0);
        QTest::mouseClick(d.findChild<QPushButton*>("hapus"), Qt::LeftButton);
        after = grid->rowCount();
        QTest::mouseClick(d.findChild<QPushButton*>("batal"), Qt::LeftButton);
        return d.result();
    };
    env.registry.open("vwdisplayuangduka", env.state);
    EXPECT_EQ(after, 3);
    EXPECT_EQ(env.state.MNIP, "");
    EXPECT_EQ(env.stored(8).rowCount(), 1);
    EXPECT_EQ(env.stored(8).date(0, "TGLBAYAR"), kRencana);

    // Planned dates: "Jumlah" counts employees; a second kind is a line of its own.
    env.conn().exec("UPDATE FGAJI_UANGDUKA SET KDJNSTRANS = 2 WHERE NIP = '999'");
    QStringList dates;
    env.dialogs.screens["vwtglrencanauangduka"] = [&](QDialog& d) {
        auto* grid = d.findChild<QTableWidget*>("grid");
        for (int r = 0; r < grid->rowCount(); ++r) dates << grid->item(r, 0)->text() + " " + grid->item(r, 1)->text();
        QTest::mouseClick(d.findChild<QPushButton*>("pilih"), Qt::LeftButton);
        return d.result();
    };
    env.registry.open("vwtglrencanauangduka", env.state);
    EXPECT_EQ(dates, (QStringList{"15-06-2012 1", "15-06-2012 3"}));
    EXPECT_EQ(env.state.MKDJNSTRANS, 2);
    EXPECT_EQ(db::valueDate(env.state.globals["MTANGGAL"]), kRencana);

    // "PILIH" on an empty list changes nothing.
    env.conn().exec("DELETE FROM FGAJI_UANGDUKA");
    env.state.MTGLRENCANA = QDate(2011, 1, 1);
    env.state.MKDJNSTRANS = 6;
    env.registry.open("vwtglrencanauangduka", env.state);
    EXPECT_EQ(env.state.MTGLRENCANA, QDate(2011, 1, 1));
    EXPECT_EQ(env.state.MKDJNSTRANS, 6);
}

// "Cari Nama" and "Browse Data" bring an employee and a stored benefit back.
TEST(DeathBenefit, SearchAndBrowse) {
    DukaEnv env("duka_browse");
    env.benefit(nip(8), QDate(2012, 4, 17), {{"GAPOK", 7500000}, {"KOTOR", 7600000}, {"BERSIH", 7600000}});
    env.registry.add("formsearchnama", [](AppState& s, QWidget*) { s.MNIP = nip(8); });
    formuangduka f(env.state);
    f.cariNama();
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"TANGGAL RENCANA BAYAR HARUS DIISI LEBIH DAHULU"});
    child<QLineEdit>(f, "tglrencana")->setText("01-01-2013");
    f.cariNama();
    EXPECT_EQ(child<QLineEdit>(f, "nip")->text(), nip(8));
    EXPECT_EQ(child<QLineEdit>(f, "nama")->text(), "PEGAWAI 8");

    env.dialogs.screens["vwdisplayuangduka"] = clicking("pilih");
    f.browse();
    EXPECT_EQ(child<QLineEdit>(f, "tglrencana")->text(), "15-06-2012");
    EXPECT_EQ(child<QLineEdit>(f, "tglwafat")->text(), "17-04-2012");
    EXPECT_EQ(child<QLineEdit>(f, "gapok")->text(), "7.500.000");
    EXPECT_EQ(child<QLineEdit>(f, "bersih")->text(), "7.600.000");

    // "Batal" empties the NIP: the lookup then finds nobody.
    env.dialogs.shown.clear();
    env.dialogs.screens["vwdisplayuangduka"] = clicking("batal");
    f.browse();
    EXPECT_EQ(child<QLineEdit>(f, "nip")->text(), "");
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"NIP TIDAK ADA DALAM DATABASE "});
    EXPECT_EQ(child<QLineEdit>(f, "bersih")->text(), "0");
}

// The typed dates are read by the date reader: an impossible one is refused
// naming the box and nothing is stored; a real one is stored as typed.
TEST(DeathBenefit, TypedDatesReadOrRefusedNamingTheBox) {
    DukaEnv env("duka_typed_dates");
    formuangduka f(env.state);
    struct Case {
        const char* box;
        const char* typed;
        const char* message;  // nullptr: stored
    };
    const Case cases[] = {
        {"tglwafat", "31-04-2020", "TGL WAFAT 31-04-2020 TIDAK VALID"},
        {"tglrencana", "31-02-2012", "TANGGAL RENCANA BAYAR 31-02-2012 TIDAK VALID"},
        {"tglwafat", "16-04-2012", nullptr},
    };
    // The lookup names an impossible planned date too.
    child<QLineEdit>(f, "tglrencana")->setText("31-06-2012");
    child<QLineEdit>(f, "nip")->setText(nip(8));
    QTest::mouseClick(child<QPushButton>(f, "carinip"), Qt::LeftButton);
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"TANGGAL RENCANA BAYAR 31-06-2012 TIDAK VALID"});
    EXPECT_EQ(child<QLineEdit>(f, "nama")->text(), QString());
    for (const Case& c : cases) {
        child<QLineEdit>(f, "tglrencana")->setText("15-06-2012");
        child<QLineEdit>(f, "nip")->setText(nip(8));
        f.lookup();
        QLineEdit* box = child<QLineEdit>(f, c.box);
        box->clear();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        env.dialogs.shown.clear();
        env.dialogs.answers = {true};
        QTest::mouseClick(child<QPushButton>(f, "hitung"), Qt::LeftButton);
        const db::ResultSet rs = env.stored(8);
        if (c.message) {
            EXPECT_EQ(env.dialogs.texts("message"), QStringList{QString::fromLatin1(c.message)}) << c.typed;
            EXPECT_EQ(rs.rowCount(), 0) << c.typed;
            EXPECT_EQ(box->text(), QString::fromLatin1(c.typed)) << "the typed text stays";
        } else {
            ASSERT_EQ(rs.rowCount(), 1) << env.dialogs.texts("message").join('|').toStdString();
            EXPECT_EQ(rs.date(0, "TGLWAFAT"), QDate(2012, 4, 16));
        }
    }
}
