/*
 * Generates demo regions in real test databases and checks the result with SQL. The DemoRegion
 * tests share one database and one summary, filled once before the first of them, so a test that
 * changes the data affects those that run after it. Many checks count the rows that break a rule
 * and expect 0, while separate "greater than 0" checks make sure there were rows to judge. The
 * seed and installer tests work on databases of their own, the installer ones going through the
 * whole path from server settings to a login.
 */
#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "access/login.h"
#include "core/dbconnect.h"
#include "core/migrate/migrate.h"
#include "platform/settings/savedvars.h"
#include "reference/demo/demoinstall.h"
#include "reference/demo/demoregion.h"
#include "reference/demo/demoscale.h"
#include "support/testdb.h"

using namespace vendaro;

namespace {

// Thresholds below derive from this by integer division: kStaff * 3 / 4 is 112 and kStaff / 2 is
// 75.
constexpr int kStaff = 150;

// Owned by the DemoRegion suite and null outside it, so conn() and count() may be used only in
// DemoRegion tests.
test::TestDatabase* g_db = nullptr;
// Kept from the single generation run, so it still describes the state before any migration, even
// after another test has migrated the database.
reference::DemoSummary g_summary;

db::Connection& conn() { return g_db->conn(); }
// Takes the first value of the result as an integer, so it also serves to read a single amount
// such as NILAI_BAWAH.
int64_t count(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toLongLong(); }

// Every value of a table's rows, in key order, as one text.
QString dump(db::Connection& c, const QString& sql) {
    // Rows are written in the order the query returns them, so two dumps can be compared only if
    // the SQL fixes that order.
    const db::ResultSet rs = c.query(sql);
    QString out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        // The bar after each value keeps column borders visible: "1", "23" gives 1|23| and "12",
        // "3" gives 12|3|, which would otherwise look the same.
        for (int i = 0; i < rs.columnCount(); ++i) out += db::valueText(rs.value(r, i)) + QLatin1Char('|');
        out += QLatin1Char('\n');
    }
    return out;
}

// The staff query must stay first, because tests use kDumps[0] alone to see whether the employees
// changed.
const QStringList kDumps = {
    "SELECT * FROM MSTPEGAWAI ORDER BY NIP", "SELECT * FROM KELUARGA ORDER BY NIP, KDHUBKEL",
    "SELECT * FROM HUTANG ORDER BY NIP, KDHUTANG, NORUT", "SELECT * FROM JADWAL ORDER BY NIP, TGLCICILAN",
    "SELECT * FROM SATKER_TBL ORDER BY KDSATKER", "SELECT * FROM SKPD_TBL ORDER BY KDSKPD", "SELECT * FROM PEMDA",
    "SELECT * FROM GAPOK_TBL ORDER BY TMT_GAPOK, KDPANGKAT, MASKER", "SELECT * FROM TUSER_TBL ORDER BY USERNAME"};

}  // namespace

class DemoRegion : public ::testing::Test {
protected:
    // Runs once for the suite, not once per test. A failed generation is not caught here; the
    // first test reports its error text.
    static void SetUpTestSuite() {
        g_db = new test::TestDatabase("demo");
        reference::DemoOptions o;
        o.employees = kStaff;
        g_summary = reference::generateDemoRegion(g_db->conn(), o);
    }
    static void TearDownTestSuite() {
        delete g_db;
        g_db = nullptr;
    }
};

