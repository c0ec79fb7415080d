/*
 * Runs the saving, loading, search and delete functions of the employee records against a live
 * test database and checks the stored rows and the message texts. One database serves the whole
 * suite; before each test the fixture empties the tables, loads the same lookup rows and points a
 * new AppState at the database with user 'op'. A test then usually saves an employee, places him
 * in a unit, calls the functions under test and reads the tables back with SQL. To show that a
 * refused save leaves nothing half written, tests install a trigger that makes one table fail and
 * compare text dumps taken before and after. Lookup rows, users and rights set up in the fixture
 * decide many of the expected results, so a change there reaches into most tests.
 */
#include <QDate>
#include <QBuffer>
#include <QImage>
#include <gtest/gtest.h>

#include "core/appstate.h"
#include "core/migrate/migrate.h"
#include "employees/browser.h"
#include "employees/debts.h"
#include "employees/death.h"
#include "employees/familystore.h"
#include "employees/master.h"
#include "employees/nipchange.h"
#include "payroll/runs/monthlyrun.h"
#include "payroll/simulasi.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {

// Owned by the suite: created in SetUpTestSuite and deleted in TearDownTestSuite. conn()
// dereferences it unchecked, so the helpers below work only between those two calls.
test::TestDatabase* g_db = nullptr;
db::Connection& conn() { return g_db->conn(); }
QDate d(int y, int m, int day) { return QDate(y, m, day); }
std::string s(const QString& t) { return t.toStdString(); }
// Returns the first value of the result as a number, so it also serves for a plain column or a
// comparison, where 1 means true.
qint64 count(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toLongLong(); }
// ASSERT_TRUE leaves this helper, not the test that called it: after a failed statement the test
// is marked failed but carries on with its next line.
void exec(const QString& sql, const db::Params& p = {}) {
    const db::ExecResult r = conn().exec(sql, p);
    ASSERT_TRUE(r.ok) << s(sql) << " : " << s(r.error);
}

// Every row of the tables, as one text, to show that a refused save changed nothing.
QString dump(const QStringList& tables) {
    QString out;
    for (const QString& t : tables) {
        // The sort matters: without it the server may return the same rows in another order, and
        // two dumps of equal contents would differ.
        const db::ResultSet rs = conn().query(QStringLiteral("SELECT * FROM %1 ORDER BY 1, 2").arg(t));
        out += t + QLatin1Char(':');
        for (int r = 0; r < rs.rowCount(); ++r) {
            // The bar after every value keeps neighbours apart, so that "1" and "23" do not read
            // the same as "12" and "3".
            for (int c = 0; c < rs.columnCount(); ++c) out += db::valueText(rs.value(r, c)) + QLatin1Char('|');
            out += QLatin1Char('\n');
        }
    }
    return out;
}

// SIGNAL makes every matching statement on the table fail, as a server error in the middle of a
// save would. The trigger's name holds the table but not the event, so a table can carry one such
// trigger at a time, and dropTrigger finds it without knowing the event.
void failingTrigger(const QString& table, const QString& when = QStringLiteral("INSERT")) {
    exec(QStringLiteral("CREATE TRIGGER fail_%1 BEFORE %2 ON %1 FOR EACH ROW "
                        "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'refused by test'")
             .arg(table, when));
}
// IF EXISTS lets the fixture call this for every table, whether or not a test left a trigger
// there.
void dropTrigger(const QString& table) { exec(QStringLiteral("DROP TRIGGER IF EXISTS fail_%1").arg(table)); }

// Default number in newIdentity and placedEmployee. It starts with 19640229, the birth date that
// newIdentity fills in, and goes on with 199003, the month of its tmtcapeg.
const QString kNip = QStringLiteral("196402291990031001");

// Builds a real picture in memory, because saveBioData refuses bytes that are no image. Each call
// encodes the same 4 by 4 red square, so one call can be saved and a second one compared with what
// is loaded.
QByteArray pngBytes() {
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return b;
}

// Gives an identity that saves without complaint; tests alter one field to provoke a refusal or an
// update. Another nip changes the number alone, so two employees made this way share name and
// birth date until a test updates them.
Identity newIdentity(const QString& nip = kNip) {
    Identity id;
    id.nip = nip;
    id.nama = QStringLiteral("BUDI SANTOSO");
    id.tgllhr = d(1964, 2, 29);
    id.tmtcapeg = id.tmtskmt = d(1990, 3, 1);
    id.agama = 1;
    id.nodosir = QStringLiteral("D-77");
    return id;
}

}  // namespace

