/*
 * Tests the saving, loading and searching of employee records against a real database whose schema
 * has been migrated. Each test starts from emptied employee tables and a small set of units,
 * users, rights and pay scales, stores a record that passes the checks, and then changes one
 * thing. Saves take the record together with a snapshot of the stored row, or none for a new
 * employee, and answer with an outcome text. The tests read that text and then query the table, so
 * that a refusal is also shown to have written nothing.
 */
#include <QDate>
#include <gtest/gtest.h>

#include "core/appstate.h"
#include "core/migrate/migrate.h"
#include "employees/allinone.h"
#include "employees/death.h"
#include "employees/nipchange.h"
#include "employees/olderbrowser.h"
#include "employees/salarydata.h"
#include "payroll/runs/monthlyrun.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {

// Lives from the suite's set-up to its tear-down; conn() and the helpers built on it work only in
// between.
test::TestDatabase* g_db = nullptr;
db::Connection& conn() { return g_db->conn(); }
QDate d(int y, int m, int day) { return QDate(y, m, day); }
std::string s(const QString& t) { return t.toStdString(); }
qint64 count(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toLongLong(); }
// For statements that must succeed. A failure is reported with its SQL, but the assertion leaves
// only this helper, so the caller goes on.
void exec(const QString& sql, const db::Params& p = {}) {
    const db::ExecResult r = conn().exec(sql, p);
    ASSERT_TRUE(r.ok) << s(sql) << " : " << s(r.error);
}

// The digits open with the birth date and the appointment month that valid() sets, 19800101 and
// 200501.
const QString kNip = QStringLiteral("198001012005011001");

// A record that passes every check: unit S1 of SKPD 001, rank 3A at 5 years of the 2024 scale.
AllInOne valid(const QString& nip = kNip) {
    AllInOne r;
    r.nip = nip;
    r.nama = QStringLiteral("ANI RAHAYU");
    r.kdjenkel = 2;
    r.agama = 1;
    r.tgllhr = d(1980, 1, 1);
    r.tmtcapeg = r.tmtskmt = d(2005, 1, 1);
    r.pendidikan = QStringLiteral("S1");
    r.kdstapeg = 4;
    r.kdstawin = 2;
    r.jistri = 1;
    r.janak = 2;
    r.kdpangkat = QStringLiteral("3A");
    // Amount, years and table date must together match the 2024 row that SetUp puts in GAPOK_TBL;
    // changing one of them alone makes the save refuse.
    r.gapok = 2500000;
    r.masker = 5;
    r.tmttabel = d(2024, 1, 1);
    r.prsngapok = Decimal::fromInt(100);
    // Any code that keeps the scale check on would do here; code 9 turns it off, as one of the
    // cases below shows.
    r.kdhitung = 1;
    r.kdjnstrans = 1;
    r.kdsatker = QStringLiteral("S1");
    r.tmtberlaku = d(2024, 2, 1);
    return r;
}

}  // namespace

