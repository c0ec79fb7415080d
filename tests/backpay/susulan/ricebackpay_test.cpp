#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "backpay/arrears/massarrears.h"
#include "backpay/older/formcreaterapelberas.h"
#include "backpay/older/rapelberas.h"
#include "backpay/older/ricebackpay.h"
#include "backpay/register.h"
#include "backpay/stagingdeadlock.h"
#include "payroll/postings/postenv.h"
#include "payroll/runs/runguard.h"
#include "platform/db/transaction.h"

using namespace posttest;
using namespace vendaro::backpay;

namespace {

const QDate kRencana(2012, 8, 1);

struct RiceEnv : PostEnv {
    explicit RiceEnv(const QString& name) : PostEnv(name) {
        for (int mo = 1; mo <= 3; ++mo) induk(QString(), RunPath::Bulk, QDate(2012, mo, 1));
    }
    RiceBackPayOutcome run(const QDate& a = QDate(2012, 1, 1), const QDate& b = QDate(2012, 3, 1),
                           const QDate& r = kRencana) {
        return runRiceBackPay(state, {a, b, r});
    }
    using PostEnv::staged;
    db::ResultSet stagedRows(const char* table, const QDate& r = kRencana) {
        return conn().query(QStringLiteral("SELECT * FROM %1 WHERE TGLBAYAR = ?r ORDER BY NIP, TGLGAJI, KDJNSTRANS")
                                .arg(QLatin1String(table)),
                            {{"r", r}});
    }
    int fgajiLines() { return conn().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDJNSTRANS = 1").toInt(); }
};

// Columns that differ between the old and the new row of each month.
QSet<QString> differing(const db::ResultSet& lama, const db::ResultSet& baru) {
    QSet<QString> out;
    EXPECT_EQ(lama.rowCount(), baru.rowCount());
    for (int r = 0; r < std::min(lama.rowCount(), baru.rowCount()); ++r)
        for (const QString& col : lama.columns())
            if (db::valueText(lama.value(r, col)) != db::valueText(baru.value(r, col))) out.insert(col);
    return out;
}

}  // namespace

// Nothing changed since the months were paid: every new row equals its old
// row, which is the monthly line itself.
TEST(RiceBackPay, UnchangedTariffsGiveTheOldRows) {
    RiceEnv env("rice_same");
    const RiceBackPayOutcome o = env.run();
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    const db::ResultSet lama = env.stagedRows("FGAJI_LAMA"), baru = env.stagedRows("FGAJI_BARU");
    EXPECT_EQ(lama.rowCount(), env.fgajiLines());
    EXPECT_EQ(o.rows, lama.rowCount());
    EXPECT_TRUE(differing(lama, baru).isEmpty()) << QStringList(differing(lama, baru).values()).join(' ').toStdString();
    EXPECT_EQ(o.message.section('\n', 0, 0), "PROSES CREATE RAPEL BERAS SELESAI");
    // The old row is the monthly line.
    const db::ResultSet line = env.line(1, 1, QDate(2012, 2, 1));
    for (const char* col : {"GAPOK", "TJBERAS", "PPAJAK", "BERSIH", "NAMA", "KDSTAPEG"})
        EXPECT_EQ(db::valueText(lama.value(1, col)), db::valueText(line.value(0, col))) << col;
}

// The rice tariff raised, and an eselon tariff and a debt changed as well:
// only rice and what follows from it differ; the kind-2 line stays out and
// is named; status 27 keeps its code; other rows of the date stay.
TEST(RiceBackPay, OnlyRiceAndWhatFollowsChange) {
    RiceEnv env("rice_raised");
    env.susulan(3, QDate(2012, 2, 1), 1, {{"TJBERAS", 50000}});  // unused working row
    insert(env.conn(), "FGAJI", {{"TGLGAJI", QDate(2012, 2, 10)}, {"KDJNSTRANS", 2}, {"NIP", nip(1)}, {"TJBERAS", 1}});
    env.staged("FGAJI_BARU", 1, QDate(2011, 5, 1), 4, 1, {{"BERSIH", 5}}, {}, kRencana);  // an arrears case
    env.conn().exec("UPDATE TPARAM_TBL SET TBERAS = 60000, TBULOG = 60000");
    env.conn().exec("UPDATE ESELON_TBL SET RP_ESELON = 1500000");
    insert(env.conn(), "JADWAL", {{"NIP", nip(10)}, {"KDHUTANG", 1}, {"NORUT", 1}, {"TGLCICILAN", QDate(2012, 2, 1)},
                                  {"JMLCICILAN", 70000}});
    env.conn().exec("UPDATE FGAJI SET KDSTAPEG = 27 WHERE NIP = ?n AND TGLGAJI = '2012-03-01'", {{"n", nip(9)}});

    const RiceBackPayOutcome o = env.run();
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    EXPECT_EQ(o.kind2Nips, QStringList{nip(1)});
    EXPECT_TRUE(o.message.contains("GAJI SUSULAN TIDAK DIHITUNG ULANG : " + nip(1)));
    const db::ResultSet lama = env.conn().query(
        "SELECT * FROM FGAJI_LAMA WHERE TGLBAYAR = ?r AND KDJNSTRANS = 1 ORDER BY NIP, TGLGAJI", {{"r", kRencana}});
    const db::ResultSet baru = env.conn().query(
        "SELECT * FROM FGAJI_BARU WHERE TGLBAYAR = ?r AND KDJNSTRANS = 1 ORDER BY NIP, TGLGAJI", {{"r", kRencana}});
    const QSet<QString> allowed = {"TJBERAS", "TJPAJAK", "PPAJAK", "TBULAT", "KOTOR", "POTONGAN", "BERSIH"};
    const QSet<QString> diff = differing(lama, baru);
    EXPECT_TRUE(diff.contains("TJBERAS"));
    EXPECT_TRUE(diff.contains("BERSIH"));
    EXPECT_TRUE((diff - allowed).isEmpty()) << QStringList((diff - allowed).values()).join(' ').toStdString();
    for (int r = 0; r < baru.rowCount(); ++r) {
        const int64_t jiwa = 1 + baru.integer(r, "JISTRI") + std::min<int64_t>(3, baru.integer(r, "JANAK"));
        if (baru.money(r, "TJBERAS") != 0) EXPECT_EQ(baru.money(r, "TJBERAS"), jiwa * 60000);
        EXPECT_EQ(baru.money(r, "BERSIH") % 100, 0);
    }
    // No kind-2 rows staged; the working and arrears rows stay.
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_LAMA WHERE KDJNSTRANS = 2").toInt(), 0);
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_BARU WHERE KDJNSTRANS = 4").toInt(), 1);
    EXPECT_EQ(env.conn()
                  .scalar("SELECT KDSTAPEG FROM FGAJI_BARU WHERE NIP = ?n AND TGLGAJI = '2012-03-01'", {{"n", nip(9)}})
                  .toInt(),
              27);

    // Running again replaces the rows instead of adding to them.
    ASSERT_TRUE(env.run().ok);
    EXPECT_EQ(env.stagedRows("FGAJI_LAMA").rowCount(), lama.rowCount());
}

// Rice paid only by supplementary-salary lines (kind 2) in the period: the
// employee is found, the monthly lines of the period are staged and
// recomputed, and the kind-2 line is named as not recomputed; an employee
// whose only line of the period is a kind-2 line is named as well.
TEST(RiceBackPay, RicePaidOnlyByKind2LinesIsFoundAndNamed) {
    RiceEnv env("rice_kind2");
    env.conn().exec("UPDATE FGAJI SET TJBERAS = 0 WHERE NIP = ?n", {{"n", nip(2)}});
    env.conn().exec("DELETE FROM FGAJI WHERE NIP = ?n", {{"n", nip(3)}});
    for (int n : {2, 3})
        insert(env.conn(), "FGAJI", {{"TGLGAJI", QDate(2012, 2, 10)}, {"KDJNSTRANS", 2}, {"NIP", nip(n)},
                                     {"TJBERAS", 90000}});
    const RiceBackPayOutcome o = env.run();
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    EXPECT_EQ(o.kind2Nips, (QStringList{nip(2), nip(3)}));
    EXPECT_TRUE(o.message.contains("GAJI SUSULAN TIDAK DIHITUNG ULANG : " + nip(2) + ", " + nip(3)))
        << o.message.toStdString();
    for (const char* table : {"FGAJI_LAMA", "FGAJI_BARU"}) {
        EXPECT_EQ(env.conn()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP = ?n AND TGLBAYAR = ?r AND KDJNSTRANS = 1")
                                  .arg(QLatin1String(table)),
                              {{"n", nip(2)}, {"r", kRencana}})
                      .toInt(),
                  3)
            << table;
        EXPECT_EQ(env.conn()
                      .scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE KDJNSTRANS = 2").arg(QLatin1String(table)))
                      .toInt(),
                  0)
            << table;
    }
}

