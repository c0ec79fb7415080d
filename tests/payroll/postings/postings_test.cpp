#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

#include "core/dbconnect.h"
#include "payroll/postings/kekuranganposting.h"
#include "payroll/postings/rapelposting.h"
#include "payroll/postings/susulanposting.h"
#include "payroll/postings/uangdukaposting.h"
#include "payroll/screens/gajifrm.h"
#include "postenv.h"

using namespace posttest;

namespace {

// A staged month's pay from its base salary and rounding: spouse 10%, a
// top-up of 50,000, contribution 10% of the base, insurance 20,000, tax 15,000.
Amount pay(qint64 gapok, qint64 tbulat = 0) {
    const qint64 kotor = gapok + gapok / 10 + 50000 + tbulat;
    const qint64 piwp = gapok / 10, potongan = piwp + 20000 + 15000;
    return {{"GAPOK", gapok}, {"TJISTRI", gapok / 10}, {"TJTPP", 50000}, {"TBULAT", tbulat}, {"KOTOR", kotor},
            {"PIWP", piwp}, {"PASKES", 20000}, {"PPAJAK", 15000}, {"POTONGAN", potongan}, {"BERSIH", kotor - potongan}};
}

qint64 diff(const Amount& neu, const Amount& old, const QString& col) {
    auto value = [&](const Amount& a) { return a.count(col) ? a.at(col) : 0; };
    return value(neu) - value(old);
}

}  // namespace

// ---------------------------------------------------------------- kind 2

TEST(SusulanPosting, ThreeOwedMonthsMakeOneLineWithTheirSums) {
    PostEnv env("post_susulan");
    for (int m = 1; m <= 3; ++m)
        env.susulan(1, QDate(2011, m, 1), 1,
                    {{"GAPOK", 2500000 + m}, {"TJISTRI", 250000}, {"TBULAT", 10 * m}, {"KOTOR", 2750000 + 11 * m},
                     {"PIWP", 275000}, {"POTONGAN", 300000}, {"BERSIH", 2450000 + 11 * m}, {"PSEWA", 999}});
    // Employee 3's months name two work units: still one line, counted once.
    insert(env.conn(), "SATKER_TBL", {{"KDSATKER", "D0100100100002"}, {"KDSKPD", "001"}, {"NMSATKER", "BIDANG 001"}});
    env.susulan(3, QDate(2011, 11, 1), 2, {{"GAPOK", 100}});
    env.susulan(3, QDate(2012, 2, 1), 2, {{"GAPOK", 200}});
    env.conn().exec("UPDATE FGAJI_SUSULAN SET KDSATKER = 'D0100100100002' WHERE NIP = ?n AND TGLGAJI = '2012-02-01'",
                    {{"n", nip(3)}});
    // Months of an employee without a master row give no line.
    insert(env.conn(), "FGAJI_SUSULAN", {{"TGLGAJI", QDate(2012, 1, 1)}, {"NIP", "999"}, {"KDSKPD", "001"},
                                         {"KDSATKER", satker("001")}, {"TGLRENCANA", rencana()}, {"NU", 3},
                                         {"GAPOK", 5}});

    env.post(2);

    EXPECT_EQ(env.nips(2, rencana()), (QStringList{"01", "03"}));
    db::ResultSet one = env.line(1, 2, rencana());
    EXPECT_EQ(one.integer(0, "HAL"), 3);
    EXPECT_EQ(one.rawText(0, "CATATAN"), "CAPEG DARI 01-2011 S/D 03-2011");
    EXPECT_EQ(one.money(0, "GAPOK"), 7500006);
    EXPECT_EQ(one.money(0, "TJISTRI"), 750000);
    EXPECT_EQ(one.money(0, "TBULAT"), 60);
    EXPECT_EQ(one.money(0, "KOTOR"), 8250066);
    EXPECT_EQ(one.money(0, "POTONGAN"), 900000);
    EXPECT_EQ(one.money(0, "BERSIH"), 7350066);
    EXPECT_EQ(one.money(0, "PSEWA"), 0);  // not read from the staged months
    EXPECT_EQ(one.integer(0, "NU"), 0);
    // The identity is the master's as stored: no title composition, no work-unit SSBP.
    EXPECT_EQ(one.rawText(0, "NAMA"), "PEGAWAI 1");
    EXPECT_EQ(one.rawText(0, "GLRDEPAN"), "Drs");
    EXPECT_TRUE(one.isNull(0, "KDSSBP"));
    EXPECT_EQ(one.rawText(0, "NOREK"), "REK1");
    db::ResultSet three = env.line(3, 2, rencana());
    EXPECT_EQ(three.integer(0, "HAL"), 2);
    EXPECT_EQ(three.money(0, "GAPOK"), 300);
    EXPECT_EQ(three.rawText(0, "CATATAN"), "PINDAHAN DARI 11-2011 S/D 02-2012");

    EXPECT_EQ(env.progress.statuses, (QStringList{"   1/   3", "   2/   3", "   3/   3"}));
    EXPECT_TRUE(env.progress.hidden);
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"PROSES SELESAI\nJUMLAH DATA DIPROSES :      2"});
    EXPECT_EQ(env.state.MTGLRENCANA, rencana());
    EXPECT_EQ(env.state.MKDJNSTRANS, 2);

    // A date without staged months clears the scope's lines of that date and reports 0.
    env.conn().exec("DELETE FROM FGAJI_SUSULAN");
    env.dialogs.shown.clear();
    env.post(2);
    EXPECT_TRUE(env.nips(2, rencana()).isEmpty());
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"PROSES SELESAI\nJUMLAH DATA DIPROSES :      0"});
}

TEST(SusulanPosting, NoteNamesTheReasonAndThePeriod) {
    const QDate first(2011, 1, 1), last(2011, 12, 1);
    EXPECT_EQ(susulanNote(1, first, last), "CAPEG DARI 01-2011 S/D 12-2011");
    EXPECT_EQ(susulanNote(2, first, last), "PINDAHAN DARI 01-2011 S/D 12-2011");
    EXPECT_EQ(susulanNote(3, first, first), "STOP GAJI 01-2011 S/D 01-2011");
    EXPECT_EQ(susulanNote(0, first, last), "");
}

