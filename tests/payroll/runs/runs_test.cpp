#include <gtest/gtest.h>

#include "reference/demo/demoregion.h"
#include "payroll/runs/runguard.h"
#include "runenv.h"

using namespace runtest;

namespace {
// Employee 5 of the fixture has no effective month: every run of his SKPD names him.
QStringList noMonth() { return {nip(5) + " PEGAWAI 5"}; }
}  // namespace

TEST(MonthlyRun, FormsTheUsersSkpdsWithTheirRules) {
    RunEnv env("runs_rules");
    env.induk();
    // Not paid: 2 stops on the run date, 4 has its first salary in June, 5 has
    // no effective date, 11 one after the run date; 6 and 7 are in SKPD 002,
    // which op does not hold; 8 is paid by the continued-pay run.
    EXPECT_EQ(env.nips(1), (QStringList{"01", "03", "09", "10", "12"}));
    EXPECT_EQ(env.dialogs.count("exec"), 0);  // nothing formed before: no re-form dialog
    // The one left out for want of an effective month is named; the others are formed.
    EXPECT_EQ(env.dialogs.texts("message"), (QStringList{leftOutMessage({}, noMonth()), closingMessage(5)}));
    EXPECT_EQ(leftOutMessage({}, noMonth()),
              "PEGAWAI BERIKUT TIDAK DIBENTUK, PERUNTUKAN GAJI BULAN BELUM DIISI :\n197001011990031005 PEGAWAI 5");
    EXPECT_EQ(closingMessage(5), "PROSES SELESAI\nJUMLAH DATA DIPROSES :      5");
    EXPECT_EQ(env.progress.statuses.back(), "Proses :      5");
    EXPECT_TRUE(env.progress.hidden);
    EXPECT_EQ(env.progress.position, env.progress.total);

    db::ResultSet one = env.line(1);
    EXPECT_EQ(one.rawText(0, "NAMA"), "Drs, PEGAWAI 1 ,M.Si");
    EXPECT_EQ(one.rawText(0, "GLRDEPAN"), "Drs,");
    EXPECT_EQ(one.rawText(0, "GLRBELAKANG"), ",M.Si");
    EXPECT_EQ(one.rawText(0, "CATATAN"), " ");  // no line last month
    EXPECT_EQ(one.rawText(0, "KDSSBP"), "S1");  // from the work unit, trimmed
    EXPECT_EQ(one.money(0, "GAPOK"), 2500000);
    EXPECT_EQ(one.date(0, "TMTTABEL"), QDate(2011, 1, 1));
    EXPECT_EQ(one.money(0, "BERSIH"), one.money(0, "KOTOR") - one.money(0, "POTONGAN"));
    EXPECT_EQ(floorMod(one.money(0, "BERSIH"), 100), 0);
    EXPECT_EQ(env.line(10).integer(0, "JANAK"), 3);
    EXPECT_EQ(env.line(12).rawText(0, "KDSSBP"), "");  // work unit unknown to VWSATKER
    EXPECT_FALSE(env.line(12).isNull(0, "KDSSBP"));
    EXPECT_EQ(env.line(12).money(0, "PSEWA"), 50000);
    EXPECT_EQ(env.line(3).date(0, "TMTSTOP"), QDate(2012, 5, 2));

    // The base salary found and its scale date are written back to the master.
    db::ResultSet m = env.conn().query("SELECT NIP, GAPOK, TMTTABEL FROM MSTPEGAWAI ORDER BY NIP");
    for (int r = 0; r < m.rowCount(); ++r) {
        const bool formed = env.nips(1).contains(m.text(r, "NIP").right(2));
        EXPECT_EQ(m.money(r, "GAPOK") > 0, formed) << m.text(r, "NIP").toStdString();
        EXPECT_EQ(m.date(r, "TMTTABEL").isValid(), formed);
    }
}

TEST(MonthlyRun, StatusAndTitlesOfSkpd002) {
    RunEnv env("runs_002", "adm");
    env.induk("002");
    EXPECT_EQ(env.nips(1), (QStringList{"06", "07"}));  // 6 is paid monthly through master kind 2
    db::ResultSet seven = env.line(7);
    EXPECT_EQ(seven.integer(0, "KDSTAPEG"), 4);
    EXPECT_EQ(seven.rawText(0, "NAMA"), "PEGAWAI 7");
    EXPECT_EQ(seven.rawText(0, "GLRDEPAN"), " ");  // a null title becomes one blank
    EXPECT_EQ(seven.rawText(0, "GLRBELAKANG"), " ");
    EXPECT_EQ(env.state.MKDSKPD, "002");
}