// Fixture for the tests below. GoogleTest builds a new object for each test, so state starts fresh
// every time, while the database behind it is shared and has to be reset by SetUp.
class Records : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        g_db = new test::TestDatabase("emprec");
        // Builds the tables, once for the suite. It needs g_db to be set already, because conn()
        // goes through it.
        migrateSchema(conn());
    }
    static void TearDownTestSuite() {
        delete g_db;
        g_db = nullptr;
    }
    // Resets whatever the previous test left, then loads the lookup rows the saves depend on.
    // Triggers are removed here as well as in TearDown, so that the saves of a new test meet none
    // of them.
    void SetUp() override {
        for (const QString& t : nipTables()) {
            conn().exec(QStringLiteral("DELETE FROM %1").arg(t));
            dropTrigger(t);
        }
        for (const char* t : {"SKPD_TBL", "SATKER_TBL", "TUSER_TBL", "HAK_AKSES", "USER_AKSES", "HUTANG_TBL", "SSBP_TBL",
                              "TAPERUM_TBL", "PEMDA"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Two SKPDs with one unit each: S1 belongs to 001 and S2 to 002. Tests use S2 as the unit
        // that user 'op' may not touch.
        exec("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD) VALUES ('001', 'DINAS SATU'), ('002', 'DINAS DUA')");
        exec("INSERT INTO SATKER_TBL (KDSATKER, KDSKPD, NMSATKER) VALUES ('S1', '001', 'UNIT SATU'), ('S2', '002', 'UNIT DUA')");
        exec("INSERT INTO TUSER_TBL (USERNAME, USER_ADMIN) VALUES ('op', 1), ('other', 0), ('viewer', 0)");
        // 'viewer' gets no row here although he is given SKPD 001 below. That makes him the user
        // who sees the employee's SKPD but lacks the right to change data, and the tests switch to
        // him for their refusals.
        exec("INSERT INTO HAK_AKSES (PEMAKAI, KODEAKSES) VALUES ('op', '111'), ('other', '111')");
        exec("INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('op', '001'), ('other', '002'), ('viewer', '001')");
        exec("INSERT INTO HUTANG_TBL (KDHUTANG, NMHUTANG) VALUES (1, 'BANK'), (2, 'KOPERASI')");
        // IGNORE passes over codes that are already stored. saveMember accepts only codes found in
        // this table, so a test that needs another one adds it first.
        exec("INSERT IGNORE INTO HUBKEL_TBL (KDHUBKEL, NMHUBKEL) VALUES ('00', 'PEGAWAI'), ('10', 'ISTRI KE 1'), "
             "('20', 'ISTRI KE 2'), ('30', 'ISTRI KE 3'), ('11', 'ANAK KE 1'), ('12', 'ANAK KE 2')");
        // Pay saves look this amount up by the rank's group: rank 3A, which placedEmployee sets,
        // leads to 5000.
        exec("INSERT INTO TAPERUM_TBL (KDGOL, NILAI) VALUES ('3', 5000)");
        // Gives state its database connection; the saves take both the connection and the user's
        // name from it.
        g_db->attach(state);
        state.muser = QStringLiteral("op");
    }
    void TearDown() override {
        // Clears triggers even when a failed ASSERT ended the test early, and for tests that leave
        // theirs in place on purpose.
        for (const QString& t : nipTables()) dropTrigger(t);
    }
    // A saved new employee placed in unit S1 with effective month m.
    void placedEmployee(const QString& nip = kNip, const QDate& m = QDate(2024, 1, 1)) {
        // Saved on 10 December 2023, so the new row would take effect on 1 January 2024, which is
        // also the default of m. A failed ASSERT here ends the helper, not the calling test.
        ASSERT_TRUE(saveBioData(state, newIdentity(nip), std::nullopt, d(2023, 12, 10)).ok());
        // A newly saved employee has unit 00000, SKPD 000 and no rank. This update bypasses the
        // save functions to give him the unit, SKPD, status and rank that the pay, family, debt
        // and decree tests start from.
        exec("UPDATE MSTPEGAWAI SET KDSATKER = 'S1', KDSKPD = '001', KDSTAPEG = 4, KDPANGKAT = '3A', TMTBERLAKU = ?m "
             "WHERE NIP = ?nip",
             {{"m", m}, {"nip", nip}});
    }
    AppState state;
};

// Covers both paths of saveBioData: the insert with its starting values and first history rows,
// then the update of the same number.
TEST_F(Records, NewEmployeeGetsNewRowValuesAndFirstHistories) {
    bool created = false;
    const Outcome o = saveBioData(state, newIdentity(), pngBytes(), d(2024, 3, 17), &created);
    ASSERT_TRUE(o.ok()) << s(o.text) << s(o.detail);
    EXPECT_TRUE(created);
    EXPECT_EQ(s(o.text), "DATA TELAH DISIMPAN");
    const db::ResultSet m = conn().query("SELECT * FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", kNip}});
    ASSERT_EQ(m.rowCount(), 1);
    // A new row takes effect on the first day of the month after the save: saved on 17 March 2024,
    // effective 1 April 2024. The first history rows carry the same date.
    EXPECT_EQ(m.date(0, "TMTBERLAKU"), d(2024, 4, 1));
    EXPECT_EQ(m.integer(0, "KDSTAPEG"), 3);
    EXPECT_EQ(s(m.text(0, "KDSKPD")), "000");
    EXPECT_EQ(s(m.text(0, "KDSATKER")), "00000");
    EXPECT_TRUE(m.isNull(0, "KDPANGKAT"));
    EXPECT_EQ(m.integer(0, "BUP"), 56);
    EXPECT_EQ(s(m.text(0, "NODOSIR")), "D-77");
    EXPECT_EQ(s(m.text(0, "INPUTER")), "op");
    for (const char* t : {"HISTORIS_ESELON", "HISTORIS_FUNGSIONAL", "HISTORIS_GAPOK", "HISTORIS_JIWA"})
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP = ?n AND TMTGAJI = '2024-04-01' "
                                       "AND KETERANGAN = 'DATA AWAL'").arg(QLatin1String(t)),
                        {{"n", kNip}}),
                  1)
            << t;
    // The photo must come back byte for byte, not merely as an equal picture.
    EXPECT_EQ(loadPhoto(conn(), kNip), pngBytes());

    // Saved again: the identity is updated, nothing else is added.
    Identity again = newIdentity();
    again.nama = QStringLiteral("BUDI S");
    again.nodosir = QStringLiteral("D-78");
    // Here created still holds true from the first save, so the check below proves that the second
    // call wrote false into it. No photo is passed this time.
    ASSERT_TRUE(saveBioData(state, again, std::nullopt, d(2024, 5, 2), &created).ok());
    EXPECT_FALSE(created);
    EXPECT_EQ(s(loadIdentity(conn(), kNip)->nama), "BUDI S");
    EXPECT_EQ(s(loadIdentity(conn(), kNip)->nodosir), "D-78");
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_GAPOK"), 1);
    // The comparison yields 1 when the date is unchanged. Had this save on 2 May been treated as
    // new, the date would have moved to 1 June.
    EXPECT_EQ(count("SELECT TMTBERLAKU = '2024-04-01' FROM MSTPEGAWAI"), 1);
}