// ---------------------------------------------------------------- kind 4

TEST(KekuranganPosting, SegmentsOverAYearBoundaryAndAChangingNet) {
    PostEnv env("post_kekurangan");
    const Row newFacts = {{"JISTRI", 1}, {"JANAK", 2}};
    const Row oldFacts = {{"JISTRI", 0}, {"JANAK", 1}};
    // Line 1 of employee 1, November 2011 to February 2012 at one net pay: the
    // old pay of November differs, the segment takes December's.
    for (const QDate& m : {QDate(2011, 11, 1), QDate(2011, 12, 1), QDate(2012, 1, 1), QDate(2012, 2, 1)}) {
        env.staged("FGAJI_BARU", 1, m, 4, 1, pay(2600000), newFacts);
        env.staged("FGAJI_LAMA", 1, m, 4, 1, pay(m.month() == 11 ? 2400000 : 2500000), oldFacts);
    }
    // Line 2: March to May at one net pay, June at another without an old row.
    for (int month = 3; month <= 5; ++month) {
        env.staged("FGAJI_BARU", 1, QDate(2012, month, 1), 4, 2, pay(2700000, 20), newFacts);
        env.staged("FGAJI_LAMA", 1, QDate(2012, month, 1), 4, 2, pay(2500000, 60), oldFacts);
    }
    env.staged("FGAJI_BARU", 1, QDate(2012, 6, 1), 4, 2, pay(2800000, 20), newFacts);
    // Employee 9 was paid more than due; a month staged for the arrears is not part of the shortfall.
    for (int month = 1; month <= 2; ++month) {
        env.staged("FGAJI_BARU", 9, QDate(2012, month, 1), 4, 1, pay(1000000));
        env.staged("FGAJI_LAMA", 9, QDate(2012, month, 1), 4, 1, pay(1200000));
    }
    env.staged("FGAJI_BARU", 9, QDate(2012, 1, 1), 5, 1, pay(9000000));
    // Status and rank of line 1 of employee 1, both sides; none for line 2.
    insert(env.conn(), "DETIL_KEKURANGAN", {{"TGLBAYAR", rencana()}, {"NIP", nip(1)}, {"NORUT", 1}, {"KETER", 1},
                                            {"KDSTAPEG", 3}, {"KDPANGKAT", "3A"}});
    insert(env.conn(), "DETIL_KEKURANGAN", {{"TGLBAYAR", rencana()}, {"NIP", nip(1)}, {"NORUT", 1}, {"KETER", 2},
                                            {"KDSTAPEG", 4}, {"KDPANGKAT", "3B"}});

    env.post(4);

    db::ResultSet s = env.segments();
    ASSERT_EQ(s.rowCount(), 5);
    struct Expect {
        int norut;
        QString nip;
        QDate first, last;
        Amount neu, old;
        int months;
    };
    const std::vector<Expect> expected = {
        {1, nip(1), QDate(2011, 11, 1), QDate(2011, 12, 1), pay(2600000), pay(2500000), 2},
        {2, nip(1), QDate(2012, 1, 1), QDate(2012, 2, 1), pay(2600000), pay(2500000), 2},
        {3, nip(1), QDate(2012, 3, 1), QDate(2012, 5, 1), pay(2700000, 20), pay(2500000, 60), 3},
        {4, nip(1), QDate(2012, 6, 1), QDate(2012, 6, 1), pay(2800000, 20), {}, 1},
        {5, nip(9), QDate(2012, 1, 1), QDate(2012, 2, 1), pay(1000000), pay(1200000), 2},
    };
    for (int r = 0; r < 5; ++r) {
        const Expect& e = expected[static_cast<size_t>(r)];
        SCOPED_TRACE(r);
        EXPECT_EQ(s.integer(r, "NORUT"), e.norut);
        EXPECT_EQ(s.text(r, "NIP"), e.nip);
        EXPECT_EQ(s.integer(r, "KDJNSTRANS"), 4);
        EXPECT_EQ(s.date(r, "TGLGAJI"), e.first);
        EXPECT_EQ(s.date(r, "TGLAKHIR"), e.last);
        EXPECT_EQ(s.text(r, "KDSKPD"), e.nip == nip(1) ? "001" : "003");
        EXPECT_EQ(s.money(r, "GAPOKBARU"), e.neu.at("GAPOK"));
        EXPECT_EQ(s.money(r, "GAPOKLAMA"), e.old.count("GAPOK") ? e.old.at("GAPOK") : 0);
        EXPECT_EQ(s.money(r, "TJISTRILAM"), e.old.count("TJISTRI") ? e.old.at("TJISTRI") : 0);
        EXPECT_EQ(s.money(r, "GAPOKSELISIH"), diff(e.neu, e.old, "GAPOK"));
        EXPECT_EQ(s.money(r, "TJTPPSELISELISIH"), diff(e.neu, e.old, "TJTPP"));
        EXPECT_EQ(s.money(r, "PIWPSELISIIH"), diff(e.neu, e.old, "PIWP"));
        EXPECT_EQ(s.money(r, "PASKESSELIH"), diff(e.neu, e.old, "PASKES"));
        EXPECT_EQ(s.money(r, "PPAJAKSELIH"), diff(e.neu, e.old, "PPAJAK"));
        EXPECT_EQ(s.money(r, "TBULATSELISIH"), diff(e.neu, e.old, "TBULAT"));
        for (const char* col : {"GAPOK", "TJISTRI", "TJTPP", "TBULAT", "KOTOR", "PIWP", "POTONGAN", "BERSIH"})
            EXPECT_EQ(s.money(r, QString(col) + "TOTAL"), diff(e.neu, e.old, col) * e.months) << col;
    }
    EXPECT_EQ(s.integer(0, "JISTRIBARU"), 1);
    EXPECT_EQ(s.integer(0, "JANAKLAMA"), 1);
    EXPECT_EQ(s.integer(0, "KDSTAPEGBAARU"), 4);
    EXPECT_EQ(s.text(0, "KDPANGKATBARU"), "3B");
    EXPECT_EQ(s.integer(0, "KDSTAPEGLAMA"), 3);
    EXPECT_EQ(s.text(0, "KDPANGKATLAMA"), "3A");
    EXPECT_EQ(s.integer(2, "KDSTAPEGBAARU"), 0);  // no detail line: status 0, a blank rank
    EXPECT_EQ(s.rawText(2, "KDPANGKATBARU"), " ");
    EXPECT_EQ(s.integer(3, "JISTRILAMA"), 0);  // no old row for June

    // One line per employee, holding the sums of its segment totals.
    db::ResultSet one = env.line(1, 4, rencana());
    EXPECT_EQ(one.money(0, "GAPOK"), 100000 * 2 + 100000 * 2 + 200000 * 3 + 2800000);
    EXPECT_EQ(one.money(0, "TBULAT"), -40 * 3 + 20);  // negative, and left where it is
    EXPECT_EQ(one.money(0, "BERSIH"), one.money(0, "KOTOR") - one.money(0, "POTONGAN"));
    EXPECT_EQ(one.money(0, "TJGURU"), 0);
    EXPECT_EQ(one.rawText(0, "CATATAN"), "PINDAHAN");
    EXPECT_EQ(one.integer(0, "HAL"), 0);
    db::ResultSet nine = env.line(9, 4, rencana());
    EXPECT_EQ(nine.money(0, "GAPOK"), -400000);
    EXPECT_EQ(nine.money(0, "BERSIH"), diff(pay(1000000), pay(1200000), "BERSIH") * 2);
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"PROSES CREATE KEKURANGAN GAJI SELESAI\nJUMLAH RECORD :    2"});
    EXPECT_EQ(env.state.MTGLGAJI, rencana());
    EXPECT_EQ(env.state.MKDSKPD, "003");

    // Posting one SKPD again numbers its segments from 1 and leaves the others.
    env.post(4, "003");
    s = env.segments();
    ASSERT_EQ(s.rowCount(), 5);
    EXPECT_EQ(s.integer(4, "NORUT"), 1);
    EXPECT_EQ(s.integer(3, "NORUT"), 4);

    // An empty planned date posts nothing.
    env.dialogs.shown.clear();
    env.post(4, QString(), QDate());
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"PROSES CREATE KEKURANGAN GAJI GAGAL"});
    EXPECT_EQ(env.segments().rowCount(), 5);
}

