// Every table becomes InnoDB in place: columns, keys and rows as they were,
// a second start sends nothing; a table the server will not convert stops
// the start with its name and the server's reason; a table still without
// its natural key gets it, unless rows share it (they are reported, not
// deleted).
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "core/register.h"
#include "core/splashscreen.h"
#include "olderlayout.h"
#include "support/testdb.h"

using namespace vendaro;
using test::must;
using test::rows;

namespace {

QStringList baseTables(db::Connection& c) {
    return rows(c, "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                   "AND TABLE_TYPE = 'BASE TABLE' ORDER BY TABLE_NAME");
}

// Per table: its columns, its keys and CHECKSUM TABLE of its rows.
struct TableState {
    QStringList columns, keys;
    QString checksum;
    bool operator==(const TableState& o) const {
        return columns == o.columns && keys == o.keys && checksum == o.checksum;
    }
};

TableState stateOf(db::Connection& c, const QString& table) {
    return {test::columnLines(c, table), test::keyLines(c, table),
            rows(c, QStringLiteral("CHECKSUM TABLE %1 EXTENDED").arg(table)).value(0).section('|', 1)};
}

// A table of 40 fixed 255-character columns: MyISAM holds such rows, InnoDB
// refuses a row that size.
void tooWideForInnoDb(db::Connection& c, const QString& table) {
    QStringList cols;
    for (int i = 1; i <= 40; ++i) cols << QStringLiteral("K%1 char(255)").arg(i);
    must(c, QStringLiteral("SET SESSION innodb_strict_mode = ON"));
    must(c, QStringLiteral("CREATE TABLE %1 (ID int NOT NULL, %2, PRIMARY KEY (ID)) ENGINE=MyISAM DEFAULT CHARSET=latin1")
                .arg(table, cols.join(", ")));
    must(c, QStringLiteral("INSERT INTO %1 (ID, K1) VALUES (1, 'A')").arg(table));
}

}  // namespace

TEST(Storage, AnAllMyIsamInstallationEndsAllInnoDbWithRowsAndKeysUnchanged) {
    test::TestDatabase db("mig_storage");
    db::Connection& c = db.conn();
    test::makeOlderLayout(c);
    migrateSchema(c);
    must(c, "INSERT INTO MSTPEGAWAI (NIP, NAMA, GAPOK) VALUES ('196001011985031001', 'AHMAD', 2500000), "
            "('197505052000122002', 'SITI', 2000000)");
    must(c, "INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, NAMA, GAPOK, BERSIH) VALUES "
            "('2012-05-01', 1, '196001011985031001', 'AHMAD', 2500000, 2400000), "
            "('2012-05-01', 1, '197505052000122002', 'SITI', 2000000, 1900000)");
    must(c, "INSERT INTO HUTANG (NIP, KDHUTANG, NORUT, JMLHUTANG) VALUES ('196001011985031001', 1, 1, 600000)");
    must(c, "INSERT INTO JADWAL (NIP, KDHUTANG, NORUT, TGLCICILAN, JMLCICILAN) VALUES "
            "('196001011985031001', 1, 1, '2012-04-01', 300000)");
    must(c, "INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('admin', '001'), ('admin', '002')");
    must(c, "INSERT INTO HISTORIS_GAPOK (TMTGAJI, NIP, GAPOK) VALUES ('2012-01-01', '196001011985031001', 2500000)");
    must(c, "INSERT INTO GAPOK_TBL (TMT_GAPOK, KDKELOMPOK, KDPANGKAT, MASKER, NILAI_BAWAH) VALUES "
            "('2012-01-01', 1, '31', 0, 2064100), ('2012-01-01', 1, '31', 2, 2129100)");
    must(c, "INSERT INTO TPARAM_TBL (TMTBERLAKU, TISTRI, TANAK) VALUES ('2012-01-01', 10, 2)");
    // An installation of an older build: every table MyISAM.
    const QStringList tables = baseTables(c);
    ASSERT_GT(tables.size(), 60);
    for (const QString& t : tables) must(c, QStringLiteral("ALTER TABLE %1 ENGINE=MyISAM").arg(t));
    std::map<QString, TableState> before;
    for (const QString& t : tables) before[t] = stateOf(c, t);

    migrate::Log first;
    const migrate::StorageResult done = transactionalStorage(c, &first);
    EXPECT_TRUE(done.ok()) << done.stop.toStdString();
    EXPECT_TRUE(done.notices.isEmpty());
    EXPECT_TRUE(first.refused.empty()) << first.refused.front().error.toStdString();
    EXPECT_EQ(first.changes.size(), tables.size());  // one line per table converted
    for (const QString& t : tables) {
        EXPECT_EQ(test::engineOf(c, t), "InnoDB") << t.toStdString();
        EXPECT_TRUE(stateOf(c, t) == before[t]) << t.toStdString() << " " << before[t].checksum.toStdString() << " -> "
                                                << stateOf(c, t).checksum.toStdString();
        EXPECT_TRUE(test::collationOf(c, t).startsWith("latin1")) << t.toStdString();
    }
    // The trigger of a deleted debt still takes its schedule along.
    must(c, "DELETE FROM HUTANG WHERE NIP = '196001011985031001'");
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM JADWAL"), QStringList{"0"});

    // A second start converts nothing and changes nothing.
    const test::Snapshot once = test::snapshot(c);
    QStringList sent;
    c.setStatementHook([&](const QString& sql) { sent << sql; });
    migrate::Log second;
    EXPECT_TRUE(transactionalStorage(c, &second).ok());
    c.setStatementHook({});
    for (const QString& s : sent) EXPECT_FALSE(s.startsWith("ALTER")) << s.toStdString();
    EXPECT_TRUE(second.changes.isEmpty());
    EXPECT_TRUE(test::snapshot(c) == once) << test::differences(once, test::snapshot(c)).join(", ").toStdString();
}

TEST(Storage, ATableTheServerWillNotConvertStopsTheStartWithItsNameAndReason) {
    test::TestDatabase db("mig_storage_refused");
    db::Connection& c = db.conn();
    migrateSchema(c);
    tooWideForInnoDb(c, "CATATAN_LEBAR");
    must(c, "ALTER TABLE TPARAM_TBL ENGINE=MyISAM");

    migrate::Log log;
    const migrate::StorageResult r = transactionalStorage(c, &log);
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.stop.startsWith("TABEL CATATAN_LEBAR TIDAK DAPAT DIUBAH KE PENYIMPANAN TRANSAKSI (InnoDB)\n"))
        << r.stop.toStdString();
    EXPECT_TRUE(r.stop.contains("Row size too large")) << r.stop.toStdString();
    EXPECT_EQ(test::engineOf(c, "CATATAN_LEBAR"), "MyISAM");
    EXPECT_EQ(rows(c, "SELECT ID, K1 FROM CATATAN_LEBAR"), QStringList{"1|A"});