TEST_F(Records, BioDataSaveIsAllOrNothingAndNeedsTheRight) {
    // Makes one of the four history inserts fail, so whatever the save has written for the new
    // employee by then must be undone with it.
    failingTrigger("HISTORIS_JIWA");
    const QString before = dump(nipTables());
    const Outcome o = saveBioData(state, newIdentity(), pngBytes(), d(2024, 3, 17));
    EXPECT_FALSE(o.ok());
    EXPECT_EQ(s(o.text), "DATA GAGAL DISIMPAN\nCEK SELURUH ITEM ");
    EXPECT_EQ(dump(nipTables()), before);
    // Has to go before the next checks, or their refusals could come from the trigger instead of
    // from the right, the photo or the name.
    dropTrigger("HISTORIS_JIWA");

    state.muser = QStringLiteral("viewer");
    EXPECT_FALSE(saveBioData(state, newIdentity(), std::nullopt, d(2024, 3, 17)).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI"), 0);
    state.muser = QStringLiteral("op");
    EXPECT_EQ(s(saveBioData(state, newIdentity(), QByteArray("x"), d(2024, 3, 17)).text), "FILE FOTO TIDAK DAPAT DIPAKAI");
    Identity bad = newIdentity();
    // 51 characters make the name too long to be accepted. The count after it covers the photo
    // case as well: neither may leave an employee row behind.
    bad.nama = QString(51, QLatin1Char('A'));
    EXPECT_FALSE(saveBioData(state, bad, std::nullopt, d(2024, 3, 17)).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI"), 0);
}

// Fills columns with known values, edits some fields of the loaded record, saves, and checks both
// sides: what the pay save writes and what it has to leave alone.
TEST_F(Records, PaySaveWritesItsColumnsAndKeepsTheOthers) {
    placedEmployee();
    exec("UPDATE MSTPEGAWAI SET NODOSIR = 'D9', KODEBYR = 'K1', KDKORPRI = '2', PKORPRI = 700, TMTKGB = '2020-01-01', "
         "JISTRI = 1, JANAK = 2, KDESELON = '22', TJESELON = 900000 WHERE NIP = ?n",
         {{"n", kNip}});
    PayPart p = *loadPayPart(conn(), kNip);
    EXPECT_EQ(s(p.nmsatker), "UNIT SATU");
    p.jistri = 0;  // shown as loaded; a history editor owns them
    // Together with jistri above, this puts values into the record that differ from the row. The
    // checks for JISTRI 1 and KDESELON 22 then prove that the save does not write these columns.
    p.kdeselon = "00";
    p.gapok = 2500000;
    p.masker = 10;
    p.tmtkgbyad = d(2025, 3, 1);
    p.tmtberlaku = d(2024, 5, 1);
    p.psewa = 15000;
    const Outcome o = savePayPart(state, p);
    ASSERT_TRUE(o.ok()) << s(o.text) << s(o.detail);
    const db::ResultSet m = conn().query("SELECT * FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", kNip}});
    EXPECT_EQ(m.money(0, "GAPOK"), 2500000);
    EXPECT_EQ(m.date(0, "TMTKGBYAD"), d(2025, 3, 1));
    EXPECT_EQ(m.date(0, "TMTKGB"), d(2020, 1, 1));
    EXPECT_EQ(m.date(0, "TMTBERLAKU"), d(2024, 5, 1));
    EXPECT_EQ(s(m.text(0, "NODOSIR")), "D9");
    EXPECT_EQ(s(m.text(0, "KODEBYR")), "K1");
    EXPECT_EQ(m.money(0, "PKORPRI"), 700);
    EXPECT_EQ(m.integer(0, "JISTRI"), 1);
    EXPECT_EQ(s(m.text(0, "KDESELON")), "22");
    EXPECT_EQ(s(m.text(0, "KDCABWEMIRO")), "000");
    // The test never sets this amount. It is looked up during the save, from the TAPERUM_TBL row
    // '3' for an employee of rank 3A.
    EXPECT_EQ(m.money(0, "TAPERUM"), 5000);
    EXPECT_EQ(m.money(0, "PSEWA"), 15000);
}

TEST_F(Records, PaySaveRefusals) {
    placedEmployee();
    const PayPart loaded = *loadPayPart(conn(), kNip);
    const QString before = dump({"MSTPEGAWAI"});
    // The change function receives the state as well as the record, because the last case alters
    // the user and not the data.
    struct Case { const char* what; std::function<void(PayPart&, AppState&)> change; const char* msg; };
    const std::vector<Case> cases = {
        {"unknown unit", [](PayPart& p, AppState&) { p.kdsatker = "NOPE"; }, "KODE SATKER HARUS DIISI"},
        {"empty unit", [](PayPart& p, AppState&) { p.kdsatker = ""; }, "KODE SATKER HARUS DIISI"},
        {"unit of another SKPD", [](PayPart& p, AppState&) { p.kdsatker = "S2"; },
         "ANDA TIDAK MEMILIKI AKSES UNTUK MELAKUKAN PERUBAHAN DATA"},
        {"no month", [](PayPart& p, AppState&) { p.tmtberlaku = {}; }, "PERUNTUKAN GAJI BULAN HARUS DIISI"},
        {"no right", [](PayPart&, AppState& st) { st.muser = "viewer"; }, "ANDA TIDAK BERHAK MERUBAH DATA INI"},
    };
    for (const Case& c : cases) {
        PayPart p = loaded;
        // Set before the case's own change, so that every case has a valid month except the one
        // that clears it.
        p.tmtberlaku = d(2024, 5, 1);
        // A pay value unlike the stored one: if a refused save did write the row, the dump would
        // show it.
        p.gapok = 1;
        c.change(p, state);
        EXPECT_EQ(s(savePayPart(state, p).text), c.msg) << c.what;
        // Undoes the user change of the last case, so that no later case is refused for the wrong
        // reason.
        state.muser = "op";
        EXPECT_EQ(dump({"MSTPEGAWAI"}), before) << c.what;
    }
}