TEST(KekuranganPosting, MonthsAreCutWhereTheNetChangesTheYearEndsOrAMonthIsMissing) {
    struct Case {
        const char* what;
        std::vector<StagedMonth> months;
        std::vector<std::pair<int, int>> runs;
    };
    const std::vector<Case> cases = {
        {"one net pay", {{QDate(2012, 1, 1), 5}, {QDate(2012, 2, 1), 5}, {QDate(2012, 3, 1), 5}}, {{0, 2}}},
        {"year boundary", {{QDate(2011, 12, 1), 5}, {QDate(2012, 1, 1), 5}}, {{0, 0}, {1, 1}}},
        {"net back to an earlier value",
         {{QDate(2012, 1, 1), 5}, {QDate(2012, 2, 1), 5}, {QDate(2012, 3, 1), 7}, {QDate(2012, 4, 1), 5}},
         {{0, 1}, {2, 2}, {3, 3}}},
        {"month missing", {{QDate(2012, 1, 1), 5}, {QDate(2012, 3, 1), 5}}, {{0, 0}, {1, 1}}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<int, int>> got;
        for (const MonthRun& r : cutSegments(c.months)) got.push_back({r.first, r.last});
        EXPECT_EQ(got, c.runs) << c.what;
    }
}

TEST(KekuranganPosting, ColumnNamesOfTheShortfallTable) {
    EXPECT_EQ(shortfallColumn("TJISTRI", 'L'), "TJISTRILAM");
    EXPECT_EQ(shortfallColumn("TJTPP", 'S'), "TJTPPSELISELISIH");
    EXPECT_EQ(shortfallColumn("PIWP", 'S'), "PIWPSELISIIH");
    EXPECT_EQ(shortfallColumn("TJGURU", 'S'), "");
    EXPECT_EQ(shortfallColumn("TJGURU", 'T'), "");
    EXPECT_EQ(shortfallColumn("PSEWA", 'T'), "PSEWATOTAL");
    EXPECT_EQ(shortfallColumn("BERSIH", 'B'), "BERSIHBARU");
}

// An account granted everything on the database but session tables: the
// posting takes its other way to the pay of the segments' last months.
TEST(KekuranganPosting, AnAccountWithoutSessionTablesPostsTheSameLinesAndSegments) {
    PostEnv env("post_kek_notemp");
    // Employees of the operator's SKPDs and of another, with months cut at
    // every month, every second month and the year's end, a line 2 for some,
    // months without old pay, a teacher allowance and detail facts for some.
    for (int n = 1; n <= 12; ++n) {
        const int step = n % 3 == 2 ? 2 : 1;
        for (int month = 1; month <= 12; ++month) {
            const QDate m(2011, month, 1);
            Amount neu = pay(2600000 + 1000 * ((month - 1) / step) + 10 * n, n % 5);
            neu["TJGURU"] = n % 4 == 0 ? 250000 : 0;
            env.staged("FGAJI_BARU", n, m, 4, 1, neu, {{"JISTRI", 1}, {"JANAK", n % 3}});
            if (n % 4 != 1 || (month != 3 && month != 4))
                env.staged("FGAJI_LAMA", n, m, 4, 1, pay(2500000 + 5 * n, 7), {{"JISTRI", 0}, {"JANAK", 1}});
        }
        if (n % 2 == 0)
            for (const QDate& m : {QDate(2011, 11, 1), QDate(2011, 12, 1), QDate(2012, 1, 1), QDate(2012, 2, 1)}) {
                env.staged("FGAJI_BARU", n, m, 4, 2, pay(2700000));
                env.staged("FGAJI_LAMA", n, m, 4, 2, pay(2650000));
            }
        if (n % 3 == 0)
            for (int keter = 1; keter <= 2; ++keter)
                insert(env.conn(), "DETIL_KEKURANGAN", {{"TGLBAYAR", rencana()}, {"NIP", nip(n)}, {"NORUT", 1}, {"KETER", keter},
                                                        {"KDSTAPEG", keter == 1 ? QVariant() : QVariant(3 + keter)},
                                                        {"KDPANGKAT", n == 9 ? "  " : keter == 1 ? "3A" : "3B"}});
    }

    auto posted = [&] {
        return dump(env.lines(4, rencana())) +
               dump(env.conn().query("SELECT * FROM FGAJI_KEKURANGAN WHERE TGLBAYAR = ?t ORDER BY NIP, NORUT", {{"t", rencana()}}));
    };
    env.post(4);
    const QStringList normal = posted();
    const QStringList normalMessages = env.dialogs.texts("message");
    const int segments = env.conn().scalar("SELECT COUNT(*) FROM FGAJI_KEKURANGAN").toInt();
    EXPECT_GT(segments, 100);  // more than one block of bound segments
    EXPECT_EQ(env.lines(4, rencana()).rowCount(), 10);

    // The account, and a connection of the program through it.
    const QString user = QStringLiteral("nosession%1").arg(QCoreApplication::applicationPid());
    const QString password = QStringLiteral("Kk%1x").arg(QCoreApplication::applicationPid() * 7919);
    const QStringList hosts = {"localhost", "127.0.0.1"};
    struct Drop {
        db::Connection& admin;
        QString user;
        QStringList hosts;
        ~Drop() {
            for (const QString& h : hosts) admin.exec(QStringLiteral("DROP USER IF EXISTS '%1'@'%2'").arg(user, h));
        }
    } drop{env.conn(), user, hosts};
    for (const QString& h : hosts) {
        ASSERT_TRUE(env.conn().exec(QStringLiteral("CREATE USER '%1'@'%2' IDENTIFIED BY '%3'").arg(user, h, password)).ok);
        ASSERT_TRUE(env.conn()
                        .exec(QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, DROP, INDEX, ALTER, LOCK TABLES, "
                                             "EXECUTE, CREATE VIEW, SHOW VIEW, CREATE ROUTINE, ALTER ROUTINE, TRIGGER "
                                             "ON `%1`.* TO '%2'@'%3'")
                                  .arg(env.region.db.name(), user, h))
                        .ok);
    }
    settings::ConnectionSettings s = test::settingsFor(env.region.db.name());
    s.mcuser = user;
    s.mcpassword = password;
    QString error;
    std::unique_ptr<db::Connection> restricted =
        db::Connection::openOdbc(connectionString(odbcDriverNames().at(6), s), &error);
    ASSERT_TRUE(restricted) << error.toStdString();
    EXPECT_FALSE(restricted->exec("CREATE TEMPORARY TABLE T_SESSION (A INT)").ok);

    // The same posting again through that account, after its lines and rows are gone.
    ASSERT_TRUE(env.conn().exec("DELETE FROM FGAJI WHERE KDJNSTRANS = 4").ok);
    ASSERT_TRUE(env.conn().exec("DELETE FROM FGAJI_KEKURANGAN").ok);
    env.dialogs.shown.clear();
    std::unique_ptr<db::Connection> own = std::move(env.state.db);
    env.state.db = std::move(restricted);
    env.post(4);
    env.state.db = std::move(own);
    EXPECT_EQ(env.dialogs.texts("message"), normalMessages);
    const QStringList without = posted();
    ASSERT_EQ(without.size(), normal.size());
    for (int i = 0; i < normal.size(); ++i) EXPECT_EQ(without[i], normal[i]) << i;
}