    // At start-up: the box with that message, and the connection given up,
    // so no login screen follows.
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    state.folders.installation = test::installationDir();
    state.dialogs = &dialogs;
    state.screens = &registry;
    state.cpublic = [](AppState&) {};
    registerCoreScreens(registry);
    db.attach(state);
    dialogs.screens["splashscreen"] = [&](QDialog& d) {
        auto& s = dynamic_cast<SplashScreen&>(d);
        s.prepare();
        EXPECT_FALSE(s.closingTimer().isActive());
        return d.result();
    };
    registry.open("splashscreen", state);
    ASSERT_EQ(dialogs.texts("message").size(), 1);
    EXPECT_TRUE(dialogs.texts("message")[0].startsWith("TABEL CATATAN_LEBAR TIDAK DAPAT DIUBAH"));
    EXPECT_EQ(dialogs.shown.back().icon, ui::Icon::Error);
    EXPECT_EQ(state.con, 0);
}

TEST(Storage, ATableWithoutItsNaturalKeyGetsItUnlessRowsShareIt) {
    test::TestDatabase db("mig_storage_keys");
    db::Connection& c = db.conn();
    migrateSchema(c);
    // Scale rows of an older build: no key at all; parameter rows: one date twice.
    must(c, "ALTER TABLE GAPOK_TBL DROP PRIMARY KEY, ENGINE=MyISAM");
    must(c, "INSERT INTO GAPOK_TBL (TMT_GAPOK, KDKELOMPOK, KDPANGKAT, MASKER, NILAI_BAWAH) VALUES "
            "('2012-01-01', 1, '31', 0, 2064100), ('2012-01-01', 1, '31', 2, 2129100)");
    must(c, "ALTER TABLE TPARAM_TBL DROP PRIMARY KEY");
    must(c, "DELETE FROM TPARAM_TBL");
    must(c, "INSERT INTO TPARAM_TBL (TMTBERLAKU, TISTRI) VALUES ('2012-01-01', 10), ('2012-01-01', 11), ('2013-01-01', 10)");

    migrate::Log log;
    const migrate::StorageResult r = transactionalStorage(c, &log);
    ASSERT_TRUE(r.ok()) << r.stop.toStdString();
    EXPECT_EQ(test::keyLines(c, "GAPOK_TBL").value(0), "PRIMARY(TMT_GAPOK,KDKELOMPOK,KDPANGKAT,MASKER)");
    EXPECT_EQ(test::engineOf(c, "GAPOK_TBL"), "InnoDB");
    EXPECT_TRUE(log.changes.contains("GAPOK_TBL: PRIMARY KEY (TMT_GAPOK, KDKELOMPOK, KDPANGKAT, MASKER) added"))
        << log.changes.join("; ").toStdString();
    // The shared date is reported with its rows, nothing deleted, no key.
    ASSERT_EQ(r.notices.size(), 1);
    EXPECT_EQ(r.notices[0], "TABEL TPARAM_TBL MEMUAT DATA GANDA PADA KUNCI (TMTBERLAKU):\n2012-01-01 (2 BARIS)\n"
                            "DATA TIDAK DIHAPUS. PERBAIKI DATA GANDA INI, LALU JALANKAN ULANG PROGRAM");
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM TPARAM_TBL"), QStringList{"3"});
    EXPECT_TRUE(test::keyLines(c, "TPARAM_TBL").isEmpty());
    // Once the operator put it right, the next start adds the key.
    must(c, "DELETE FROM TPARAM_TBL WHERE TISTRI = 11");
    EXPECT_TRUE(transactionalStorage(c).notices.isEmpty());
    EXPECT_EQ(test::keyLines(c, "TPARAM_TBL"), QStringList{"PRIMARY(TMTBERLAKU)"});
}

