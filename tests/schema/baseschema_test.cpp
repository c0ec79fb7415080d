/*
 * Checks the schema a new test database gets before a migration runs: engines, character set,
 * column order, unique keys, the unit views and a second load. Suite setup builds one database
 * through TestDatabase and teardown deletes it; the tests reach it through database(). Names and
 * engines are read from information_schema, so the checks see what the server built and not what
 * the scripts say. Nothing is cleaned between tests, so rows written by one stay for the next, and
 * the view test counts on the unit tables holding its own rows alone.
 */
#include <QDate>
#include <QStringList>
#include <gtest/gtest.h>

#include "core/baseschema.h"
#include "core/migrate/migrate.h"
#include "support/testdb.h"

using namespace vendaro;

namespace {

// Owned by the suite: SetUpTestSuite creates it, TearDownTestSuite deletes it and sets it back to
// null. database() dereferences it unchecked, so call that between the two and not from a static
// initializer.
test::TestDatabase* g_db = nullptr;
test::TestDatabase& database() { return *g_db; }

// Gives the column names in table order. The table name is lowered for the lookup and the result
// raised to upper case, so comparisons don't depend on how the server stores names. A table that
// doesn't exist gives no rows and so an empty list, which a later test uses as proof that a table
// is absent.
QStringList columnsOf(const QString& table) {
    const db::ResultSet rs = database().conn().query(
        "SELECT COLUMN_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_NAME = ?t ORDER BY ORDINAL_POSITION",
        {{"t", table.toLower()}});
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "COLUMN_NAME").toUpper();
    return out;
}

// Tables looked up by name, so that a missing one is reported by its name. The list need not be
// complete, as the engine test also walks whatever else the database holds.
const QStringList kBaseTables = {
    "PEMDA", "SSBP_TBL", "SKPD_TBL", "SATKER_TBL",
    "TPARAM_TBL", "GAPOK_TBL", "ESELON_TBL", "JABATAN_TBL", "JABATANKHUSUS_TBL", "UMUM_TBL",
    "GURU_TBL", "TKD_TBL", "TERPENCIL_TBL", "KORPRI_TBL", "KOPERASI_TBL", "IRDHATA_TBL",
    "TAPERUM_TBL", "PANGKAT_TBL", "STAPEG_TBL", "HUBKEL_TBL", "JABATAN_FUNGSI", "HITUNG_TBL",
    "HUTANG_TBL", "CABANG_TBL", "MSTPEGAWAI", "KELUARGA", "HUTANG", "JADWAL", "FGAJI",
    "TUSER_TBL", "MENUTBL"};

}  // namespace

// One database with the base schema for the whole suite.
class BaseSchema : public ::testing::Test {
protected:
    static void SetUpTestSuite() { g_db = new test::TestDatabase("schema"); }
    static void TearDownTestSuite() { delete g_db; g_db = nullptr; }
};

// Every table is InnoDB (a failure rolls back, a cluster replicates it),
// latin1. The test server's default engine is MyISAM, so a table created
// without its engine clause shows here.
TEST_F(BaseSchema, EveryBaseTableIsInnoDbAndLatin1) {
    for (const QString& t : kBaseTables) {
        const db::ResultSet rs = database().conn().query(
            "SELECT ENGINE, TABLE_COLLATION FROM information_schema.TABLES "
            "WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?t", {{"t", t.toLower()}});
        // ASSERT and not EXPECT: a missing table gives no row, and the two checks below read row
        // 0.
        ASSERT_EQ(rs.rowCount(), 1) << t.toStdString();
        EXPECT_EQ(rs.text(0, "ENGINE"), "InnoDB") << t.toStdString();
        EXPECT_TRUE(rs.text(0, "TABLE_COLLATION").startsWith("latin1")) << t.toStdString();
    }
    // Every other table of schema/ too, before any start converted it.
    const db::ResultSet all = database().conn().query(
        "SELECT TABLE_NAME, ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE() "
        "AND TABLE_TYPE = 'BASE TABLE'");
    // The list above has 31 names, so the result must have at least 32 rows. Without this bound
    // the loop below would pass on an empty result.
    ASSERT_GT(all.rowCount(), kBaseTables.size());
    for (int r = 0; r < all.rowCount(); ++r)
        EXPECT_EQ(all.text(r, "ENGINE"), "InnoDB") << all.text(r, "TABLE_NAME").toStdString();
}