// Checks the summary against the tables, then the conditions an employee must meet to be paid in
// May 2012.
TEST_F(DemoRegion, FillsTheRegionWithTheEmployeesAsked) {
    ASSERT_TRUE(g_summary.ok) << g_summary.error.toStdString();
    EXPECT_EQ(g_summary.employees, kStaff);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI"), kStaff);
    EXPECT_EQ(count("SELECT COUNT(*) FROM PEMDA WHERE PEMDAKEY = '1'"), 1);
    EXPECT_EQ(conn().query("SELECT KDSSBP, KDCABANG FROM SSBP_TBL").text(0, "KDCABANG"), "101");
    // No rights tables before the start-up migration: nothing granted, no failure.
    EXPECT_FALSE(g_summary.rightsGranted);
    // Most are civil servants, some candidates; all paid by the monthly run from a month in the past.
    EXPECT_GT(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDSTAPEG = 4"), kStaff * 3 / 4);
    EXPECT_GT(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDSTAPEG = 3"), 0);
    // Counts the employees that meet all conditions rather than those that fail one, so a single
    // start date on or after 2012-05-01 lowers the result to 149.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDJNSTRANS = 1 AND TMTSTOP IS NULL "
                    "AND TMTBERLAKU < '2012-05-01' AND TMTSKMT < '2012-05-01'"),
              kStaff);
    // BUP is added to the birth date as years. Someone born 1956-05-01 with BUP 56 reaches
    // 2012-05-01 exactly and would already count as a violation.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE DATE_ADD(TGLLHR, INTERVAL BUP YEAR) <= '2012-05-01'"), 0);
    // Ties the pay percentage to the status: status 3 is paid 80 percent of the base salary,
    // status 4 the full 100.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE (KDSTAPEG = 3 AND PRSNGAPOK <> 80) "
                    "OR (KDSTAPEG = 4 AND PRSNGAPOK <> 100)"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NPWP <> ''"), kStaff / 2);
}

// A NIP is built from other columns of its row: birth date (8 digits), start month (6), sex (1),
// then three more digits. Born 1970-03-05, started in February 1995, KDJENKEL 1 gives
// 197003051995021 followed by those three.
TEST_F(DemoRegion, NipsAgreeWithBirthDateStartAndSex) {
    const db::ResultSet rs = conn().query("SELECT NIP, TGLLHR, TMTCAPEG, KDJENKEL, KDPANGKAT FROM MSTPEGAWAI");
    // Stops on a wrong row count, since the loop below would pass without checking anything on an
    // empty result.
    ASSERT_EQ(rs.rowCount(), kStaff);
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString nip = rs.text(r, "NIP");
        // The length is asserted before the slices are compared, as they rely on fixed positions.
        ASSERT_EQ(nip.size(), 18) << nip.toStdString();
        bool digits = true;
        for (QChar ch : nip) digits = digits && ch.isDigit();
        EXPECT_TRUE(digits) << nip.toStdString();
        EXPECT_EQ(nip.left(8), rs.date(r, "TGLLHR").toString("yyyyMMdd")) << nip.toStdString();
        EXPECT_EQ(nip.mid(8, 6), rs.date(r, "TMTCAPEG").toString("yyyyMM")) << nip.toStdString();
        EXPECT_EQ(nip.mid(14, 1), QString::number(rs.integer(r, "KDJENKEL"))) << nip.toStdString();
        // Appointed between 18 and 35, below 60 today.
        const QDate born = rs.date(r, "TGLLHR"), start = rs.date(r, "TMTCAPEG");
        // Starting on the 18th birthday itself is allowed; on the line below, turning 60 on
        // 2012-05-01 is not.
        EXPECT_LE(born.addYears(18), start) << nip.toStdString();
        EXPECT_GT(born.addYears(60), QDate(2012, 5, 1)) << nip.toStdString();
        EXPECT_GE(reference::demo::rankIndex(rs.text(r, "KDPANGKAT")), 0);
    }
}

