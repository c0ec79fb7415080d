// The migrations' single rules: the edition gate, older history and counter
// tables, the working tables' key, the rights grant and the account copy.
#include <QDate>
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "olderlayout.h"
#include "support/testdb.h"

using namespace vendaro;
using test::must;
using test::rows;

namespace {

// A fresh base schema with the working tables, brought up to date once.
struct Migrated {
    // The reference from c() points into this member, so a Migrated object must outlive each use
    // of the connection taken from it.
    test::TestDatabase db;
    explicit Migrated(const QString& name) : db(name) {
        test::ensureWorkingTables(db.conn());
        migrateSchema(db.conn());
    }
    db::Connection& c() { return db.conn(); }
};

}  // namespace

// Each case deletes the education row 1/11, sets EDISI to a starting state and calls
// updateprogram2. The row coming back is the sign that the edition body ran, its absence that the
// gate stayed shut.
TEST(EditionGate, RunsTheBodyOnceForAnyOtherOrMissingEdition) {
    struct Case {
        const char* name;
        const char* mark;  // statement leaving EDISI as an earlier build did; none: no row
        // Expected TGLDB|TGLEDISI after the call, also for the case in which the body is skipped.
        QStringList after;
        bool bodyRuns;
    };
    // The gate tests for equality, not for age: an EDISI of 2013-01-15 still runs the body and is
    // set back to 2012-05-09. TGLDB keeps its 2011-10-07 wherever a row existed; without a row
    // both dates become 2012-05-09.
    const std::vector<Case> cases = {
        {"no row", nullptr, {"2012-05-09|2012-05-09"}, true},
        {"older edition", "INSERT INTO EDISI VALUES ('2011-10-07', '2011-10-07')", {"2011-10-07|2012-05-09"}, true},
        {"later edition", "INSERT INTO EDISI VALUES ('2011-10-07', '2013-01-15')", {"2011-10-07|2012-05-09"}, true},
        {"empty edition", "INSERT INTO EDISI VALUES ('2011-10-07', NULL)", {"2011-10-07|2012-05-09"}, true},
        {"this edition", "INSERT INTO EDISI VALUES ('2011-10-07', '2012-05-09')", {"2011-10-07|2012-05-09"}, false},
    };
    // One database serves all cases, so each must reset both EDISI and the education row before it
    // calls updateprogram2, or it would see what the case before left.
    Migrated m("mig_gate");
    db::Connection& c = m.c();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        must(c, "DELETE FROM EDISI");
        if (k.mark) must(c, k.mark);
        // What the body brings back shows whether it ran.
        must(c, "DELETE FROM PENDIDIKAN_TBL WHERE JNSDIDIK = 1 AND KDDIDIK = 11");
        updateprogram2(c);
        EXPECT_EQ(rows(c, "SELECT TGLDB, TGLEDISI FROM EDISI"), k.after);
        // The seeds hold level 11 under JNSDIDIK 1 alone, so the count is 1 or 0 without naming
        // JNSDIDIK in the condition.
        EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM PENDIDIKAN_TBL WHERE KDDIDIK = 11"), QStringList{k.bodyRuns ? "1" : "0"});
        // The next start finds this edition and runs nothing.
        must(c, "DELETE FROM PENDIDIKAN_TBL WHERE JNSDIDIK = 1 AND KDDIDIK = 11");
        // Whatever the case began with, TGLEDISI is now 2012-05-09, so the row deleted again just
        // above has to stay away.
        updateprogram2(c);
        EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM PENDIDIKAN_TBL WHERE KDDIDIK = 11"), QStringList{"0"});
    }
}