TEST_F(BaseSchema, PayrollLineHasItsSeventyOneColumnsInOrder) {
    // The order counts as much as the names, because FGAJI is also written by INSERT without a
    // column list. Moving one column here shifts the values of those after it in such a statement.
    const QStringList expected = {
        "TGLGAJI", "KDJNSTRANS", "NIP", "NAMA", "GLRDEPAN", "GLRBELAKANG", "KDJENKEL", "TGLLHR",
        "KDSTAWIN", "JISTRI", "JANAK", "KDSTAPEG", "TMTSTOP", "KDPANGKAT", "MASKER", "PRSNGAPOK",
        "TMTTABEL", "KDESELON", "KDFUNGSI", "KDGURU", "KDSTRUK", "KDBERAS", "KDLANGKA",
        "KDTERPENCIL", "KDTKD", "KDTJKHUSUS", "KDKORPRI", "KDKOPERASI", "KDIRDHATA", "GAPOK",
        "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU", "TJLANGKA",
        "TJTKD", "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM", "TBULAT",
        "KOTOR", "PIWP", "PASKES", "PPAJAK", "PBULOG", "PTAPERUM", "PSEWA", "PHUTANG", "PKORPRI",
        "PIRDHATA", "PKOPERASI", "POTONGAN", "BERSIH", "NODOSIR", "KDSSBP", "KDSKPD", "KDSATKER",
        "NPWP", "NIPLAMA", "KDHITUNG", "KODEBYR", "NOREK", "CATATAN", "NU", "HAL"};
    // Checks the list itself first, so a name dropped while editing it shows as a wrong count and
    // not as a fault of the schema.
    ASSERT_EQ(expected.size(), 71);
    EXPECT_EQ(columnsOf("FGAJI"), expected);
}

TEST_F(BaseSchema, ParameterTableHasTheTwentySixColumnsAndNotTheMigrationOnes) {
    const QStringList expected = {
        "TMTBERLAKU", "TISTRI", "TANAK", "TPP", "TLAIN", "TBERAS", "TBULOG", "IWP", "PASKES",
        "BIAYAJAB", "BIAYAJABMAX", "BIAYAPENSIUN", "PTKP1", "PTKP2", "PTKP3", "PTKP4", "PTKP5",
        "PKP1", "PKP2", "PKP3", "PKP4", "PHP1", "PHP2", "PHP3", "PHP4", "PPHNONNPWP"};
    EXPECT_EQ(columnsOf("TPARAM_TBL"), expected);
}

TEST_F(BaseSchema, ColumnsTheMigrationAddsAreLeftToIt) {
    // Columns that must still be missing before the migration. If one were added to the base
    // tables, the migration would meet a column it expects to add itself.
    const std::vector<std::pair<QString, QStringList>> added = {
        {"MSTPEGAWAI", {"PSEWA", "NOKARPEG"}},
        {"PEMDA", {"JAB_BENDAHARA", "JAB_PEMBUATDAFTAR", "NM_PEMBUATDAFTAR", "NIP_PEMBUATDAFTAR", "TGLBATAS"}},
        {"SKPD_TBL", {"ALAMAT", "JAB_KEPALA", "JAB_BENDAHARA", "JAB_PEMBUATDAFTAR", "NOTELP"}},
        {"SATKER_TBL", {"SUBSKPD", "NPWP", "JAB_KEPALA", "JAB_BENDAHARA", "JAB_PEMBUATDAFTAR"}},
        {"HUTANG", {"TGLLUNAS", "JMLLUNAS", "TMTGAJI"}},
        {"TUSER_TBL", {"USER_ADMIN", "USER_OPERATOR", "USER_MONITOR", "USER_EIS", "NAMAUSER"}},
    };
    for (const auto& [table, cols] : added) {
        const QStringList have = columnsOf(table);
        // An empty list contains no column, so without this check a table that is gone would pass
        // the loop below.
        ASSERT_FALSE(have.isEmpty()) << table.toStdString();
        for (const QString& c : cols) EXPECT_FALSE(have.contains(c)) << (table + "." + c).toStdString();
    }
    // Stricter than the loop above: the four columns and nothing else, in this order.
    EXPECT_EQ(columnsOf("TUSER_TBL"), (QStringList{"USERNAME", "USERPASS", "AKTIF", "OTORISASI"}));
    // Tables the migration creates are not in the base.
    for (const char* t : {"HAK_AKSES", "USER_AKSES", "UPT", "SUBSKPD", "MEMFILE", "AKUN_TBL"})
        EXPECT_TRUE(columnsOf(t).isEmpty()) << t;
}

