// The region's settings row, spending units, work units, sub-unit links,
// the older sub-SKPDs and the account rows.
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "platform/db/columntext.h"
#include "reference/tables/pemda.h"
#include "reference/tables/units.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::reference;

namespace {

// One database serves the whole suite, but SetUp empties the unit tables before each test, so
// tests here do not depend on each other's rows. PEMDA is not among those tables, and the test
// that uses it clears it itself.
class Units : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("refunits");
        migrateSchema(db_->conn());
    }
    static void TearDownTestSuite() { delete db_; }
    void SetUp() override {
        for (const char* t : {"SKPD_TBL", "SATKER_TBL", "AKUNSP2D", "USER_AKSES", "UPT", "SUBSKPD", "MSTPEGAWAI", "FGAJI", "SSBP_TBL"})
            ASSERT_TRUE(c().exec(QStringLiteral("DELETE FROM %1").arg(t)).ok);
        // Work unit codes are built from this row. With branch 101 and SSBP 002, the first unit of
        // SKPD 004 is D + 101 + 002 + 004 + 00001, that is D10100200400001.
        ASSERT_TRUE(c().exec("INSERT INTO SSBP_TBL (KDSSBP, KDCABANG, NMSSBP) VALUES ('002', '101', 'PEMDA')").ok);
    }
    static db::Connection& c() { return db_->conn(); }
    // Saves with isNew false, so an existing code is overwritten and not refused. A code saved for
    // the first time still gets its accounts, which later tests rely on. A failed ASSERT here
    // leaves only this helper, and the calling test goes on.
    static void skpd(const QString& code, const QString& name = "DINAS") {
        ASSERT_TRUE(saveSkpd(c(), {{"KDSKPD", code}, {"NMSKPD", name}}, false).ok) << code.toStdString();
    }
    static test::TestDatabase* db_;
};
test::TestDatabase* Units::db_ = nullptr;

}  // namespace

TEST_F(Units, SkpdCodesProposedInTurn) {
    EXPECT_EQ(nextSkpdCode(c()).code, "001");
    const struct {
        const char* highest;
        const char* next;
    } cases[] = {{"007", "008"}, {"009", "010"}, {"099", "100"}, {"998", "999"}};
    // The proposal is the highest code plus one, not the first gap: with 001 and 007 stored it is
    // 008. The cases cross the tens and hundreds to show that the leading zeros are kept.
    for (const auto& k : cases) {
        ASSERT_TRUE(c().exec("DELETE FROM SKPD_TBL").ok);
        skpd("001");
        skpd(k.highest);
        EXPECT_EQ(nextSkpdCode(c()).code, k.next) << k.highest;
    }
    skpd("999");
    // Once 999 is taken nothing more is proposed, even though many lower codes are free.
    const Proposal full = nextSkpdCode(c());
    EXPECT_TRUE(full.code.isEmpty());
    EXPECT_EQ(full.error, "KODE SUDAH PENUH");

    // A code must be exactly three digits and not 000.
    for (const char* bad : {"000", "12", "1234", "A01", ""})
        EXPECT_FALSE(saveSkpd(c(), {{"KDSKPD", bad}, {"NMSKPD", "X"}}, true).ok) << bad;
    // A name made only of blanks counts as empty.
    EXPECT_EQ(saveSkpd(c(), {{"KDSKPD", "050"}, {"NMSKPD", " "}}, true).error, "NAMA SKPD HARUS DIISI");
}