// The mass rice run and this back pay for one planned date: while the first
// run's rows stand the second is refused, names the employees and changes
// nothing, so the kind-5 posting pays each employee's rice difference once.
TEST(RiceBackPay, TheOtherRiceRunOfTheDateIsRefused) {
    RiceEnv env("rice_twice");
    const int64_t old = env.conn().scalar("SELECT TBERAS FROM TPARAM_TBL ORDER BY TMTBERLAKU DESC LIMIT 1").toLongLong();
    ASSERT_GT(old, 0);
    env.conn().exec("UPDATE TPARAM_TBL SET TBERAS = ?b, TBULOG = ?b", {{"b", qint64(old + 10000)}});
    auto mass = [&](const QDate& r) {
        MassPeriod p;
        p.awal = QDate(2012, 1, 1);
        p.akhir = QDate(2012, 3, 1);
        p.beraslama = old;
        p.berasbaru = old + 10000;
        MassProgress progress;
        return runMassArrears(env.state, {MassVariant::Beras, r, {p}}, progress);
    };
    auto rows = [&](const QDate& r) {
        return dump(env.conn().query("SELECT * FROM FGAJI_BARU WHERE TGLBAYAR = ?r ORDER BY NIP, TGLGAJI, KDJNSTRANS",
                                     {{"r", r}})) +
               dump(env.conn().query("SELECT * FROM FGAJI_LAMA WHERE TGLBAYAR = ?r ORDER BY NIP, TGLGAJI, KDJNSTRANS",
                                     {{"r", r}}));
    };
    for (const bool massFirst : {true, false}) {
        SCOPED_TRACE(massFirst ? "mass run first" : "older back pay first");
        const QDate r = massFirst ? kRencana : kRencana.addMonths(1);
        if (massFirst) ASSERT_TRUE(mass(r).ok);
        else ASSERT_TRUE(env.run(QDate(2012, 1, 1), QDate(2012, 3, 1), r).ok);
        const QStringList staged = rows(r);

        const QString refusal = massFirst ? env.run(QDate(2012, 1, 1), QDate(2012, 3, 1), r).message : mass(r).message;
        EXPECT_TRUE(refusal.startsWith("PROSES DIBATALKAN: TANGGAL RENCANA BAYAR " + r.toString("dd-MM-yyyy") +
                                       (massFirst ? " SUDAH BERISI RAPEL KOLEKTIF" : " SUDAH BERISI RAPEL BERAS")))
            << refusal.toStdString();
        EXPECT_TRUE(refusal.contains(nip(1))) << refusal.toStdString();
        EXPECT_TRUE(rows(r) == staged);

        // Employee 1 (spouse and two children) is owed three months of 4 x 10,000 once.
        env.post(5, QString(), r);
        const db::ResultSet line = env.line(1, 5, r);
        ASSERT_EQ(line.rowCount(), 1);
        EXPECT_EQ(line.money(0, "TJBERAS"), 3 * 4 * 10000);
    }
}