// ---------------------------------------------------------------- kind 5

// A shortfall posting stopped after it made its session tables (its lines
// refused by the server) leaves the date as it was and no session table
// behind on the workstation's connection.
TEST(KekuranganPosting, AStoppedPostingLeavesNoSessionTables) {
    PostEnv env("post_kek_stopped");
    for (int month = 1; month <= 3; ++month) {
        env.staged("FGAJI_BARU", 1, QDate(2012, month, 1), 4, 1, pay(2600000));
        env.staged("FGAJI_LAMA", 1, QDate(2012, month, 1), 4, 1, pay(2500000));
    }
    ASSERT_TRUE(env.conn()
                    .exec("CREATE TRIGGER KEK_TOLAK BEFORE INSERT ON FGAJI FOR EACH ROW "
                          "IF NEW.KDJNSTRANS = 4 THEN SIGNAL SQLSTATE 'HY000' SET MYSQL_ERRNO = 1105, "
                          "MESSAGE_TEXT = 'DITOLAK'; END IF")
                    .ok);
    env.post(4);
    EXPECT_EQ(env.lines(4, rencana()).rowCount(), 0);
    ASSERT_FALSE(env.dialogs.shown.empty());
    EXPECT_TRUE(env.dialogs.shown.back().text.contains("DITOLAK")) << env.dialogs.shown.back().text.toStdString();
    for (const char* table : {"KEKURANGAN_SEGMEN", "KEKURANGAN_BAYAR"}) {
        db::ExecResult read;
        env.conn().query(QStringLiteral("SELECT 1 FROM %1 LIMIT 1").arg(QLatin1String(table)), {}, &read);
        EXPECT_FALSE(read.ok) << table;
    }
}