TEST_F(Units, NewSkpdGetsItsAccountsAndKeepsItsSsbp) {
    // The accounts of a new SKPD are copied from this template, so the counts of 18 below depend
    // on the migration having filled it.
    ASSERT_EQ(templateAccounts(c()).size(), 18u);
    Fields f{{"KDSKPD", "004"}, {"NMSKPD", "DINAS PENDIDIKAN"}, {"NMKEPALA", "  BUDI  "}, {"JAB_KEPALA", " KEPALA DINAS "}, {"KOTA", "PALU"}};
    ASSERT_TRUE(saveSkpd(c(), f, true).ok);
    EXPECT_EQ(skpdAccounts(c(), "002", "004").size(), 18u);
    Fields stored = readSkpd(c(), "004");
    EXPECT_EQ(stored["NMKEPALA"], "BUDI");              // names trimmed
    // The leading blank survives while the trailing one is gone when the row is read back.
    EXPECT_EQ(stored["JAB_KEPALA"], " KEPALA DINAS");  // titles as typed
    EXPECT_EQ(c().scalar("SELECT KDSSBP FROM SKPD_TBL WHERE KDSKPD = '004'").toString(), "002");

    // A code taken meanwhile: refused with the next free one.
    const StoreOutcome taken = saveSkpd(c(), {{"KDSKPD", "004"}, {"NMSKPD", "LAIN"}}, true);
    EXPECT_FALSE(taken.ok);
    EXPECT_EQ(taken.error, "KODE SKPD 004 SUDAH DIPAKAI, KODE BERIKUTNYA 005");
    EXPECT_EQ(taken.proposal, "005");
    EXPECT_EQ(readSkpd(c(), "004")["NMSKPD"], "DINAS PENDIDIKAN");

    // Re-saving overwrites the columns but KDSSBP; no second set of accounts.
    ASSERT_TRUE(c().exec("UPDATE SSBP_TBL SET KDSSBP = '003'").ok);
    f["NMSKPD"] = "DINAS PENDIDIKAN DAN KEBUDAYAAN";
    ASSERT_TRUE(saveSkpd(c(), f, false).ok);
    EXPECT_EQ(readSkpd(c(), "004")["NMSKPD"], "DINAS PENDIDIKAN DAN KEBUDAYAAN");
    EXPECT_EQ(c().scalar("SELECT KDSSBP FROM SKPD_TBL WHERE KDSKPD = '004'").toString(), "002");
    // 18 and not 36: accounts are added only when the SKPD is first stored.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM AKUNSP2D").toInt(), 18);

    // A text the column cannot hold is refused and nothing changes.
    f["NIPKEPALA"] = QString(19, '1');
    EXPECT_FALSE(saveSkpd(c(), f, false).ok);
    EXPECT_TRUE(readSkpd(c(), "004")["NIPKEPALA"].isEmpty());

    // One SKPD's account changed: neither the template nor another SKPD.
    skpd("005");
    ASSERT_EQ(skpdAccounts(c(), "003", "005").size(), 18u);
    ASSERT_TRUE(saveSkpdAccount(c(), "002", "004", {104, "9.9.9", "Fungsional Baru"}).ok);
    // Accounts come back in order of their number, so 104 is at index 3 and 112 at index 11.
    EXPECT_EQ(skpdAccounts(c(), "002", "004")[3].kdakun, "9.9.9");
    EXPECT_EQ(skpdAccounts(c(), "003", "005")[3].kdakun, "120.18.00.00.5.1.1.01.04");
    EXPECT_EQ(templateAccounts(c())[3].kdakun, "120.18.00.00.5.1.1.01.04");
    // Saving an account only updates: an unknown number is refused and not inserted.
    EXPECT_EQ(saveSkpdAccount(c(), "002", "004", {999, "1", "X"}).error, "DATA TIDAK DITEMUKAN");
    ASSERT_TRUE(saveTemplateAccount(c(), {112, "5.5", "Pembulatan"}).ok);
    EXPECT_EQ(templateAccounts(c())[11].kdakun, "5.5");
    // Each SKPD holds its own copy, so a later change to the template does not reach SKPDs that
    // already exist.
    EXPECT_EQ(skpdAccounts(c(), "002", "004")[11].kdakun, "120.18.00.00.5.1.1.01.XX");
}