// Checks that the scale has no gaps, that each employee's rank, years and scale date lead to a row
// in it, and that the stored salary follows from that row. The expected 17 * 34 is 578 rows per
// date: four ranks in each of grades 1 to 3, five in grade 4, times 34 years.
TEST_F(DemoRegion, EveryEmployeeFindsHisBaseSalaryInTheScale) {
    // Each scale date holds every rank 1A .. 4E at every year 0 .. 33.
    for (const QDate& d : reference::demo::scaleDates())
        EXPECT_EQ(count("SELECT COUNT(*) FROM GAPOK_TBL WHERE TMT_GAPOK = ?d AND KDKELOMPOK = 1", {{"d", d}}),
                  17 * 34);
    // The left join keeps employees without a scale row and the WHERE picks out just those. An
    // inner join would drop them silently, as the salary comparison after this one does, so this
    // check has to stand beside it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m LEFT JOIN GAPOK_TBL g ON g.KDPANGKAT = m.KDPANGKAT "
                    "AND g.MASKER = m.MASKER AND g.TMT_GAPOK = m.TMTTABEL AND g.KDKELOMPOK = 1 "
                    "WHERE g.KDPANGKAT IS NULL"),
              0);
    // The stored base salary is the scale amount at the employee's percentage.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m JOIN GAPOK_TBL g ON g.KDPANGKAT = m.KDPANGKAT "
                    "AND g.MASKER = m.MASKER AND g.TMT_GAPOK = m.TMTTABEL AND g.KDKELOMPOK = 1 "
                    "WHERE m.GAPOK <> FLOOR(g.NILAI_BAWAH * m.PRSNGAPOK / 100)"),
              0);
    // Plausible 2012 amounts: 1A at 0 years and 4E at 32 years as the regulation has them, rising with rank.
    EXPECT_EQ(count("SELECT NILAI_BAWAH FROM GAPOK_TBL WHERE TMT_GAPOK = '2012-01-01' AND KDPANGKAT = '1A' AND MASKER = 0"),
              1260000);
    EXPECT_EQ(count("SELECT NILAI_BAWAH FROM GAPOK_TBL WHERE TMT_GAPOK = '2012-01-01' AND KDPANGKAT = '4E' AND MASKER = 32"),
              4603700);
    // Pairs each year of service with the next one in the same rank and date. Equal neighbours
    // pass, only a drop counts, and the last year has no partner.
    EXPECT_EQ(count("SELECT COUNT(*) FROM GAPOK_TBL a JOIN GAPOK_TBL b ON b.TMT_GAPOK = a.TMT_GAPOK "
                    "AND b.KDPANGKAT = a.KDPANGKAT AND b.MASKER = a.MASKER + 1 WHERE b.NILAI_BAWAH < a.NILAI_BAWAH"),
              0);
    // Each row holds one amount, not a range, so its lower and upper values must be equal, and
    // amounts are in whole hundreds.
    EXPECT_EQ(count("SELECT COUNT(*) FROM GAPOK_TBL WHERE NILAI_BAWAH <> NILAI_ATAS OR MOD(NILAI_BAWAH, 100) <> 0"), 0);
}

// Follows the codes from employee to work unit to SKPD, through the views as well as the tables,
// so a broken view definition also shows up here.
TEST_F(DemoRegion, UnitsAndViewsAnswerForEveryEmployee) {
    EXPECT_EQ(count("SELECT COUNT(*) FROM SKPD_TBL"), 3);
    // The view is filtered to the codes in SKPD_TBL, so this shows that each of the three appears
    // once without fixing what else the view may return.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VWSKPD WHERE KDSKPD IN (SELECT KDSKPD FROM SKPD_TBL)"), 3);
    // The code is 7 fixed characters, the 3 of KDSKPD and a 5 character tail starting at position
    // 11. SKPD 001 with tail 00000 gives D10100200100000.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATKER_TBL WHERE LENGTH(KDSATKER) <> 15 "
                    "OR KDSATKER <> CONCAT('D101002', KDSKPD, SUBSTRING(KDSATKER, 11, 5))"),
              0);
    EXPECT_GE(count("SELECT COUNT(*) FROM SATKER_TBL"), 6);
    // Every employee's work unit is in the view, under the employee's own SKPD and the installation's SSBP code.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m LEFT JOIN VWSATKER v ON v.KDSATKER = m.KDSATKER "
                    "WHERE v.KDSATKER IS NULL OR v.KDSKPD <> m.KDSKPD OR v.KDSSBP <> '002' OR v.NMSKPD IS NULL"),
              0);
    // Each unit has employees, and its head is one of them.
    EXPECT_EQ(count("SELECT COUNT(*) FROM SATKER_TBL s WHERE NOT EXISTS "
                    "(SELECT 1 FROM MSTPEGAWAI m WHERE m.KDSATKER = s.KDSATKER AND m.NIP = s.NIPKEPALA)"),
              0);
}