TEST(RapelPosting, NewLessOldWithTheNegativeRoundingMoved) {
    PostEnv env("post_rapel");
    for (int month = 1; month <= 2; ++month) {
        const QDate m(2012, month, 1);
        // 9: base salary +450 a month, rounding -20 a month: the rounding goes into the base salary.
        env.staged("FGAJI_BARU", 9, m, 5, 1, {{"GAPOK", 1000450}, {"TBULAT", 30}, {"KOTOR", 1000480}, {"BERSIH", 1000480}});
        env.staged("FGAJI_LAMA", 9, m, 5, 1, {{"GAPOK", 1000000}, {"TBULAT", 50}, {"KOTOR", 1000050}, {"BERSIH", 1000050}});
    }
    // A shortfall month of 9 at the same date, posted as his shortfall line
    // already, is not paid here again.
    env.staged("FGAJI_BARU", 9, QDate(2012, 3, 1), 4, 1, {{"GAPOK", 5000000}, {"BERSIH", 5000000}});
    env.staged("FGAJI_LAMA", 9, QDate(2012, 3, 1), 4, 1, {{"GAPOK", 4000000}, {"BERSIH", 4000000}});
    env.post(4);
    ASSERT_EQ(env.nips(4, rencana()), QStringList{"09"});
    env.dialogs.shown.clear();
    // 1: rice arrears copied from a monthly line (kind 1): the rounding goes into the rice allowance.
    env.staged("FGAJI_BARU", 1, QDate(2012, 1, 1), 1, 1, {{"TJBERAS", 60000}, {"GAPOK", 900}, {"TBULAT", 0}});
    env.staged("FGAJI_LAMA", 1, QDate(2012, 1, 1), 1, 1, {{"TJBERAS", 50000}, {"TBULAT", 40}});
    // 3: new months only; 10: old months only (no line).
    env.staged("FGAJI_BARU", 3, QDate(2012, 1, 1), 5, 1, {{"GAPOK", 700}, {"TBULAT", 0}});
    env.staged("FGAJI_LAMA", 10, QDate(2012, 1, 1), 5, 1, {{"GAPOK", 700}});

    env.post(5);

    EXPECT_EQ(env.nips(5, rencana()), (QStringList{"01", "03", "09"}));
    db::ResultSet nine = env.line(9, 5, rencana());
    EXPECT_EQ(nine.money(0, "GAPOK"), 860);
    EXPECT_EQ(nine.money(0, "TBULAT"), 0);
    EXPECT_EQ(nine.money(0, "KOTOR"), 860);
    EXPECT_EQ(nine.money(0, "BERSIH"), 860);
    EXPECT_EQ(nine.integer(0, "NU"), 1);
    EXPECT_EQ(nine.integer(0, "HAL"), 1);
    EXPECT_EQ(nine.rawText(0, "CATATAN"), " ");
    EXPECT_EQ(nine.rawText(0, "NAMA"), "PEGAWAI 9");
    db::ResultSet one = env.line(1, 5, rencana());
    EXPECT_EQ(one.money(0, "TJBERAS"), 9960);
    EXPECT_EQ(one.money(0, "GAPOK"), 900);
    EXPECT_EQ(one.money(0, "TBULAT"), 0);
    EXPECT_EQ(env.line(3, 5, rencana()).money(0, "GAPOK"), 700);

    // op's ten employees of 001 and 003 are listed, those without new months included.
    ASSERT_EQ(env.progress.statuses.size(), 10);
    EXPECT_EQ(env.progress.statuses.back(), "    10/    10");
    EXPECT_EQ(env.progress.position, 10);
    EXPECT_FALSE(env.progress.hidden);
    EXPECT_EQ(env.dialogs.texts("message"), (QStringList{unwrittenMessage({}, {}, {nip(9)}),
                                                          "PROSES CREATE RAPEL GAJI SELESAI\nJUMLAH RECORD :    3"}));
    EXPECT_EQ(env.dialogs.shown.back().title, "INFO");

    env.dialogs.shown.clear();
    env.post(5, QString(), QDate(2012, 7, 15));
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"PROSES CREATE RAPEL GAJI GAGAL"});
}

TEST(RapelPosting, RoundingMoveTakesTheFirstNonZeroOfRiceBaseEselonFunctional) {
    struct Case {
        const char* what;
        Amount diff, expected;
    };
    const std::vector<Case> cases = {
        {"base salary", {{"TBULAT", -40}, {"GAPOK", 900}}, {{"TBULAT", 0}, {"GAPOK", 860}}},
        {"rice first", {{"TBULAT", -40}, {"TJBERAS", 250}, {"GAPOK", 900}},
         {{"TBULAT", 0}, {"TJBERAS", 210}, {"GAPOK", 900}}},
        {"negative rice", {{"TBULAT", -40}, {"TJBERAS", -100}}, {{"TBULAT", 0}, {"TJBERAS", -140}}},
        {"functional last", {{"TBULAT", -5}, {"TJFUNGSI", 10}}, {{"TBULAT", 0}, {"TJFUNGSI", 5}}},
        {"nothing to take it", {{"TBULAT", -40}, {"TJUMUM", 500}}, {{"TBULAT", -40}, {"TJUMUM", 500}}},
        {"positive stays", {{"TBULAT", 40}, {"GAPOK", 900}}, {{"TBULAT", 40}, {"GAPOK", 900}}},
    };
    for (const Case& c : cases) {
        Amounts a{}, want{};
        for (const auto& [col, v] : c.diff) a[amountIndex(col)] = v;
        for (const auto& [col, v] : c.expected) want[amountIndex(col)] = v;
        moveNegativeRounding(a);
        EXPECT_EQ(a, want) << c.what;
    }
}

// ---------------------------------------------------------------- kind 6