// An SKPD can be deleted only while nothing refers to it. Each case adds one kind of reference,
// and UPT counts in both columns, as parent and as sub-unit.
TEST_F(Units, SkpdDeleteGuards) {
    const struct {
        const char* name;
        const char* use;  // a row that uses SKPD 007
    } uses[] = {
        {"pegawai", "INSERT INTO MSTPEGAWAI (NIP, KDSKPD) VALUES ('1', '007')"},
        {"satker", "INSERT INTO SATKER_TBL (KDSATKER, KDSKPD) VALUES ('D10100200700001', '007')"},
        {"induk upt", "INSERT INTO UPT (KDSKPD, SUBSKPD) VALUES ('007', '008')"},
        {"sub upt", "INSERT INTO UPT (KDSKPD, SUBSKPD) VALUES ('008', '007')"},
        {"baris gaji", "INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, KDSKPD) VALUES ('2015-01-01', 1, '1', '007')"},
    };
    for (const auto& u : uses) {
        // Called by hand because all cases run in one test body. Without it the reference from the
        // case before would still block the delete and hide a missing guard.
        SetUp();
        skpd("007");
        ASSERT_TRUE(c().exec(u.use).ok);
        const StoreOutcome out = deleteSkpd(c(), "007");
        EXPECT_FALSE(out.ok) << u.name;
        EXPECT_EQ(out.error, "KODE TERSEBUT SUDAH PERNAH DIPERGUNAKAN\nDATA TIDAK BISA DIHAPUS") << u.name;
        EXPECT_EQ(readSkpd(c(), "007")["NMSKPD"], "DINAS") << u.name;
    }
    SetUp();
    skpd("007");
    skpd("008");
    // Access rows do not block a delete but go with the SKPD, as do its accounts. SKPD 008 has the
    // same kinds of rows to show that only those of 007 are removed.
    ASSERT_TRUE(c().exec("INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('ADMIN', '007'), ('ADMIN', '008')").ok);
    const StoreOutcome out = deleteSkpd(c(), "007");
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    EXPECT_EQ(out.rows, 1);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM AKUNSP2D WHERE KDSKPD = '007'").toInt(), 0);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM AKUNSP2D WHERE KDSKPD = '008'").toInt(), 18);
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM USER_AKSES").toInt(), 1);
    EXPECT_EQ(deleteSkpd(c(), "007").rows, 0);  // a miss
}

TEST_F(Units, WorkUnitCodesAndSaves) {
    skpd("004");
    skpd("005");
    EXPECT_EQ(nextSatkerCode(c(), "004").code, "D10100200400001");
    // Sets only code, SKPD and name, so whatever a re-save keeps in the other columns was left
    // alone by saveSatker.
    auto save = [&](const QString& code, const QString& skpdCode, bool isNew = true) {
        return saveSatker(c(), {{"KDSATKER", code}, {"KDSKPD", skpdCode}, {"NMSATKER", "SD NEGERI"}}, isNew);
    };
    ASSERT_TRUE(save("D10100200400007", "004").ok);
    ASSERT_TRUE(save("D10100200500042", "005").ok);
    // Numbers run separately for each SKPD, from its own highest: 7 gives 8 for 004 and 42 gives
    // 43 for 005.
    EXPECT_EQ(nextSatkerCode(c(), "004").code, "D10100200400008");
    EXPECT_EQ(nextSatkerCode(c(), "005").code, "D10100200500043");
    EXPECT_EQ(nextSatkerCode(c(), "").error, "SKPD HARUS DIPILIH");
    // The running number has five digits, so 99999 is the last one.
    ASSERT_TRUE(save("D10100200499999", "004").ok);
    EXPECT_EQ(nextSatkerCode(c(), "004").error, "KODE SUDAH PENUH");

    // Refusals: not 15 characters, another SKPD's code, no name, a taken code.
    EXPECT_FALSE(save("D1010020040001", "004").ok);
    // Characters 8 to 10 of the code name the SKPD. Here they say 005 while the unit is saved
    // under 004.
    EXPECT_FALSE(save("D10100200500001", "004").ok);
    EXPECT_EQ(saveSatker(c(), {{"KDSATKER", "D10100200400002"}, {"KDSKPD", "004"}, {"NMSATKER", ""}}, true).error,
              "NAMA SATKER HARUS DIISI");
    // The second line is normally where a new code would be proposed. With 99999 stored there is
    // none, so the reason appears there.
    EXPECT_EQ(save("D10100200400007", "004").error, "KODE SATKER D10100200400007 SUDAH DIPAKAI\nKODE SUDAH PENUH");

    // A re-saved work unit keeps its location codes and SUBSKPD, takes the new SSBP code.
    ASSERT_TRUE(c().exec("UPDATE SATKER_TBL SET KDDATI1 = '72', KDDATI4 = '001', SUBSKPD = '003' WHERE KDSATKER = 'D10100200400007'").ok);
    ASSERT_TRUE(c().exec("UPDATE SSBP_TBL SET KDSSBP = '009'").ok);
    ASSERT_TRUE(save("D10100200400007", "004", false).ok);
    db::ResultSet rs = c().query("SELECT * FROM SATKER_TBL WHERE KDSATKER = 'D10100200400007'");
    EXPECT_EQ(rs.text(0, "KDDATI1"), "72");
    EXPECT_EQ(rs.text(0, "KDDATI4"), "001");
    EXPECT_EQ(rs.text(0, "SUBSKPD"), "003");
    EXPECT_EQ(rs.text(0, "KDSSBP"), "009");
    // A new work unit starts with location code 000, unlike the re-saved one, which kept 001.
    EXPECT_EQ(c().scalar("SELECT KDDATI4 FROM SATKER_TBL WHERE KDSATKER = 'D10100200500042'").toString(), "000");
    ASSERT_TRUE(c().exec("DELETE FROM SATKER_TBL WHERE KDSATKER = 'D10100200499999'").ok);
    // With 99999 gone the highest number is 7 again. The SSBP part is now 009, yet the count goes
    // on from the unit stored under 002 and gives 00008, not 00001.
    EXPECT_EQ(nextSatkerCode(c(), "004").code, "D10100900400008");  // new codes take the new positions

    // Delete guards: an employee or a payroll line.
    ASSERT_TRUE(c().exec("INSERT INTO MSTPEGAWAI (NIP, KDSKPD, KDSATKER) VALUES ('1', '004', 'D10100200400007')").ok);
    EXPECT_EQ(deleteSatker(c(), "D10100200400007").error, "KODE TERSEBUT SUDAH PERNAH DIPERGUNAKAN\nDATA TIDAK BISA DIHAPUS");
    // The employee number in this line is not in MSTPEGAWAI, so the payroll line alone must stop
    // the delete.
    ASSERT_TRUE(c().exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, KDSATKER) VALUES ('2015-01-01', 1, '2', 'D10100200500042')").ok);
    EXPECT_FALSE(deleteSatker(c(), "D10100200500042").ok);
    ASSERT_TRUE(c().exec("DELETE FROM FGAJI").ok);
    EXPECT_EQ(deleteSatker(c(), "D10100200500042").rows, 1);
    EXPECT_EQ(satkersOf(c(), "004").size(), 1);
    EXPECT_EQ(satkerExport(c()).rowCount(), 1);
}