TEST_F(DemoRegion, PayingOfficesAndLocationsAnswerTheEmployeesCodes) {
    // Every employee's paying office is a JURUBAYAR row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m LEFT JOIN JURUBAYAR j ON j.KODEBYR = m.KODEBYR WHERE j.KODEBYR IS NULL"), 0);
    EXPECT_GE(count("SELECT COUNT(*) FROM JURUBAYAR"), 2);
    // One province, its villages unique by their four codes, named in the view.
    EXPECT_EQ(count("SELECT COUNT(DISTINCT KDDATI1) FROM TBLOKASI"), 1);
    EXPECT_GE(count("SELECT COUNT(*) FROM TBLOKASI"), 20);
    // The combined code must be exactly 9 characters, like 320101001 below; a part without its
    // leading zeros would shorten it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VWLOKASI WHERE LENGTH(KDLOK) <> 9"), 0);
    // Pins one full name, joined from the smallest area to the largest, which proves both the
    // lookup of each level and their order.
    EXPECT_EQ(count("SELECT COUNT(*) FROM VWLOKASI WHERE KDLOK = '320101001' "
                    "AND NMLOK = 'CIBODAS, SUKAMAKMUR KOTA, KABUPATEN SUKAMAKMUR, JAWA BARAT'"),
              1);
}