TEST(MonthlyRun, OneSkpdLeavesTheOthersAndFormingAgainReplaces) {
    RunEnv env("runs_scope", "adm");
    env.induk();
    EXPECT_EQ(env.nips(1), (QStringList{"01", "03", "06", "07", "09", "10", "12"}));
    const QStringList before = dump(env.lines(1));
    const QStringList of002 = dump(env.conn().query("SELECT * FROM FGAJI WHERE KDSKPD <> '001' ORDER BY NIP"));

    env.setMaster(1, "JANAK", 1);
    env.setMaster(9, "JANAK", 0);  // SKPD 003: its line must not follow
    env.dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
    env.dialogs.shown.clear();
    env.induk("001");
    EXPECT_EQ(env.dialogs.count("exec"), 1);
    // The one-SKPD run takes only employees whose work unit lies in the SKPD,
    // so 12's line goes with the SKPD's old lines.
    EXPECT_EQ(env.nips(1), (QStringList{"01", "03", "06", "07", "09", "10"}));
    EXPECT_EQ(env.dialogs.texts("message"), (QStringList{leftOutMessage({}, noMonth()), closingMessage(2)}));
    EXPECT_EQ(env.line(1).integer(0, "JANAK"), 1);
    EXPECT_EQ(dump(env.conn().query("SELECT * FROM FGAJI WHERE KDSKPD <> '001' ORDER BY NIP")), of002);

    // The same scope again: the same lines, not twice as many.
    env.setMaster(1, "JANAK", 2);
    env.setMaster(9, "JANAK", 2);
    env.induk();
    env.induk();
    EXPECT_EQ(dump(env.lines(1)), before);
}

TEST(MonthlyRun, ReformDialogListsEverySkpdAndBatalChangesNothing) {
    RunEnv admin("runs_reform", "adm");
    admin.induk("002");
    const QStringList formed = dump(admin.lines(1));
    ASSERT_EQ(formed.size(), 2);

    // op holds 001 and 003 only, yet 002's lines bring up the dialog.
    RunEnv& env = admin;
    env.state.muser = "op";
    env.dialogs.shown.clear();
    QStringList grid;
    QString month;
    env.dialogs.screens["displayprosesgaji"] = [&](QDialog& d) {
        auto* g = d.findChild<QTableWidget*>("grid");
        for (int r = 0; g && r < g->rowCount(); ++r)
            grid << QStringList{g->item(r, 0)->text(), g->item(r, 1)->text(), g->item(r, 2)->text()}.join('|');
        month = d.findChild<QLineEdit*>("bulan")->text();
        EXPECT_EQ(d.windowTitle(), "Display Proses Gaji");
        return clicking("batal")(d);
    };
    env.induk();
    EXPECT_EQ(grid, QStringList{"002|DINAS 002|2"});
    EXPECT_EQ(month, "MEI 2012");
    EXPECT_EQ(env.state.globals["proses"].toInt(), 2);
    EXPECT_EQ(dump(env.lines(1)), formed);
    EXPECT_EQ(env.dialogs.count("message"), 0);

    // The window's close box (and Escape) cancel as "Batal" does.
    for (bool escape : {false, true}) {
        env.dialogs.screens["displayprosesgaji"] = [escape](QDialog& d) {
            if (escape) QTest::keyClick(&d, Qt::Key_Escape);
            else d.close();
            return d.result();
        };
        env.induk();
        EXPECT_EQ(env.state.globals["proses"].toInt(), 2);
        EXPECT_EQ(dump(env.lines(1)), formed);
        EXPECT_EQ(env.dialogs.count("message"), 0);
    }

    env.dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
    env.induk();
    EXPECT_EQ(env.nips(1), (QStringList{"01", "03", "06", "07", "09", "10", "12"}));
    EXPECT_EQ(dump(env.conn().query("SELECT * FROM FGAJI WHERE KDSKPD = '002' ORDER BY NIP")), formed);
}