// A parent may have sub-units but a sub-unit may not have its own, and each sub-unit has one
// parent. The refusals below all start from the single link 001 to 014.
TEST_F(Units, SubUnitLinksStayTwoLevels) {
    for (const char* k : {"001", "002", "003", "014", "020"}) skpd(k);
    ASSERT_TRUE(addSubUnit(c(), "001", "014").ok);
    EXPECT_EQ(addSubUnit(c(), "001", "014").rows, 0);  // stored already: nothing changes
    EXPECT_EQ(subUnits(c(), "001").size(), 1);
    const struct {
        const char* parent;
        const char* sub;
        const char* refusal;
    } cases[] = {
        {"001", "", "KODE SUB SKPD HARUS DI ISI"},
        {"", "014", "DATA SKPD HARUS DIISI"},
        {"001", "099", "KODE SKPD 099 TIDAK ADA"},
        {"001", "001", "SUB SKPD TIDAK BOLEH SAMA DENGAN SKPD INDUK"},
        {"014", "020", "DATA SKPD SUDAH ADA DALAM SUB SKPD"},  // a sub-unit as parent
        {"002", "001", "SKPD 001 MEMPUNYAI SUB SKPD SENDIRI"},
        {"002", "014", "SKPD SUDAH MENJADI SUB SKPD DARI 001"},
    };
    // Linking 002 to 001 would make a chain 002, 001, 014 of three levels, hence the refusal for a
    // unit that has sub-units. 014 is refused under 002 because it already belongs to 001.
    for (const auto& k : cases) EXPECT_EQ(addSubUnit(c(), k.parent, k.sub).error, k.refusal) << k.parent << "/" << k.sub;
    // The same rule can be asked with the parent alone, before a sub-unit is chosen.
    EXPECT_EQ(parentRefusal(c(), "014"), "DATA SKPD SUDAH ADA DALAM SUB SKPD");
    EXPECT_TRUE(parentRefusal(c(), "001").isEmpty());
    EXPECT_EQ(removeSubUnit(c(), "001", "014").rows, 1);
    EXPECT_TRUE(subUnits(c(), "001").isEmpty());
}