TEST(UangDukaPosting, BenefitLineWithoutDeductions) {
    PostEnv env("post_uangduka");
    env.benefit(nip(8), QDate(2012, 4, 17),
                {{"GAPOK", 7500000}, {"TJISTRI", 750000}, {"TJANAK", 300000}, {"TJBERAS", 150000}, {"TBULAT", 0},
                 {"KOTOR", 8700000}, {"BERSIH", 8700000}});
    env.benefit(nip(9), QVariant(), {{"GAPOK", 2700000}, {"KOTOR", 2700000}, {"BERSIH", 2700000}});
    env.benefit(nip(8), QDate(2012, 4, 17), {{"GAPOK", 1}}, QDate(2012, 7, 1));  // another date
    env.benefit(nip(6), QDate(2012, 4, 1), {{"GAPOK", 1}});                     // SKPD 002, outside op's scope
    env.benefit("999", QDate(2012, 4, 1), {{"GAPOK", 1}});                      // no master row

    env.post(6);

    EXPECT_EQ(env.nips(6, rencana()), (QStringList{"08", "09"}));
    db::ResultSet eight = env.line(8, 6, rencana());
    EXPECT_EQ(eight.money(0, "GAPOK"), 7500000);
    EXPECT_EQ(eight.money(0, "TJBERAS"), 150000);
    EXPECT_EQ(eight.money(0, "KOTOR"), 8700000);
    EXPECT_EQ(eight.money(0, "BERSIH"), 8700000);
    for (const char* col : {"PIWP", "PASKES", "PPAJAK", "PBULOG", "PTAPERUM", "PSEWA", "PHUTANG", "PKORPRI",
                            "PIRDHATA", "PKOPERASI", "POTONGAN"})
        EXPECT_EQ(eight.money(0, col), 0) << col;  // the master's corps code asks a contribution
    EXPECT_FALSE(eight.isNull(0, "PKORPRI"));
    EXPECT_EQ(eight.integer(0, "NU"), 0);
    EXPECT_EQ(eight.integer(0, "HAL"), 0);
    EXPECT_EQ(eight.rawText(0, "CATATAN"), "WAFAT TGL 2012-04-17");
    EXPECT_EQ(eight.rawText(0, "NAMA"), "PEGAWAI 8");
    EXPECT_EQ(eight.text(0, "KDSKPD"), "003");
    EXPECT_EQ(env.line(9, 6, rencana()).rawText(0, "CATATAN"), "");

    EXPECT_EQ(env.progress.statuses, (QStringList{"Proses :      1", "Proses :      2"}));
    EXPECT_TRUE(env.progress.hidden);
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"PROSES SELESAI\nJUMLAH DATA DIPROSES :      2"});
    EXPECT_EQ(env.state.MTGLRENCANA, rencana());
    EXPECT_EQ(env.state.MTGLGAJI, runMonth());
}

// ---------------------------------------------------------------- every kind

namespace {

// Staged pay of employee n for the kind; `variant` changes every amount.
class EveryPosting : public ::testing::TestWithParam<int> {};

}  // namespace

TEST_P(EveryPosting, LeavesOtherSkpdsAndPostsAgainTheSame) {
    const int kind = GetParam();
    PostEnv env(QStringLiteral("post_every%1").arg(kind));
    for (int n : {1, 9, 6}) stage(env, kind, n, 1);
    env.state.muser = "adm";
    env.post(kind);
    ASSERT_EQ(env.nips(kind, rencana()), (QStringList{"01", "06", "09"}));
    const QStringList six = dump(env.line(6, kind, rencana()));

    // op holds 001 and 003: the line of 6 (SKPD 002) stays as adm formed it.
    env.state.muser = "op";
    env.unstage(6);
    stage(env, kind, 6, 2);
    env.post(kind);
    EXPECT_EQ(dump(env.line(6, kind, rencana())), six);
    EXPECT_EQ(env.line(1, kind, rencana()).money(0, "GAPOK"), env.line(9, kind, rencana()).money(0, "GAPOK"));
    const QStringList lines = dump(env.lines(kind, rencana()));
    const QStringList segments = dump(env.segments());

    // Posting again gives the same lines and segments; one SKPD leaves the other's.
    env.post(kind);
    EXPECT_EQ(dump(env.lines(kind, rencana())), lines);
    EXPECT_EQ(dump(env.segments()), segments);
    env.post(kind, "003");
    EXPECT_EQ(dump(env.lines(kind, rencana())), lines);

    // An employee of op's whose line of the date stands under SKPD 002 keeps
    // that line as it is, is named, and is not counted as posted.
    env.conn().exec("UPDATE FGAJI SET KDSKPD = '002' WHERE NIP = ?n AND TGLGAJI = ?t AND KDJNSTRANS = ?k",
                    {{"n", nip(1)}, {"t", rencana()}, {"k", kind}});
    env.conn().exec("UPDATE FGAJI_KEKURANGAN SET KDSKPD = '002' WHERE NIP = ?n", {{"n", nip(1)}});
    const QStringList moved = dump(env.line(1, kind, rencana()));
    const int movedSegments = env.conn().scalar("SELECT COUNT(*) FROM FGAJI_KEKURANGAN WHERE NIP = ?n", {{"n", nip(1)}}).toInt();
    env.unstage(1);
    stage(env, kind, 1, 3);
    env.dialogs.shown.clear();
    env.post(kind);
    EXPECT_EQ(dump(env.line(1, kind, rencana())), moved);
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI_KEKURANGAN WHERE NIP = ?n", {{"n", nip(1)}}).toInt(),
              movedSegments);
    const QStringList messages = env.dialogs.texts("message");
    ASSERT_EQ(messages.size(), 2);
    EXPECT_TRUE(messages[0].contains(nip(1))) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].startsWith("GAJI PEGAWAI BERIKUT TIDAK DIBENTUK")) << messages[0].toStdString();
    EXPECT_TRUE(messages[1].endsWith(kind == 4 || kind == 5 ? ":    1" : ":      1")) << messages[1].toStdString();

    // A working table that cannot be read stops the posting before it deletes anything.
    const std::map<int, QString> read = {{2, "FGAJI_SUSULAN"}, {4, "DETIL_KEKURANGAN"}, {5, "FGAJI_LAMA"},
                                         {6, "FGAJI_UANGDUKA"}};
    const QStringList before = dump(env.lines(kind, rencana())) + dump(env.segments());
    ASSERT_TRUE(env.conn().exec(QStringLiteral("RENAME TABLE %1 TO GONE").arg(read.at(kind))).ok);
    env.dialogs.shown.clear();
    env.post(kind);
    EXPECT_EQ(dump(env.lines(kind, rencana())) + dump(env.segments()), before);
    ASSERT_EQ(env.dialogs.shown.size(), 1u);
    EXPECT_TRUE(env.dialogs.shown[0].text.contains("TIDAK DAPAT DIBACA, PROSES DIBATALKAN"))
        << env.dialogs.shown[0].text.toStdString();
    EXPECT_EQ(env.dialogs.shown[0].icon, ui::Icon::Error);
}