TEST(MonthlyRun, LineUnderAnotherSkpdEndsUpUnderTheNewOne) {
    RunEnv env("runs_moved");
    insert(env.conn(), "FGAJI", {{"TGLGAJI", runMonth()}, {"KDJNSTRANS", 1}, {"NIP", nip(1)}, {"KDSKPD", "002"},
                                 {"BERSIH", 100}, {"NU", 5}});
    env.dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
    env.induk("001");
    db::ResultSet l = env.conn().query("SELECT KDSKPD, NU FROM FGAJI WHERE NIP = ?n", {{"n", nip(1)}});
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.text(0, "KDSKPD"), "001");
    EXPECT_EQ(l.integer(0, "NU"), 0);  // the replaced line's other columns back to their defaults
}

TEST(MonthlyRun, NoteFollowsLastMonthsLine) {
    RunEnv env("runs_note");
    const QDate april(2012, 4, 1);
    env.setMaster(3, "CATATAN", "MUTASI MASUK");
    env.setMaster(10, "CATATAN", "KENAIKAN PANGKAT");
    env.setMaster(12, "CATATAN", "CUTI");
    insert(env.conn(), "FGAJI", {{"TGLGAJI", april}, {"KDJNSTRANS", 1}, {"NIP", nip(1)}, {"CATATAN", " pindahan "}});
    insert(env.conn(), "FGAJI", {{"TGLGAJI", april}, {"KDJNSTRANS", 2}, {"NIP", nip(3)}, {"CATATAN", "PINDAHAN"}});
    insert(env.conn(), "FGAJI", {{"TGLGAJI", april}, {"KDJNSTRANS", 1}, {"NIP", nip(10)}, {"CATATAN", "KENAIKAN"}});
    insert(env.conn(), "FGAJI", {{"TGLGAJI", april}, {"KDJNSTRANS", 1}, {"NIP", nip(12)}, {"CATATAN", QVariant()}});
    insert(env.conn(), "FGAJI", {{"TGLGAJI", april}, {"KDJNSTRANS", 3}, {"NIP", nip(9)}, {"CATATAN", "X"}});
    env.setMaster(9, "CATATAN", "BARU");
    for (RunPath path : {RunPath::Bulk, RunPath::PerEmployee}) {
        env.dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
        env.induk(QString(), path);
        EXPECT_EQ(env.line(1).rawText(0, "CATATAN"), " ");             // the same note in other letters
        EXPECT_EQ(env.line(3).rawText(0, "CATATAN"), "MUTASI MASUK");  // another note (kind 2 counts)
        EXPECT_EQ(env.line(10).rawText(0, "CATATAN"), " ");            // begins with last month's
        EXPECT_EQ(env.line(12).rawText(0, "CATATAN"), " ");            // last month's note null
        EXPECT_EQ(env.line(9).rawText(0, "CATATAN"), " ");             // only a kind-3 line last month
    }
}

TEST(MonthlyRun, FailedLineKeepsTheOldOneAndNamesTheNip) {
    for (RunPath path : {RunPath::Bulk, RunPath::PerEmployee}) {
        RunEnv env(path == RunPath::Bulk ? "runs_fail_b" : "runs_fail_p");
        env.induk();
        const QStringList old1 = dump(env.line(1));
        // The server refuses any line of employee 1 from now on.
        for (const char* when : {"INSERT", "UPDATE"})
            ASSERT_TRUE(env.conn()
                            .exec(QStringLiteral("CREATE TRIGGER REFUSE_%1 BEFORE %1 ON FGAJI FOR EACH ROW BEGIN "
                                                 "IF NEW.NIP = '%2' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = "
                                                 "'refused'; END IF; END")
                                      .arg(when, nip(1)))
                            .ok);
        env.setMaster(1, "JANAK", 0);
        env.setMaster(3, "JANAK", 0);
        env.dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
        env.dialogs.shown.clear();
        env.induk(QString(), path);
        // One list of the failed lines, then the count of the lines written.
        EXPECT_EQ(env.dialogs.texts("message"), (QStringList{leftOutMessage({nip(1)}, noMonth()), closingMessage(4)}));
        EXPECT_TRUE(leftOutMessage({nip(1)}, noMonth()).startsWith(failedLinesMessage({nip(1)}) + "\n\n"));
        EXPECT_EQ(dump(env.line(1)), old1);
        EXPECT_EQ(env.line(3).integer(0, "JANAK"), 0);
    }
}