// Codes of the older sub-SKPDs are unique only within their SKPD, so 001 may exist under both 001
// and 002. Lookups and removals must therefore go by both codes.
TEST_F(Units, OlderSubSkpds) {
    skpd("001");
    skpd("002");
    EXPECT_EQ(nextSubSkpdCode(c(), "001").code, "001");
    const struct {
        const char* highest;
        const char* next;
    } cases[] = {{"009", "010"}, {"010", "011"}};
    for (const auto& k : cases) {
        ASSERT_TRUE(c().exec("DELETE FROM SUBSKPD").ok);
        ASSERT_TRUE(addSubSkpd(c(), "001", k.highest, "BAGIAN").ok);
        EXPECT_EQ(nextSubSkpdCode(c(), "001").code, k.next);
    }
    EXPECT_EQ(addSubSkpd(c(), "001", "", "X").error, "KODE SUB SKPD HARUS DI ISI");
    // 010 is left over from the last pass of the loop. Adding it again under another name is no
    // error but changes no row.
    EXPECT_EQ(addSubSkpd(c(), "001", "010", "LAGI").rows, 0);
    ASSERT_TRUE(addSubSkpd(c(), "001", "001", "BAGIAN UMUM").ok);
    ASSERT_TRUE(addSubSkpd(c(), "002", "001", "BAGIAN LAIN").ok);
    ASSERT_TRUE(saveSatker(c(), {{"KDSATKER", "D10100200100001"}, {"KDSKPD", "001"}, {"NMSATKER", "A"}}, true).ok);
    ASSERT_TRUE(saveSatker(c(), {{"KDSATKER", "D10100200200001"}, {"KDSKPD", "002"}, {"NMSATKER", "B"}}, true).ok);
    ASSERT_TRUE(linkSatkerToSubSkpd(c(), "D10100200100001", "001").ok);
    // Only the sub-SKPD code is given, so both work units now hold 001 in SUBSKPD, each meaning
    // the one of its own SKPD.
    ASSERT_TRUE(linkSatkerToSubSkpd(c(), "D10100200200001", "001").ok);
    EXPECT_EQ(satkersOfSubSkpd(c(), "001", "001").size(), 1);
    EXPECT_EQ(linkSatkerToSubSkpd(c(), "", "001").error, "DATA SATKER HARUS DIISI");
    EXPECT_EQ(linkSatkerToSubSkpd(c(), "D10100200100001", "").error, "DATA SUB SKPD HARUS DIISI");
    // Removing sub-SKPD 001 of SKPD 001 leaves SKPD 002's work unit linked to its own 001.
    ASSERT_TRUE(removeSubSkpd(c(), "001", "001").ok);
    // The link is cleared to NULL, and the work unit itself stays.
    EXPECT_TRUE(c().scalar("SELECT SUBSKPD FROM SATKER_TBL WHERE KDSATKER = 'D10100200100001'").isNull());
    EXPECT_EQ(c().scalar("SELECT SUBSKPD FROM SATKER_TBL WHERE KDSATKER = 'D10100200200001'").toString(), "001");
    EXPECT_EQ(subSkpds(c(), "002").size(), 1);
}

// The settings row is edited by three editors that store the same fields differently, mainly the
// account number and the AKTIF flag.
TEST_F(Units, PemdaRow) {
    ASSERT_TRUE(c().exec("DELETE FROM PEMDA").ok);
    // Saving only changes an existing row. With the table empty it reports that and creates
    // nothing.
    EXPECT_EQ(savePemda(c(), PemdaEditor::Pemda1, {{"KODE_PEMDA", "X"}}).error, "DATA PEMDA BELUM ADA");
    ASSERT_TRUE(c().exec("INSERT INTO PEMDA (PEMDAKEY, KODE_PEMDA, AKTIF, NOREK_PEMDA, TGLBATAS, KDLEVEL) VALUES ('1', 'LAMA', 0, 'LAMA', 20, '02')").ok);
    Fields f = *readPemda(c());
    f["KODE_PEMDA"] = "KABUPATEN DONGGALA";
    f["NOREK_DAU"] = "123-456";
    f["TGLBATAS"] = "31";
    // This editor copies NOREK_DAU into NOREK_PEMDA and sets AKTIF to 1. The entry still carries
    // the old LAMA and 0 for them, and the checks below show that those are not what is stored.
    ASSERT_TRUE(savePemda(c(), PemdaEditor::Pemda1, f).ok);
    Fields back = *readPemda(c());
    EXPECT_EQ(back["KODE_PEMDA"], "KABUPATEN DONGGALA");
    EXPECT_EQ(back["NOREK_PEMDA"], "123-456");
    EXPECT_EQ(back["AKTIF"], "1");
    EXPECT_EQ(back["TGLBATAS"], "31");
    // 31 was accepted above and is the upper limit, so 32 is the first value too high. Text that
    // is no number gets the same message.
    for (const char* bad : {"32", "-1", "X"}) {
        f["TGLBATAS"] = bad;
        EXPECT_EQ(savePemda(c(), PemdaEditor::Pemda1, f).error, "TGL BATAS PROSES GAJI HARUS 0 SAMPAI 31") << bad;
    }
    EXPECT_EQ(readPemda(c())->at("TGLBATAS"), "31");
    // The older editor writes the account apart and leaves AKTIF.
    ASSERT_TRUE(c().exec("UPDATE PEMDA SET AKTIF = 0").ok);
    back["NOREK_PEMDA"] = "999";
    back["KDLEVEL"] = "03";
    ASSERT_TRUE(savePemda(c(), PemdaEditor::Pemda, back).ok);
    back = *readPemda(c());
    EXPECT_EQ(back["NOREK_PEMDA"], "999");
    EXPECT_EQ(back["NOREK_DAU"], "123-456");
    EXPECT_EQ(back["AKTIF"], "0");
    EXPECT_EQ(back["KDLEVEL"], "03");
    // The entry still holds AKTIF 0 from the step before, so the 1 read back was set by this
    // editor.
    ASSERT_TRUE(savePemda(c(), PemdaEditor::Pemdaform, back).ok);
    EXPECT_EQ(readPemda(c())->at("AKTIF"), "1");
}