// Two workstations: a pay editor opened before a rank decree was saved elsewhere
// must not put the old step back.
TEST_F(Records, PaySaveRefusesARowChangedAtAnotherWorkstation) {
    placedEmployee();
    exec("UPDATE MSTPEGAWAI SET GAPOK = 2000000, MASKER = 4, PRSNGAPOK = 87.50 WHERE NIP = ?n", {{"n", kNip}});
    // Loaded before the decree is saved, so this copy still holds pay 2000000 and 4 years while
    // the row moves on to 2600000 and 6.
    PayPart stale = *loadPayPart(state.conn(), kNip);
    EXPECT_EQ(stale.prsngapok, Decimal::parseOrZero("87.5"));

    AppState other;  // the browser at another workstation, with its own connection
    g_db->attach(other);
    other.muser = QStringLiteral("op");
    // Starts from the codes stored for the employee, so the decree changes rank and pay and leaves
    // the other codes as they are.
    Decree decree = currentDecreeCodes(other.conn(), kNip);
    decree.noagenda = "AG-7";
    decree.kdpangkat = "3B";
    decree.gapok = 2600000;
    decree.masker = 6;
    decree.hasGapok = true;
    ASSERT_TRUE(saveDecree(other, decree).ok());

    // Edits a field the decree does not touch. The save is refused all the same, because what
    // counts is whether the row changed since loading, not whether the same field did.
    stale.norek = "REK-BARU";
    EXPECT_EQ(s(savePayPart(state, stale).text), s(changedElsewhereText()));
    // COALESCE is needed because a comparison with NULL is never true in SQL: an empty NOREK would
    // otherwise drop the row from the count.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDPANGKAT = '3B' AND GAPOK = 2600000 AND MASKER = 6 "
                    "AND PRSNGAPOK = 87.50 AND COALESCE(NOREK, '') <> 'REK-BARU'"),
              1);
    // Opened again, the same change is saved over the decree, the fraction kept.
    PayPart fresh = *loadPayPart(state.conn(), kNip);
    fresh.norek = "REK-BARU";
    fresh.tmtberlaku = d(2024, 5, 1);
    const Outcome o = savePayPart(state, fresh);
    ASSERT_TRUE(o.ok()) << s(o.text) << s(o.detail);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDPANGKAT = '3B' AND GAPOK = 2600000 AND MASKER = 6 "
                    "AND PRSNGAPOK = 87.50 AND NOREK = 'REK-BARU'"),
              1);
    ASSERT_TRUE(deleteDecree(other, kNip, "AG-7").ok());
}

// A re-save changes the stored row in place: the columns no screen holds keep their values.
TEST_F(Records, ReSavesKeepWhatTheScreensDoNotHold) {
    placedEmployee();
    const QDate today(2024, 6, 15);
    FamilyRecord wife;
    wife.nip = kNip;
    wife.kdhubkel = "10";
    wife.nmkel = "SITI";
    wife.kdjenkel = 2;
    wife.tgllhr = d(1970, 1, 1);
    ASSERT_TRUE(saveMember(state, wife, {}, today).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE KDHUBKEL = '10' AND INPUTER = 'op'"), 1);  // a new row's user
    // Puts in a user name that no save in this test would write. If a re-save deleted the row and
    // inserted it again, 'op' would appear here instead of 'pendata'.
    exec("UPDATE KELUARGA SET INPUTER = 'pendata' WHERE NIP = ?n", {{"n", kNip}});
    wife.nmkel = "SITI AMINAH";
    // No former code is given, yet code 10 is already stored for this employee, so the save
    // updates that row instead of adding one.
    ASSERT_TRUE(saveMember(state, wife, {}, today).ok());
    FamilyRecord moved = wife;
    moved.kdhubkel = "20";
    // The third argument is the code the member was loaded under. It turns the save into a move
    // from 10 to 20, leaving one row.
    ASSERT_TRUE(saveMember(state, moved, "10", today).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?n", {{"n", kNip}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE KDHUBKEL = '20' AND NMKEL = 'SITI AMINAH' AND INPUTER = 'pendata'"), 1);

    Debt debt;
    debt.key = {kNip, 1, 1};
    debt.amount = 900000;
    debt.instalment = 300000;
    debt.first = d(2024, 1, 1);
    ASSERT_TRUE(saveDebt(state, debt).ok());
    // Sets two columns that the test never fills through Debt, to show that both the plain re-save
    // and the renumbering carry them along.
    exec("UPDATE HUTANG SET TGLLUNAS = '2024-02-15', JMLLUNAS = 600000 WHERE NIP = ?n", {{"n", kNip}});
    debt.keterangan = "SK BANK";
    ASSERT_TRUE(saveDebt(state, debt).ok());
    Debt renumbered = debt;
    renumbered.key.norut = 2;
    renumbered.amount = 600000;
    // Renumbers and shrinks the debt in one save. 600000 in instalments of 300000 gives 2 schedule
    // rows under number 2, and the 3 rows that 900000 had produced under number 1 must be gone.
    ASSERT_TRUE(saveDebt(state, renumbered, debt.key).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG WHERE NORUT = 2 AND JMLHUTANG = 600000 AND KETERANGAN = 'SK BANK' "
                    "AND TGLLUNAS = '2024-02-15' AND JMLLUNAS = 600000"),
              1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL WHERE NORUT = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL WHERE NORUT = 2"), 2);
}

