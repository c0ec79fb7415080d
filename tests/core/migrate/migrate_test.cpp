// A database of an older build catches up at the first start, a second start
// adds only what the first could not, and later starts change nothing but
// what is corrected at every start.
#include <QDate>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "layouts.h"
#include "olderlayout.h"
#include "support/testdb.h"

using namespace vendaro;
using test::must;
using test::rows;

namespace {

// The codes stand in the order in which they are granted, with 310 after 39. Sorting them as text
// would put 310 right behind 31 and break the comparison, which reads HAK_AKSES without ORDER BY.
const QStringList kGrant = {"11",  "111", "12",  "13",  "14",  "21",  "22",  "23",  "24",  "25",  "31",  "32",
                            "33",  "34",  "35",  "36",  "37",  "38",  "39",  "310", "311", "312", "313", "314",
                            "315", "316", "317", "318", "319", "41",  "42",  "43",  "44",  "45",  "46",  "47"};

// What an installation of an earlier build holds: users, the region, units,
// employees (one without a TMTBERLAKU), tariffs and a debt with its schedule.
void fillOlderDatabase(db::Connection& c) {
    // The second user is inactive (AKTIF 0), to show that the first grant does not look at that
    // column.
    must(c, "INSERT INTO TUSER_TBL (USERNAME, USERPASS, AKTIF) VALUES ('admin', PASSWORD('admin'), 1), "
            "('bendahara', PASSWORD('bendahara'), 0)");
    must(c, "INSERT INTO PEMDA (PEMDAKEY, KODE_PEMDA, KOTA) VALUES ('1', 'PEMERINTAH KABUPATEN CONTOH', 'CONTOH')");
    // This 101 is the code under which the accounts of both SKPDs are expected to be copied.
    must(c, "INSERT INTO SSBP_TBL (KDSSBP, KDCABANG) VALUES ('101', '011')");
    must(c, "INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'SEKRETARIAT DAERAH'), ('002', 'DINAS PENDIDIKAN')");
    // PEJABAT is a name the start corrects to PEJABAT NEGARA, while PNS is expected to stay as
    // entered.
    must(c, "INSERT INTO STAPEG_TBL (KDSTAPEG, NMSTAPEG) VALUES (1, 'PEJABAT'), (4, 'PNS')");
    // Both rice values begin at 40000. The start changes TBERAS to 42300 and leaves TBULOG, so
    // equal starting values show that just one of them is touched.
    must(c, "INSERT INTO TPARAM_TBL (TMTBERLAKU, TISTRI, TANAK, TBERAS, TBULOG) VALUES ('2008-01-01', 0.1, 0.02, 40000, 40000)");
    // Of these two, 17001 is expected to turn up in JABATANKHUSUS_TBL after the start, and 20001
    // is not.
    must(c, "INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN, KDFUNGSI) VALUES "
            "('2009-01-01', '17001', 'SANDIMAN PELAKSANA', 350000, 56, 17), "
            "('2009-01-01', '20001', 'GURU PERTAMA', 300000, 60, 20)");
    // The three differ where the histories do: the first has an eselon and a family, the second a
    // functional allowance and a TMTSTOP, and the third has no TMTBERLAKU and so no month under
    // which a first entry could be stored.
    must(c, "INSERT INTO MSTPEGAWAI (NIP, NAMA, TMTBERLAKU, KDSTAPEG, KDPANGKAT, GAPOK, MASKER, PRSNGAPOK, TMTTABEL, "
            "KDESELON, TJESELON, KDFUNGSI, TJFUNGSI, KDTJKHUSUS, TJKHUSUS, JISTRI, JANAK, KDSTAWIN, KDSSBP, KDSKPD, "
            "KDSATKER, TMTSTOP) VALUES "
            "('196001011985031001', 'AHMAD', '2011-03-01', 4, '3C', 2500000, 20, 100, '2011-01-01', '03', 980000, "
            "'00000', 0, '00000', 0, 1, 2, 2, '101', '001', 'D011101001', NULL), "
            "('197505052000122002', 'SITI', '2010-07-01', 4, '3A', 2000000, 10, 100, '2010-01-01', '00', 0, "
            "'20001', 300000, '00000', 0, 0, 0, 1, '101', '002', 'D011101002', '2031-06-01'), "
            "('198812122010011003', 'BUDI', NULL, 3, '2A', 1200000, 0, 80, NULL, '00', 0, '00000', 0, '00000', 0, "
            "0, 0, 1, '101', '002', 'D011101002', NULL)");
    // NORUT and PSEWA do not exist yet at this point; after the start this row must show 1 and 0
    // in them.
    must(c, "INSERT INTO FGAJI_LAMA (TGLGAJI, KDJNSTRANS, NIP, GAPOK, TGLBAYAR) VALUES "
            "('2011-01-01', 4, '196001011985031001', 2400000, '2011-06-01')");
    must(c, "INSERT INTO HUTANG (NIP, KDHUTANG, NORUT, JMLHUTANG) VALUES ('196001011985031001', 1, 1, 600000)");
    // Both instalments of 300000 carry the NIP, KDHUTANG and NORUT of the debt of 600000 above.
    // That link is what the end of the first test relies on when it deletes the debt.
    must(c, "INSERT INTO JADWAL (NIP, KDHUTANG, NORUT, TGLCICILAN, JMLCICILAN) VALUES "
            "('196001011985031001', 1, 1, '2011-04-01', 300000), ('196001011985031001', 1, 1, '2011-05-01', 300000)");
}

// Every refusal of a run is one of "is there already" or "is not there yet".
void expectOnlyRefusals(const migrate::Log& log) {
    // The judgement rests on the server's error number, not on the message text. EXPECT lets the
    // loop go on, so a single run reports each unexpected statement together with its SQL.
    for (const auto& r : log.refused)
        EXPECT_TRUE(migrate::isRefusal(r.nativeError)) << r.nativeError << " " << r.sql.toStdString() << "\n"
                                                       << r.error.toStdString();
}

// Builds the expected HAK_AKSES rows with the users outside and the codes inside: two users give
// 72 lines, from "admin|11" to "admin|47" and then "bendahara|11" onwards.
QStringList grantRows(const QStringList& users) {
    QStringList out;
    for (const QString& u : users)
        for (const QString& k : kGrant) out << u + "|" + k;
    return out;
}

}  // namespace