class Older : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_db = new test::TestDatabase("empold");
        // The tests use the migrated tables, so this has to run before the first SetUp fills them.
        migrateSchema(conn());
    }
    static void TearDownTestSuite() {
        delete g_db;
        g_db = nullptr;
    }
    void SetUp() override {
        for (const QString& t : nipTables()) conn().exec(QStringLiteral("DELETE FROM %1").arg(t));
        for (const char* t : {"SKPD_TBL", "SATKER_TBL", "TUSER_TBL", "HAK_AKSES", "USER_AKSES", "GAPOK_TBL", "TAPERUM_TBL",
                              "ESELON_TBL", "JABATAN_TBL"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Two SKPDs with one unit each, so that a move from S1 to S2 crosses from one user's area
        // into another's.
        exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'DINAS SATU'), ('002', 'DINAS DUA')");
        exec("INSERT INTO SATKER_TBL (KDSATKER, KDSKPD, KDSSBP, NMSATKER) VALUES ('S1', '001', '101', 'UNIT SATU'), "
             "('S2', '002', '102', 'UNIT DUA')");
        exec("INSERT INTO TUSER_TBL (USERNAME, USER_ADMIN) VALUES ('op', 1), ('other', 1), ('viewer', 0)");
        exec("INSERT INTO HAK_AKSES (PEMAKAI, KODEAKSES) VALUES ('op', '111'), ('other', '111')");
        // Together with the rights above this gives three kinds of user: op may edit in 001, other
        // may edit but only in 002, and viewer sees 001 without the right to edit.
        exec("INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('op', '001'), ('other', '002'), ('viewer', '001')");
        // Two scales of 3A: the newer one holds 5 years at 2,500,000.
        exec("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH) VALUES "
             "(5, '2019-01-01', '3A', 1, 2200000), (5, '2024-01-01', '3A', 1, 2500000), (7, '2024-01-01', '3A', 1, 2600000)");
        // The key is the first character of the rank, so 3A finds 5000 and 4A finds nothing.
        exec("INSERT INTO TAPERUM_TBL (KDGOL, NILAI) VALUES ('3', 5000)");
        // Two dated rows for one code, here and in JABATAN_TBL, let the tests see that a lookup
        // takes the newest name and that a join does not list an employee twice.
        exec("INSERT INTO ESELON_TBL (TMTESELON, KDESELON, RP_ESELON, URAIAN) VALUES "
             "('2019-01-01', '21', 1000, 'ESELON II LAMA'), ('2024-01-01', '21', 2000, 'ESELON II.A')");
        exec("INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN) VALUES "
             "('2019-01-01', 'F0001', 'GURU LAMA', 100, 58), ('2024-01-01', 'F0001', 'GURU MUDA', 200, 60)");
        g_db->attach(state);
        state.muser = QStringLiteral("op");
    }
    // The test framework builds a new fixture object for each test, so changes to muser do not
    // reach the next one.
    AppState state;
};