// Allowances are stored on the employee as copies of tariff amounts, so a change to a tariff or to
// the generator must keep both sides equal.
TEST_F(DemoRegion, StoredAllowancesMatchTheirTariffs) {
    // '00' stands for no such post and is left out. The IS NULL test catches a code without a
    // tariff row, because comparing NULL with <> is never true and the row would go uncounted.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m LEFT JOIN ESELON_TBL e ON e.KDESELON = m.KDESELON "
                    "WHERE m.KDESELON <> '00' AND (e.RP_ESELON IS NULL OR e.RP_ESELON <> m.TJESELON)"),
              0);
    // Besides the amount, the post decides BUP: the employee's value must equal PENSIUN of the
    // same JABATAN_TBL row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m LEFT JOIN JABATAN_TBL j ON j.KDJABATAN = m.KDFUNGSI "
                    "WHERE m.KDFUNGSI <> '00000' AND (j.JML IS NULL OR j.JML <> m.TJFUNGSI OR j.PENSIUN <> m.BUP)"),
              0);
    // The tariff goes by grade, the first character of the rank, so 3A and 3D share the row with
    // KDGOL 3. No employee is exempt here.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m LEFT JOIN TAPERUM_TBL t ON t.KDGOL = LEFT(m.KDPANGKAT, 1) "
                    "WHERE t.NILAI IS NULL OR t.NILAI <> m.TAPERUM"),
              0);
    // The two kinds of post exclude each other, and on the next line employees of status 3 hold
    // neither.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDESELON <> '00' AND KDFUNGSI <> '00000'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDSTAPEG = 3 AND (KDESELON <> '00' OR KDFUNGSI <> '00000')"), 0);
    // Without at least one holder of each kind, the tariff comparisons above would pass on no rows
    // at all.
    EXPECT_GT(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDESELON <> '00'"), 0);
    EXPECT_GT(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDFUNGSI <> '00000'"), 0);
    for (const char* grade : {"1", "2", "3", "4"})
        EXPECT_EQ(count("SELECT COUNT(*) FROM UMUM_TBL WHERE KDGOL = ?g", {{"g", grade}}), 1);

    const db::ResultSet p = conn().query("SELECT * FROM TPARAM_TBL");
    ASSERT_EQ(p.rowCount(), 1);
    EXPECT_EQ(p.date(0, "TMTBERLAKU"), QDate(2010, 1, 1));
    // Rates are parsed from text so that the comparison is exact in decimal, with no binary
    // floating point value in between.
    EXPECT_EQ(p.rate(0, "TISTRI"), Decimal::parseOrZero("0.10"));
    EXPECT_EQ(p.rate(0, "TANAK"), Decimal::parseOrZero("0.02"));
    EXPECT_EQ(p.rate(0, "IWP"), Decimal::parseOrZero("0.10"));
    EXPECT_EQ(p.rate(0, "BIAYAPENSIUN"), Decimal::parseOrZero("0.0475"));
    EXPECT_EQ(p.money(0, "PTKP1"), 15840000);
    // PTKP1 plus four further steps of 1320000, which makes 21120000.
    EXPECT_EQ(p.money(0, "PTKP5"), 15840000 + 4 * 1320000);
    // The values are added, so they are checked as widths of successive bands, not as running
    // limits: 50, 200 and 250 million would pass, while limits of 50, 250 and 500 million would
    // sum to 800.
    EXPECT_EQ(p.money(0, "PKP1") + p.money(0, "PKP2") + p.money(0, "PKP3"), 500000000);
    EXPECT_EQ(p.rate(0, "PHP4"), Decimal::parseOrZero("0.30"));
    // This one is a multiplier above 1, unlike the fractions before it.
    EXPECT_EQ(p.rate(0, "PPHNONNPWP"), Decimal::parseOrZero("1.2"));
}

TEST_F(DemoRegion, FamilyCountsAgreeWithTheFamilyRows) {
    // Spouses and children counted for the allowance are the family members not marked 1, children at most two.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m WHERE m.JISTRI <> (SELECT COUNT(*) FROM KELUARGA k "
                    "WHERE k.NIP = m.NIP AND k.KDHUBKEL = '10' AND k.KDTUNJANG <> 1)"),
              0);
    // Each relation other than '10' counts as a child here. With three eligible children the
    // subquery gives 3 and LEAST brings it to 2, the value JANAK must hold.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m WHERE m.JANAK <> LEAST(2, (SELECT COUNT(*) FROM KELUARGA k "
                    "WHERE k.NIP = m.NIP AND k.KDHUBKEL <> '10' AND k.KDTUNJANG <> 1))"),
              0);
    // Employees with KDSTAWIN 1 must have no family rows at all, neither spouse nor child.
    EXPECT_EQ(count("SELECT COUNT(*) FROM MSTPEGAWAI m WHERE m.KDSTAWIN = 1 "
                    "AND EXISTS (SELECT 1 FROM KELUARGA k WHERE k.NIP = m.NIP)"),
              0);
    // Dates are compared with the employee's own, so a child born on the same day or earlier
    // counts as a violation.
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA k JOIN MSTPEGAWAI m ON m.NIP = k.NIP "
                    "WHERE k.KDHUBKEL <> '10' AND k.TGLLHR <= m.TGLLHR"),
              0);
    EXPECT_GT(count("SELECT COUNT(*) FROM MSTPEGAWAI WHERE JANAK > 0"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM KELUARGA WHERE KDHUBKEL NOT IN (SELECT KDHUBKEL FROM HUBKEL_TBL)"), 0);
    // A debt's schedule sums to the debt.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HUTANG h WHERE h.JMLHUTANG <> (SELECT SUM(j.JMLCICILAN) FROM JADWAL j "
                    "WHERE j.NIP = h.NIP AND j.KDHUTANG = h.KDHUTANG AND j.NORUT = h.NORUT)"),
              0);
}