TEST(ContinuedPay, PaysTheDeceasedUntilTheStopDate) {
    RunEnv env("runs_terusan");
    env.terusan();
    EXPECT_EQ(env.nips(7), QStringList{"08"});
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{closingMessage(1)});
    db::ResultSet l = env.line(8, 7);
    EXPECT_EQ(l.integer(0, "KDSTAPEG"), 27);
    EXPECT_TRUE(l.isNull(0, "GLRDEPAN"));  // names as the master holds them
    EXPECT_EQ(l.rawText(0, "NAMA"), "PEGAWAI 8");
    const int64_t thp = l.money(0, "GAPOK") + l.money(0, "TJISTRI") + l.money(0, "TJANAK");
    EXPECT_EQ(l.money(0, "PIWP"), thp * 2 / 100);
    EXPECT_EQ(l.money(0, "PSEWA"), 0);
    EXPECT_EQ(l.money(0, "PTAPERUM"), 0);
    EXPECT_EQ(env.conn().scalar("SELECT GAPOK FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(8)}}).toLongLong(), 2500000);
    EXPECT_FALSE(env.conn().query("SELECT TMTTABEL FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(8)}}).date(0, "TMTTABEL").isValid());

    // The continued pay ends on 1 June: no line for June.
    env.terusan(QString(), RunPath::Bulk, QDate(2012, 6, 1));
    EXPECT_TRUE(env.nips(7, QDate(2012, 6, 1)).isEmpty());
    // The one-SKPD run takes the employees of the SKPD's work units.
    env.terusan("001", RunPath::Bulk, QDate(2012, 4, 1));
    EXPECT_TRUE(env.nips(7, QDate(2012, 4, 1)).isEmpty());
    env.terusan("003", RunPath::Bulk, QDate(2012, 4, 1));
    EXPECT_EQ(env.nips(7, QDate(2012, 4, 1)), QStringList{"08"});
    EXPECT_EQ(env.dialogs.count("exec"), 0);  // no re-form dialog for kind 7
}

TEST(MonthlyRun, NobodySelectedStillDeletesTheScopeAndReportsZero) {
    RunEnv env("runs_none");
    env.induk();
    env.conn().exec("UPDATE MSTPEGAWAI SET KDJNSTRANS = 9");
    env.dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
    env.dialogs.shown.clear();
    env.induk();
    EXPECT_TRUE(env.nips(1).isEmpty());
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{closingMessage(0)});
}

TEST(MonthlyRun, BothPathsFormTheSameLinesAndWriteBacks) {
    RunEnv env("runs_paths", "adm");
    auto snapshot = [&] {
        return dump(env.conn().query("SELECT * FROM FGAJI ORDER BY TGLGAJI, KDJNSTRANS, NIP")) +
               dump(env.conn().query("SELECT * FROM MSTPEGAWAI ORDER BY NIP"));
    };
    auto reset = [&] {
        env.conn().exec("DELETE FROM FGAJI");
        env.conn().exec("UPDATE MSTPEGAWAI SET GAPOK = 0, TMTTABEL = NULL");
    };
    env.induk(QString(), RunPath::PerEmployee);
    env.terusan(QString(), RunPath::PerEmployee);
    const QStringList perEmployee = snapshot();
    reset();
    env.induk(QString(), RunPath::Bulk);
    env.terusan(QString(), RunPath::Bulk);
    EXPECT_EQ(snapshot(), perEmployee);
}

// Whatever GAPOK and TMTTABEL the master held, the run leaves the values it
// computed; beside each changed start, employees whose master already held them.
TEST(MonthlyRun, TheMasterEndsAsComputedFromAnyStart) {
    RunEnv env("runs_writeback", "adm");
    auto snapshot = [&] {
        return dump(env.conn().query("SELECT * FROM FGAJI ORDER BY TGLGAJI, KDJNSTRANS, NIP")) +
               dump(env.conn().query("SELECT * FROM MSTPEGAWAI ORDER BY NIP"));
    };
    env.induk(QString(), RunPath::PerEmployee);
    env.terusan(QString(), RunPath::PerEmployee);
    const QStringList computed = snapshot();
    ASSERT_GT(env.lines(1).rowCount(), 2);
    ASSERT_GT(env.lines(7).rowCount(), 0);

    struct Start {
        const char* set;
        const char* kinds;  // whose lines: TMTTABEL goes back from the monthly run only
    };
    for (const Start& start : {Start{"GAPOK = NULL", "1, 7"}, Start{"GAPOK = GAPOK + 1", "1, 7"},
                               Start{"GAPOK = 0, TMTTABEL = NULL", "1"}, Start{"TMTTABEL = NULL", "1"},
                               Start{"TMTTABEL = '0000-00-00'", "1"},
                               Start{"TMTTABEL = DATE_ADD(TMTTABEL, INTERVAL 1 DAY)", "1"}}) {
        SCOPED_TRACE(start.set);
        const QString changed = QStringLiteral(
                                    "UPDATE MSTPEGAWAI SET %1 WHERE MOD(RIGHT(TRIM(NIP), 1), 2) = 0 AND NIP IN "
                                    "(SELECT F.NIP FROM FGAJI F WHERE F.KDJNSTRANS IN (%2))")
                                    .arg(QLatin1String(start.set), QLatin1String(start.kinds));
        ASSERT_TRUE(env.conn().exec(changed).ok);
        ASSERT_NE(snapshot(), computed);
        ASSERT_TRUE(env.conn().exec("DELETE FROM FGAJI").ok);
        env.induk(QString(), RunPath::Bulk);
        env.terusan(QString(), RunPath::Bulk);
        EXPECT_EQ(snapshot(), computed);
    }
}

// A line of the month written by someone else after the run found none is
// replaced by the run's own, not listed as failed.
TEST(MonthlyRun, ALineWrittenMeanwhileIsReplaced) {
    RunEnv env("runs_meanwhile", "adm");
    env.induk();
    const QStringList formed = dump(env.lines(1));
    const QStringList told = env.dialogs.texts("message");
    ASSERT_GT(formed.size(), 1);
    ASSERT_TRUE(env.conn().exec("DELETE FROM FGAJI").ok);
    env.dialogs.shown.clear();

    auto other = env.region.db.connect();
    bool written = false;
    env.conn().setStatementHook([&](const QString& sql) {
        if (written || !sql.startsWith("INSERT INTO FGAJI")) return;
        written = other->exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, KDSKPD, BERSIH) VALUES (?t, 1, ?nip, '001', 1)",
                              {{"t", runMonth()}, {"nip", nip(1)}})
                      .ok;
    });
    env.induk();
    env.conn().setStatementHook({});
    EXPECT_TRUE(written);
    EXPECT_EQ(dump(env.lines(1)), formed);
    EXPECT_EQ(env.dialogs.texts("message"), told);
}