// Two things are checked together: columns are inserted at their proper position in a history that
// already holds rows, and first entries are copied from MSTPEGAWAI for a NIP and TMTBERLAKU that
// the history does not hold yet.
TEST(EditionBody, OlderHistoriesGainTheirColumnsAndFirstEntriesFillOnlyMissingMonths) {
    test::TestDatabase db("mig_hist");
    db::Connection& c = db.conn();
    test::makeOlderLayout(c);
    // This older form lacks KDSTAPEG, TMTTABEL and TMT. The statement has no IF NOT EXISTS, so it
    // works only because makeOlderLayout leaves no table of this name; it must therefore come
    // after that call.
    must(c, "CREATE TABLE HISTORIS_GAPOK (TMTGAJI date NOT NULL, NIP varchar(18) NOT NULL, KDPANGKAT varchar(2), "
            "GAPOK int(8) DEFAULT 0, MASKER int(2) DEFAULT 0, PRSNGAPOK int(4) DEFAULT 0, TGLSKEP date, "
            "NOMORSKEP varchar(50) DEFAULT ' ', PENERBITSKEP varchar(50) DEFAULT ' ', KETERANGAN varchar(50) DEFAULT ' ', "
            "TGLUPDATE timestamp NULL DEFAULT CURRENT_TIMESTAMP, PRIMARY KEY (TMTGAJI, NIP)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
    // KDSTAWIN is the column missing here, and the table stays empty, so both employees are due a
    // first entry in it.
    must(c, "CREATE TABLE HISTORIS_JIWA (TMTGAJI date NOT NULL, NIP varchar(18) NOT NULL, JISTRI smallint(2) DEFAULT 0, "
            "JANAK smallint(2) DEFAULT 0, KETERANGAN varchar(100) DEFAULT ' ', TGLUPDATE timestamp NULL DEFAULT CURRENT_TIMESTAMP, "
            "PRIMARY KEY (TMTGAJI, NIP)) "
            "ENGINE=MyISAM DEFAULT CHARSET=latin1");
    // KDSTAWIN 2 for A differs from the new column's default of 1, which lets the last check tell
    // a value copied from the master from one merely filled in by the default.
    must(c, "INSERT INTO MSTPEGAWAI (NIP, TMTBERLAKU, KDSTAPEG, KDPANGKAT, GAPOK, JISTRI, JANAK, KDSTAWIN) VALUES "
            "('A', '2011-03-01', 4, '3C', 2500000, 1, 2, 2), ('B', '2011-03-01', 4, '3A', 2000000, 0, 0, 1)");
    // A has an entry at another month, B one at its TMTBERLAKU.
    must(c, "INSERT INTO HISTORIS_GAPOK (TMTGAJI, NIP, KDPANGKAT, GAPOK, KETERANGAN) VALUES "
            "('2009-04-01', 'A', '3B', 2300000, 'KENAIKAN PANGKAT'), ('2011-03-01', 'B', '3A', 1990000, 'SK LAMA')");

    migrateSchema(c);

    // The position matters as well as the definition: KDSTAPEG has to come third, right behind the
    // two key columns, not at the end of the table.
    EXPECT_EQ(test::columnLines(c, "HISTORIS_GAPOK").mid(0, 3),
              (QStringList{"TMTGAJI date NOT NULL", "NIP varchar(18) NOT NULL", "KDSTAPEG smallint(2) DEFAULT 4"}));
    EXPECT_EQ(test::columnNames(c, "HISTORIS_GAPOK"),
              (QStringList{"TMTGAJI", "NIP", "KDSTAPEG", "KDPANGKAT", "GAPOK", "MASKER", "PRSNGAPOK", "TMTTABEL", "TGLSKEP",
                           "NOMORSKEP", "PENERBITSKEP", "TMT", "KETERANGAN", "TGLUPDATE"}));
    EXPECT_EQ(test::columnLines(c, "HISTORIS_JIWA").last(), "KDSTAWIN smallint(2) DEFAULT 1");
    // A's 2009 row gets the new columns' defaults (KDSTAPEG 4, TMT NULL) and a second row for
    // 2011-03-01 from the master. B already has that month, so its 1990000 stands although the
    // master says 2000000.
    EXPECT_EQ(rows(c, "SELECT TMTGAJI, NIP, KDSTAPEG, KDPANGKAT, GAPOK, TMT, KETERANGAN FROM HISTORIS_GAPOK ORDER BY NIP, TMTGAJI"),
              (QStringList{"2009-04-01|A|4|3B|2300000|NULL|KENAIKAN PANGKAT", "2011-03-01|A|4|3C|2500000|2011-03-01|DATA AWAL",
                           "2011-03-01|B|4|3A|1990000|NULL|SK LAMA"}));
    EXPECT_EQ(rows(c, "SELECT NIP, JISTRI, JANAK, KDSTAWIN, KETERANGAN FROM HISTORIS_JIWA ORDER BY NIP"),
              (QStringList{"A|1|2|2|DATA AWAL", "B|0|0|1|DATA AWAL"}));
}

// The older MEMFILE has one counter a year and no KODE. The start moves it aside as MEMFILE_LAMA
// and gives each year's counter to SKPP, SP2D and SPM alike, so 231 for 2011 becomes three rows of
// 231.
TEST(CounterTable, AnOlderLayoutKeepsItsCountersUnderEveryKind) {
    test::TestDatabase db("mig_memfile");
    db::Connection& c = db.conn();
    test::makeOlderLayout(c);
    must(c, "CREATE TABLE MEMFILE (TAHUN smallint(6) NOT NULL, TEKSAWAL varchar(10) DEFAULT ' ', NOMOR int(11) DEFAULT 0, "
            "TEKS varchar(50) DEFAULT ' ') ENGINE=MyISAM DEFAULT CHARSET=latin1");
    // The values go in by position, so their order must follow the columns of the CREATE TABLE
    // above: TAHUN, TEKSAWAL, NOMOR, TEKS.
    must(c, "INSERT INTO MEMFILE VALUES (2011, '900/', 231, '/BPKD/'), (2012, '900/', 57, '/BPKD/')");

    migrateSchema(c);

    EXPECT_TRUE(test::columnNames(c, "MEMFILE").contains("KODE"));
    // The next number of every kind follows the highest given in its year: none is given twice.
    EXPECT_EQ(rows(c, "SELECT TAHUN, KODE, TEKSAWAL, NOMOR, TEKS, NMONTH, NYEAR FROM MEMFILE ORDER BY TAHUN, KODE"),
              (QStringList{"2011|SKPP|900/|231|/BPKD/|1|1", "2011|SP2D|900/|231|/BPKD/|1|1", "2011|SPM|900/|231|/BPKD/|1|1",
                           "2012|SKPP|900/|57|/BPKD/|1|1", "2012|SP2D|900/|57|/BPKD/|1|1", "2012|SPM|900/|57|/BPKD/|1|1"}));
    // The older table stays as it was.
    EXPECT_EQ(rows(c, "SELECT TAHUN, NOMOR FROM MEMFILE_LAMA ORDER BY TAHUN"), (QStringList{"2011|231", "2012|57"}));

    migrate::Log again;
    migrateSchema(c, &again);
    // Two years times three kinds make six. A start that converted the kept MEMFILE_LAMA once more
    // would change this count.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM MEMFILE"), QStringList{"6"});
}

// FGAJI_LAMA shows the normal change of key. FGAJI_BARU goes through three states: rows that
// collide on the new key, no key at all, and finally rows that fit.
TEST(WorkingTableKey, TheLineNumberJoinsTheKeyAndNoTableIsLeftWithoutOne) {
    test::TestDatabase db("mig_rekey");
    db::Connection& c = db.conn();
    test::makeOlderLayout(c);
    // FGAJI_LAMA: the older key; FGAJI_BARU: another key under which two rows
    // would collide on the new one.
    must(c, "INSERT INTO FGAJI_LAMA (TGLGAJI, KDJNSTRANS, NIP, TGLBAYAR) VALUES ('2011-01-01', 4, 'A', '2011-06-01')");
    // With KDPOSTING in the key, two rows may agree in the other four columns, which is what the
    // next insert needs.
    must(c, "ALTER TABLE FGAJI_BARU DROP PRIMARY KEY, ADD PRIMARY KEY (TGLGAJI, KDJNSTRANS, NIP, TGLBAYAR, KDPOSTING)");
    // Neither row names a NORUT, so both end up with the same line number, and (TGLGAJI,
    // KDJNSTRANS, NIP, TGLBAYAR, NORUT) would be a duplicate for KDPOSTING 1 and 2.
    must(c, "INSERT INTO FGAJI_BARU (TGLGAJI, KDJNSTRANS, NIP, TGLBAYAR, KDPOSTING, GAPOK) VALUES "
            "('2011-01-01', 5, 'A', '2011-06-01', 1, 100), ('2011-01-01', 5, 'A', '2011-06-01', 2, 200)");

    migrateSchema(c);

    // value(0) yields an empty string for a table without keys, so a lost key shows as a failed
    // comparison rather than an index out of range.
    EXPECT_EQ(test::keyLines(c, "FGAJI_LAMA").value(0), "PRIMARY(TGLGAJI,KDJNSTRANS,NIP,TGLBAYAR,NORUT)");
    EXPECT_EQ(rows(c, "SELECT NIP, NORUT FROM FGAJI_LAMA"), QStringList{"A|1"});
    must(c, "INSERT INTO FGAJI_LAMA (TGLGAJI, KDJNSTRANS, NIP, TGLBAYAR, NORUT) VALUES ('2011-01-01', 4, 'A', '2011-06-01', 2)");
    // Without a NORUT the row takes the default 1 and collides with the one already there. The
    // call goes through exec because the refusal is the expected result.
    EXPECT_FALSE(c.exec("INSERT INTO FGAJI_LAMA (TGLGAJI, KDJNSTRANS, NIP, TGLBAYAR) VALUES ('2011-01-01', 4, 'A', '2011-06-01')").ok);
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM FGAJI_LAMA"), QStringList{"2"});

    // The rows do not fit the new key: the table keeps its key and every row.
    EXPECT_EQ(test::keyLines(c, "FGAJI_BARU").value(0), "PRIMARY(TGLGAJI,KDJNSTRANS,NIP,TGLBAYAR,KDPOSTING)");
    EXPECT_EQ(rows(c, "SELECT KDPOSTING, GAPOK FROM FGAJI_BARU ORDER BY KDPOSTING"), (QStringList{"1|100", "2|200"}));

    // A table without any key and with equal rows keeps its rows.
    must(c, "ALTER TABLE FGAJI_BARU DROP PRIMARY KEY");
    // Both rows now agree in KDPOSTING and GAPOK too, so nothing but a changed NORUT can tell them
    // apart.
    must(c, "UPDATE FGAJI_BARU SET KDPOSTING = 1, GAPOK = 100");
    migrateSchema(c);
    // Two equal rows must not be merged into one to make room for a key.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM FGAJI_BARU"), QStringList{"2"});
    // Once the rows are told apart by their line number the next start gives the key.
    must(c, "UPDATE FGAJI_BARU SET NORUT = 2 WHERE GAPOK = 100 LIMIT 1");
    // The key is tried again at each start, so correcting the data is enough; no mark from the
    // failed attempts stands in the way.
    migrateSchema(c);
    EXPECT_EQ(test::keyLines(c, "FGAJI_BARU").value(0), "PRIMARY(TGLGAJI,KDJNSTRANS,NIP,TGLBAYAR,NORUT)");
}

// The user exists before the start and would get 36 codes if HAK_AKSES were created now. The table
// is there already, though empty, and an empty table may mean that someone took the rights away on
// purpose.
TEST(FirstGrant, IsGivenOnlyWhenTheRightsTableIsCreated) {
    test::TestDatabase db("mig_grant");
    db::Connection& c = db.conn();
    test::makeOlderLayout(c);
    must(c, "INSERT INTO TUSER_TBL (USERNAME) VALUES ('admin')");
    must(c, "CREATE TABLE HAK_AKSES (PEMAKAI varchar(15), KODEAKSES varchar(10)) ENGINE=MyISAM DEFAULT CHARSET=latin1");
    migrateSchema(c);
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM HAK_AKSES"), QStringList{"0"});
}

TEST(AccountCopy, GoesUnderAnEmptyCodeWithoutAnSsbpRow) {
    test::TestDatabase db("mig_akun");
    db::Connection& c = db.conn();
    test::ensureWorkingTables(c);
    must(c, "INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'SEKRETARIAT DAERAH')");
    migrateSchema(c);
    // A NULL is printed by rows() as the word NULL, so the blank first field means that KDSSBP
    // holds an empty string. The 18 is one copy of the full account list.
    EXPECT_EQ(rows(c, "SELECT KDSSBP, KDSKPD, COUNT(*) FROM AKUNSP2D GROUP BY KDSSBP, KDSKPD"), QStringList{"|001|18"});
    migrateSchema(c);
    // The SKPD has accounts now, so the second start copies nothing; a repeated copy would give
    // 36.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM AKUNSP2D"), QStringList{"18"});
}

TEST(Seeds, PresentRowsAreNeverOverwritten) {
    test::TestDatabase db("mig_seeds");
    db::Connection& c = db.conn();
    test::ensureWorkingTables(c);
    // The date belongs to what identifies a row: code 01 at 2005-01-01 does not keep the seed for
    // 01 at 2008-01-01 out, so two rows are expected below.
    must(c, "INSERT INTO ESELON_TBL (TMTESELON, KDESELON, RP_ESELON, URAIAN) VALUES ('2005-01-01', '01', 4000000, 'GUBERNUR')");
    must(c, "INSERT INTO PANGKAT_TBL (KDPANGKAT, NMPANGKAT, NMGOL, JABATAN) VALUES ('6D', 'KEPALA DAERAH', 'VI/D', 'GUBERNUR')");
    must(c, "INSERT INTO HUBKEL_TBL (KDHUBKEL, NMHUBKEL) VALUES ('1G', 'ANAK ANGKAT PERTAMA')");
    migrateSchema(c);
    EXPECT_EQ(rows(c, "SELECT TMTESELON, RP_ESELON FROM ESELON_TBL WHERE KDESELON = '01' ORDER BY TMTESELON"),
              (QStringList{"2005-01-01|4000000", "2008-01-01|5400000"}));
    EXPECT_EQ(rows(c, "SELECT NMPANGKAT, NMGOL, JABATAN FROM PANGKAT_TBL WHERE KDPANGKAT = '6D'"),
              QStringList{"KEPALA DAERAH|VI/D|GUBERNUR"});
    EXPECT_EQ(rows(c, "SELECT NMHUBKEL FROM HUBKEL_TBL WHERE KDHUBKEL = '1G'"), QStringList{"ANAK ANGKAT PERTAMA"});
    // The 6D entered beforehand is one of the 29, so the start adds the other 28 and no second 6D.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM PANGKAT_TBL"), QStringList{"29"});
}

// An installation whose rank history and shortfall lines keep whole
// percentages gets two decimals in both; the stored values stay, 87.50 is
// then kept exactly, and the next start changes nothing.
TEST(PercentColumns, TheRankHistoryAndTheShortfallLinesKeepTwoDecimals) {
    Migrated m("mig_prsn");
    db::Connection& c = m.c();
    // The database is already up to date here, so the two columns are turned back to whole numbers
    // by hand to stand for the older installation.
    must(c, "ALTER TABLE HISTORIS_GAPOK MODIFY PRSNGAPOK int(4) DEFAULT 0");
    must(c, "ALTER TABLE DETIL_KEKURANGAN MODIFY PRSNGAPOK int(11)");
    must(c, "INSERT INTO HISTORIS_GAPOK (TMTGAJI, NIP, KDPANGKAT, GAPOK, PRSNGAPOK) VALUES ('2011-03-01', 'A', '3C', 2500000, 80), "
            "('2011-03-01', 'B', '3A', 2000000, 100)");
    must(c, "INSERT INTO DETIL_KEKURANGAN (TGLBAYAR, NIP, NORUT, KETER, PRSNGAPOK) VALUES ('2012-01-01', 'A', 1, 1, 80)");

    migrateSchema(c);
    // The two columns differ in their default: 0.00 in the rank history, none in the shortfall
    // lines.
    EXPECT_TRUE(test::columnLines(c, "HISTORIS_GAPOK").contains("PRSNGAPOK decimal(5,2) DEFAULT 0.00"))
        << test::columnLines(c, "HISTORIS_GAPOK").join("; ").toStdString();
    EXPECT_TRUE(test::columnLines(c, "DETIL_KEKURANGAN").contains("PRSNGAPOK decimal(5,2)"))
        << test::columnLines(c, "DETIL_KEKURANGAN").join("; ").toStdString();
    EXPECT_EQ(rows(c, "SELECT NIP, PRSNGAPOK FROM HISTORIS_GAPOK ORDER BY NIP"), (QStringList{"A|80.00", "B|100.00"}));
    EXPECT_EQ(rows(c, "SELECT PRSNGAPOK FROM DETIL_KEKURANGAN"), QStringList{"80.00"});
    // A whole-number column would round 87.50 to 88, so reading 87.50 back proves the type and not
    // just the way it is printed.
    must(c, "UPDATE HISTORIS_GAPOK SET PRSNGAPOK = 87.50 WHERE NIP = 'A'");
    must(c, "UPDATE DETIL_KEKURANGAN SET PRSNGAPOK = 87.50");
    EXPECT_EQ(rows(c, "SELECT PRSNGAPOK FROM HISTORIS_GAPOK WHERE NIP = 'A'"), QStringList{"87.50"});
    EXPECT_EQ(rows(c, "SELECT PRSNGAPOK FROM DETIL_KEKURANGAN"), QStringList{"87.50"});

    // The next start sends no change of the columns.
    migrate::Log again;
    updateprogram(c, &again);
    for (const migrate::Refusal& r : again.refused)
        EXPECT_FALSE(r.sql.contains("MODIFY PRSNGAPOK")) << r.sql.toStdString();
    EXPECT_EQ(rows(c, "SELECT PRSNGAPOK FROM HISTORIS_GAPOK WHERE NIP = 'A'"), QStringList{"87.50"});
}