TEST_F(DemoRegion, UsersLogInWithTheirIdAsPassword) {
    // The database server hashes the given password itself, so the stored value must be what its
    // PASSWORD() yields. The count is 1 only if name, hash and active flag all fit.
    const QString check = "SELECT COUNT(*) FROM TUSER_TBL WHERE USERNAME = ?u AND USERPASS = PASSWORD(?pw) AND AKTIF = 1";
    for (const QString& u : reference::demoUsers()) {
        EXPECT_EQ(count(check, {{"u", u}, {"pw", u}}), 1) << u.toStdString();
        EXPECT_EQ(count(check, {{"u", u}, {"pw", u + "x"}}), 0) << u.toStdString();
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM TUSER_TBL WHERE USERPASS = USERNAME"), 0);  // never in clear
}

// Migrates the shared database for good, so DemoRegion tests that run later see the migrated
// tables.
TEST_F(DemoRegion, RightsAreGrantedOnceTheMigrationHasRun) {
    db::Connection& c = conn();
    QString err;
    migrateSchema(c);  // makes HAK_AKSES and USER_AKSES and adds the role flags, every one 1
    // If the second round added rows instead of replacing or skipping them, the counts would be 74
    // and 6 instead of 37 and 3.
    for (int round = 0; round < 2; ++round) {  // granting again leaves the same rows
        ASSERT_TRUE(reference::grantDemoRights(c, &err)) << err.toStdString();
        for (const QString& u : reference::demoUsers()) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM HAK_AKSES WHERE PEMAKAI = ?u", {{"u", u}}), 37);
            EXPECT_EQ(count("SELECT COUNT(DISTINCT KODEAKSES) FROM HAK_AKSES WHERE PEMAKAI = ?u AND KODEAKSES IN "
                            "('111', '21', '320', '47')",
                            {{"u", u}}),
                      4);
            EXPECT_EQ(count("SELECT COUNT(*) FROM USER_AKSES WHERE PEMAKAI = ?u", {{"u", u}}), 3);
        }
    }
    // Sorting by name fixes the rows used below: admin is row 0 and operator row 1.
    const db::ResultSet users = c.query("SELECT USERNAME, USER_ADMIN, USER_OPERATOR, NAMAUSER FROM TUSER_TBL ORDER BY USERNAME");
    ASSERT_EQ(users.rowCount(), 2);
    EXPECT_EQ(users.integer(0, "USER_ADMIN"), 1);     // admin
    // The migration leaves each role flag at 1, so a 0 here shows that granting the rights took
    // the flag away.
    EXPECT_EQ(users.integer(1, "USER_ADMIN"), 0);     // operator
    EXPECT_EQ(users.integer(1, "USER_OPERATOR"), 1);
    EXPECT_EQ(users.text(1, "NAMAUSER"), "OPERATOR GAJI");
}

// Two databases filled with the same options must match in each dumped table, which breaks as soon
// as the generator takes a value from the clock, an unseeded random source or an unstable
// iteration order.
TEST(DemoSeed, ASeedAlwaysGivesTheSameRegion) {
    reference::DemoOptions o;
    o.employees = 60;
    test::TestDatabase one("demoone"), two("demotwo"), other("demoother");
    ASSERT_TRUE(reference::generateDemoRegion(one.conn(), o).ok);
    ASSERT_TRUE(reference::generateDemoRegion(two.conn(), o).ok);
    for (const QString& sql : kDumps)
        EXPECT_EQ(dump(one.conn(), sql).toStdString(), dump(two.conn(), sql).toStdString()) << sql.toStdString();
    // Relies on the default seed not being 7. Only the employees are compared, since tables such
    // as the salary scale need not depend on the seed.
    o.seed = 7;
    ASSERT_TRUE(reference::generateDemoRegion(other.conn(), o).ok);
    EXPECT_NE(dump(other.conn(), kDumps[0]), dump(one.conn(), kDumps[0]));
}