TEST_F(Records, DebtSaveBuildsTheScheduleMovesAndDeletes) {
    placedEmployee();
    Debt debt;
    debt.key = {kNip, 1, 1};
    debt.amount = 1000000;
    debt.instalment = 300000;
    debt.first = d(2012, 3, 1);
    // 1000000 in instalments of 300000 gives three full rows for March, April and May 2012 and a
    // last one of 100000 in June.
    ASSERT_TRUE(saveDebt(state, debt).ok());
    const db::ResultSet j = conn().query("SELECT TGLCICILAN, JMLCICILAN FROM JADWAL ORDER BY TGLCICILAN");
    ASSERT_EQ(j.rowCount(), 4);
    EXPECT_EQ(j.date(3, "TGLCICILAN"), d(2012, 6, 1));
    EXPECT_EQ(j.money(3, "JMLCICILAN"), 100000);
    const Debt stored = loadDebts(conn(), kNip).at(0);
    // The end is the month after the last instalment: the last row is for June, so the end is 1
    // July.
    EXPECT_EQ(stored.end, d(2012, 7, 1));
    EXPECT_EQ(stored.months, 4);
    EXPECT_EQ(stored.lastAmount, 100000);

    // Loaded and saved under number 2: moved, or added alongside.
    Debt moved = debt;
    moved.key.norut = 2;
    // Passing the former key moves the debt with its schedule. The save of number 3 further down
    // passes none, so number 2 stays and a second debt appears.
    ASSERT_TRUE(saveDebt(state, moved, debt.key).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL WHERE NORUT = 1"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL WHERE NORUT = 2"), 4);
    Debt added = moved;
    added.key.norut = 3;
    ASSERT_TRUE(saveDebt(state, added).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG"), 2);

    EXPECT_EQ(s(deleteDebt(state, {kNip, 1, 5}).text), "DATA HUTANG TIDAK DITEMUKAN");
    EXPECT_EQ(s(deleteDebt(state, added.key).text), "Data Hutang Telah di Hapus");
    // Four rows are left, those of number 2: deleting debt 3 took its own schedule along and left
    // the other untouched.
    EXPECT_EQ(count("SELECT COUNT(*) FROM JADWAL"), 4);

    Debt nokind = debt;
    nokind.key.kdhutang = 0;
    EXPECT_EQ(s(saveDebt(state, nokind).text), "JENIS POTONGAN HARUS DIPILIH");
    Debt nonumber = debt;
    nonumber.key.norut = 0;
    EXPECT_EQ(s(saveDebt(state, nonumber).text), "NOMOR URUT HARUS DIPILIH");
    Debt incomplete = debt;
    incomplete.first = {};
    EXPECT_EQ(s(saveDebt(state, incomplete).text), "PENGISIAN HUTANG BELUM LENGKAP");
    Debt huge = debt;
    // At 300000 a month this amount would need 3334 instalments; the save has to refuse it.
    huge.amount = 1000000000;
    EXPECT_FALSE(saveDebt(state, huge).ok());

    // A schedule row refused by the server leaves the debt as it was.
    const QString before = dump({"HUTANG", "JADWAL"});
    // The trigger hits the new schedule rows, so the changed amount in HUTANG must be undone too.
    // It stays in place until TearDown removes it.
    failingTrigger("JADWAL");
    Debt changed = moved;
    changed.amount = 600000;
    EXPECT_FALSE(saveDebt(state, changed).ok());
    EXPECT_EQ(dump({"HUTANG", "JADWAL"}), before);
}

// Follows a death from opening the form to the pay run and the deletion, with the refusals on the
// way.
TEST_F(Records, DeathRecordMovesTheEmployeeToContinuedPay) {
    placedEmployee(kNip, d(2024, 1, 1));
    // Code 00 stands for the employee himself. KELUARGA has no such row yet, so the name comes
    // from the employee's own record.
    DeathRecord rec = loadDeath(conn(), kNip, "00");
    EXPECT_EQ(s(rec.nmkel), "BUDI SANTOSO");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA"), 0);  // opening creates nothing
    rec.tglwafat = d(2024, 3, 15);
    // Refused because no stop date is set yet. The next attempt sets 1 March, which lies before
    // the death on 15 March, and gets the same message.
    EXPECT_EQ(s(saveDeath(state, rec).text), "TANGGAL STOP GAJI SALAH");
    rec.tglstop = d(2024, 3, 1);
    EXPECT_EQ(s(saveDeath(state, rec).text), "TANGGAL STOP GAJI SALAH");
    // Four months of continued pay after a death on 15 March 2024 are April to July, so the
    // proposed stop date is 1 August 2024.
    rec.tglstop = proposedStopDate(rec.tglwafat, 4);
    DeathRecord nodate = rec;
    nodate.tglwafat = {};
    EXPECT_EQ(s(saveDeath(state, nodate).text), "TANGGAL WAFAT HARUS DIISI");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TWAFAT"), 0);

    const Outcome o = saveDeath(state, rec);
    ASSERT_TRUE(o.ok()) << s(o.detail);
    EXPECT_EQ(s(o.text), "DATA BERHASIL DISIMPAN");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE KDHUBKEL = '00' AND TGLWAFAT = '2024-03-15'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDSTAPEG = 27 AND KDJNSTRANS = 7 AND TMTSTOP = '2024-08-01'"), 1);
    // The employee's own row is the sole family row and now carries a death date, so nobody living
    // is left.
    EXPECT_TRUE(livingMembers(conn(), kNip).empty());

    // The continued-pay run takes him through July 2024.
    for (const auto& [month, taken] : std::vector<std::pair<QDate, bool>>{
             {d(2024, 4, 1), true}, {d(2024, 7, 1), true}, {d(2024, 8, 1), false}}) {
        // The stop date is the first month no longer paid: with a stop on 1 August the July run
        // still selects him and the August run does not. Type 7 matches the KDJNSTRANS that the
        // death save stored.
        payroll::MonthlyRun run(state, 7, month, payroll::RunScope::allOf("op"));
        db::Params p;
        // This call also fills p with the values for the placeholders, so it must come before the
        // query that uses them.
        const QString sql = run.selectionSql(p);
        const db::ResultSet rs = conn().query(sql, p);
        bool found = false;
        for (int r = 0; r < rs.rowCount(); ++r) found = found || rs.text(r, "NIP") == kNip;
        EXPECT_EQ(found, taken) << s(month.toString());
    }

    // Deleting removes the death record and clears the date in KELUARGA, but succeeds with a
    // warning: the employee's status stays as the death save set it and has to be corrected in the
    // pay data.
    const Outcome del = deleteDeath(state, kNip, "00");
    EXPECT_TRUE(del.ok());
    EXPECT_EQ(s(del.text), "STATUS PEGAWAI MASIH WAFAT, PERBAIKI PADA KOMPONEN GAJI");
    EXPECT_EQ(count("SELECT COUNT(*) FROM TWAFAT"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE TGLWAFAT IS NOT NULL"), 0);

    // A refused write leaves every table as it was.
    const QString before = dump({"TWAFAT", "KELUARGA", "MSTPEGAWAI"});
    // Lets the save fail at the update of the employee row, so that anything written to TWAFAT or
    // KELUARGA must be rolled back.
    failingTrigger("MSTPEGAWAI", "UPDATE");
    EXPECT_EQ(s(saveDeath(state, rec).text), "DATA GAGAL DISIMPAN");
    EXPECT_EQ(dump({"TWAFAT", "KELUARGA", "MSTPEGAWAI"}), before);
}

// A member moved to a code that differs from the stored one only in letter
// case (the server compares codes case-blind) is kept, under the code saved.
TEST_F(Records, FamilyMemberMovedToTheSameCodeInOtherCaseIsKept) {
    placedEmployee();
    const QDate today(2024, 6, 15);
    exec("INSERT IGNORE INTO HUBKEL_TBL (KDHUBKEL, NMHUBKEL) VALUES ('1A', 'ANAK TIRI KE 1')");
    // The three pairs are lower to upper case, no change, and upper to lower. To the server each
    // pair is one code, so a move that stored the new code and then deleted the old one would
    // delete the member itself.
    for (const auto& [stored, saved] : std::vector<std::pair<QString, QString>>{{"1a", "1A"}, {"1a", "1a"}, {"1A", "1a"}}) {
        exec("DELETE FROM KELUARGA WHERE NIP = ?n", {{"n", kNip}});
        exec("INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL, TGLLHR, KDJENKEL, INPUTER) VALUES (?n, ?kd, 'ANAK TIRI', '2015-01-01', 1, 'pendata')",
             {{"n", kNip}, {"kd", stored}});
        FamilyRecord m;
        m.nip = kNip;
        m.kdhubkel = saved;
        m.nmkel = "ANAK TIRI BARU";
        m.kdjenkel = 1;
        m.tgllhr = d(2015, 1, 1);
        const Outcome o = saveMember(state, m, stored, today);
        EXPECT_EQ(s(o.text), "DATA TELAH DISIMPAN") << s(stored) << ">" << s(saved);
        EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?n", {{"n", kNip}}), 1) << s(stored) << ">" << s(saved);
        // BINARY compares byte by byte, so letter case counts here. All three rounds expect '1A',
        // the spelling in HUBKEL_TBL, even those that save '1a'. INPUTER shows that the row was
        // changed in place.
        EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?n AND KDHUBKEL = BINARY '1A' AND NMKEL = 'ANAK TIRI BARU' "
                        "AND INPUTER = 'pendata'",
                        {{"n", kNip}}),
                  1)
            << s(stored) << ">" << s(saved);
    }
}