// A zero date in the master (older data) goes into the line as no date, as
// a date left empty does.
TEST_P(EveryPosting, ZeroMasterDatesArePostedAsNone) {
    const int kind = GetParam();
    PostEnv env(QStringLiteral("post_zerodate%1").arg(kind));
    const QStringList dates = {"TGLLHR", "TMTSTOP", "TMTTABEL"};
    for (const QString& d : dates) ASSERT_TRUE(env.conn().exec(QStringLiteral("UPDATE MSTPEGAWAI SET %1 = '0000-00-00' WHERE NIP = ?n").arg(d), {{"n", nip(9)}}).ok);
    env.setMaster(10, "TMTSTOP", QVariant());
    env.setMaster(10, "TMTTABEL", QDate(2011, 1, 1));
    for (int n : {9, 10}) stage(env, kind, n, 1);
    env.post(kind);
    const db::ResultSet zero = env.line(9, kind, rencana()), other = env.line(10, kind, rencana());
    ASSERT_EQ(zero.rowCount(), 1);
    ASSERT_EQ(other.rowCount(), 1);
    // Read as the server holds them: a zero date and NULL read alike through a result set.
    for (const QString& d : dates)
        EXPECT_EQ(env.conn()
                      .scalar(QStringLiteral("SELECT %1 IS NULL FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = ?k AND NIP = ?n").arg(d),
                              {{"t", rencana()}, {"k", kind}, {"n", nip(9)}})
                      .toInt(),
                  1)
            << d.toStdString();
    EXPECT_TRUE(other.isNull(0, "TMTSTOP"));
    EXPECT_EQ(other.date(0, "TMTTABEL"), QDate(2011, 1, 1));
    EXPECT_EQ(other.date(0, "TGLLHR"), QDate(1970, 1, 1));
}