// Computed a few lines at a time while the lines before are sent: the same
// rows and the same progress, employee by employee, as all lines at once.
TEST(RiceBackPay, ComputedInBatchesItStagesTheSameRows) {
    RiceEnv env("rice_batches");
    env.conn().exec("UPDATE TPARAM_TBL SET TBERAS = TBERAS + 10000, TBULOG = TBULOG + 10000");
    QStringList seen;
    auto progress = [&](int done, int total, const QString& nip, const QString&) {
        seen << QStringLiteral("%1/%2 %3").arg(done).arg(total).arg(nip);
    };
    const RiceBackPayOutcome whole = runRiceBackPay(env.state, {QDate(2012, 1, 1), QDate(2012, 3, 1), kRencana}, progress);
    ASSERT_TRUE(whole.ok) << whole.message.toStdString();
    const QStringList lama = dump(env.stagedRows("FGAJI_LAMA")), baru = dump(env.stagedRows("FGAJI_BARU"));
    const QStringList steps = seen;
    ASSERT_GT(whole.rows, 7);
    EXPECT_EQ(steps.size(), whole.employees);
    for (const int lines : {1, 2, 7, whole.rows - 1}) {
        SCOPED_TRACE(lines);
        seen.clear();
        RiceBackPayInput in{QDate(2012, 1, 1), QDate(2012, 3, 1), kRencana};
        in.batchLines = lines;
        const RiceBackPayOutcome o = runRiceBackPay(env.state, in, progress);
        ASSERT_TRUE(o.ok) << o.message.toStdString();
        EXPECT_EQ(o.message, whole.message);
        EXPECT_EQ(dump(env.stagedRows("FGAJI_LAMA")), lama);
        EXPECT_EQ(dump(env.stagedRows("FGAJI_BARU")), baru);
        EXPECT_EQ(seen, steps);
    }
}