TEST_F(Older, AllInOneSaveRefusesWithOneMessageInItsOrder) {
    struct Case {
        const char* name;
        std::function<void(AllInOne&)> change;
        const char* message;
    };
    const char* ok = "DATA TELAH DISIMPAN";
    const char* nipBad = "NIP HARUS DIISI DENGAN BENAR";
    const char* stop = "TMT STOP GAJI HARUS DI ISI";
    const char* scale = "PENETAPAN PANGKAT ATAU GAJI POKOK SALAH";
    // Makes the numbers of the passing cases distinct: 1 becomes 0001, which after the fourteen
    // fixed digits gives a NIP of 18. Without it the second passing case would meet a row that is
    // already stored.
    int serial = 0;
    // Each passing case stores a new employee of its own number.
    const auto fresh = [&serial](AllInOne& r) { r.nip = QStringLiteral("19800101200501%1").arg(++serial, 4, 10, QLatin1Char('0')); };
    // Each case alters a valid record, and the one with two faults shows that the NIP is tested
    // before the payroll kind. A NIP must have 9 or 18 digits. Status 23, 24 and 27 need a stop
    // date, 22 and 28 do not. Status 3 accepts eselon 00 but not an empty one. For the scale,
    // 2,400,000 is in no row, the 2019 row holds 2,200,000 and the row for 7 years holds
    // 2,600,000, so a single wrong part is enough to refuse.
    const std::vector<Case> cases = {
        {"nip of 18", [&](AllInOne& r) { fresh(r); }, ok},
        {"nip of 9", [](AllInOne& r) { r.nip = "123456789"; }, ok},
        {"nip of 8", [](AllInOne& r) { r.nip = "12345678"; }, nipBad},
        {"nip of 10", [](AllInOne& r) { r.nip = "1234567890"; }, nipBad},
        {"nip of 17", [](AllInOne& r) { r.nip = QString(17, '1'); }, nipBad},
        {"nip of 19", [](AllInOne& r) { r.nip = QString(19, '1'); }, nipBad},
        {"bad nip and no kind: nip first", [](AllInOne& r) { r.nip = "1"; r.kdjnstrans = 0; }, nipBad},
        {"no payroll kind", [](AllInOne& r) { r.kdjnstrans = 0; }, "KODE INDUK ATAU SUSULAN/TERUSAN HARUS DIPILIH"},
        {"name of one letter", [](AllInOne& r) { r.nama = " A "; }, "NAMA HARUS DIISI DENGAN BENAR"},
        {"no sex", [](AllInOne& r) { r.kdjenkel = 0; }, "JENIS KELAMIN BELUM DIISI"},
        {"no birth date", [](AllInOne& r) { r.tgllhr = {}; }, "PENGISIAN TANGGAL LAHIR SALAH"},
        {"cpns on the birth date", [](AllInOne& r) { r.tmtcapeg = r.tgllhr; }, "PENGISIAN TANGGAL LAHIR SALAH"},
        {"no cpns date passes", [&](AllInOne& r) { fresh(r); r.tmtcapeg = {}; }, ok},
        {"no religion", [](AllInOne& r) { r.agama = 0; }, "PENGISIAN AGAMA SALAH"},
        {"no education", [](AllInOne& r) { r.pendidikan = " "; }, "PENDIDIKAN HARUS DI ISI"},
        {"no status", [](AllInOne& r) { r.kdstapeg = 0; }, "KODE STATUS PEGAWAI SALAH"},
        {"status 27 without stop", [](AllInOne& r) { r.kdstapeg = 27; }, stop},
        {"status 24 without stop", [](AllInOne& r) { r.kdstapeg = 24; }, stop},
        {"status 23 without stop", [](AllInOne& r) { r.kdstapeg = 23; }, stop},
        {"status 22 without stop", [&](AllInOne& r) { fresh(r); r.kdstapeg = 22; }, ok},
        {"status 28 without stop", [&](AllInOne& r) { fresh(r); r.kdstapeg = 28; }, ok},
        {"no marital status", [](AllInOne& r) { r.kdstawin = 0; }, "KODE STATUS KAWIN HARUS DI ISI"},
        {"single with a child", [](AllInOne& r) { r.kdstawin = 1; r.jistri = 0; r.janak = 1; },
         "KODE STATUS KAWIN TIDAK MATCH DENGAN JUMLAH ISTRI / ANAK"},
        {"widower with two children", [&](AllInOne& r) { fresh(r); r.kdstawin = 3; r.jistri = 0; r.janak = 2; }, ok},
        {"widower with a wife", [](AllInOne& r) { r.kdstawin = 3; r.jistri = 1; },
         "KODE STATUS KAWIN TIDAK MATCH DENGAN JUMLAH ISTRI"},
        {"cpns with eselon 00", [&](AllInOne& r) { fresh(r); r.kdstapeg = 3; r.kdeselon = "00"; }, ok},
        {"cpns with eselon 41", [](AllInOne& r) { r.kdstapeg = 3; r.kdeselon = "41"; },
         "CALON PEGAWAI TIDAK BERHAK TUNJANGAN ESELON"},
        {"cpns without eselon", [](AllInOne& r) { r.kdstapeg = 3; r.kdeselon = ""; },
         "CALON PEGAWAI TIDAK BERHAK TUNJANGAN ESELON"},
        {"no rank", [](AllInOne& r) { r.kdpangkat = ""; }, "PANGKAT/GOL HARUS DIISI"},
        {"both allowances", [](AllInOne& r) { r.tjfungsi = 1; r.tjeselon = 1; }, "TUNJ FUNGSIONAL DAN JABATAN HARUS SALAH SATU"},
        {"amount not in the scale", [](AllInOne& r) { r.gapok = 2400000; }, scale},
        {"old scale date", [](AllInOne& r) { r.tmttabel = d(2019, 1, 1); }, scale},
        {"right amount at the wrong years", [](AllInOne& r) { r.masker = 7; }, scale},
        {"no table date", [](AllInOne& r) { r.tmttabel = {}; }, scale},
        {"calculation code 9 skips the scale", [&](AllInOne& r) { fresh(r); r.kdhitung = 9; r.gapok = 2400000; }, ok},
        // No run would ever pay an employee without the month his data count from.
        {"no effective month", [](AllInOne& r) { r.tmtberlaku = {}; }, "TMT GAJI HARUS DIISI"},
    };
    for (const Case& c : cases) {
        AllInOne r = valid();
        c.change(r);
        // No snapshot means the record is meant as a new employee.
        const Outcome o = saveAllInOne(state, r, std::nullopt);
        EXPECT_EQ(s(o.text), c.message) << c.name;
        // One side is made a std::string so that the texts are compared and not the addresses of
        // two literals.
        EXPECT_EQ(o.ok(), std::string(c.message) == ok) << c.name;
        EXPECT_EQ(isAllInOneCheckMessage(o.text), !o.ok()) << c.name;  // shown through vwmessage
    }
    // Seven cases went through fresh() and one passed with the NIP of 9 digits, so eight rows
    // exist; a refused case that stored its record would raise the count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI"), serial + 1);
}