TEST(MonthlyRun, BothPathsAgreeOverAGeneratedRegion) {
    test::TestDatabase tdb("runs_demo");
    db::Connection& c = tdb.conn();
    reference::DemoOptions options;
    options.employees = 400;
    const reference::DemoSummary demo = reference::generateDemoRegion(c, options);
    ASSERT_TRUE(demo.ok) << demo.error.toStdString();
    migrateSchema(c);
    QString error;
    ASSERT_TRUE(reference::grantDemoRights(c, &error)) << error.toStdString();

    ui::ScriptedDialogs dialogs;
    AppState state;
    tdb.attach(state);
    state.dialogs = &dialogs;
    state.muser = reference::demoUsers().value(0);
    RecordingProgress progress;
    RunChoice choice;
    choice.month = options.today;
    choice.scope = RunScope::allOf(state.muser);
    auto formBoth = [&](RunPath path) {
        choice.kind = 1;
        crtinduk(state, choice, progress, nullptr, path);
        choice.kind = 7;
        crtterusan(state, choice, progress, nullptr, path);
    };
    auto snapshot = [&] {
        return dump(c.query("SELECT * FROM FGAJI ORDER BY TGLGAJI, KDJNSTRANS, NIP")) +
               dump(c.query("SELECT * FROM MSTPEGAWAI ORDER BY NIP"));
    };
    formBoth(RunPath::PerEmployee);
    const QStringList perEmployee = snapshot();
    const int lines = c.scalar("SELECT COUNT(*) FROM FGAJI").toInt();
    EXPECT_GT(lines, 300);
    // Debts, structural and functional allowances and rice in kind all occur.
    for (const char* col : {"PHUTANG", "TJESELON", "TJFUNGSI", "PBULOG", "TJPAJAK"})
        EXPECT_GT(c.scalar(QStringLiteral("SELECT COUNT(*) FROM FGAJI WHERE %1 > 0").arg(col)).toInt(), 0) << col;

    c.exec("DELETE FROM FGAJI");
    c.exec("UPDATE MSTPEGAWAI SET GAPOK = 0, TMTTABEL = NULL");
    formBoth(RunPath::Bulk);
    const QStringList bulk = snapshot();
    ASSERT_EQ(bulk.size(), perEmployee.size());
    for (int i = 0; i < bulk.size(); ++i) ASSERT_EQ(bulk[i], perEmployee[i]) << i;
}