// A deadlock with another transaction rolls the back pay back; it is done
// again whole and stages the same rows as a run alone.
TEST(RiceBackPay, ADeadlockedRunIsDoneAgainWithTheSameRows) {
    RiceEnv env("rice_deadlock");
    env.conn().exec("UPDATE TPARAM_TBL SET TBERAS = TBERAS + 10000, TBULOG = TBULOG + 10000");
    ASSERT_TRUE(env.run().ok);
    const QStringList lama = dump(env.stagedRows("FGAJI_LAMA")), baru = dump(env.stagedRows("FGAJI_BARU"));
    ASSERT_FALSE(baru.isEmpty());
    const qlonglong runConnection = env.conn().scalar("SELECT CONNECTION_ID()").toLongLong();
    backpaytest::StagingDeadlock other(env.region.db.connect(), runConnection, 1, nip(1), QDate(2011, 12, 1), kRencana);
    const RiceBackPayOutcome o = env.run();
    const vendaro::db::ExecResult otherLama = other.join();
    EXPECT_TRUE(otherLama.ok) << otherLama.error.toStdString();
    ASSERT_TRUE(o.ok) << o.message.toStdString();
    EXPECT_EQ(dump(env.stagedRows("FGAJI_LAMA")), lama);
    EXPECT_EQ(dump(env.stagedRows("FGAJI_BARU")), baru);
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM DL_BERAT").toLongLong(), 0);
}