TEST_F(Older, AllInOneRightsComeBeforeEveryCheck) {
    AllInOne bad = valid();
    // With this NIP the save would be refused anyway, so getting the text about rights shows which
    // test comes first.
    bad.nip = "1";
    state.muser = "other";  // holds 002 only
    EXPECT_EQ(s(saveAllInOne(state, bad, std::nullopt).text), "ANDA TIDAK MEMILIKI AKSES UNTUK MELAKUKAN PERUBAHAN DATA");
    state.muser = "viewer";  // holds 001 but not the editing right
    EXPECT_EQ(s(saveAllInOne(state, bad, std::nullopt).text), s(noRightText()));
    state.muser = "op";
    AllInOne unknown = valid();
    unknown.kdsatker = "ZZ";
    // A unit that is not in SATKER_TBL belongs to no SKPD, and the answer is about the unit, not
    // about access.
    EXPECT_EQ(s(saveAllInOne(state, unknown, std::nullopt).text), "KODE SATKER HARUS DIISI");
    // The texts for unit and access do not count as check messages, unlike the refusals in the
    // table of the test above.
    EXPECT_FALSE(isAllInOneCheckMessage("KODE SATKER HARUS DIISI"));
    EXPECT_FALSE(isAllInOneCheckMessage("ANDA TIDAK MEMILIKI AKSES UNTUK MELAKUKAN PERUBAHAN DATA"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI"), 0);
}

TEST_F(Older, AllInOneUpdatesInPlaceKeepingWhatItDoesNotHold) {
    AllInOne r = valid();
    r.kdjnstrans = 7;
    r.tempatlhr = "";
    ASSERT_TRUE(saveAllInOne(state, r, std::nullopt).ok());
    // The record carries only the unit code S1; the SKPD 001, the SSBP 101 and the user name must
    // be added by the save. An empty birthplace is stored as one blank.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n AND KDJNSTRANS = 7 AND TEMPATLHR = ' ' AND KDSKPD = '001' "
                    "AND KDSSBP = '101' AND INPUTER = 'op' AND KDSTRUK = 0 AND TJLANGKA = 0 AND PRSNGAPOK = 100",
                    {{"n", kNip}}),
              1);
    // The record type does not hold this column, so its value survives only if the later save
    // updates the row instead of replacing it.
    exec("UPDATE MSTPEGAWAI SET NOKARPEG = 'K-123' WHERE NIP = ?n", {{"n", kNip}});
    std::optional<AllInOne> loaded = loadAllInOne(conn(), kNip);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(payrollKindPosition(loaded->kdjnstrans), 3);  // shows "TERUSAN"
    // Taken after the direct UPDATE; an earlier snapshot would differ from the row and the save
    // would be refused.
    const RowSnapshot snap = masterSnapshot(conn(), kNip);
    loaded->nama = "ANI RAHAYU SARI";
    const Outcome o = saveAllInOne(state, *loaded, snap);
    ASSERT_TRUE(o.ok()) << s(o.text) << s(o.detail);
    // KDJNSTRANS must still be 7, the code that was loaded, and not 3, the position at which the
    // screen shows it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NOKARPEG = 'K-123' AND NAMA = 'ANI RAHAYU SARI' AND KDJNSTRANS = 7"), 1);
}

TEST_F(Older, SavesRefuseARowChangedElsewhere) {
    ASSERT_TRUE(saveAllInOne(state, valid(), std::nullopt).ok());
    // Snapshot and both records are read before the outside change, as on a screen that was opened
    // earlier.
    const RowSnapshot snap = masterSnapshot(conn(), kNip);
    std::optional<AllInOne> r = loadAllInOne(conn(), kNip);
    std::optional<SalaryData> sd = loadSalaryData(conn(), kNip);
    ASSERT_TRUE(r && sd);
    // Neither record is edited in this column. The saves must refuse all the same, so the
    // comparison covers more than the fields they change.
    exec("UPDATE MSTPEGAWAI SET NOREK = 'ELSEWHERE' WHERE NIP = ?n", {{"n", kNip}});
    r->nama = "CHANGED HERE";
    sd->catatan = "CHANGED HERE";
    EXPECT_EQ(s(saveAllInOne(state, *r, snap).text), s(changedElsewhereText()));
    EXPECT_EQ(s(saveSalaryData(state, *sd, snap).text), s(changedElsewhereText()));
    // A NIP stored meanwhile by another workstation is not overwritten as new either.
    EXPECT_EQ(s(saveAllInOne(state, *r, std::nullopt).text), s(changedElsewhereText()));
    // One row with the outside value and the old name proves that none of the three attempts
    // wrote. COALESCE accepts a note that is null as well as an empty one.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NOREK = 'ELSEWHERE' AND NAMA = 'ANI RAHAYU' AND COALESCE(CATATAN, '') = ''"), 1);
}