TEST(MonthlyRun, UnreadableEmployeesOrTariffsStopTheRunBeforeAnyDelete) {
    RunEnv env("runs_stop", "adm");
    env.induk();
    const QStringList formed = dump(env.lines(1));
    env.dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
    struct Case {
        const char* table;
        const char* stopped;
    };
    for (const Case& k : {Case{"SATKER_TBL", "DATA PEGAWAI TIDAK DAPAT DIBACA, PROSES DIBATALKAN"},
                          Case{"UMUM_TBL", "TABEL TARIF TIDAK DAPAT DIBACA, PROSES DIBATALKAN"}}) {
        ASSERT_TRUE(env.conn().exec(QStringLiteral("RENAME TABLE %1 TO HIDDEN_TBL").arg(k.table)).ok);
        env.dialogs.shown.clear();
        env.induk(k.table == QLatin1String("SATKER_TBL") ? "001" : QString());
        ASSERT_EQ(env.dialogs.count("message"), 1);
        EXPECT_TRUE(env.dialogs.texts("message")[0].startsWith(k.stopped)) << env.dialogs.texts("message")[0].toStdString();
        EXPECT_EQ(dump(env.lines(1)), formed);
        ASSERT_TRUE(env.conn().exec(QStringLiteral("RENAME TABLE HIDDEN_TBL TO %1").arg(k.table)).ok);
    }
}

// An amount too big for its column is refused with the NIP and the column
// named, never capped by the server: the employee keeps the old line, and
// every stored line still has BERSIH = KOTOR - POTONGAN.
TEST(MonthlyRun, AnAmountTheColumnCannotHoldIsRefusedWithTheNip) {
    for (RunPath path : {RunPath::Bulk, RunPath::PerEmployee}) {
        RunEnv env(path == RunPath::Bulk ? "runs_big_b" : "runs_big_p");
        env.induk();
        const QStringList old1 = dump(env.line(1));
        env.setMaster(1, "PSEWA", 2147483000);
        env.setMaster(3, "JANAK", 0);
        env.dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
        env.dialogs.shown.clear();
        env.induk(QString(), path);
        const QStringList messages = env.dialogs.texts("message");
        ASSERT_EQ(messages.size(), 2);
        EXPECT_EQ(messages[0], leftOutMessage({nip(1) + " : POTONGAN TERLALU BESAR UNTUK DISIMPAN"}, noMonth()));
        EXPECT_EQ(messages[1], closingMessage(4));
        EXPECT_EQ(dump(env.line(1)), old1);
        EXPECT_EQ(env.line(3).integer(0, "JANAK"), 0);
        EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI WHERE BERSIH <> KOTOR - POTONGAN").toInt(), 0);
    }
}