TEST_F(Records, FamilyStoreReplacesMovesAndRunsTheRule) {
    placedEmployee();
    const QDate today(2024, 6, 15);
    FamilyRecord wife;
    wife.nip = kNip;
    wife.kdhubkel = "20";
    wife.nmkel = "SITI";
    wife.kdjenkel = 2;
    wife.tgllhr = d(1970, 1, 1);
    ASSERT_TRUE(saveMember(state, wife, {}, today).ok());
    FamilyRecord child;
    child.nip = kNip;
    child.kdhubkel = "11";
    child.nmkel = "ANAK TUA";
    child.tgllhr = d(1990, 1, 1);  // over 25: marked by the rule after the save
    EXPECT_EQ(s(saveMember(state, child, {}, today).text), "DATA TELAH DISIMPAN");
    // Reads the code itself, not a number of rows: the child, 34 years old on the day of the save,
    // is set to 1, while the wife keeps 2.
    EXPECT_EQ(count("SELECT KDTUNJANG FROM KELUARGA WHERE KDHUBKEL = '11'"), 1);
    EXPECT_EQ(count("SELECT KDTUNJANG FROM KELUARGA WHERE KDHUBKEL = '20'"), 2);

    // Code changed on a loaded member: moved when asked, added otherwise.
    FamilyRecord third = wife;
    third.kdhubkel = "30";
    // Moves the wife from 20 to 30, so one row remains of the two codes. The next save gives no
    // former code, so the row under 10 is added beside 30.
    ASSERT_TRUE(saveMember(state, third, "20", today).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE KDHUBKEL IN ('20', '30')"), 1);
    third.kdhubkel = "10";
    ASSERT_TRUE(saveMember(state, third, {}, today).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE KDHUBKEL IN ('10', '30')"), 2);
    EXPECT_EQ(listFamily(conn(), kNip).size(), 3u);

    FamilyRecord unknown = wife;
    // This code has no row in HUBKEL_TBL, which is what the save checks.
    unknown.kdhubkel = "9Z";
    EXPECT_EQ(s(saveMember(state, unknown, {}, today).text), "HUBUNGAN KELUARGA HARUS DIPILIH");

    // A failed store: message, old row kept, no rule run.
    exec("UPDATE KELUARGA SET KDTUNJANG = 2 WHERE KDHUBKEL = '11'");
    const QString before = dump({"KELUARGA"});
    failingTrigger("KELUARGA", "UPDATE");  // a stored member is changed in place
    // Code 10 was stored above, so this save is an update and runs into the trigger.
    FamilyRecord changed = wife;
    changed.kdhubkel = "10";
    changed.nmkel = "SITI AMINAH";
    EXPECT_EQ(s(saveMember(state, changed, {}, today).text), "DATA GAGAL DISIMPAN");
    EXPECT_EQ(dump({"KELUARGA"}), before);
    dropTrigger("KELUARGA");

    EXPECT_EQ(s(deleteMember(state, kNip, "10").text), "DATA TELAH DIHAPUS");
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE KDHUBKEL = '10'"), 0);
    state.muser = "viewer";
    EXPECT_FALSE(deleteMember(state, kNip, "30").ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE KDHUBKEL = '30'"), 1);
}

// Puts the old number into several tables, lets one change fail halfway, tries the refusals, and
// then checks that a successful change reaches every place.
TEST_F(Records, NipChangeCarriesEveryTableAtOnce) {
    placedEmployee();
    const QString newNip = QStringLiteral("196402291990031999");
    exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP) VALUES ('2024-01-01', 1, ?n)", {{"n", kNip}});
    // Another person's family row names this employee as spouse. The number has to change in
    // NIPSUAMIISTRI too, although the row belongs to a different NIP.
    exec("INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL, NIPSUAMIISTRI) VALUES ('123456789', '10', 'X', ?n)", {{"n", kNip}});
    exec("INSERT INTO HISTORIS_FUNGSIKHUSUS (TMTGAJI, NIP) VALUES ('2024-01-01', ?n)", {{"n", kNip}});
    Debt debt;
    debt.key = {kNip, 1, 1};
    debt.amount = 900000;
    debt.instalment = 300000;
    // The first of three instalments falls in the current month, and the same date is later given
    // to the pay computation, so exactly one instalment is due in it.
    debt.first = QDate(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    ASSERT_TRUE(saveDebt(state, debt).ok());

    // The 20th table refuses: nothing has changed, also in a table that cannot
    // roll back (changed after every other).
    exec("ALTER TABLE FGAJI ENGINE=MyISAM");
    // FGAJI has just become MyISAM, which has no transactions. Were it changed before this refused
    // table, no rollback could restore it and the dumps would differ.
    failingTrigger("HISTORIS_FUNGSIKHUSUS", "UPDATE");
    const QString before = dump(nipTables());
    const Outcome failed = changeNip(state, kNip, newNip);
    EXPECT_EQ(s(failed.text), "NIP GAGAL DIRUBAH");
    EXPECT_FALSE(failed.detail.isEmpty());
    EXPECT_EQ(dump(nipTables()), before);
    dropTrigger("HISTORIS_FUNGSIKHUSUS");
    // The database is shared by the suite, so the engine has to be put back for the tests that
    // follow.
    exec("ALTER TABLE FGAJI ENGINE=InnoDB");

    EXPECT_EQ(s(changeNip(state, kNip, "12345").text), "NIP BARU SALAH");
    EXPECT_EQ(s(changeNip(state, "999999999", newNip).text), "DATA TIDAK DITEMUKAN");
    // The new number occurs in JADWAL alone and not among the employees. That is enough for it to
    // count as taken, since its rows would otherwise mix with those carried over.
    exec("INSERT INTO JADWAL (NIP, KDHUTANG, NORUT, TGLCICILAN) VALUES ('111111111', 9, 9, '2000-01-01')");
    EXPECT_EQ(s(changeNip(state, kNip, "111111111").text), "NIP BARU SUDAH ADA DALAM DATABASE");

    const Outcome o = changeNip(state, kNip, newNip);
    ASSERT_TRUE(o.ok()) << s(o.detail);
    EXPECT_EQ(s(o.text), "NIP TELAH DIRUBAH");
    for (const char* t : {"MSTPEGAWAI", "FGAJI", "HISTORIS_GAPOK", "HISTORIS_FUNGSIKHUSUS", "HUTANG", "JADWAL"}) {
        EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP = ?n").arg(QLatin1String(t)), {{"n", kNip}}), 0) << t;
        EXPECT_GT(count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP = ?n").arg(QLatin1String(t)), {{"n", newNip}}), 0) << t;
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE NIPSUAMIISTRI = ?n", {{"n", newNip}}), 1);

    // The month's computation still deducts the instalment under the new number.
    state.MNIP = newNip;
    state.MTGLGAJI = debt.first;
    payroll::simulasiGaji(state);
    // Proves that debt and schedule are still found through the new number: one instalment of
    // 300000 is deducted for the month.
    EXPECT_EQ(state.engine.MPHUTANG, 300000);
}

TEST_F(Records, BrowserSearchGuardAndDelete) {
    placedEmployee();
    placedEmployee("198001012005011002");
    // Makes the second employee differ in every field that is searched. The underscore in the name
    // tests literal matching, and status 99 tests a code without a name.
    exec("UPDATE MSTPEGAWAI SET NAMA = 'SARI_DEWI', KDSKPD = '002', KDSATKER = 'S2', KDJENKEL = 2, TGLLHR = '1960-12-31', "
         "KDPANGKAT = '2B', KDSTAPEG = 99 WHERE NIP = '198001012005011002'");
    exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP) VALUES ('2024-01-01', 1, ?n)", {{"n", kNip}});
    // Sorts the numbers and joins them into one text, so the cases do not depend on the order in
    // which the search returns rows.
    const auto nips = [&](const SearchRequest& r) {
        QStringList out;
        for (const ListRow& row : searchEmployees(conn(), r)) out << row.nip;
        out.sort();
        return out.join(',').toStdString();
    };
    // The requests are filled by position: mode, text, unit, SKPD, first and last birth date. A
    // field inserted in the middle of SearchRequest would shift these values.
    struct Case { const char* what; SearchRequest req; const char* want; };
    const std::vector<Case> cases = {
        {"all", {SearchMode::All}, "196402291990031001,198001012005011002"},
        {"no mode", {SearchMode::None}, ""},
        {"nip exact", {SearchMode::Nip, " 196402291990031001 "}, "196402291990031001"},
        {"nip part", {SearchMode::Nip, "19640229"}, ""},
        {"name part lower case", {SearchMode::Nama, "sari"}, "198001012005011002"},
        {"underscore is literal", {SearchMode::Nama, "i_d"}, "198001012005011002"},
        {"underscore is no wildcard", {SearchMode::Nama, "budi_"}, ""},
        {"percent is literal", {SearchMode::Nama, "%"}, ""},
        {"unit", {SearchMode::Satker, {}, "S2"}, "198001012005011002"},
        {"cancelled unit picker", {SearchMode::Satker}, ""},
        {"skpd", {SearchMode::Skpd, {}, {}, "001"}, "196402291990031001"},
        {"rank", {SearchMode::Golongan, "2b"}, "198001012005011002"},
        {"birth range inclusive", {SearchMode::TglLahir, {}, {}, {}, d(1960, 1, 1), d(1960, 12, 31)}, "198001012005011002"},
        {"reversed range", {SearchMode::TglLahir, {}, {}, {}, d(1961, 1, 1), d(1960, 1, 1)}, ""},
    };
    // Worth noting among the cases: 'budi_' must find nothing, though as a wildcard the underscore
    // would match the space in BUDI SANTOSO. A number must match in full, while a name may match
    // in part and in any letter case.
    for (const Case& c : cases) EXPECT_EQ(nips(c.req), c.want) << c.what;
    const auto rows = searchEmployees(conn(), {SearchMode::Nip, "198001012005011002"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(s(rows[0].nmjenkel), "WANITA");
    EXPECT_EQ(s(rows[0].nmstapeg), "");
    EXPECT_EQ(s(rows[0].nmsatker), "UNIT DUA");

    // 'op' is assigned SKPD 001, where the first employee is. The second one is in 002 and is
    // refused, as is an empty number.
    EXPECT_TRUE(skpdGuard(state, kNip));
    EXPECT_FALSE(skpdGuard(state, "198001012005011002"));
    EXPECT_FALSE(skpdGuard(state, ""));
    // SKPD 000 is what a new employee has before he is placed, and the guard lets him through.
    exec("UPDATE MSTPEGAWAI SET KDSKPD = '000' WHERE NIP = '198001012005011002'");
    EXPECT_TRUE(skpdGuard(state, "198001012005011002"));
    // Passing the guard is not enough to delete: the same user and employee are refused here.
    EXPECT_EQ(s(deleteEmployee(state, "198001012005011002").text), "Anda tidak berhak menghapus data ini");
    state.muser = "viewer";
    EXPECT_EQ(s(deleteEmployee(state, kNip).text), "Anda tidak berhak menghapus data ini");
    state.muser = "op";
    EXPECT_EQ(s(deleteEmployee(state, kNip).text), "DATA TELAH DIHAPUS ??");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", kNip}}), 0);
    // The pay line in FGAJI outlives the employee, so other code may meet a NIP there that has no
    // row in MSTPEGAWAI.
    EXPECT_EQ(count("SELECT COUNT(*) FROM FGAJI WHERE NIP = ?n", {{"n", kNip}}), 1);  // past lines stay
}

TEST_F(Records, DecreeKeepsEmptyCodesAndRefusesBothPosts) {
    placedEmployee();
    // KDFUNGSI 00000 counts as no functional post: beside eselon 22 it does not stop the decree
    // below from being saved.
    exec("UPDATE MSTPEGAWAI SET KDFUNGSI = '00000', KDESELON = '22', TJESELON = 900000, GAPOK = 100 WHERE NIP = ?n", {{"n", kNip}});
    Decree dec = currentDecreeCodes(conn(), kNip);
    EXPECT_EQ(s(dec.kdeselon), "22");
    // Leaves kdeselon and kdfungsi unset. Empty codes mean no change, so the employee keeps eselon
    // 22 and its allowance of 900000 while rank and pay are replaced.
    Decree d1;
    d1.nip = kNip;
    d1.noagenda = "A1";
    d1.jenissk = 3;
    d1.kdpangkat = "3B";
    d1.gapok = 3000000;
    d1.masker = 12;
    d1.hasGapok = true;
    ASSERT_TRUE(saveDecree(state, d1).ok());
    d1.perihalskep = "LAGI";
    // The same agenda number saved again updates the decree already stored, so the count below
    // finds one row with the new text.
    ASSERT_TRUE(saveDecree(state, d1).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MUTASI_SKEP WHERE NOAGENDA = 'A1' AND PERIHALSKEP = 'LAGI'"), 1);
    const db::ResultSet m = conn().query("SELECT * FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", kNip}});
    EXPECT_EQ(s(m.text(0, "KDPANGKAT")), "3B");
    EXPECT_EQ(m.money(0, "GAPOK"), 3000000);
    EXPECT_EQ(s(m.text(0, "KDESELON")), "22");
    EXPECT_EQ(m.money(0, "TJESELON"), 900000);

    Decree both = d1;
    both.noagenda = "A2";
    // The decree itself names no eselon. The clash is with the 22 already stored for the employee,
    // so the check covers the resulting state and not merely the decree's own fields.
    both.kdfungsi = "12345";
    EXPECT_EQ(s(saveDecree(state, both).text), "TUNJ FUNGSIONAL DAN JABATAN HARUS SALAH SATU");
    EXPECT_EQ(count("SELECT COUNT(*) FROM MUTASI_SKEP WHERE NOAGENDA = 'A2'"), 0);
    state.muser = "viewer";
    EXPECT_FALSE(saveDecree(state, d1).ok());
    state.muser = "op";
    ASSERT_TRUE(deleteDecree(state, kNip, "A1").ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM MUTASI_SKEP"), 0);
}

TEST_F(Records, PhotoColumnHoldsLargePictures) {
    // A plain BLOB ends at 65535 bytes and would be too small for many photos; a MEDIUMBLOB holds
    // up to 16 MB. LOWER and UPPER make the check independent of the letter case in which the
    // server reports type and names.
    EXPECT_EQ(s(conn().scalar("SELECT LOWER(DATA_TYPE) FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = DATABASE() "
                              "AND UPPER(TABLE_NAME) = 'PHOTOPEG' AND UPPER(COLUMN_NAME) = 'GAMBAR'")
                  .toString()),
              "mediumblob");
}