// Asks for 10 employees where 150 exist, so a run that replaced or added staff would change the
// dump taken beforehand.
TEST_F(DemoRegion, ADatabaseWithARegionIsLeftAlone) {
    const QString before = dump(conn(), kDumps[0]);
    reference::DemoOptions o;
    o.employees = 10;
    const reference::DemoSummary s = reference::generateDemoRegion(conn(), o);
    EXPECT_FALSE(s.ok);
    // Tells a refusal apart from a generation that broke off with an error, as ok is false for a
    // refusal too.
    EXPECT_TRUE(s.refused);
    EXPECT_TRUE(s.error.contains("sudah berisi")) << s.error.toStdString();
    EXPECT_EQ(dump(conn(), kDumps[0]), before);
    EXPECT_EQ(count("SELECT COUNT(*) FROM SKPD_TBL"), 3);
}

// Goes through a full installation: create and fill the database, save the settings, reopen it
// from those settings, log in, then install again on top.
TEST(DemoInstall, CreatesFillsAndWritesTheSettings) {
    QTemporaryDir ws;
    const QString settingsFile = ws.filePath("systemdb.ocx");
    const settings::SavedVariables saved(settingsFile, ws.filePath("systemdb.key"));
    // The process id in the name keeps test runs going on at the same time from sharing a
    // database.
    settings::ConnectionSettings server = test::settingsFor(QString("t_demoinstall_%1").arg(QCoreApplication::applicationPid()));
    reference::DemoOptions o;
    o.employees = 20;
    const QString schema = test::installationDir() + "/schema";

    const reference::DemoInstallResult r = reference::installDemoDatabase(server, schema, o, &saved, settingsFile);
    ASSERT_EQ(r.outcome, reference::DemoInstallResult::Filled) << r.message.toStdString();
    EXPECT_TRUE(r.settingsWritten);
    EXPECT_TRUE(r.summary.rightsGranted);  // the migrations of the first start have run
    const settings::LoadResult l = saved.load();
    EXPECT_TRUE(l.problem.isEmpty()) << l.problem.toStdString();
    // The settings are saved in trimmed form, so the input has to be trimmed before the two can be
    // equal.
    EXPECT_EQ(l.values, server.trimmed());
    QFile f(settingsFile);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(QString::fromUtf8(f.readAll()).contains(server.mcpassword));

    // The program's own connection opens it.
    ConnectAttempt a = connectWithDrivers(l.values);
    // Must hold before the checks that follow, which dereference the connection.
    ASSERT_TRUE(a.connection);
    EXPECT_EQ(a.connection->scalar("SELECT COUNT(*) FROM MSTPEGAWAI").toInt(), 20);
    EXPECT_EQ(a.connection->scalar("SELECT COUNT(*) FROM USER_AKSES WHERE PEMAKAI = 'operator'").toInt(), 3);
    EXPECT_EQ(a.connection->scalar("SELECT COUNT(*) FROM HAK_AKSES WHERE PEMAKAI = 'operator'").toInt(), 37);
    EXPECT_EQ(a.connection->scalar("SELECT USER_ADMIN FROM TUSER_TBL WHERE USERNAME = 'operator'").toInt(), 0);
    // The login screen lets both in, the operator without the administrator tile.
    const std::optional<RoleFlags> admin = checkLogin(*a.connection, "admin", "admin");
    const std::optional<RoleFlags> op = checkLogin(*a.connection, "operator", "operator");
    // Both logins are asserted first because an empty optional must not be dereferenced below.
    ASSERT_TRUE(admin && op);
    EXPECT_EQ(*admin, (RoleFlags{true, true, true, true}));
    EXPECT_EQ(*op, (RoleFlags{false, true, true, true}));
    // A password that is valid for another user must not open this account; a refused login
    // returns an empty optional.
    EXPECT_FALSE(checkLogin(*a.connection, "operator", "admin"));
    // The first start's history entries of every employee are there.
    EXPECT_EQ(a.connection->scalar("SELECT COUNT(*) FROM HISTORIS_GAPOK WHERE KETERANGAN = 'DATA AWAL'").toInt(), 20);

    // A second run refuses and keeps the settings as they are.
    ASSERT_TRUE(saved.save({"otherhost", server.mdbname, server.mport, server.mcuser, "pw"}));
    // A different number than the 20 already there, so that an overwritten or extended staff would
    // show in the final count.
    o.employees = 5;
    const reference::DemoInstallResult again = reference::installDemoDatabase(server, schema, o, &saved, settingsFile);
    EXPECT_EQ(again.outcome, reference::DemoInstallResult::Refused);
    EXPECT_TRUE(again.message.contains("sudah berisi 20 pegawai")) << again.message.toStdString();
    EXPECT_EQ(again.summary.employees, 0);
    EXPECT_FALSE(again.settingsWritten);
    // The host was changed to a marker value before the second run, so finding it again proves the
    // file was not rewritten.
    EXPECT_EQ(saved.load().values.mcserver, "otherhost");
    EXPECT_EQ(a.connection->scalar("SELECT COUNT(*) FROM MSTPEGAWAI").toInt(), 20);

    // The installer created this database itself, with no TestDatabase object behind it, so the
    // test drops it by name.
    a.connection->exec(QString("DROP DATABASE `%1`").arg(server.mdbname));
}