// Pins the column order of tables filled by position. For JABATAN_TBL just the first five columns
// are compared, with those of JABATANKHUSUS_TBL, and for PANGKAT_TBL the first three; columns
// after them may change without failing here.
TEST_F(BaseSchema, ScaleAndTariffOrderForPositionalWrites) {
    EXPECT_EQ(columnsOf("GAPOK_TBL"),
              (QStringList{"MASKER", "TMT_GAPOK", "KDPANGKAT", "KDKELOMPOK", "NILAI_BAWAH", "NILAI_ATAS"}));
    EXPECT_EQ(columnsOf("ESELON_TBL"), (QStringList{"TMTESELON", "KDESELON", "RP_ESELON", "URAIAN"}));
    EXPECT_EQ(columnsOf("JABATANKHUSUS_TBL"),
              (QStringList{"TMTJABATAN", "KDJABATAN", "NMJABATAN", "JML", "PENSIUN"}));
    EXPECT_EQ(columnsOf("JABATAN_TBL").mid(0, 5), columnsOf("JABATANKHUSUS_TBL"));
    EXPECT_EQ(columnsOf("PANGKAT_TBL").mid(0, 3), (QStringList{"KDPANGKAT", "NMPANGKAT", "NMGOL"}));
}

TEST_F(BaseSchema, SeedKeysRefuseASecondRow) {
    db::Connection& c = database().conn();
    struct Case { QString insert; };
    // Each statement runs twice. The first run must succeed, which also shows that the base schema
    // did not bring that row along and, for those without a column list, that the number of values
    // fits the table. The second must hit the key.
    const std::vector<Case> cases = {
        {"INSERT INTO ESELON_TBL VALUES ('2008-01-01', '01', 5400000, 'GUBERNUR')"},
        {"INSERT INTO HUBKEL_TBL VALUES ('1G', 'ANAK ANGKAT KE 1')"},
        {"INSERT INTO STAPEG_TBL VALUES (22, 'GAJI DISETOP SEMENTARA')"},
        {"INSERT INTO PANGKAT_TBL VALUES ('5C', '5C', '5C', 'DUTA BESAR')"},
        {"INSERT INTO JABATANKHUSUS_TBL VALUES ('2009-01-01', '30401', 'PENGAMANAN PERSANDIAN TK. I', 1500000, 56)"},
        {"INSERT INTO GAPOK_TBL VALUES (0, '2012-01-01', '1A', 1, 1260000, 1260000)"},
        {"INSERT INTO TPARAM_TBL (TMTBERLAKU) VALUES ('2010-01-01')"},
    };
    for (const Case& k : cases) {
        EXPECT_TRUE(c.exec(k.insert).ok) << k.insert.toStdString();
        const db::ExecResult again = c.exec(k.insert);
        EXPECT_FALSE(again.ok) << k.insert.toStdString();
        // 1062 is the server's duplicate key error. Checking ok alone would also accept a refusal
        // for another reason, such as a wrong number of values.
        EXPECT_EQ(again.nativeError, 1062) << k.insert.toStdString();
    }
}