TEST_F(Older, PageThreeRules) {
    // Both scales hold 5 years for 3A; the amount must come from the 2024 one, not the 2,200,000
    // of 2019.
    const std::optional<ScaleAmount> five = newestScaleAmount(conn(), "3A", 5);
    ASSERT_TRUE(five);
    EXPECT_EQ(five->gapok, 2500000);
    EXPECT_EQ(five->tmt, d(2024, 1, 1));
    // The scale has 5 and 7 years but not 6, and no neighbouring amount is put in its place.
    EXPECT_FALSE(newestScaleAmount(conn(), "3A", 6));
    EXPECT_EQ(taperumOfRank(conn(), "3A"), 5000);
    EXPECT_EQ(taperumOfRank(conn(), "4A"), 0);
    // The two answers are separate: 11 and 21 set the age of 60 and refuse a functional allowance,
    // 31 and 41 only refuse, and 00, 51 and an empty code do neither.
    for (const auto& [code, bup60, refuses] : std::vector<std::tuple<QString, bool, bool>>{
             {"11", true, true}, {"21", true, true}, {"31", false, true}, {"41", false, true}, {"00", false, false},
             {"", false, false}, {"51", false, false}}) {
        EXPECT_EQ(eselonSetsBup60(code), bup60) << s(code);
        EXPECT_EQ(eselonRefusesFunctional(code), refuses) << s(code);
    }
    // Two years on, 29 February does not exist in 2026, so the date falls back to the 28th.
    EXPECT_EQ(nextRaise(conn(), d(2024, 2, 29)), d(2026, 2, 28));
    EXPECT_EQ(s(nameOf(conn(), NameOf::Eselon, "21")), "ESELON II.A");
    EXPECT_EQ(s(nameOf(conn(), NameOf::Fungsi, "F0001")), "GURU MUDA");
    EXPECT_EQ(s(nameOf(conn(), NameOf::Eselon, "99")), "");
    // The unit goes on a second line only when it adds something: an empty or equal name gives one
    // line, and a SKPD name that merely extends the unit's name gives the unit's name, trimmed.
    for (const auto& [skpd, satker, shown] : std::vector<std::tuple<QString, QString, QString>>{
             {"DINAS SATU", "DINAS SATU", "DINAS SATU"}, {"DINAS SATU", "", ""},
             {"DINAS SATU", "UNIT SATU", "DINAS SATU\nUNIT SATU"}, {" DINAS SATU BAGIAN", "DINAS SATU ", "DINAS SATU"}})
        EXPECT_EQ(s(unitText(skpd, satker)), s(shown));
    const WorkUnit u = workUnit(conn(), "S1");
    EXPECT_TRUE(u.found);
    EXPECT_EQ(s(u.kdskpd + u.kdssbp + u.nmskpd + u.nmsatker), "001101DINAS SATUUNIT SATU");
}