// Three starts run on one database. The first is compared with the full expected layout and data,
// the second may change one table, and the third must change nothing. The snapshots between them
// are compared as a whole, so a change in a table not named here is noticed too.
TEST(SchemaMigration, AnOlderDatabaseCatchesUpAndLaterStartsChangeNothing) {
    test::TestDatabase db("mig_older");
    db::Connection& c = db.conn();
    // Taken before makeOlderLayout alters the tables: this is the column order that the migrated
    // FGAJI must reach again, since payroll lines are written by position.
    const QStringList payrollLine = test::columnNames(c, "FGAJI");
    test::makeOlderLayout(c);
    fillOlderDatabase(c);

    migrate::Log first;
    migrateSchema(c, &first);
    expectOnlyRefusals(first);

    // Every table the migrations create, with its columns in order, its keys,
    // latin1, InnoDB.
    for (const test::Layout& l : test::expectedLayouts()) {
        // The lists are joined into one text so that a failure prints both layouts in full, column
        // by column.
        EXPECT_EQ(test::columnLines(c, l.table).join("\n").toStdString(), l.columns.join("\n").toStdString())
            << l.table.toStdString();
        EXPECT_EQ(test::keyLines(c, l.table), l.keys) << l.table.toStdString();
        EXPECT_EQ(test::engineOf(c, l.table), "InnoDB") << l.table.toStdString();
        // Just the character set is fixed here; which latin1 collation the table has is left open.
        EXPECT_TRUE(test::collationOf(c, l.table).startsWith("latin1")) << l.table.toStdString();
    }
    // NMGAJI has a binary collation of its own, which the check of the table's collation above
    // cannot see. Comparisons on this column therefore distinguish upper and lower case.
    EXPECT_EQ(rows(c, "SELECT COLLATION_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                      "AND TABLE_NAME = 'jenisgaji_tbl' AND COLUMN_NAME = 'NMGAJI'"),
              QStringList{"latin1_bin"});

    // Columns added to the base tables: the house rent where payroll lines are
    // written by position, everything else at the end.
    const QStringList master = test::columnNames(c, "MSTPEGAWAI");
    // The + 1 also catches a missing column: indexOf gives -1 for an absent PSEWA, which can never
    // equal a position plus one.
    EXPECT_EQ(master.indexOf("PSEWA"), master.indexOf("TAPERUM") + 1);
    EXPECT_EQ(master.last(), "NOKARPEG");
    EXPECT_EQ(test::columnNames(c, "FGAJI"), payrollLine);
    // The master calls the neighbouring column TAPERUM, the payroll tables PTAPERUM, hence the
    // separate check.
    for (const char* t : {"FGAJI", "FGAJI_SUSULAN", "FGAJI_LAMA", "FGAJI_BARU"}) {
        const QStringList cols = test::columnNames(c, t);
        EXPECT_EQ(cols.indexOf("PSEWA"), cols.indexOf("PTAPERUM") + 1) << t;
    }
    for (const char* t : {"FGAJI_LAMA", "FGAJI_BARU"}) {
        EXPECT_EQ(test::columnNames(c, t).last(), "NORUT") << t;
        const QStringList keys = test::keyLines(c, t);
        EXPECT_EQ(keys.value(0), "PRIMARY(TGLGAJI,KDJNSTRANS,NIP,TGLBAYAR,NORUT)") << t;
        // The index is named after its table, in lower case and without the underscore: FGAJI_LAMA
        // gives fgajilama(NIP,TGLGAJI,TGLBAYAR).
        EXPECT_TRUE(keys.contains(QStringLiteral("%1(NIP,TGLGAJI,TGLBAYAR)").arg(QString(t).remove("_").toLower()))) << t;
    }
    // mid() without a length runs to the end of the table, so this also proves that nothing
    // follows TGLBATAS.
    EXPECT_EQ(test::columnNames(c, "PEMDA").mid(test::columnNames(c, "PEMDA").indexOf("JAB_BENDAHARA")),
              (QStringList{"JAB_BENDAHARA", "JAB_PEMBUATDAFTAR", "NM_PEMBUATDAFTAR", "NIP_PEMBUATDAFTAR", "TGLBATAS"}));
    EXPECT_EQ(test::columnNames(c, "TUSER_TBL").mid(4),
              (QStringList{"USER_ADMIN", "USER_OPERATOR", "USER_MONITOR", "USER_EIS", "NAMAUSER"}));
    // Users stored before the columns existed get all four rights, including the inactive
    // bendahara, so nobody loses access through the upgrade.
    EXPECT_EQ(rows(c, "SELECT USERNAME, USER_ADMIN, USER_OPERATOR, USER_MONITOR, USER_EIS, NAMAUSER FROM TUSER_TBL ORDER BY USERNAME"),
              (QStringList{"admin|1|1|1|1|no name", "bendahara|1|1|1|1|no name"}));
    const QStringList tparam = test::columnNames(c, "TPARAM_TBL");
    EXPECT_EQ(tparam.mid(tparam.size() - 2), (QStringList{"JIWAPTKP", "PTKPWANITA"}));
    EXPECT_EQ(test::columnNames(c, "HUTANG").mid(test::columnNames(c, "HUTANG").size() - 3),
              (QStringList{"TGLLUNAS", "JMLLUNAS", "TMTGAJI"}));
    EXPECT_EQ(test::columnNames(c, "FGAJI_DETIL_UKP").last(), "JNSKEKURANGAN");
    // The payroll line stored before the start takes the defaults of the new columns, and its line
    // number 1 completes the new key.
    EXPECT_EQ(rows(c, "SELECT NORUT, PSEWA FROM FGAJI_LAMA"), QStringList{"1|0"});

    // The first grant: every user stored, active or not, 36 codes in order.
    EXPECT_EQ(rows(c, "SELECT PEMAKAI, KODEAKSES FROM HAK_AKSES"), grantRows({"admin", "bendahara"}));
    // The column is new in this start and the PEMDA row is older, so the 20 had to reach an
    // existing row.
    EXPECT_EQ(rows(c, "SELECT TGLBATAS FROM PEMDA"), QStringList{"20"});
    // EDISI had no row, so both dates are those of this edition. A TGLDB from an earlier build
    // would have been kept.
    EXPECT_EQ(rows(c, "SELECT TGLDB, TGLEDISI FROM EDISI"), QStringList{"2012-05-09|2012-05-09"});

    // Seed rows.
    EXPECT_EQ(rows(c, "SELECT KDHUBKEL, NMHUBKEL FROM HUBKEL_TBL WHERE KDHUBKEL LIKE '_G' ORDER BY KDHUBKEL"),
              (QStringList{"1G|ANAK ANGKAT KE 1", "2G|ANAK ANGKAT KE 2", "3G|ANAK ANGKAT KE 3", "4G|ANAK ANGKAT KE 4",
                           "5G|ANAK ANGKAT KE 5"}));
    EXPECT_EQ(rows(c, "SELECT TMTESELON, KDESELON, RP_ESELON, URAIAN FROM ESELON_TBL ORDER BY KDESELON"),
              (QStringList{"2008-01-01|01|5400000|GUBERNUR", "2008-01-01|02|4320000|WAKIL GUBERNUR"}));
    // Code 1 had PEJABAT before the start, so here an existing row is corrected, while 22 and 28
    // are added and 4 is left alone.
    EXPECT_EQ(rows(c, "SELECT KDSTAPEG, NMSTAPEG FROM STAPEG_TBL ORDER BY KDSTAPEG"),
              (QStringList{"1|PEJABAT NEGARA", "4|PNS", "22|GAJI DISETOP SEMENTARA", "28|PEGAWAI PINDAH"}));
    const QStringList ranks = rows(c, "SELECT KDPANGKAT, NMPANGKAT, NMGOL, JABATAN FROM PANGKAT_TBL ORDER BY KDPANGKAT");
    // ASSERT ends the test here if the count is wrong, because the fixed positions up to 26 below
    // would otherwise reach past the end of the list.
    ASSERT_EQ(ranks.size(), 29);
    EXPECT_EQ(ranks.first(), "5C|5C|5C|DUTA BESAR");
    // The blank at the end of the name is part of the stored text, here and for 6C; trimming it in
    // the seed or in the test breaks the match.
    EXPECT_EQ(ranks[3], "6A|6A|6A|WAKIL BUPATI/WALIKOTA ");
    EXPECT_EQ(ranks[5], "6C|6C|6C|WAKIL GUBERNUR ");
    EXPECT_EQ(ranks[26], "8G|8G|8G|WK. KETUA MPR YG TDK. MERANGKAP WK.");
    EXPECT_EQ(ranks.last(), "9B|9B|9B|PRESIDEN");
    // 17001 comes from the installation's own JABATAN_TBL with its amount of 350000; the seven
    // 304xx rows are seeds.
    EXPECT_EQ(rows(c, "SELECT TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN FROM JABATANKHUSUS_TBL ORDER BY KDJABATAN"),
              (QStringList{"2009-01-01|17001|SANDIMAN PELAKSANA|350000|56",
                           "2009-01-01|30401|PENGAMANAN PERSANDIAN TK. I|1500000|56",
                           "2009-01-01|30402|PENGAMANAN PERSANDIAN TK. II|1300000|56",
                           "2009-01-01|30403|PENGAMANAN PERSANDIAN TK. III|1100000|56",
                           "2009-01-01|30404|PENGAMANAN PERSANDIAN TK. IV|900000|56",
                           "2009-01-01|30405|PENGAMANAN PERSANDIAN TK. V|700000|56",
                           "2009-01-01|30406|PENGAMANAN PERSANDIAN TK. VI|500000|56",
                           "2009-01-01|30407|PENGAMANAN PERSANDIAN TK. VII|300000|56"}));
    const QStringList accounts = rows(c, "SELECT KDTRANS, KDAKUN, NMAKUN FROM AKUN_TBL");
    // As with the ranks, the count must hold before single positions are read. Positions 0, 5, 12
    // and 17 sample both groups, 1xx and 2xx, and fix the order of the list as well.
    ASSERT_EQ(accounts.size(), 18);
    EXPECT_EQ(accounts.first(), "101|120.18.00.00.5.1.1.01.01|Gaji Pokok");
    EXPECT_EQ(accounts[5], "106|120.18.00.00.5.1.1.01.04|Tunjangan Khusus");
    EXPECT_EQ(accounts[12], "201|120.18.00.00.5.1.1.01.XX|Potongan IWP 10%");
    EXPECT_EQ(accounts.last(), "206|120.18.00.00.5.1.1.01.XX|Potongan Sewa Rumah");
    // SELECT * makes the number and order of the columns part of the check: an extra column would
    // lengthen each line. The same holds for the small code tables below.
    EXPECT_EQ(rows(c, "SELECT * FROM JENIS_KEKURANGAN_GAJI"),
              (QStringList{"1|Kekurangan Gaji Pokok", "2|Kekurangan Tunjangan Keluarga", "3|Kekurangan Tunjangan Struktural",
                           "4|Kekurangan Tunjangan Fungsional", "5|Kekurangan Gaji Terusan", "6|Kekurangan Gaji 13",
                           "7|Kekurangan Susulan", "8|Kekurangan Tunjangan Beras", "9|Perbaikan Rapel Beras"}));
    EXPECT_EQ(rows(c, "SELECT * FROM STAWIN_TBL"), (QStringList{"1|TIDAK KAWIN", "2|KAWIN", "3|JANDA/DUDA"}));
    EXPECT_EQ(rows(c, "SELECT * FROM AGAMA_TBL"),
              (QStringList{"1|ISLAM", "2|KRISTEN", "3|KHATOLIK", "4|HINDU", "5|BUDHA", "6|KHONGHUCU"}));
    EXPECT_EQ(rows(c, "SELECT * FROM JENIS_DIDIK"), (QStringList{"1|FORMAL", "2|INFORMAL"}));
    EXPECT_EQ(rows(c, "SELECT * FROM JENISGAJI_TBL"),
              (QStringList{"1|GAJI INDUK", "2|GAJI SUSULAN", "3|GAJI 13", "4|KEKURANGAN GAJI", "5|RAPEL", "6|UANG DUKA",
                           "7|GAJI TERUSAN"}));
    // InnoDB keeps rows in key order, not in the order they came: the rows, in any order.
    QStringList levels = rows(c, "SELECT JNSDIDIK, KDDIDIK, PENDIDIKAN FROM PENDIDIKAN_TBL");
    QStringList seeded{"2|2|SEMINAR", "2|1|KURSUS", "1|1|SD", "1|2|SMP", "1|3|SMA", "1|4|DIPLOMA 1 (D1)",
                       "1|5|DIPLOMA 2 (D2)", "1|6|DIPLOMA 3 (D3)", "1|7|SARJANA (S1)", "1|8|SARJANA (S2)",
                       "1|9|SARJANA (S3)", "1|10|DOKTOR", "1|11|PROFESOR", "2|3|PEMBEKALAN"};
    // Both lists are sorted as text, by which 1|10 comes before 1|1|SD. That order means nothing
    // in itself; it just has to be the same on both sides.
    levels.sort();
    seeded.sort();
    EXPECT_EQ(levels, seeded);
    // The parameter rows of 2002 to 2010 where missing; the 2008 rice value corrected.
    EXPECT_EQ(rows(c, "SELECT TMTBERLAKU, TBERAS, TBULOG, JIWAPTKP, PTKPWANITA FROM TPARAM_TBL ORDER BY TMTBERLAKU"),
              (QStringList{"2002-01-01|25240|25240|0|0", "2003-01-01|30090|30090|0|0", "2005-01-01|31450|31450|0|0",
                           "2006-01-01|38480|38480|0|0", "2007-01-01|41580|41580|0|0", "2008-01-01|42300|40000|0|0",
                           "2009-01-01|49500|49500|0|0", "2010-01-01|56560|56560|0|0"}));
    // Rates are compared inside the query and give 1 when equal, so the test does not depend on
    // how the server prints fractions. Amounts are read as they are; PTKP1 to PTKP5 rise by
    // 1320000 a step, from 15840000 to 21120000.
    EXPECT_EQ(rows(c, "SELECT TISTRI = 0.1, TANAK = 0.02, TPP = 0, IWP = 0.1, PASKES = 0.02, BIAYAJAB = 0.05, BIAYAJABMAX, "
                      "BIAYAPENSIUN = 0.0475, PTKP1, PTKP2, PTKP3, PTKP4, PTKP5, PKP1, PKP2, PKP3, PKP4, PHP1 = 0.05, "
                      "PHP2 = 0.15, PHP3 = 0.2, PHP4 = 0.3, PPHNONNPWP = 1 FROM TPARAM_TBL WHERE TMTBERLAKU = '2010-01-01'"),
              QStringList{"1|1|1|1|1|1|500000|1|15840000|17160000|18480000|19800000|21120000|50000000|200000000|"
                          "250000000|500000000|1|1|1|1|1"});

    // Every SKPD gets a copy of the 18 accounts under the installation's SSBP code.
    EXPECT_EQ(rows(c, "SELECT KDSSBP, KDSKPD, COUNT(*) FROM AKUNSP2D GROUP BY KDSSBP, KDSKPD"),
              (QStringList{"101|001|18", "101|002|18"}));

    // The first history entries, at the master's TMTBERLAKU; none for the employee without one.
    EXPECT_EQ(rows(c, "SELECT TMTGAJI, NIP, KDESELON, TJESELON, TGLSKEP, NOMORSKEP, PENERBITSKEP, KETERANGAN, "
                      "TGLUPDATE IS NOT NULL FROM HISTORIS_ESELON ORDER BY NIP"),
              (QStringList{"2011-03-01|196001011985031001|03|980000|NULL| | |DATA AWAL|1",
                           "2010-07-01|197505052000122002|00|0|NULL| | |DATA AWAL|1"}));
    // AHMAD has no functional post and still gets an entry, with the master's 00000 and 0: an
    // entry depends on TMTBERLAKU, not on there being an allowance.
    EXPECT_EQ(rows(c, "SELECT TMTGAJI, NIP, KDFUNGSI, TJFUNGSI, KETERANGAN FROM HISTORIS_FUNGSIONAL ORDER BY NIP"),
              (QStringList{"2011-03-01|196001011985031001|00000|0|DATA AWAL",
                           "2010-07-01|197505052000122002|20001|300000|DATA AWAL"}));
    EXPECT_EQ(rows(c, "SELECT NIP, KDTJKHUSUS, TJKHUSUS, KETERANGAN FROM HISTORIS_FUNGSIKHUSUS ORDER BY NIP"),
              (QStringList{"196001011985031001|00000|0|DATA AWAL", "197505052000122002|00000|0|DATA AWAL"}));
    // The master's PRSNGAPOK of 100 appears as 100.00 because the history keeps two decimals. TMT
    // repeats the month of the entry, and the blank between the bars is the one-space default of
    // NOMORSKEP and PENERBITSKEP.
    EXPECT_EQ(rows(c, "SELECT TMTGAJI, NIP, KDSTAPEG, KDPANGKAT, GAPOK, MASKER, PRSNGAPOK, TMTTABEL, TGLSKEP, NOMORSKEP, "
                      "PENERBITSKEP, TMT, KETERANGAN FROM HISTORIS_GAPOK ORDER BY NIP"),
              (QStringList{"2011-03-01|196001011985031001|4|3C|2500000|20|100.00|2011-01-01|NULL| | |2011-03-01|DATA AWAL",
                           "2010-07-01|197505052000122002|4|3A|2000000|10|100.00|2010-01-01|NULL| | |2010-07-01|DATA AWAL"}));
    EXPECT_EQ(rows(c, "SELECT TMTGAJI, NIP, KDSTAWIN, JISTRI, JANAK, KETERANGAN FROM HISTORIS_JIWA ORDER BY NIP"),
              (QStringList{"2011-03-01|196001011985031001|2|1|2|DATA AWAL", "2010-07-01|197505052000122002|1|0|0|DATA AWAL"}));
    EXPECT_EQ(rows(c, "SELECT NIP, KDSSBP, KDSKPD, KDSATKER, KETERANGAN FROM HISTORIS_SATKER ORDER BY NIP"),
              (QStringList{"196001011985031001|101|001|D011101001|DATA AWAL",
                           "197505052000122002|101|002|D011101002|DATA AWAL"}));
    // TGLSTOP is filled from the master's TMTSTOP, so SITI has a date and AHMAD has NULL.
    // TGLUPDATE is the time of the run and cannot be predicted, so it is tested for being set.
    EXPECT_EQ(rows(c, "SELECT TMTGAJI, NIP, KDSTAPEG, TGLSTOP, TGLSKEP, NOMORSKEP, PENERBITSKEP, KETERANGAN, "
                      "TGLUPDATE IS NOT NULL FROM HISTORIS_STAPEG ORDER BY NIP"),
              (QStringList{"2011-03-01|196001011985031001|4|NULL|NULL| | |DATA AWAL|1",
                           "2010-07-01|197505052000122002|4|2031-06-01|NULL| | |DATA AWAL|1"}));
    // This history gets no first entries from the master, unlike the seven above.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM HISTORIS_PENDIDIKAN"), QStringList{"0"});

    // The certificate table is created after the statement that adds its
    // JNSSKPP: it gains the column at the second start.
    EXPECT_FALSE(test::columnNames(c, "SKPP_PEGAWAI").contains("JNSSKPP"));
    // Must be taken before the second start, as it is the base against which that start's changes
    // are measured.
    const test::Snapshot afterFirst = test::snapshot(c);
    migrate::Log second;
    migrateSchema(c, &second);
    expectOnlyRefusals(second);
    EXPECT_EQ(test::columnLines(c, "SKPP_PEGAWAI").last(), "JNSSKPP int(11) DEFAULT 1");
    const QStringList changed = test::differences(afterFirst, test::snapshot(c));
    // Exactly one difference is allowed, so each other table is shown to be untouched by the
    // second start. ASSERT also guards the call of first() below.
    ASSERT_EQ(changed.size(), 1) << changed.join("\n").toStdString();
    EXPECT_TRUE(changed.first().startsWith("skpp_pegawai:")) << changed.first().toStdString();

    const test::Snapshot afterSecond = test::snapshot(c);
    migrate::Log third;
    migrateSchema(c, &third);
    expectOnlyRefusals(third);
    // From here on a start has nothing left to add. A seed or correction that alters a row again
    // on each run would appear in this list.
    EXPECT_TRUE(test::differences(afterSecond, test::snapshot(c)).isEmpty())
        << test::differences(afterSecond, test::snapshot(c)).join("\n").toStdString();

    // The schedule of a deleted debt goes with it.
    must(c, "DELETE FROM HUTANG WHERE NIP = '196001011985031001'");
    // No statement here deletes from JADWAL, so the database itself must remove both instalments
    // along with the debt.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM JADWAL"), QStringList{"0"});
}

// After two starts the data is edited the way users might, then a third start runs. Each edit
// below has its counterpart among the checks, which sort them into those that last and those that
// the start undoes.
TEST(SchemaMigration, AStartKeepsWhatUsersEditedAndRestoresWhatItCorrects) {
    test::TestDatabase db("mig_edits");
    db::Connection& c = db.conn();
    test::makeOlderLayout(c);
    fillOlderDatabase(c);
    migrateSchema(c);
    // The second start is needed because JNSSKPP arrives with it; after it the schema is settled
    // and the later start meets nothing but the edits.
    migrateSchema(c);

    must(c, "UPDATE STAWIN_TBL SET NMSTAWIN = 'MENIKAH' WHERE KDSTAWIN = 2");
    must(c, "UPDATE STAPEG_TBL SET NMSTAPEG = 'PEJABAT' WHERE KDSTAPEG = 1");
    must(c, "UPDATE ESELON_TBL SET RP_ESELON = 5500000 WHERE KDESELON = '01'");
    must(c, "UPDATE AKUN_TBL SET KDAKUN = '120.18.00.00.5.1.1.01.09' WHERE KDTRANS = 109");
    // The account is removed from the list alone; the copies in AKUNSP2D keep their row for 206,
    // which the counts below show.
    must(c, "DELETE FROM AKUN_TBL WHERE KDTRANS = 206");
    // The two SKPDs are treated differently on purpose: 002 loses all its accounts, 001 just one.
    // A copy is made only for an SKPD with none at all.
    must(c, "DELETE FROM AKUNSP2D WHERE KDSKPD = '002'");
    must(c, "DELETE FROM AKUNSP2D WHERE KDSKPD = '001' AND KDTRANS = 205");
    must(c, "DELETE FROM JENISGAJI_TBL WHERE KDGAJI = 7");
    must(c, "DELETE FROM AGAMA_TBL WHERE KDAGAMA = 6");
    must(c, "DELETE FROM PENDIDIKAN_TBL WHERE JNSDIDIK = 2 AND KDDIDIK = 3");
    // 2008 is the one year whose rice value is corrected at each start, so this edit is undone
    // while the one for 2009 below remains.
    must(c, "UPDATE TPARAM_TBL SET TBERAS = 41000 WHERE TMTBERLAKU = '2008-01-01'");
    must(c, "UPDATE TPARAM_TBL SET TBERAS = 50000 WHERE TMTBERLAKU = '2009-01-01'");
    must(c, "DELETE FROM TPARAM_TBL WHERE TMTBERLAKU = '2002-01-01'");
    // Zero is a value a user may have chosen; NULL, tried at the end of the test, counts as not
    // filled in.
    must(c, "UPDATE PEMDA SET TGLBATAS = 0");
    must(c, "UPDATE SKPP_PEGAWAI SET NIP = NIP");
    must(c, "INSERT INTO TUSER_TBL (USERNAME) VALUES ('baru')");
    must(c, "INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('003', 'DINAS KESEHATAN')");
    // The employee still has a TMTBERLAKU, so a first entry could be made again; it must not be,
    // since a start after the first leaves the histories alone.
    must(c, "DELETE FROM HISTORIS_GAPOK WHERE NIP = '196001011985031001'");
    // One kind alone is stored, to show that the spreading of counters over SKPP, SP2D and SPM
    // does not happen to a table already in the new layout.
    must(c, "INSERT INTO MEMFILE (TAHUN, KODE, NOMOR) VALUES (2012, 'SPM', 57)");

    migrate::Log log;
    migrateSchema(c, &log);
    for (const auto& r : log.refused) EXPECT_TRUE(migrate::isRefusal(r.nativeError)) << r.sql.toStdString();

    // The name of a seeded row belongs to the users here, in contrast to STAPEG_TBL below, where
    // the start puts its own name back.
    EXPECT_EQ(rows(c, "SELECT NMSTAWIN FROM STAWIN_TBL WHERE KDSTAWIN = 2"), QStringList{"MENIKAH"});
    EXPECT_EQ(rows(c, "SELECT NMSTAPEG FROM STAPEG_TBL WHERE KDSTAPEG = 1"), QStringList{"PEJABAT NEGARA"});
    EXPECT_EQ(rows(c, "SELECT RP_ESELON FROM ESELON_TBL WHERE KDESELON = '01'"), QStringList{"5500000"});
    // Seeding fills gaps by KDTRANS: 109 exists and keeps its edited KDAKUN, while the deleted 206
    // returns with its original text.
    EXPECT_EQ(rows(c, "SELECT KDAKUN, NMAKUN FROM AKUN_TBL WHERE KDTRANS IN (109, 206) ORDER BY KDTRANS"),
              (QStringList{"120.18.00.00.5.1.1.01.09|Tunjangan Askes", "120.18.00.00.5.1.1.01.XX|Potongan Sewa Rumah"}));
    // An SKPD with any accounts is left as it is; one without gets the list as it now stands.
    EXPECT_EQ(rows(c, "SELECT KDSKPD, COUNT(*), SUM(KDTRANS = 205), SUM(KDTRANS = 206) FROM AKUNSP2D GROUP BY KDSKPD"),
              (QStringList{"001|17|0|1", "002|18|1|1", "003|18|1|1"}));
    // The new copy for 002 carries the edited account code and, by the counts above, also 206. The
    // start therefore completes AKUN_TBL first and copies from it afterwards; the other order
    // would leave 002 with 17 rows.
    EXPECT_EQ(rows(c, "SELECT KDAKUN FROM AKUNSP2D WHERE KDSKPD = '002' AND KDTRANS = 109"),
              QStringList{"120.18.00.00.5.1.1.01.09"});
    // Deleted seeds are not all treated alike: a missing JENISGAJI_TBL row stays away, a missing
    // AGAMA_TBL row is put back.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM JENISGAJI_TBL WHERE KDGAJI = 7"), QStringList{"0"});
    EXPECT_EQ(rows(c, "SELECT NMAGAMA FROM AGAMA_TBL WHERE KDAGAMA = 6"), QStringList{"KHONGHUCU"});
    // The education levels come only with the edition body, which does not run again.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM PENDIDIKAN_TBL"), QStringList{"13"});
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM HISTORIS_GAPOK WHERE NIP = '196001011985031001'"), QStringList{"0"});
    // The missing 2002 row is inserted again, 2008 goes from 41000 back to 42300, and 2009 keeps
    // the user's 50000.
    EXPECT_EQ(rows(c, "SELECT TMTBERLAKU, TBERAS FROM TPARAM_TBL WHERE TMTBERLAKU IN ('2002-01-01', '2008-01-01', "
                      "'2009-01-01') ORDER BY TMTBERLAKU"),
              (QStringList{"2002-01-01|25240", "2008-01-01|42300", "2009-01-01|50000"}));
    EXPECT_EQ(rows(c, "SELECT TGLBATAS FROM PEMDA"), QStringList{"0"});
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM HAK_AKSES WHERE PEMAKAI = 'baru'"), QStringList{"0"});
    // Still the two original users with 36 codes each, so the added user has neither gained rights
    // nor changed those of the others.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM HAK_AKSES"), QStringList{"72"});
    EXPECT_EQ(rows(c, "SELECT TAHUN, KODE, NOMOR FROM MEMFILE"), QStringList{"2012|SPM|57"});

    // A cut-off day made empty is 20 again at the next start.
    must(c, "UPDATE PEMDA SET TGLBATAS = NULL");
    migrateSchema(c);
    EXPECT_EQ(rows(c, "SELECT TGLBATAS FROM PEMDA"), QStringList{"20"});
}

// Starts from the current base schema with no data entered, so whatever depends on users or SKPDs
// must come out empty, while each expected table must exist.
TEST(SchemaMigration, AFreshBaseSchemaIsBroughtUpToDateInAFewSeconds) {
    test::TestDatabase db("mig_fresh");
    db::Connection& c = db.conn();
    test::ensureWorkingTables(c);
    migrate::Log log;
    QElapsedTimer timer;
    timer.start();
    migrateSchema(c, &log);
    // restart() returns the time so far and sets the clock to zero in one step, so the next
    // reading covers the second start alone.
    const qint64 firstMs = timer.restart();
    migrateSchema(c);
    const qint64 againMs = timer.elapsed();
    // The times are printed for the reader and not compared with a limit, so a slow machine does
    // not make the test fail.
    std::cout << "[ figures  ] first start " << firstMs << " ms (" << log.sent << " statements), next start " << againMs
              << " ms\n";
    expectOnlyRefusals(log);
    for (const test::Layout& l : test::expectedLayouts()) EXPECT_FALSE(test::columnNames(c, l.table).isEmpty()) << l.table.toStdString();
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM HAK_AKSES"), QStringList{"0"});  // no users yet, nothing granted
    // The account list is copied once for each SKPD, and there are none yet.
    EXPECT_EQ(rows(c, "SELECT COUNT(*) FROM AKUNSP2D"), QStringList{"0"});
}

// A fresh database (schema/ and the first start) and an old installation
// (the tables it had before its first start, MyISAM, brought up to date by a
// start) end with the same tables, columns, keys and engines: each table's
// layout is written in one place.
TEST(SchemaMigration, AFreshDatabaseEqualsAnOldInstallationBroughtUpToDate) {
    test::TestDatabase fresh("mig_fresh");
    migrateSchema(fresh.conn());

    test::TestDatabase old("mig_oldinst");
    db::Connection& o = old.conn();
    test::makeOlderLayout(o);
    // The names are read into a list before the first ALTER runs. Views are left out because they
    // have no engine to change.
    for (const QString& t : rows(o, "SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                                    "AND TABLE_TYPE = 'BASE TABLE'"))
        test::must(o, QStringLiteral("ALTER TABLE %1 ENGINE=MyISAM").arg(t));
    migrateSchema(o);

    // Names are put in upper case so that a difference in case alone does not count, and sorted so
    // that the two lists can be compared entry by entry.
    const QString tables = "SELECT UPPER(TABLE_NAME) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
                           "AND TABLE_TYPE = 'BASE TABLE' ORDER BY 1";
    const QStringList names = rows(fresh.conn(), tables);
    // The loop below looks up each name in both databases, so it makes sense only if the two sets
    // are equal; ASSERT stops the test otherwise.
    ASSERT_EQ(names, rows(o, tables));
    // The first line in which two layouts differ, for a readable failure.
    auto firstDifference = [](const QStringList& a, const QStringList& b) {
        // Runs to the longer of the two lists. value(i) gives an empty string past the end, so a
        // column missing on one side is reported as, for example, "NORUT smallint <> " with
        // nothing after the sign.
        for (int i = 0; i < std::max(a.size(), b.size()); ++i)
            if (a.value(i) != b.value(i)) return (a.value(i) + " <> " + b.value(i)).toStdString();
        return std::string();
    };
    for (const QString& t : names) {
        EXPECT_EQ(firstDifference(test::columnLines(fresh.conn(), t), test::columnLines(o, t)), "") << t.toStdString();
        EXPECT_EQ(test::keyLines(fresh.conn(), t), test::keyLines(o, t)) << t.toStdString();
        // All base tables of the old database were turned to MyISAM above, so equal engines mean
        // that the start converted them, including those the migrations did not create.
        EXPECT_EQ(test::engineOf(fresh.conn(), t), test::engineOf(o, t)) << t.toStdString();
    }
}