TEST_F(BaseSchema, PayrollLineWrittenByPositionLandsInItsColumns) {
    db::Connection& c = database().conn();
    QStringList marks;
    db::Params params;
    // Builds one marker and one value per position, ?v1 to ?v71. Number columns get their own
    // position as value, so a shifted column shows as a wrong number: GAPOK is the 30th column and
    // must read back 30. Dates go to positions 1, 8, 13 and 17. Text columns get one digit, the
    // position modulo 10, which fits a narrow code column: position 64 gets "4".
    for (int i = 1; i <= 71; ++i) {
        marks << QStringLiteral("?v%1").arg(i);
        QVariant v;
        if (i == 1) v = QDate(2012, 5, 1);
        else if (i == 3) v = QStringLiteral("196005121985031002");
        else if (i == 8 || i == 13 || i == 17) v = QDate(1960, 5, 12);
        else if ((i >= 4 && i <= 6) || i == 14 || (i >= 18 && i <= 20) || i == 24 || (i >= 26 && i <= 29) ||
                 (i >= 60 && i <= 65) || i == 67 || i == 68 || i == 69)
            v = QStringLiteral("%1").arg(i % 10);
        else v = i;
        params.push_back({QStringLiteral("v%1").arg(i), v});
    }
    ASSERT_TRUE(c.exec("INSERT INTO FGAJI VALUES (" + marks.join(',') + ")", params).ok);
    const db::ResultSet rs = c.query("SELECT GAPOK, PSEWA, BERSIH, KDHITUNG, NU, HAL FROM FGAJI WHERE NIP = ?n",
                                     {{"n", "196005121985031002"}});
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.money(0, "GAPOK"), 30);
    EXPECT_EQ(rs.money(0, "PSEWA"), 53);
    EXPECT_EQ(rs.money(0, "BERSIH"), 59);
    EXPECT_EQ(rs.integer(0, "KDHITUNG"), 66);
    EXPECT_EQ(rs.integer(0, "NU"), 70);
    EXPECT_EQ(rs.integer(0, "HAL"), 71);
    // The key: one line per run date, kind and employee.
    EXPECT_EQ(c.exec("INSERT INTO FGAJI VALUES (" + marks.join(',') + ")", params).nativeError, 1062);
}

TEST_F(BaseSchema, UnitViewsAnswerForTheUnits) {
    db::Connection& c = database().conn();
    ASSERT_TRUE(c.exec("INSERT INTO SKPD_TBL (KDSKPD, KDSSBP, NMSKPD) VALUES ('004', '002', 'DINAS PERTANIAN')").ok);
    // The second work unit names SKPD 009, for which no SKPD row exists. That is the case the last
    // two checks look at.
    ASSERT_TRUE(c.exec("INSERT INTO SATKER_TBL (KDSATKER, KDSSBP, KDSKPD, NMSATKER) "
                       "VALUES ('D10100200400001', '002', '004', 'DINAS PERTANIAN'), "
                       "('D10100200900001', '002', '009', 'UNIT TANPA SKPD')").ok);
    const db::ResultSet skpd = c.query("SELECT KDSKPD, NMSKPD FROM VWSKPD ORDER BY KDSKPD");
    ASSERT_EQ(skpd.rowCount(), 2);
    EXPECT_EQ(skpd.text(0, "KDSKPD"), "000");  // the row that stands for every SKPD
    EXPECT_EQ(skpd.text(1, "KDSKPD"), "004");
    EXPECT_EQ(skpd.text(1, "NMSKPD"), "DINAS PERTANIAN");

    const db::ResultSet sat = c.query(
        "SELECT KDSATKER, KDSKPD, KDSSBP, NMSKPD, NMSATKER FROM VWSATKER ORDER BY KDSATKER");
    ASSERT_EQ(sat.rowCount(), 2);
    EXPECT_EQ(sat.text(0, "KDSATKER"), "D10100200400001");
    EXPECT_EQ(sat.text(0, "KDSSBP"), "002");
    EXPECT_EQ(sat.text(0, "NMSKPD"), "DINAS PERTANIAN");
    // A work unit whose SKPD is missing still has its row.
    EXPECT_EQ(sat.text(1, "KDSKPD"), "009");
    // The name is null while the row stays. A view built on an inner join would have dropped this
    // unit and left one row instead of two.
    EXPECT_TRUE(sat.isNull(1, "NMSKPD"));
}

TEST_F(BaseSchema, LoadingTwiceKeepsTablesAndRows) {
    db::Connection& c = database().conn();
    // This row is the witness: if the second load dropped and created the table again, the count
    // below would be 0 and not 1. The count also relies on no other test here leaving a row in
    // TUSER_TBL.
    ASSERT_TRUE(c.exec("INSERT INTO TUSER_TBL (USERNAME, AKTIF) VALUES ('budi', 1)").ok);
    QString err;
    EXPECT_TRUE(createBaseSchema(c, test::installationDir() + "/schema", &err)) << err.toStdString();
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TUSER_TBL").toInt(), 1);
}