TEST_F(Older, SalaryDataSaveKeepsADeceasedEmployeeOnContinuedPay) {
    ASSERT_TRUE(saveAllInOne(state, valid(), std::nullopt).ok());
    // These values are planted by SQL so that the check after the save can tell whether it kept
    // them.
    exec("UPDATE MSTPEGAWAI SET KDKORPRI = '1', PKORPRI = 5000, KDIRDHATA = '2', PIRDHATA = 3000, NODOSIR = 'DS-9', "
         "KDCABWEMIRO = '007', KODEBYR = 'B1', PSEWA = 12000, KDSTRUK = 2, TJSTRUK = 700, TMTBERLAKU = '2024-01-01' "
         "WHERE NIP = ?n",
         {{"n", kNip}});
    // Code 00 is the employee's own row among the family members, so this records his own death
    // and not that of a relative.
    DeathRecord rec = loadDeath(conn(), kNip, "00");
    rec.tglwafat = d(2024, 3, 15);
    // Death in March 2024 with four months of continued pay covers April to July, so the stop date
    // is 1 August, as the query below expects.
    rec.tglstop = proposedStopDate(rec.tglwafat, 4);
    ASSERT_TRUE(saveDeath(state, rec).ok());

    std::optional<SalaryData> sd = loadSalaryData(conn(), kNip);
    ASSERT_TRUE(sd);
    // Status 4 from valid() has become 27 through the death record alone.
    EXPECT_EQ(sd->kdstapeg, 27);
    EXPECT_EQ(s(sd->nmskpd + "|" + sd->nmsatker), "DINAS SATU|UNIT SATU");
    sd->catatan = "WAFAT";
    sd->kdpangkat = "3A";
    // The snapshot is taken after the death was saved, since that save changed the row too.
    const Outcome o = saveSalaryData(state, *sd, masterSnapshot(conn(), kNip));
    ASSERT_TRUE(o.ok()) << s(o.text) << s(o.detail);
    // Kind 7 and the stop date come from the death record and must outlast this save, while
    // TAPERUM is worked out from rank 3A.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDJNSTRANS = 7 AND KDSTAPEG = 27 AND TMTSTOP = '2024-08-01' "
                    "AND KDKORPRI = '1' AND PKORPRI = 5000 AND KDIRDHATA = '2' AND PIRDHATA = 3000 AND NODOSIR = 'DS-9' "
                    "AND KDCABWEMIRO = '007' AND KODEBYR = 'B1' AND PSEWA = 12000 AND KDSTRUK = 2 AND TJSTRUK = 700 "
                    "AND CATATAN = 'WAFAT' AND TAPERUM = 5000 AND INPUTER = 'op'"),
              1);
    // The monthly run leaves him out; continued pay takes him.
    for (const auto& [kind, taken] : std::vector<std::pair<int, bool>>{{1, false}, {7, true}}) {
        // April 2024 lies after the death and before the stop date, so the two kinds must disagree
        // about him: kind 1 leaves him out and kind 7 takes him.
        payroll::MonthlyRun run(state, kind, d(2024, 4, 1), payroll::RunScope::allOf("op"));
        db::Params p;
        const db::ResultSet rs = conn().query(run.selectionSql(p), p);
        bool found = false;
        for (int r = 0; r < rs.rowCount(); ++r) found = found || rs.text(r, "NIP") == kNip;
        EXPECT_EQ(found, taken) << kind;
    }
}

TEST_F(Older, SalaryDataSaveRefusesAnEmptyEffectiveMonth) {
    ASSERT_TRUE(saveAllInOne(state, valid(), std::nullopt).ok());
    std::optional<SalaryData> sd = loadSalaryData(conn(), kNip);
    ASSERT_TRUE(sd);
    // The stored month is 1 February 2024, from valid(). The query at the end finds it unchanged
    // and the note still empty, so the refusal came before any write.
    sd->tmtberlaku = {};
    sd->catatan = "TANPA BULAN";
    EXPECT_EQ(s(saveSalaryData(state, *sd, masterSnapshot(conn(), kNip)).text), "PERUNTUKAN GAJI BULAN HARUS DIISI");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE TMTBERLAKU = '2024-02-01' AND COALESCE(CATATAN, '') = ''"), 1);
}

TEST_F(Older, SalaryDataSaveTestsTheRightsOfBothUnits) {
    ASSERT_TRUE(saveAllInOne(state, valid(), std::nullopt).ok());
    std::optional<SalaryData> sd = loadSalaryData(conn(), kNip);
    ASSERT_TRUE(sd);
    const QString noAccess = "ANDA TIDAK MEMILIKI AKSES UNTUK MELAKUKAN PERUBAHAN DATA";
    struct Case {
        const char* user;
        const char* unit;
        QString message;
    };
    // The one case that saves stands last, so the earlier ones all meet the row as it was first
    // stored.
    for (const Case& c : std::vector<Case>{{"op", "S2", noAccess},        // the new unit is not his
                                           {"other", "S2", noAccess},     // the employee's SKPD is not his
                                           {"viewer", "S1", noRightText()},
                                           {"op", "ZZ", "KODE SATKER HARUS DIISI"},
                                           {"op", "S1", "DATA TELAH DISIMPAN"}}) {
        state.muser = c.user;
        // Works on a copy, so the unit of one case does not carry over into the next.
        SalaryData x = *sd;
        x.kdsatker = c.unit;
        EXPECT_EQ(s(saveSalaryData(state, x, masterSnapshot(conn(), kNip)).text), s(c.message)) << c.user << c.unit;
    }
}