// A salary date without a parameter row in force, or a scale table without a
// row in force, refuses the run before anything is deleted, naming the table;
// on both paths and for both kinds that compute.
TEST(MonthlyRun, NoTariffRowOrNoScaleRefusesBeforeAnyDelete) {
    RunEnv env("runs_notariff", "adm");
    env.induk();
    env.terusan();
    const QStringList formed = dump(env.conn().query("SELECT * FROM FGAJI ORDER BY KDJNSTRANS, NIP"));
    const QStringList master = dump(env.conn().query("SELECT NIP, GAPOK, TMTTABEL FROM MSTPEGAWAI ORDER BY NIP"));
    env.dialogs.screens["displayprosesgaji"] = clicking("prosesgaji");
    struct Case {
        const char* hide;  // rows moved away for the case
        const char* refusal;
    };
    for (const Case& k : {Case{"UPDATE TPARAM_TBL SET TMTBERLAKU = '2012-05-02'",
                               "TABEL TARIF TPARAM_TBL BELUM DIISI UNTUK TANGGAL GAJI 01-05-2012\n"},
                          Case{"UPDATE GAPOK_TBL SET TMT_GAPOK = '2013-01-01'",
                               "TABEL GAJI POKOK GAPOK_TBL BELUM DIISI UNTUK TANGGAL GAJI 01-05-2012\n"},
                          Case{"DELETE FROM GAPOK_TBL", "TABEL GAJI POKOK GAPOK_TBL BELUM DIISI"}}) {
        ASSERT_TRUE(env.conn().exec("CREATE TABLE KEEP_TPARAM AS SELECT * FROM TPARAM_TBL").ok);
        ASSERT_TRUE(env.conn().exec("CREATE TABLE KEEP_GAPOK AS SELECT * FROM GAPOK_TBL").ok);
        ASSERT_TRUE(env.conn().exec(k.hide).ok);
        for (RunPath path : {RunPath::Bulk, RunPath::PerEmployee})
            for (int kind : {1, 7}) {
                env.dialogs.shown.clear();
                if (kind == 1) env.induk(QString(), path);
                else env.terusan(QString(), path);
                ASSERT_EQ(env.dialogs.count("message"), 1) << k.hide << " kind " << kind;
                EXPECT_TRUE(env.dialogs.texts("message")[0].startsWith(k.refusal))
                    << env.dialogs.texts("message")[0].toStdString();
                EXPECT_EQ(dump(env.conn().query("SELECT * FROM FGAJI ORDER BY KDJNSTRANS, NIP")), formed);
            }
        EXPECT_EQ(dump(env.conn().query("SELECT NIP, GAPOK, TMTTABEL FROM MSTPEGAWAI ORDER BY NIP")), master);
        for (const char* restore : {"DELETE FROM TPARAM_TBL", "INSERT INTO TPARAM_TBL SELECT * FROM KEEP_TPARAM",
                                    "DELETE FROM GAPOK_TBL", "INSERT INTO GAPOK_TBL SELECT * FROM KEEP_GAPOK",
                                    "DROP TABLE KEEP_TPARAM", "DROP TABLE KEEP_GAPOK"})
            ASSERT_TRUE(env.conn().exec(restore).ok) << restore;
    }
}

// An employee whose rank and years of service find no scale row gets no line
// of 0 and keeps the base salary of the master: the closing list names him
// with the rank and years, the others are formed.
TEST(MonthlyRun, AnEmployeeWithoutAScaleRowIsNamedNotPaidZero) {
    for (RunPath path : {RunPath::Bulk, RunPath::PerEmployee}) {
        RunEnv env(path == RunPath::Bulk ? "runs_noscale_b" : "runs_noscale_p");
        env.setMaster(3, "MASKER", 21);      // 4A has a row for 20 years only
        env.setMaster(9, "MASKER", QVariant());  // no years at all
        env.setMaster(3, "GAPOK", 3400000);
        env.induk(QString(), path);
        const QStringList expected = {failedEntry(nip(3), "TIDAK ADA GAJI POKOK PANGKAT 4A MASA KERJA 21 TAHUN DI GAPOK_TBL"),
                                      failedEntry(nip(9), "TIDAK ADA GAJI POKOK PANGKAT 1A MASA KERJA (KOSONG) TAHUN DI GAPOK_TBL")};
        EXPECT_EQ(env.dialogs.texts("message"), (QStringList{leftOutMessage(expected, noMonth()), closingMessage(3)}));
        EXPECT_EQ(env.nips(1), (QStringList{"01", "10", "12"}));
        EXPECT_EQ(env.conn().scalar("SELECT GAPOK FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(3)}}).toLongLong(), 3400000);
    }
}