TEST(Storage, AHistoryNumberedPerGroupStopsTheStartAndKeepsItsEngineAndNumbering) {
    test::TestDatabase db("mig_storage_ai");
    db::Connection& c = db.conn();
    must(c, "CREATE TABLE HISTORIS_CATATAN (NIP varchar(18) NOT NULL, NOURUT int NOT NULL AUTO_INCREMENT, "
            "KETERANGAN varchar(50), PRIMARY KEY (NIP, NOURUT)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
    must(c, "CREATE TABLE HISTORIS_LAIN (ID int NOT NULL AUTO_INCREMENT, NIP varchar(18), PRIMARY KEY (ID)) "
            "ENGINE=MyISAM DEFAULT CHARSET=latin1");
    migrate::Log log;
    const migrate::StorageResult r = transactionalStorage(c, &log);
    EXPECT_EQ(test::engineOf(c, "HISTORIS_CATATAN"), "MyISAM");
    ASSERT_FALSE(r.ok());
    EXPECT_TRUE(r.stop.startsWith("TABEL HISTORIS_CATATAN TIDAK DAPAT DIUBAH")) << r.stop.toStdString();
    EXPECT_TRUE(r.stop.contains("AUTO_INCREMENT")) << r.stop.toStdString();
    // Each employee's entries still count from 1.
    must(c, "INSERT INTO HISTORIS_CATATAN (NIP, KETERANGAN) VALUES ('A', 'X'), ('A', 'Y'), ('B', 'Z')");
    EXPECT_EQ(rows(c, "SELECT NIP, NOURUT FROM HISTORIS_CATATAN ORDER BY NIP, NOURUT"),
              (QStringList{"A|1", "A|2", "B|1"}));
}

// An older installation without the keys of the older arrears months and of
// the dated histories gets them, so their insert-or-update statements
// overwrite a month rather than add it again; months stored twice are
// reported and left, as for every other table.
TEST(Storage, TheArrearsMonthsAndTheDatedHistoriesGetTheirKeys) {
    test::TestDatabase db("mig_storage_hist");
    db::Connection& c = db.conn();
    migrateSchema(c);
    const char* histories[] = {"HISTORIS_GAPOK", "HISTORIS_ESELON", "HISTORIS_FUNGSIONAL", "HISTORIS_FUNGSIKHUSUS",
                               "HISTORIS_JIWA", "HISTORIS_SATKER", "HISTORIS_STAPEG"};
    must(c, "ALTER TABLE FGAJI_DETIL_UKP DROP PRIMARY KEY");
    for (const char* t : histories) must(c, QStringLiteral("ALTER TABLE %1 DROP PRIMARY KEY").arg(t));
    must(c, "INSERT INTO FGAJI_DETIL_UKP (TGLRENCANA, TGLGAJI, KDJNSTRANS, NIP, GAPOKB) VALUES "
            "('2012-06-01', '2012-01-01', 4, 'A', 100), ('2012-06-01', '2012-02-01', 4, 'A', 100)");
    // The eselon history holds one month twice.
    must(c, "INSERT INTO HISTORIS_ESELON (TMTGAJI, NIP, KDESELON) VALUES ('2011-03-01', 'A', '21'), ('2011-03-01', 'A', '22')");

    migrate::Log log;
    const migrate::StorageResult r = transactionalStorage(c, &log);
    ASSERT_TRUE(r.ok()) << r.stop.toStdString();
    EXPECT_EQ(test::keyLines(c, "FGAJI_DETIL_UKP").value(0), "PRIMARY(TGLRENCANA,NIP,TGLGAJI)");
    for (const char* t : histories) {
        if (QString(t) == "HISTORIS_ESELON") continue;
        EXPECT_EQ(test::keyLines(c, t).value(0), "PRIMARY(TMTGAJI,NIP)") << t;
    }
    ASSERT_EQ(r.notices.size(), 1) << r.notices.join("\n").toStdString();
    EXPECT_EQ(r.notices[0], "TABEL HISTORIS_ESELON MEMUAT DATA GANDA PADA KUNCI (TMTGAJI, NIP):\n2011-03-01 / A (2 BARIS)\n"
                            "DATA TIDAK DIHAPUS. PERBAIKI DATA GANDA INI, LALU JALANKAN ULANG PROGRAM");
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM HISTORIS_ESELON"), QStringList{"2"});

    // The older arrears screen's "Data Baru" writes a month again: one row stays.
    must(c, "INSERT INTO FGAJI_DETIL_UKP (TGLRENCANA, TGLGAJI, KDJNSTRANS, NIP, GAPOKB) VALUES "
            "('2012-06-01', '2012-01-01', 4, 'A', 200) ON DUPLICATE KEY UPDATE GAPOKB = 200");
    EXPECT_EQ(rows(c, "SELECT TGLGAJI, GAPOKB FROM FGAJI_DETIL_UKP ORDER BY TGLGAJI"),
              (QStringList{"2012-01-01|200", "2012-02-01|100"}));
    // Once the double month is put right, the next start keys the eselon history too.
    must(c, "DELETE FROM HISTORIS_ESELON WHERE KDESELON = '22'");
    EXPECT_TRUE(transactionalStorage(c).notices.isEmpty());
    EXPECT_EQ(test::keyLines(c, "HISTORIS_ESELON").value(0), "PRIMARY(TMTGAJI,NIP)");
}