// Codes the master leaves empty (NULL) stay empty on the posted line, as on
// the staged rows and the monthly lines; codes it holds are copied.
TEST_P(EveryPosting, EmptyMasterCodesStayEmpty) {
    const int kind = GetParam();
    PostEnv env(QStringLiteral("post_null%1").arg(kind));
    const QStringList codes = {"KDJENKEL", "KDSTAPEG", "KDBERAS", "KDTKD", "KDHITUNG"};
    for (const QString& c : codes) env.setMaster(9, c, QVariant());
    for (int n : {1, 9}) stage(env, kind, n, 1);
    env.post(kind);
    const db::ResultSet empty = env.line(9, kind, rencana()), held = env.line(1, kind, rencana());
    ASSERT_EQ(empty.rowCount(), 1);
    ASSERT_EQ(held.rowCount(), 1);
    const db::ResultSet master =
        env.conn().query("SELECT * FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip(1)}});
    for (const QString& c : codes) {
        EXPECT_TRUE(empty.isNull(0, c)) << c.toStdString() << " " << db::valueText(empty.value(0, c)).toStdString();
        EXPECT_EQ(db::valueText(held.value(0, c)), db::valueText(master.value(0, c))) << c.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, EveryPosting, ::testing::Values(2, 4, 5, 6));

// ---------------------------------------------------------------- the screen

TEST(PostingScreen, CreatePostsTheChosenKindAtThePlannedDate) {
    PostEnv env("post_screen");
    for (int kind : {2, 4, 5, 6}) stage(env, kind, 9, 1);
    struct Case {
        int kind;
        QString closing;
    };
    const std::vector<Case> cases = {{2, "PROSES SELESAI"},
                                     {4, "PROSES CREATE KEKURANGAN GAJI SELESAI"},
                                     {5, "PROSES CREATE RAPEL GAJI SELESAI"},
                                     {6, "PROSES SELESAI"}};
    GajiFrm screen(env.state);
    screen.rencanaBox()->setText("15-06-2012");
    for (const Case& c : cases) {
        env.dialogs.shown.clear();
        screen.kindList()->setCurrentIndex(c.kind - 1);
        EXPECT_FALSE(screen.rencanaBox()->isHidden());
        screen.create();
        EXPECT_EQ(env.nips(c.kind, rencana()), QStringList{"09"}) << c.kind;
        // The back pay names 9, whose shortfall rows the shortfall line holds.
        ASSERT_EQ(env.dialogs.count("message"), c.kind == 5 ? 2 : 1) << c.kind;
        if (c.kind == 5) EXPECT_EQ(env.dialogs.texts("message")[0], unwrittenMessage({}, {}, {nip(9)}));
        EXPECT_TRUE(env.dialogs.texts("message").back().startsWith(c.closing)) << c.kind;
    }
}

// Kind-4 rows staged at the planned date of a back-pay posting enter its
// kind-5 line, unless they are posted as a shortfall line already; either
// posting leaves out what the other has paid and names the employee.
TEST(RapelPosting, ShortfallRowsArePaidOnceWhicheverPostingComesFirst) {
    struct Case {
        const char* what;
        std::vector<int> order;  // the postings, in turn
        qint64 rapelGapok;       // GAPOK of 9's kind-5 line
        bool shortfallLine;      // 9 has a kind-4 line
        int namedBy;             // the posting that names 9 (0: none)
    };
    const Case cases[] = {
        {"back pay alone", {5}, 900 + 1000000, false, 0},
        {"back pay, then shortfall", {5, 4}, 900 + 1000000, false, 4},
        {"shortfall, then back pay", {4, 5}, 900, true, 5},
        {"shortfall, back pay, back pay again", {4, 5, 5}, 900, true, 5},
        {"back pay, shortfall, back pay again", {5, 4, 5}, 900 + 1000000, false, 4},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PostEnv env(QStringLiteral("post_once%1").arg(++n));
        for (int month = 1; month <= 2; ++month) {
            env.staged("FGAJI_BARU", 9, QDate(2012, month, 1), 5, 1, {{"GAPOK", 1000450}, {"BERSIH", 1000450}});
            env.staged("FGAJI_LAMA", 9, QDate(2012, month, 1), 5, 1, {{"GAPOK", 1000000}, {"BERSIH", 1000000}});
        }
        env.staged("FGAJI_BARU", 9, QDate(2012, 3, 1), 4, 1, {{"GAPOK", 5000000}, {"BERSIH", 5000000}});
        env.staged("FGAJI_LAMA", 9, QDate(2012, 3, 1), 4, 1, {{"GAPOK", 4000000}, {"BERSIH", 4000000}});
        int named = 0;
        for (int kind : c.order) {
            env.dialogs.shown.clear();
            env.post(kind);
            for (const QString& m : env.dialogs.texts("message"))
                if (m.startsWith("KEKURANGAN GAJI PEGAWAI BERIKUT SUDAH DIBAYAR") && m.contains(nip(9))) named = kind;
        }
        EXPECT_EQ(env.line(9, 5, rencana()).money(0, "GAPOK"), c.rapelGapok);
        EXPECT_EQ(env.line(9, 4, rencana()).rowCount(), c.shortfallLine ? 1 : 0);
        EXPECT_EQ(named, c.namedBy);
        // Whatever the order, the shortfall of 1,000,000 is paid exactly once.
        const qint64 paid = env.line(9, 5, rencana()).money(0, "GAPOK") +
                            (c.shortfallLine ? env.line(9, 4, rencana()).money(0, "GAPOK") : 0);
        EXPECT_EQ(paid, 900 + 1000000);
    }
}

// Posting one SKPD: an employee's line of the date and kind under another
// SKPD is replaced when the user holds that SKPD, and stays (named) when not.
TEST(PostingLines, ALineUnderAnotherSkpdIsReplacedOnlyWithTheRightOnIt) {
    for (int kind : {2, 5, 6}) {
        PostEnv env(QStringLiteral("post_other%1").arg(kind));
        env.state.muser = "op";  // holds 001 and 003, not 002
        stage(env, kind, 1, 1);  // employee 1 of SKPD 001
        env.post(kind, "001");
        struct Case {
            const char* skpd;
            bool held;
        };
        for (const Case& c : {Case{"003", true}, Case{"002", false}}) {
            SCOPED_TRACE(std::to_string(kind) + " " + c.skpd);
            env.conn().exec("UPDATE FGAJI SET KDSKPD = ?s WHERE NIP = ?n AND TGLGAJI = ?t AND KDJNSTRANS = ?k",
                            {{"s", c.skpd}, {"n", nip(1)}, {"t", rencana()}, {"k", kind}});
            const QStringList before = dump(env.line(1, kind, rencana()));
            env.unstage(1);
            stage(env, kind, 1, 2);
            env.dialogs.shown.clear();
            env.post(kind, "001");
            const db::ResultSet after = env.line(1, kind, rencana());
            ASSERT_EQ(after.rowCount(), 1);
            const QStringList messages = env.dialogs.texts("message");
            if (c.held) {
                EXPECT_NE(dump(after), before);
                EXPECT_EQ(after.text(0, "KDSKPD"), "001");
                for (const QString& m : messages) EXPECT_FALSE(m.contains(nip(1))) << m.toStdString();
            } else {
                EXPECT_EQ(dump(after), before);
                ASSERT_FALSE(messages.isEmpty());
                EXPECT_TRUE(messages[0].startsWith("GAJI PEGAWAI BERIKUT TIDAK DIBENTUK")) << messages[0].toStdString();
                EXPECT_TRUE(messages[0].contains(nip(1)));
            }
        }
    }
}

// The planned date box reads the forms the salary-list screen reads; an
// unreadable date is said and nothing is posted.
TEST(PostingScreen, PlannedDateInTheFormsOfTheSalaryListOrAMessage) {
    PostEnv env("post_dates");
    stage(env, 5, 9, 1);
    GajiFrm screen(env.state);
    screen.kindList()->setCurrentIndex(4);  // kind 5
    struct Case {
        const char* typed;
        bool read;
    };
    for (const Case& c : {Case{"31-02-2012", false}, Case{"besok", false}, Case{"", false}, Case{"15-06-2012", true},
                          Case{"15/06/2012", true}, Case{"15-6-2012", true}, Case{"2012-06-15", true}}) {
        SCOPED_TRACE(c.typed);
        env.conn().exec("DELETE FROM FGAJI WHERE KDJNSTRANS = 5");
        env.dialogs.shown.clear();
        screen.rencanaBox()->setText(c.typed);
        screen.create();
        EXPECT_EQ(env.nips(5, rencana()), c.read ? QStringList{"09"} : QStringList{});
        ASSERT_FALSE(env.dialogs.texts("message").isEmpty());
        EXPECT_EQ(env.dialogs.texts("message").back().startsWith("TANGGAL RENCANA BAYAR TIDAK VALID"), !c.read);
    }
    EXPECT_EQ(env.conn().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDJNSTRANS = 5 AND TGLGAJI <> ?t", {{"t", rencana()}}).toInt(), 0);
}