// The unit boxes and refusals take the widths the server reports, so an
// installation whose columns differ is held to its own widths.
TEST_F(Units, WidthsAreTheServers) {
    ASSERT_TRUE(c().exec("ALTER TABLE SKPD_TBL MODIFY NOREK varchar(12) DEFAULT NULL").ok);
    // Widths are cached per connection, so after an ALTER the cache must be emptied or the old
    // width could still be used.
    c().columnWidthCache().clear();
    EXPECT_EQ(db::columnWidth(c(), "SKPD_TBL", "NOREK"), 12);
    // Table and column names are matched without regard to case.
    EXPECT_EQ(db::columnWidth(c(), "skpd_tbl", "kdskpd"), 3);
    // An unknown column or table gives 0 and no error, so 0 means the width is not known.
    EXPECT_EQ(db::columnWidth(c(), "SKPD_TBL", "NOSUCHCOLUMN"), 0);
    EXPECT_EQ(db::columnWidth(c(), "NOSUCHTABLE", "X"), 0);
    // Thirteen characters for a column of twelve. The refusal names the label and the limit, and
    // no SKPD row is left behind; the same save with twelve characters goes through.
    EXPECT_EQ(saveSkpd(c(), {{"KDSKPD", "001"}, {"NMSKPD", "DINAS"}, {"NOREK", "1234567890123"}}, true).error,
              "No.Rekening TERLALU PANJANG, PALING BANYAK 12 HURUF");
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM SKPD_TBL").toInt(), 0);
    EXPECT_TRUE(saveSkpd(c(), {{"KDSKPD", "001"}, {"NMSKPD", "DINAS"}, {"NOREK", "123456789012"}}, true).ok);
    // The column goes back to 30 and the cache is emptied again, as later tests use the same
    // connection and would otherwise be held to 12.
    ASSERT_TRUE(c().exec("ALTER TABLE SKPD_TBL MODIFY NOREK varchar(30) DEFAULT NULL").ok);
    c().columnWidthCache().clear();
}

// Widths are read once per connection and table.
TEST_F(Units, WidthsReadOncePerConnection) {
    // Earlier tests may have read this table's widths already. With a filled cache the count below
    // would be 0 and not 1.
    c().columnWidthCache().clear();
    int reads = 0;
    // The hook is given the text of each statement, and only those that ask information_schema are
    // counted.
    c().setStatementHook([&](const QString& sql) {
        if (sql.contains("information_schema")) ++reads;
    });
    // Four lookups over three columns, one of them asked twice. One read covers them all because
    // it fetches the widths of the whole table.
    for (const char* col : {"KDSATKER", "NMSATKER", "NOREK", "KDSATKER"}) db::columnWidth(c(), "SATKER_TBL", col);
    // The hook refers to the local counter, so it must be removed before the test ends or a later
    // statement would write to a variable that is gone.
    c().setStatementHook({});
    EXPECT_EQ(reads, 1);
    EXPECT_EQ(db::columnWidth(c(), "SATKER_TBL", "KDSATKER"), 15);
}