TEST(RiceBackPay, ChecksPeriodAndDate) {
    RiceEnv env("rice_checks");
    EXPECT_EQ(env.run(QDate(2012, 3, 1), QDate(2012, 1, 1)).message, "PERIODE RAPEL SALAH");
    EXPECT_EQ(env.run(QDate(), QDate(2012, 1, 1)).message, "PERIODE RAPEL SALAH");
    EXPECT_EQ(env.run(QDate(2012, 1, 1), QDate(2012, 3, 1), QDate()).message, "TANGGAL RENCANA BAYAR HARUS DIISI");
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_LAMA").toInt(), 0);
    // Another workstation forming the same date.
    {
        auto other = env.region.db.connect();
        db::ServerLock held(*other, db::runLockName(kRencana, 5), 1);
        ASSERT_TRUE(held.held());
        RiceBackPayInput in{QDate(2012, 1, 1), QDate(2012, 3, 1), kRencana};
        in.lockWaitSeconds = 1;
        EXPECT_EQ(runRiceBackPay(env.state, in).message, payroll::runBusyMessage());
    }
    // The last month counts from its first day: a later date in it is outside.
    const RiceBackPayOutcome one = env.run(QDate(2012, 1, 1), QDate(2012, 1, 1));
    ASSERT_TRUE(one.ok);
    EXPECT_EQ(one.rows, env.conn().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDJNSTRANS = 1 AND TGLGAJI = '2012-01-01'").toInt());
}

// "Proses" with rice back pay opens rapelberas with the period and the date,
// whose "Create Rapel Beras" forms the rows; base-salary back pay forms
// nothing and names the collective screen.
TEST(RiceBackPay, Screens) {
    RiceEnv env("rice_screens");
    registerBackpayScreens(env.registry);
    formcreaterapelberas f(env.state, nullptr, QDate(2026, 5, 1));
    EXPECT_EQ(f.windowTitle(), "Create Rapel");
    auto* tahun = f.findChild<QComboBox*>("daritahun");
    EXPECT_EQ(tahun->itemText(0), "2005");
    EXPECT_EQ(tahun->itemText(tahun->count() - 1), "2031");
    EXPECT_EQ(f.findChild<QComboBox*>("sdbulan")->itemText(10), "Nopember");
    f.findChild<QComboBox*>("daribulan")->setCurrentIndex(0);
    f.findChild<QComboBox*>("sdbulan")->setCurrentIndex(2);
    tahun->setCurrentText("2012");
    f.findChild<QComboBox*>("sdtahun")->setCurrentText("2012");
    f.findChild<QLineEdit*>("tglrencana")->setText("01-08-2012");

    f.chooseKind(1);
    EXPECT_FALSE(f.findChild<QWidget*>("tabelgapok")->isHidden());
    f.proses();
    EXPECT_EQ(env.dialogs.count("exec"), 0);
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_LAMA").toInt(), 0);

    f.chooseKind(0);
    EXPECT_TRUE(f.findChild<QWidget*>("tabelgapok")->isHidden());
    QString dari, rencana;
    env.dialogs.screens["rapelberas"] = [&](QDialog& d) {
        dari = d.findChild<QLineEdit*>("dari")->text();
        rencana = d.findChild<QLineEdit*>("tglrencana")->text();
        QTest::mouseClick(d.findChild<QPushButton*>("create"), Qt::LeftButton);
        return 1;
    };
    env.dialogs.shown.clear();
    f.proses();
    EXPECT_EQ(dari, "01-01-2012");
    EXPECT_EQ(rencana, "01-08-2012");
    ASSERT_EQ(env.dialogs.count("message"), 1);
    EXPECT_TRUE(env.dialogs.texts("message")[0].startsWith("PROSES CREATE RAPEL BERAS SELESAI"));
    EXPECT_GT(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_BARU WHERE TGLBAYAR = '2012-08-01'").toInt(), 0);

    // "Verifikasi" opens the sheet for that date without an employee.
    env.state.MNIP = nip(1);
    QString sheetDate = "x", sheetNip = "x";
    env.dialogs.screens["validasirapel"] = [&](QDialog& d) {
        sheetDate = d.findChild<QLineEdit*>("tglrencana")->text();
        sheetNip = d.findChild<QLineEdit*>("nip")->text();
        return 0;
    };
    f.verifikasi();
    EXPECT_EQ(sheetDate, "01-08-2012");
    EXPECT_EQ(sheetNip, "");
}