TEST_F(Older, OlderBrowserListsEveryEmployeeOnce) {
    ASSERT_TRUE(saveAllInOne(state, valid(), std::nullopt).ok());
    AllInOne odd = valid("198001012005011002");
    odd.nama = "BUDI TANPA AGAMA";
    odd.agama = 6;
    odd.kdjnstrans = 1;
    ASSERT_TRUE(saveAllInOne(state, odd, std::nullopt).ok());
    // No religion row, an unknown status and marital status, and an eselon with two dated rows.
    exec("UPDATE MSTPEGAWAI SET AGAMA = 9, KDSTAPEG = 99, KDSTAWIN = 9, KDESELON = '21', KDFUNGSI = 'F0001' WHERE NIP = ?n",
         {{"n", odd.nip}});
    // The second employee now has codes without a matching name and an eselon with two dated rows.
    // He must neither vanish from the list nor appear twice.
    std::vector<OlderRow> all = searchOlder(conn(), {OlderMode::All, {}, {}, {}});
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(s(all[1].nip), s(odd.nip));
    // Both names come from the 2024 rows, and the religion is empty because code 9 has none.
    EXPECT_EQ(s(all[1].uraian + "|" + all[1].nmjabatan + "|" + all[1].nmagama), "ESELON II.A|GURU MUDA|");
    EXPECT_EQ(s(olderCell(all[0], 3) + "|" + olderCell(all[0], 7) + "|" + olderCell(all[0], 2)), "ISLAM|2500000|01-01-1980");

    struct Case {
        OlderSearch search;
        std::vector<QString> nips;
    };
    // Empty search text finds nobody instead of everybody, and a percent sign is taken as a plain
    // character, not as a wildcard. Name and rank ignore case: "agama" finds BUDI TANPA AGAMA and
    // "3a" finds rank 3A. SKPD 002 has no employees here, and mode None finds nothing whatever the
    // text.
    for (const Case& c : std::vector<Case>{
             {{OlderMode::Nip, odd.nip, {}, {}}, {odd.nip}},
             {{OlderMode::Nip, odd.nip.left(10), {}, {}}, {}},  // exact only
             {{OlderMode::Nip, "", {}, {}}, {}},
             {{OlderMode::Nama, "agama", {}, {}}, {odd.nip}},   // anywhere in the name
             {{OlderMode::Nama, "%", {}, {}}, {}},
             {{OlderMode::Satker, {}, "S1", {}}, {kNip, odd.nip}},
             {{OlderMode::Satker, {}, "", {}}, {}},
             {{OlderMode::Skpd, {}, {}, "002"}, {}},
             {{OlderMode::Golongan, "3a", {}, {}}, {kNip, odd.nip}},
             {{OlderMode::Golongan, "", {}, {}}, {}},
             {{OlderMode::None, "x", {}, {}}, {}}}) {
        std::vector<QString> got;
        for (const OlderRow& r : searchOlder(conn(), c.search)) got.push_back(r.nip);
        EXPECT_EQ(got, c.nips) << s(c.search.text + c.search.kdsatker);
    }
    const std::vector<OlderRow> desc = sortedOlder(all, OlderSort::NipDesc);
    EXPECT_EQ(s(desc[0].nip), s(odd.nip));
    // Starts from the descending list, where BUDI comes first, so ANI can lead only if the sort
    // really moves rows.
    const std::vector<OlderRow> byName = sortedOlder(desc, OlderSort::NamaAsc);
    EXPECT_EQ(s(byName[0].nama), "ANI RAHAYU");
}

TEST_F(Older, DecimalParametersAreStoredExactly) {
    ASSERT_TRUE(saveAllInOne(state, valid(), std::nullopt).ok());
    for (const char* text : {"80", "100", "12.5", "0"}) {
        // The decimal travels as a custom type inside a QVariant, so this also covers how the
        // connection binds such a value.
        exec("UPDATE MSTPEGAWAI SET PRSNGAPOK = ?p WHERE NIP = ?n",
             {{"p", QVariant::fromValue(Decimal::parseOrZero(text))}, {"n", kNip}});
        // The text read back must equal the text stored: 12.5 keeps its fraction, and 80 and 100
        // come back without added zeros.
        EXPECT_EQ(s(QString::fromStdString(
                      conn().query("SELECT PRSNGAPOK FROM MSTPEGAWAI").rate(0, "PRSNGAPOK").toString())),
                  text);
    }
}