// Having no employees is not enough for a database to count as free: a filled PEMDA row alone must
// make the installer refuse, before it creates or replaces anything.
TEST(DemoInstall, AnInstallationWithoutEmployeesIsLeftAsItIs) {
    test::TestDatabase inst("demokeep", false);
    db::Connection& c = inst.conn();
    ASSERT_TRUE(c.exec("CREATE TABLE PEMDA (PEMDAKEY varchar(10), KODE_PEMDA varchar(60)) ENGINE=MyISAM").ok);
    ASSERT_TRUE(c.exec("INSERT INTO PEMDA VALUES ('1', 'PEMERINTAH KOTA LAIN')").ok);
    // Has the same name as one of the demo's views, so an installer that replaced views before
    // checking would be noticed by the changed text.
    ASSERT_TRUE(c.exec("CREATE VIEW VWSKPD AS SELECT '999' AS KDSKPD, 'MILIK INSTALASI' AS NMSKPD").ok);
    QTemporaryDir ws;
    const reference::DemoInstallResult r = reference::installDemoDatabase(
        test::settingsFor(inst.name()), test::installationDir() + "/schema", {}, nullptr, ws.filePath("systemdb.ocx"));
    EXPECT_EQ(r.outcome, reference::DemoInstallResult::Refused);
    EXPECT_TRUE(r.message.contains("data Pemda")) << r.message.toStdString();
    EXPECT_EQ(c.query("SELECT NMSKPD FROM VWSKPD").text(0, "NMSKPD"), "MILIK INSTALASI");
    // information_schema.TABLES lists views as well, so the one table and the one view give 2; any
    // object added by the installer would raise the count.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()").toInt(), 2);
}

// The name contains a backtick, which would end a quoted identifier and let the rest run as SQL.
// It has to be rejected as a failure, with its own message, rather than reported as a refusal over
// existing data.
TEST(DemoInstall, RefusesADatabaseNameThatIsNoPlainName) {
    settings::ConnectionSettings server = test::settingsFor("x`; DROP DATABASE mysql; --");
    const reference::DemoInstallResult r =
        reference::installDemoDatabase(server, test::installationDir() + "/schema", {}, nullptr, QString());
    EXPECT_EQ(r.outcome, reference::DemoInstallResult::Failed);
    EXPECT_TRUE(r.message.contains("tidak sah")) << r.message.toStdString();
}
