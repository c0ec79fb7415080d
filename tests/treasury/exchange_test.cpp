/*
 * Sends payroll runs as DBF files from one database, a(), to another, b(), and checks what
 * arrives; spreadsheet copies, downloads and the screens are tested on the same data. exportRun
 * chains planExport, exchangeFileName and writeExport, and importFile chains readExchangeFile and
 * importExchange, so a test passes just a path between them. SetUp empties the four tables of b()
 * that an import writes, but a() is shared by the suite and stays as a test leaves it. Expected
 * values come from the sender's tables, from a transaction that is rolled back, or from a good
 * file patched at known places.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/baseschema.h"
#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "dbfreadback.h"
#include "demolines.h"
#include "readback.h"
#include "platform/db/batch.h"
#include "platform/db/transaction.h"
#include "platform/sheet/excel5.h"
#include "reference/demo/demoregion.h"
#include "support/testdb.h"
#include "treasury/exchange/exchange.h"
#include "treasury/exchange/softcopy.h"
#include "treasury/register.h"
#include "treasury/screens/ambildata.h"
#include "treasury/screens/exportgaji.h"
#include "treasury/screens/importgaji.h"
#include "treasury/screens/kirimdata.h"
#include "treasury/screens/loginambildata.h"

using namespace vendaro;
using namespace vendaro::treasury;

namespace {

// The two runs lie in the same month on purpose: kMarch is the monthly run of kind 1, kPlanned the
// paying date of the supplementary run of kind 2. The file names expected below, 20120301 and
// 20120315, follow from them.
const QDate kMarch(2012, 3, 1);
const QDate kPlanned(2012, 3, 15);

// A: an SKPD installation with a demo region, its March run and a
// supplementary run planned for 15 March. B: a finance office with the
// schema alone.
class Exchange : public ::testing::Test {
protected:
    // The steps build on each other: the supplementary lines are selected from the March lines, so
    // they must come after writeDemoLines. A failed ASSERT returns from here and leaves the later
    // steps undone, including the migration of b().
    static void SetUpTestSuite() {
        a_ = new test::TestDatabase("xchg_a");
        b_ = new test::TestDatabase("xchg_b");
        db::Connection& a = a_->conn();
        reference::DemoOptions o;
        o.employees = 150;
        ASSERT_TRUE(reference::generateDemoRegion(a, o).ok);
        migrateSchema(a);
        ASSERT_TRUE(reference::grantDemoRights(a));
        QString error;
        ASSERT_GT(test::writeDemoLines(a, kMarch, &error), 0) << error.toStdString();
        // A few supplementary lines (employees born on a day divisible by 4), two months each.
        ASSERT_TRUE(a.exec("INSERT INTO FGAJI SELECT ?p, 2, NIP, NAMA, GLRDEPAN, GLRBELAKANG, KDJENKEL, TGLLHR, KDSTAWIN, "
                           "JISTRI, JANAK, KDSTAPEG, TMTSTOP, KDPANGKAT, MASKER, PRSNGAPOK, TMTTABEL, KDESELON, KDFUNGSI, "
                           "KDGURU, KDSTRUK, KDBERAS, KDLANGKA, KDTERPENCIL, KDTKD, KDTJKHUSUS, KDKORPRI, KDKOPERASI, "
                           "KDIRDHATA, GAPOK * 2, TJISTRI * 2, TJANAK * 2, TJTPP, TJESELON, TJFUNGSI, TJSTRUK, TJGURU, "
                           "TJLANGKA, TJTKD, TJTERPENCIL, TJKHUSUS, TJBERAS, TJPAJAK, TJASKES, TJUMUM, TBULAT, KOTOR * 2, "
                           "PIWP, PASKES, PPAJAK, PBULOG, PTAPERUM, PSEWA, PHUTANG, PKORPRI, PIRDHATA, PKOPERASI, POTONGAN, "
                           "BERSIH * 2, NODOSIR, KDSSBP, KDSKPD, KDSATKER, NPWP, NIPLAMA, KDHITUNG, KODEBYR, NOREK, "
                           "'CAPEG DARI 01-2012 S/D 02-2012', 1, 2 FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = 1 "
                           "AND MOD(CAST(SUBSTRING(NIP, 7, 2) AS UNSIGNED), 4) = 0",
                           {{"p", kPlanned}, {"m", kMarch}})
                        .ok);
        migrateSchema(b_->conn());
    }
    static void TearDownTestSuite() {
        delete a_;
        delete b_;
    }
    // Runs before each test, so a test can count rows in b() without regard to what an earlier one
    // imported. Other tables of b() keep their rows.
    void SetUp() override { emptyOffice(); }
    // Static and separate from SetUp, because a test that loops over several cases has to empty
    // the office between them as well.
    static void emptyOffice() {
        for (const char* t : {"FGAJI", "MSTPEGAWAI", "SKPD_TBL", "SATKER_TBL"}) b().exec(QStringLiteral("DELETE FROM %1").arg(t));
    }
    static db::Connection& a() { return a_->conn(); }
    static db::Connection& b() { return b_->conn(); }
    // The SKPDs that have lines in the March run, sorted, so that first(), s[0] and s[1] mean the
    // same SKPDs in each test. As the list comes from the lines and not from SKPD_TBL, a March
    // export for one of them has lines to write.
    static QStringList skpds() {
        QStringList out;
        const db::ResultSet rs = a().query("SELECT DISTINCT KDSKPD FROM FGAJI WHERE TGLGAJI = ?m ORDER BY KDSKPD", {{"m", kMarch}});
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "KDSKPD");
        return out;
    }
    // One checksum per table, joined in a fixed order. Equal strings before and after show that a
    // refused import left the four tables alone. Unlike importedTables below this covers UPDSTAMP
    // too, but it can't tell which value changed.
    static QString checksums(db::Connection& c) {
        const db::ResultSet rs = c.query("CHECKSUM TABLE FGAJI, MSTPEGAWAI, SKPD_TBL, SATKER_TBL");
        QStringList s;
        for (int r = 0; r < rs.rowCount(); ++r) s << rs.text(r, "Checksum");
        return s.join('/');
    }
    // Exports one run of one SKPD of A into dir; the file's path.
    QString exportRun(int kind, const QDate& date, const QString& skpd, const QString& dir) {
        // EXPECT and not ASSERT in this helper and the next, because they return a value and
        // ASSERT needs a function returning void. After a failure they therefore go on, and the
        // caller sees the result of the later steps.
        const ExportPlan plan = planExport(a(), kind, date, skpd);
        EXPECT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        const QString path = exchangeFileName(dir, kind, date, skpd);
        const ExportResult r = writeExport(plan, path);
        EXPECT_TRUE(r.ok) << r.message.toStdString();
        return path;
    }
    ImportResult importFile(const QString& path) {
        const ImportFile f = readExchangeFile(b(), path);
        EXPECT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        return importExchange(b(), f);
    }
    static test::TestDatabase *a_, *b_;
};
test::TestDatabase* Exchange::a_ = nullptr;
test::TestDatabase* Exchange::b_ = nullptr;

}  // namespace

TEST(ExchangeName, KindSkpdAndTheRunDate) {
    // Without a folder the name stands alone. For kind 1 the run date is the first of the month
    // given.
    EXPECT_EQ(exchangeFileName("", 1, runDateOf(1, 3, 2012, {}), "104"), "1_104_20120301.DBF");
    // For kind 2 the planned date wins over month and year: 7 and 2010 are passed, yet the name
    // carries 20120315. The slash at the end of the folder is not doubled.
    EXPECT_EQ(exchangeFileName("/tmp/kirim/", 2, runDateOf(2, 7, 2010, kPlanned), "104"), "/tmp/kirim/2_104_20120315.DBF");
    const NameInfo n = parseExchangeName("/tmp/kirim/2_104_20120315.DBF");
    EXPECT_EQ(n.kind, 2);
    EXPECT_EQ(n.skpd, "104");
    EXPECT_EQ(n.date, kPlanned);
}

TEST_F(Exchange, ExportWritesTheNinetyTwoFieldsOfOneRunOfOneSkpd) {
    QTemporaryDir dir;
    const QString skpd = skpds().first();
    const QString path = exportRun(1, kMarch, skpd, dir.path());
    const test::DbfReadBack back = test::readDbf(path);
    ASSERT_TRUE(back.ok) << back.error.toStdString();
    ASSERT_EQ(back.names.size(), 92);
    // DBF field names hold at most ten characters, so GLRBELAKANG becomes GLRBELAKAN and
    // KDTERPENCIL becomes KDTERPENCI. The import has to cut column names the same way to find
    // their fields.
    EXPECT_EQ(back.names.mid(0, 4), (QStringList{"NIP", "NAMA", "GLRBELAKAN", "GLRDEPAN"}));
    EXPECT_EQ(back.names[17], "KDCABWEMIR");
    EXPECT_EQ(back.names[50], "KDTERPENCI");
    EXPECT_EQ(back.names[66], "TJTERPENCI");
    EXPECT_EQ(back.names.mid(89), (QStringList{"KDSTAWIN", "NMSATKER", "NMSKPD"}));
    const int lines = a().scalar("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = 1 AND KDSKPD = ?s",
                                 {{"m", kMarch}, {"s", skpd}}).toInt();
    ASSERT_EQ(back.rows.size(), lines);
    // The plain name of the master, never the line's name with titles.
    for (int r = 0; r < back.rows.size(); ++r) {
        // Checked record by record through the NIP, so the test does not depend on the order in
        // which the export writes its lines.
        const QString nip = back.at(r, "NIP").toString();
        EXPECT_EQ(back.at(r, "NAMA").toString(), a().scalar("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip}}).toString().trimmed());
        EXPECT_EQ(back.at(r, "KDSKPD").toString(), skpd);
    }
}

TEST_F(Exchange, ALineWithoutItsMasterIsNamedAndLeftOut) {
    QTemporaryDir dir;
    const QString skpd = skpds().first();
    const QString nip = a().scalar("SELECT MIN(NIP) FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = 1 AND KDSKPD = ?s",
                                   {{"m", kMarch}, {"s", skpd}}).toString();
    // The whole row is kept before the delete, whatever columns the table has, so that the end of
    // the test can write it back.
    const db::ResultSet keep = a().query("SELECT * FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip}});
    ASSERT_TRUE(a().exec("DELETE FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip}}).ok);
    const int lines = a().scalar("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = 1 AND KDSKPD = ?s",
                                 {{"m", kMarch}, {"s", skpd}}).toInt();
    const ExportPlan plan = planExport(a(), 1, kMarch, skpd);
    // The line is still counted in FGAJI but has no master to take its name from. The plan reports
    // it in missing and carries on without it, so one record fewer is written.
    ASSERT_EQ(plan.missing.size(), 1u);
    EXPECT_EQ(plan.missing[0].nip, nip);
    EXPECT_TRUE(missingQuestion(plan.missing).endsWith("BARIS INI TIDAK TERKIRIM DAN AKAN HILANG DI DPPKAD. LANJUTKAN ?"));
    const ExportResult r = writeExport(plan, exchangeFileName(dir.path(), 1, kMarch, skpd));
    EXPECT_EQ(r.written, lines - 1);
    // The number is padded to five places: with 12 lines, 11 are written and the message ends in
    // three spaces and 11.
    EXPECT_EQ(r.message, QStringLiteral("PROSES PEMBENTUKAN DATA KIRIMAN SELESAI...\nJUMLAH RECORD : %1")
                             .arg(QString::number(lines - 1).rightJustified(5)));
    // Put the employee back for the other tests.
    QStringList cols, marks;
    db::Params p;
    // Each column gives its own name to a parameter, so the INSERT follows the table's columns
    // without listing them here.
    for (const QString& c : keep.columns()) {
        cols << c;
        marks << "?" + c;
        p.push_back({c, keep.value(0, c)});
    }
    ASSERT_TRUE(a().exec(QStringLiteral("INSERT INTO MSTPEGAWAI (%1) VALUES (%2)").arg(cols.join(","), marks.join(",")), p).ok);
}

TEST_F(Exchange, ACodeThatIsNoSkpdWritesNothing) {
    QTemporaryDir dir;
    // The code becomes part of the file name. The first two hold path separators, the third is
    // simply not registered, and the empty one has a message of its own. planExport must turn them
    // down, and writeExport must then refuse the failed plan as well, without creating a file.
    for (const QString code : {QString("..\\x"), QString("10/4"), QString("999"), QString("")}) {
        const ExportPlan plan = planExport(a(), 1, kMarch, code);
        EXPECT_EQ(plan.error, code.isEmpty() ? "KODE SKPD HARUS DI ISI" : "KODE SKPD TIDAK TERDAFTAR") << code.toStdString();
        EXPECT_FALSE(writeExport(plan, dir.filePath("x.DBF")).ok);
    }
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
    // Here the SKPD is registered but has no line of kind 6. That is a different refusal from an
    // unknown code.
    EXPECT_EQ(planExport(a(), 6, kPlanned, skpds().first()).error, "DATA GAJI DIMAKSUD KOSONG");
}

TEST_F(Exchange, RoundTripGivesTheFinanceOfficeTheLinesAndMastersOfTheSender) {
    QTemporaryDir dir;
    QStringList files;
    // Each SKPD sends its monthly file. A supplementary file is made only where such lines exist,
    // since planExport answers an empty run with an error and exportRun would count that as a
    // failure.
    for (const QString& s : skpds()) {
        files << exportRun(1, kMarch, s, dir.path());
        if (a().scalar("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?p AND KDJNSTRANS = 2 AND KDSKPD = ?s", {{"p", kPlanned}, {"s", s}}).toInt())
            files << exportRun(2, kPlanned, s, dir.path());
    }
    // Puts one employee into the office beforehand, with nothing but the NIP and an INPUTER, to
    // see that the import fills the row without touching INPUTER. It is the lowest NIP, so it
    // comes back as row 0 of the sorted masters further down.
    ASSERT_TRUE(b().exec("INSERT INTO MSTPEGAWAI (NIP, INPUTER) SELECT NIP, 'KEUANGAN' FROM (SELECT ?n AS NIP) x",
                         {{"n", a().scalar("SELECT MIN(NIP) FROM FGAJI").toString()}}).ok);
    int total = 0;
    for (const QString& f : files) {
        const ImportResult r = importFile(f);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_TRUE(r.message.startsWith("PENERIMAAN DATA SELESAI\nJUMLAH RECORD : "));
        total += r.taken;
    }
    // The files together must carry each line of the sender once. A line in two files, or in none,
    // makes this sum differ from the count.
    EXPECT_EQ(total, a().scalar("SELECT COUNT(*) FROM FGAJI").toInt());

    // Line columns of the run equal the sender's lines; identity columns its master.
    const QString runCols = "TGLGAJI, KDJNSTRANS, NIP, JISTRI, JANAK, KDSTAPEG, TMTSTOP, KDPANGKAT, MASKER, PRSNGAPOK, TMTTABEL, "
                            "KDESELON, KDFUNGSI, KDGURU, KDSTRUK, KDBERAS, KDLANGKA, KDTERPENCIL, KDTKD, KDTJKHUSUS, KDKORPRI, "
                            "KDKOPERASI, KDIRDHATA, GAPOK, TJISTRI, TJANAK, TJTPP, TJESELON, TJFUNGSI, TJSTRUK, TJGURU, TJLANGKA, "
                            "TJTKD, TJTERPENCIL, TJKHUSUS, TJBERAS, TJPAJAK, TJASKES, TJUMUM, TBULAT, KOTOR, PIWP, PASKES, "
                            "PPAJAK, PBULOG, PTAPERUM, PSEWA, PHUTANG, PKORPRI, PIRDHATA, PKOPERASI, POTONGAN, BERSIH, KDSSBP, "
                            "KDSKPD, KDSATKER, KDHITUNG, CATATAN, NU, HAL";
    // Date, kind and NIP are the key of FGAJI, so sorting by them gives the same line at the same
    // row on both sides and the two results can be compared row by row.
    const QString order = " ORDER BY TGLGAJI, KDJNSTRANS, NIP";
    const db::ResultSet ra = a().query("SELECT " + runCols + " FROM FGAJI" + order);
    const db::ResultSet rb = b().query("SELECT " + runCols + " FROM FGAJI" + order);
    ASSERT_EQ(ra.rowCount(), rb.rowCount());
    for (int r = 0; r < ra.rowCount(); ++r)
        for (int c = 0; c < ra.columnCount(); ++c)
            ASSERT_EQ(db::valueText(ra.value(r, c)), db::valueText(rb.value(r, c))) << ra.columns()[c].toStdString() << " row " << r;
    const QString idCols = "g.NIP, m.NAMA, m.GLRDEPAN, m.GLRBELAKANG, m.KDJENKEL, m.TGLLHR, m.KDSTAWIN, m.NODOSIR, m.NPWP, "
                           "m.NIPLAMA, m.KODEBYR, m.NOREK";
    // The sender's side reads the identity columns from the master, the receiver's side from the
    // line itself. The import therefore has to store the master's plain name in FGAJI, not the
    // titled name the sender's own line may have.
    const QString idSql = "SELECT " + idCols + " FROM FGAJI g JOIN MSTPEGAWAI m ON m.NIP = g.NIP ORDER BY g.TGLGAJI, g.KDJNSTRANS, g.NIP";
    const db::ResultSet ia = a().query(idSql);
    const QString idB = "SELECT g.NIP, g.NAMA, g.GLRDEPAN, g.GLRBELAKANG, g.KDJENKEL, g.TGLLHR, g.KDSTAWIN, g.NODOSIR, g.NPWP, "
                        "g.NIPLAMA, g.KODEBYR, g.NOREK FROM FGAJI g ORDER BY g.TGLGAJI, g.KDJNSTRANS, g.NIP";
    const db::ResultSet ib = b().query(idB);
    ASSERT_EQ(ia.rowCount(), ib.rowCount());
    for (int r = 0; r < ia.rowCount(); ++r)
        for (int c = 0; c < ia.columnCount(); ++c)
            ASSERT_EQ(db::valueText(ia.value(r, c)), db::valueText(ib.value(r, c))) << ia.columns()[c].toStdString() << " row " << r;
    // Masters of the monthly file: the sender's, TAPERUM from the deduction, INPUTER kept.
    const db::ResultSet mb = b().query("SELECT m.NIP, m.KDJNSTRANS, m.TAPERUM, m.INPUTER, g.PTAPERUM FROM MSTPEGAWAI m "
                                       "JOIN FGAJI g ON g.NIP = m.NIP AND g.KDJNSTRANS = 1 ORDER BY m.NIP");
    // One master for each monthly line. The join would lose a line whose master was missing, and
    // the count would fall short of the sender's.
    ASSERT_EQ(mb.rowCount(), a().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDJNSTRANS = 1").toInt());
    for (int r = 0; r < mb.rowCount(); ++r) {
        EXPECT_EQ(mb.integer(r, "KDJNSTRANS"), 1);
        EXPECT_EQ(mb.money(r, "TAPERUM"), mb.money(r, "PTAPERUM"));
    }
    // Row 0 is the employee inserted by hand before the import; the other columns came from the
    // file, but this one has no field there.
    EXPECT_EQ(b().scalar("SELECT INPUTER FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", mb.text(0, "NIP")}}).toString(), "KEUANGAN");
    EXPECT_EQ(b().scalar("SELECT COUNT(*) FROM SKPD_TBL").toInt(), skpds().size());
    EXPECT_EQ(b().scalar("SELECT COUNT(*) FROM SATKER_TBL").toInt(),
              a().scalar("SELECT COUNT(DISTINCT KDSATKER) FROM FGAJI").toInt());

    // A second import changes nothing; the finance office's export equals the sender's files.
    const QString before = b().query("SELECT COUNT(*) AS N, SUM(BERSIH) AS B FROM FGAJI").text(0, "B");
    // Importing the same files again must replace the lines of each run. If they were added or
    // counted twice, the sum of BERSIH would grow.
    for (const QString& f : files) ASSERT_TRUE(importFile(f).ok);
    EXPECT_EQ(b().query("SELECT COUNT(*) AS N, SUM(BERSIH) AS B FROM FGAJI").text(0, "B"), before);
    QTemporaryDir again;
    const ExportPlan plan = planExport(b(), 1, kMarch, skpds().first());
    ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
    const QString pathB = exchangeFileName(again.path(), 1, kMarch, skpds().first());
    ASSERT_TRUE(writeExport(plan, pathB).ok);
    const test::DbfReadBack fa = test::readDbf(files.first()), fb = test::readDbf(pathB);
    ASSERT_EQ(fa.rows.size(), fb.rows.size());
    // TAPERUM is left out of the comparison: the import fills the master's TAPERUM from the
    // deduction PTAPERUM, so the office's export may show another figure there than the sender's.
    // The remaining fields must agree, record by record.
    const int taperum = fa.names.indexOf("TAPERUM");
    for (int r = 0; r < fa.rows.size(); ++r) {
        QJsonArray x = fa.rows[r].toArray(), y = fb.rows[r].toArray();
        x.removeAt(taperum);
        y.removeAt(taperum);
        ASSERT_EQ(x, y) << "record " << r;
    }
}

TEST_F(Exchange, NullsZerosEmptyDatesAndLatinLettersArriveAsSent) {
    const QString skpd = skpds().first();
    const QString nip = a().scalar("SELECT MIN(NIP) FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = 1 AND KDSKPD = ?s",
                                   {{"m", kMarch}, {"s", skpd}}).toString();
    // The values changed below are read first, because a() is shared and the end of the test
    // writes them back.
    const db::ResultSet old = a().query("SELECT NAMA, TMTSTOP, KDTKD, TJTPP FROM FGAJI WHERE NIP = ?n AND TGLGAJI = ?m AND KDJNSTRANS = 1",
                                        {{"n", nip}, {"m", kMarch}});
    const QString oldName = a().scalar("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip}}).toString();
    // Null and zero are set side by side: KDTKD and TMTSTOP have no value, TJTPP has the value 0.
    // In the file, which is plain text, the two must stay distinguishable, so that the first two
    // come back null and the last as 0.
    ASSERT_TRUE(a().exec("UPDATE FGAJI SET TMTSTOP = NULL, KDTKD = NULL, TJTPP = 0 WHERE NIP = ?n AND TGLGAJI = ?m AND KDJNSTRANS = 1",
                         {{"n", nip}, {"m", kMarch}}).ok);
    // The master gets a stop date while the line has none, so the check on MSTOP shows which of
    // the two the file carries. The accented letters lie in Latin-1, the character set of the
    // tables, but outside ASCII, so a wrong conversion on the way would change the name.
    ASSERT_TRUE(a().exec("UPDATE MSTPEGAWAI SET NAMA = ?a, TMTSTOP = '2030-01-01' WHERE NIP = ?n",
                         {{"a", QString::fromUtf8("REN\u00c9 AGUST\u00cdN")}, {"n", nip}}).ok);
    QTemporaryDir dir;
    ASSERT_TRUE(importFile(exportRun(1, kMarch, skpd, dir.path())).ok);
    const db::ResultSet got = b().query("SELECT g.TMTSTOP, g.KDTKD, g.TJTPP, m.NAMA, m.TMTSTOP AS MSTOP FROM FGAJI g "
                                        "JOIN MSTPEGAWAI m ON m.NIP = g.NIP WHERE g.NIP = ?n", {{"n", nip}});
    ASSERT_EQ(got.rowCount(), 1);
    EXPECT_TRUE(got.isNull(0, "TMTSTOP"));
    EXPECT_TRUE(got.isNull(0, "KDTKD"));
    // Checked for null as well as for the amount, so that a lost zero can't pass as one.
    EXPECT_FALSE(got.isNull(0, "TJTPP"));
    EXPECT_EQ(got.money(0, "TJTPP"), 0);
    EXPECT_EQ(got.text(0, "NAMA"), QString::fromUtf8("REN\u00c9 AGUST\u00cdN"));
    EXPECT_TRUE(got.isNull(0, "MSTOP"));  // the line's empty stop date reaches the master too
    a().exec("UPDATE FGAJI SET TMTSTOP = ?t, KDTKD = ?k, TJTPP = ?j WHERE NIP = ?n AND TGLGAJI = ?m AND KDJNSTRANS = 1",
             {{"t", old.value(0, "TMTSTOP")}, {"k", old.value(0, "KDTKD")}, {"j", old.value(0, "TJTPP")}, {"n", nip}, {"m", kMarch}});
    a().exec("UPDATE MSTPEGAWAI SET NAMA = ?a, TMTSTOP = NULL WHERE NIP = ?n", {{"a", oldName}, {"n", nip}});
}

TEST_F(Exchange, AMovedEmployeeTravelsWithTheSkpdThatPaidHim) {
    const QStringList s = skpds();
    ASSERT_GE(s.size(), 2);
    const QString nip = a().scalar("SELECT MIN(NIP) FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = 1 AND KDSKPD = ?s",
                                   {{"m", kMarch}, {"s", s[0]}}).toString();
    const QString oldSkpd = a().scalar("SELECT KDSKPD FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip}}).toString();
    // Just the master moves to the second SKPD; the March line still names the first. From here on
    // the two disagree, and the file must follow the line.
    ASSERT_TRUE(a().exec("UPDATE MSTPEGAWAI SET KDSKPD = ?s WHERE NIP = ?n", {{"s", s[1]}, {"n", nip}}).ok);
    QTemporaryDir dir;
    // The finance office already holds SKPD 2's run.
    ASSERT_TRUE(importFile(exportRun(1, kMarch, s[1], dir.path())).ok);
    // Counted before the other file arrives. The same number afterwards shows that importing the
    // first SKPD's run neither removed nor added lines of the second.
    const int second = b().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDSKPD = ?s", {{"s", s[1]}}).toInt();
    const QString path = exportRun(1, kMarch, s[0], dir.path());
    const test::DbfReadBack back = test::readDbf(path);
    bool found = false;
    for (int r = 0; r < back.rows.size(); ++r)
        if (back.at(r, "NIP").toString() == nip) {
            found = true;
            EXPECT_EQ(back.at(r, "KDSKPD").toString(), s[0]);
        }
    // Without this the loop would pass when the employee is missing from the file altogether.
    EXPECT_TRUE(found);
    ASSERT_TRUE(importFile(path).ok);
    EXPECT_EQ(b().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDSKPD = ?s", {{"s", s[1]}}).toInt(), second);
    a().exec("UPDATE MSTPEGAWAI SET KDSKPD = ?s WHERE NIP = ?n", {{"s", oldSkpd}, {"n", nip}});
}

TEST_F(Exchange, AnEarlierMonthsFileDoesNotMoveAMasterBackToItsOldSkpd) {
    const QStringList s = skpds();
    ASSERT_GE(s.size(), 2);
    QTemporaryDir dir;
    const QString path = exportRun(1, kMarch, s[0], dir.path());
    ASSERT_TRUE(importFile(path).ok);
    // Two employees of the same file, so that the two cases below differ in just one thing:
    // whether a later monthly line is stored.
    const db::ResultSet two = b().query("SELECT NIP FROM MSTPEGAWAI WHERE KDSKPD = ?s ORDER BY NIP LIMIT 2", {{"s", s[0]}});
    ASSERT_EQ(two.rowCount(), 2);
    const QString moved = two.text(0, "NIP"), edited = two.text(1, "NIP");
    // At the finance office: one employee moved to the second SKPD and paid there in April; another's
    // unit codes edited by hand, with no later line.
    for (const QString& nip : {moved, edited})
        ASSERT_TRUE(b().exec("UPDATE MSTPEGAWAI SET KDSSBP = '999', KDSKPD = ?s, KDSATKER = 'PINDAHAN', NAMA = 'LAMA' WHERE NIP = ?n",
                             {{"s", s[1]}, {"n", nip}}).ok);
    // This April line is what protects the moved employee's unit codes. The edited one gets no
    // such line, so the March file may put his codes back.
    ASSERT_TRUE(b().exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, KDSKPD, KDSATKER) VALUES ('2012-04-01', 1, ?n, ?s, 'PINDAHAN')",
                         {{"n", moved}, {"s", s[1]}}).ok);
    // March is sent again.
    ASSERT_TRUE(importFile(path).ok);
    struct Case { QString nip; QString skpd, satker; };
    const QString fileSatker = a().scalar("SELECT KDSATKER FROM FGAJI WHERE TGLGAJI = ?m AND KDJNSTRANS = 1 AND NIP = ?n",
                                          {{"m", kMarch}, {"n", edited}}).toString();
    // The moved employee keeps the second SKPD and PINDAHAN; the edited one returns to the SKPD
    // and work unit of his March line. For both the name LAMA must give way to the file's, since
    // just the unit codes are protected.
    for (const Case& c : {Case{moved, s[1], "PINDAHAN"}, Case{edited, s[0], fileSatker}}) {
        const db::ResultSet m = b().query("SELECT KDSKPD, KDSATKER, KDSSBP, NAMA FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", c.nip}});
        EXPECT_EQ(m.text(0, "KDSKPD"), c.skpd) << c.nip.toStdString();
        EXPECT_EQ(m.text(0, "KDSATKER"), c.satker) << c.nip.toStdString();
        // Compares two truth values: 999 must still stand for the moved employee and must be gone
        // for the edited one.
        EXPECT_EQ(m.text(0, "KDSSBP") == "999", c.nip == moved) << c.nip.toStdString();
        EXPECT_NE(m.text(0, "NAMA"), "LAMA") << "the other columns follow the file";
    }
    // The March line itself is the SKPD's that paid him.
    EXPECT_EQ(b().scalar("SELECT KDSKPD FROM FGAJI WHERE TGLGAJI = ?m AND NIP = ?n", {{"m", kMarch}, {"n", moved}}).toString(), s[0]);
}

TEST_F(Exchange, AFileOfAnotherKindKeepsTheMastersAndAddsOnlyMissingOnes) {
    QTemporaryDir dir;
    const QString skpd = a().scalar("SELECT MIN(KDSKPD) FROM FGAJI WHERE KDJNSTRANS = 2").toString();
    ASSERT_FALSE(skpd.isEmpty());
    ASSERT_TRUE(importFile(exportRun(1, kMarch, skpd, dir.path())).ok);
    const QString nip = b().scalar("SELECT MIN(NIP) FROM MSTPEGAWAI").toString();
    // GAPOK 1 is a mark no import of the monthly file would leave. If the supplementary file
    // updated this master, the figure would change.
    ASSERT_TRUE(b().exec("UPDATE MSTPEGAWAI SET GAPOK = 1, KDJNSTRANS = 1 WHERE NIP = ?n", {{"n", nip}}).ok);
    // The other masters go, so that the supplementary file finds employees without one and has to
    // add them.
    ASSERT_TRUE(b().exec("DELETE FROM MSTPEGAWAI WHERE NIP <> ?n", {{"n", nip}}).ok);
    const QString path = exportRun(2, kPlanned, skpd, dir.path());
    const ImportResult r = importFile(path);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(b().scalar("SELECT GAPOK FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip}}).toInt(), 1);
    // The added masters are bare rows: the number without a name equals the number of masters
    // added, so none of them took its columns from a supplementary line.
    EXPECT_EQ(b().scalar("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP <> ?n AND NAMA IS NULL", {{"n", nip}}).toInt(),
              b().scalar("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP <> ?n", {{"n", nip}}).toInt());
    EXPECT_GT(b().scalar("SELECT COUNT(*) FROM MSTPEGAWAI").toInt(), 1);
    // 2 is the HAL that the suite setup writes into its supplementary lines.
    EXPECT_EQ(b().scalar("SELECT MIN(HAL) FROM FGAJI WHERE KDJNSTRANS = 2").toInt(), 2);
}

namespace {

// Every value of the four tables an import writes, keyed "TABLE key COLUMN"
// (UPDSTAMP, the time of the write, left out).
QMap<QString, QString> importedTables(db::Connection& c) {
    // Pairs a table with its key columns; the same text serves as ORDER BY and, split at the
    // commas, as the list of values that name a row.
    struct T { const char* table; const char* key; };
    QMap<QString, QString> out;
    for (const T& t : {T{"FGAJI", "TGLGAJI, KDJNSTRANS, NIP"}, T{"MSTPEGAWAI", "NIP"}, T{"SKPD_TBL", "KDSKPD"},
                       T{"SATKER_TBL", "KDSATKER"}}) {
        const db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(t.table, t.key));
        const QStringList keyCols = QString::fromLatin1(t.key).split(", ");
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList key;
            for (const QString& k : keyCols) key << rs.rawText(r, k);
            // Builds one entry per value, such as "SKPD_TBL 104 NMSKPD". A null is stored as
            // <NULL>, so it differs from an empty text. When two maps are compared, a missing
            // entry reads as <NONE>, which differs from both.
            for (const QString& col : rs.columns())
                if (col.compare("UPDSTAMP", Qt::CaseInsensitive) != 0)
                    out.insert(QStringLiteral("%1 %2 %3").arg(t.table, key.join('/'), col.toUpper()),
                               rs.isNull(r, col) ? QStringLiteral("<NULL>") : rs.rawText(r, col));
        }
    }
    return out;
}

// What an import of the file writes, record by record: the run's lines of the
// SKPD replaced; units and masters that are missing added; for kinds 1 and 7
// each master column with a field of its name takes that field (TAPERUM the
// deduction PTAPERUM, KDJNSTRANS the kind), the unit codes only when no later
// monthly line of the employee is stored.
void importByRecord(db::Connection& c, const ImportFile& f) {
    // The date, kind and SKPD together mark one run. Deleting by all three leaves the same run of
    // another SKPD in place.
    const db::Params run = {{"t", f.date}, {"k", f.kind}, {"s", f.skpd}};
    ASSERT_TRUE(c.exec("DELETE FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = ?k AND KDSKPD = ?s", run).ok);
    // LIMIT 0 returns the column names without reading rows, so this model follows the tables when
    // the migration adds a column.
    auto columnsOf = [&](const char* table) {
        QStringList out;
        const db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(table));
        for (const QString& col : rs.columns()) out << col.toUpper();
        return out;
    };
    const QStringList lineCols = columnsOf("FGAJI"), masterCols = columnsOf("MSTPEGAWAI");
    const bool masters = f.kind == 1 || f.kind == 7;
    for (int r = 0; r < f.rows.rowCount(); ++r) {
        const QString nip = f.rows.text(r, "NIP");
        // Field names in the file are cut to ten characters, so the column name is cut likewise
        // before the lookup: KDTERPENCIL reads field KDTERPENCI.
        auto field = [&](const QString& col) { return f.rows.value(r, col.left(10)); };
        QStringList marks;
        db::Params p;
        for (const QString& col : lineCols) {
            marks << "?" + col;
            p.push_back({col, field(col)});
        }
        ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO FGAJI (%1) VALUES (%2)").arg(lineCols.join(", "), marks.join(", ")), p).ok);
        // Looked up again for each record, so a unit named by many records is added once, from the
        // first of them. A unit already stored is left alone, even when the file has another name
        // for it.
        if (c.scalar("SELECT COUNT(*) FROM SKPD_TBL WHERE KDSKPD = ?k", {{"k", field("KDSKPD")}}).toInt() == 0) {
            ASSERT_TRUE(c.exec("INSERT INTO SKPD_TBL (KDSSBP, KDSKPD, NMSKPD) VALUES (?a, ?b, ?c)",
                               {{"a", field("KDSSBP")}, {"b", field("KDSKPD")}, {"c", field("NMSKPD")}}).ok);
        }
        // A record without a work unit adds none; the line itself is still stored.
        if (!f.rows.isNull(r, "KDSATKER") &&
            c.scalar("SELECT COUNT(*) FROM SATKER_TBL WHERE KDSATKER = ?k", {{"k", field("KDSATKER")}}).toInt() == 0) {
            ASSERT_TRUE(c.exec("INSERT INTO SATKER_TBL (KDSSBP, KDSKPD, KDSATKER, NMSATKER) VALUES (?a, ?b, ?c, ?d)",
                               {{"a", field("KDSSBP")}, {"b", field("KDSKPD")}, {"c", field("KDSATKER")}, {"d", field("NMSATKER")}}).ok);
        }
        // The master is created with nothing but its NIP, for whatever kind. For kinds other than
        // 1 and 7 the loop then moves on, which leaves the other columns as a new row starts.
        if (c.scalar("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", nip}}).toInt() == 0) {
            ASSERT_TRUE(c.exec("INSERT INTO MSTPEGAWAI (NIP) VALUES (?n)", {{"n", nip}}).ok);
        }
        if (!masters) continue;
        // Later means strictly after the run date, and a monthly kind: an April line of kind 1
        // protects the codes from a March file, a line of the same date or of kind 2 does not. The
        // lookup covers lines of other SKPDs too, since the employee may have moved.
        const bool later = c.scalar("SELECT COUNT(*) FROM FGAJI WHERE NIP = ?n AND TGLGAJI > ?t AND KDJNSTRANS IN (1, 7)",
                                    {{"n", nip}, {"t", f.date}}).toInt() > 0;
        QStringList sets;
        db::Params q = {{"nip", nip}};
        for (const QString& col : masterCols) {
            const QString from = col == "TAPERUM" ? QStringLiteral("PTAPERUM") : col.left(10);
            // A column without a field in the file is left out of the UPDATE, which is how INPUTER
            // keeps its value. NIP is the key and is skipped as well.
            if (col == "NIP" || !f.rows.hasColumn(from)) continue;
            if (later && (col == "KDSSBP" || col == "KDSKPD" || col == "KDSATKER")) continue;
            sets << QStringLiteral("%1 = ?%1").arg(col);
            // KDJNSTRANS is taken from the file's kind and not from the record.
            q.push_back({col, col == "KDJNSTRANS" ? QVariant(f.kind) : f.rows.value(r, from)});
        }
        ASSERT_TRUE(c.exec(QStringLiteral("UPDATE MSTPEGAWAI SET %1 WHERE NIP = ?nip").arg(sets.join(", ")), q).ok);
    }
}

}  // namespace

TEST_F(Exchange, AnImportWritesWhatTheRecordsSayAndNothingElse) {
    const QString skpd = a().scalar("SELECT MIN(KDSKPD) FROM FGAJI WHERE KDJNSTRANS = 2").toString();
    ASSERT_FALSE(skpd.isEmpty());
    struct Case { int kind; QDate date; };
    for (const Case& k : {Case{1, kMarch}, Case{2, kPlanned}}) {
        SCOPED_TRACE(k.kind);
        // SetUp runs once for the test, but the loop has two cases; the second must not find the
        // rows of the first.
        emptyOffice();
        // A file of four employees of the SKPD's run.
        ExportPlan plan = planExport(a(), k.kind, k.date, skpd);
        ASSERT_TRUE(plan.error.isEmpty()) << plan.error.toStdString();
        // Four rows go into the file and the fifth supplies an employee outside it, so five are
        // the least this test can work with.
        ASSERT_GE(plan.rows.rowCount(), 5);
        const QString outside = plan.rows.text(4, "NIP");
        // A new result with the same columns takes the first four rows and replaces the plan's, so
        // writeExport writes a small but otherwise ordinary file.
        db::ResultSet four(plan.rows.columns());
        for (int r = 0; r < 4; ++r) four.appendRow(plan.rows.row(r));
        plan.rows = four;
        QTemporaryDir dir;
        const QString path = exchangeFileName(dir.path(), k.kind, k.date, skpd);
        ASSERT_TRUE(writeExport(plan, path).ok);
        const ImportFile f = readExchangeFile(b(), path);
        ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
        // The four records cover the combinations that matter for a master: known or new, each
        // without and with a later monthly line. The names are used below to prepare the office
        // and again in the expected values.
        const QString kept = f.rows.text(0, "NIP"), keptLater = f.rows.text(1, "NIP"), fresh = f.rows.text(2, "NIP"),
                      freshLater = f.rows.text(3, "NIP");
        // At the finance office: two of them known with other values, one known and one not
        // paid here in April by another SKPD; a line of the run for someone the file no longer
        // holds; a unit under another name.
        for (const QString& nip : {kept, keptLater})
            ASSERT_TRUE(b().exec("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSSBP, KDSKPD, KDSATKER, GAPOK, INPUTER) "
                                 "VALUES (?n, 'LAMA', '999', '999', 'PINDAHAN', 1, 'KEUANGAN')", {{"n", nip}}).ok);
        for (const QString& nip : {keptLater, freshLater})
            ASSERT_TRUE(b().exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, KDSKPD, KDSATKER, BERSIH) "
                                 "VALUES ('2012-04-01', 1, ?n, '999', 'PINDAHAN', 7)", {{"n", nip}}).ok);
        // This line belongs to the run being imported, but its employee is not in the file. The
        // import replaces the run as a whole, so the line must be gone at the end.
        ASSERT_TRUE(b().exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, KDSKPD, BERSIH) VALUES (?t, ?k, ?n, ?s, 5)",
                             {{"t", k.date}, {"k", k.kind}, {"n", outside}, {"s", skpd}}).ok);
        // The work unit already exists under another name. The record-by-record model leaves the
        // stored name, and the import must do the same.
        ASSERT_TRUE(b().exec("INSERT INTO SATKER_TBL (KDSSBP, KDSKPD, KDSATKER, NMSATKER) VALUES ('999', ?s, ?k, 'NAMA LAMA')",
                             {{"s", skpd}, {"k", f.rows.text(0, "KDSATKER")}}).ok);

        const QMap<QString, QString> before = importedTables(b());
        QMap<QString, QString> expected;
        {
            // The model writes inside a transaction without a commit. Its result is read while the
            // transaction is open; leaving the block rolls it back, so the real import starts from
            // the same rows. The check against before proves that.
            db::Transaction model(b());
            importByRecord(b(), f);
            expected = importedTables(b());
        }
        ASSERT_EQ(importedTables(b()), before);
        const ImportResult r = importExchange(b(), f);
        ASSERT_TRUE(r.ok) << r.message.toStdString();
        EXPECT_EQ(r.taken, 4);
        const QMap<QString, QString> got = importedTables(b());
        // Walks the keys of both maps, so a value written by just one side is found as well, with
        // <NONE> on the other. Keys in both are compared twice, which does no harm.
        for (const QString& key : expected.keys() + got.keys())
            EXPECT_EQ(got.value(key, "<NONE>"), expected.value(key, "<NONE>")) << key.toStdString();

        // The unit codes and a column of each master, by case.
        struct Master { QString nip; QString skpd, nama; };
        const QString sent = f.rows.text(0, "NAMA");
        // For kind 1 the names come from the file, and the unit codes too unless a later line
        // exists: keptLater stays at 999, and freshLater at 000, with which its new row begins.
        // For kind 2 the known masters keep 999 and LAMA, and the new ones have 000 and no name.
        const std::vector<Master> masters =
            k.kind == 1 ? std::vector<Master>{{kept, skpd, sent}, {keptLater, "999", f.rows.text(1, "NAMA")},
                                              {fresh, skpd, f.rows.text(2, "NAMA")}, {freshLater, "000", f.rows.text(3, "NAMA")}}
                        : std::vector<Master>{{kept, "999", "LAMA"}, {keptLater, "999", "LAMA"}, {fresh, "000", ""}, {freshLater, "000", ""}};
        for (const Master& m : masters) {
            const db::ResultSet row = b().query("SELECT KDSKPD, NAMA, INPUTER, UPDSTAMP FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", m.nip}});
            ASSERT_EQ(row.rowCount(), 1) << m.nip.toStdString();
            EXPECT_EQ(row.text(0, "KDSKPD"), m.skpd) << m.nip.toStdString();
            EXPECT_EQ(row.text(0, "NAMA"), m.nama) << m.nip.toStdString();
            // INPUTER has no field in the file: the two known masters keep theirs and the two new
            // ones have none.
            EXPECT_EQ(row.text(0, "INPUTER"), m.nip == kept || m.nip == keptLater ? "KEUANGAN" : "") << m.nip.toStdString();
            EXPECT_FALSE(row.isNull(0, "UPDSTAMP")) << m.nip.toStdString();
        }
        EXPECT_EQ(b().scalar("SELECT COUNT(*) FROM FGAJI WHERE NIP = ?n", {{"n", outside}}).toInt(), 0);
    }
}

TEST_F(Exchange, ABadFileIsRefusedBeforeAnythingIsWritten) {
    QTemporaryDir dir;
    const QStringList s = skpds();
    const QString good = exportRun(1, kMarch, s[0], dir.path());
    // The second SKPD's run is stored first. One of the cases below needs an employee who already
    // has a line of this run under another SKPD.
    ASSERT_TRUE(importFile(exportRun(1, kMarch, s[1], dir.path())).ok);
    dbf::Table t;
    // Read back as a table, so that the variants can change fields and rows and be written with
    // the layout of a real file.
    ASSERT_TRUE(dbf::readTable(good, &t));
    // Variants of the good file, each written back as a table of the same fields.
    auto variant = [&](const QString& name, const std::function<void(db::ResultSet&, std::vector<dbf::Field>&)>& change) {
        db::ResultSet rows = t.rows;
        std::vector<dbf::Field> fields = t.fields;
        change(rows, fields);
        const QString path = dir.filePath(name);
        EXPECT_TRUE(dbf::writeTable(path, fields, rows));
        return path;
    };
    // The tables were empty before the second SKPD's file came in, so this NIP has a line under
    // that SKPD.
    const QString otherNip = b().scalar("SELECT MIN(NIP) FROM FGAJI").toString();
    struct Case { QString path; QString message; };
    // Text that has no DBF header at all, so the reader must fail on the format before it looks at
    // fields.
    QFile junk(dir.filePath("junk.dbf"));
    junk.open(QIODevice::WriteOnly);
    junk.write("this is no table");
    junk.close();
    // Each variant breaks one rule, and the message must name that one. Rows count from 0 here and
    // records from 1 in the messages: clearing the NIP of row 2 is reported as record 3. The first
    // variant keeps 20 fields, and KDSATKER is not among them.
    const std::vector<Case> cases = {
        {dir.filePath("junk.dbf"), "FILE TIDAK DAPAT DIBACA"},
        {variant("nofield.dbf", [](db::ResultSet& rows, std::vector<dbf::Field>& f) {
             db::ResultSet cut(rows.columns().mid(0, 20));
             for (int r = 0; r < rows.rowCount(); ++r) cut.appendRow(rows.row(r).mid(0, 20));
             rows = cut;
             f.resize(20);
         }), "FILE BUKAN DATA KIRIMAN GAJI: FIELD KDSATKER TIDAK ADA"},
        {variant("twoskpd.dbf", [&](db::ResultSet& rows, auto&) { rows.setValue(1, "KDSKPD", s[1]); }),
         "FILE BERISI LEBIH DARI SATU SKPD/JENIS/TANGGAL GAJI"},
        {variant("kind9.dbf", [](db::ResultSet& rows, auto&) {
             for (int r = 0; r < rows.rowCount(); ++r) rows.setValue(r, "KDJNSTRANS", 9);
         }), "FILE BERISI JENIS GAJI 9 YANG TIDAK TERDAFTAR"},
        {variant("nonip.dbf", [](db::ResultSet& rows, auto&) { rows.setValue(2, "NIP", QVariant()); }), "NIP KOSONG PADA RECORD 3"},
        {variant("twice.dbf", [](db::ResultSet& rows, auto&) { rows.setValue(3, "NIP", rows.value(0, "NIP")); }),
         "LEBIH DARI SATU KALI DALAM FILE"},
        {variant("big.dbf", [](db::ResultSet& rows, auto&) { rows.setValue(1, "JISTRI", 99999); }), "JISTRI TIDAK MUAT"},
        {variant("taken.dbf", [&](db::ResultSet& rows, auto&) { rows.setValue(0, "NIP", otherNip); }),
         "SUDAH ADA DI SKPD " + s[1]},
    };
    const QString before = checksums(b());
    for (const Case& c : cases) {
        const ImportFile f = readExchangeFile(b(), c.path);
        EXPECT_TRUE(f.error.contains(c.message)) << c.path.toStdString() << ": " << f.error.toStdString();
        // The import gets a file already marked with an error and must refuse it by itself,
        // without relying on the caller to look at error first.
        EXPECT_FALSE(importExchange(b(), f).ok);
    }
    EXPECT_EQ(checksums(b()), before);
}

TEST_F(Exchange, InALargeFileTheFirstRefusalInRecordOrderIsReported) {
    QTemporaryDir dir;
    dbf::Table t;
    ASSERT_TRUE(dbf::readTable(exportRun(1, kMarch, skpds().first(), dir.path()), &t));
    // 8,000 records made of the file's, each with a NIP of its own.
    const int records = 8000;
    db::ResultSet big(t.rows.columns());
    for (int r = 0; r < records; ++r) {
        // The file's rows are reused in turn until there are 8,000. The date digits plus a
        // ten-digit counter make an 18-digit NIP that differs for each record, so no duplicate
        // arises by accident.
        QVector<QVariant> row = t.rows.row(r % t.rows.rowCount());
        row[big.column("NIP")] = QStringLiteral("19700101%1").arg(r, 10, 10, QLatin1Char('0'));
        big.appendRow(std::move(row));
    }
    struct Bad { int record; const char* field; QVariant value; };
    const QVariant tooBig = 99999;
    // Each case puts its mistakes at known records, mostly not in record order, and expects the
    // message for the one that comes first.
    struct Case { std::vector<Bad> bad; QString message; };
    const QString nip6500 = big.text(6499, "NIP");
    // Mistakes at 7000 and 3000 give the message for 3000. A mistake in the NIP goes before one in
    // another field of the same record: at 4100 the empty NIP is reported and not JISTRI, and at
    // 6500 the repeated NIP, named together with record 5000. The last case sits on the final
    // record, so a check that stops early would miss it.
    const std::vector<Case> cases = {
        {{{7000, "JISTRI", tooBig}, {3000, "JANAK", tooBig}}, "RECORD 3000 NIP " + big.text(2999, "NIP") + ": JANAK TIDAK MUAT"},
        {{{6500, "JISTRI", tooBig}, {5000, "NIP", QVariant(nip6500)}}, "NIP " + nip6500 + " LEBIH DARI SATU KALI DALAM FILE (RECORD 5000 DAN 6500)"},
        {{{1500, "JISTRI", tooBig}, {6000, "NIP", QVariant()}}, "RECORD 1500 NIP " + big.text(1499, "NIP") + ": JISTRI TIDAK MUAT"},
        {{{4100, "JISTRI", tooBig}, {4100, "NIP", QVariant()}}, "NIP KOSONG PADA RECORD 4100"},
        {{{records, "JANAK", tooBig}}, "RECORD 8000 NIP " + big.text(records - 1, "NIP") + ": JANAK TIDAK MUAT"},
    };
    for (const Case& c : cases) {
        db::ResultSet rows = big;
        // Records count from 1 in the cases and the messages, rows from 0 in the result.
        for (const Bad& b : c.bad) rows.setValue(b.record - 1, b.field, b.value);
        const QString path = dir.filePath("big.dbf");
        ASSERT_TRUE(dbf::writeTable(path, t.fields, rows));
        const ImportFile f = readExchangeFile(b(), path);
        EXPECT_TRUE(f.error.startsWith(c.message)) << c.message.toStdString() << " / " << f.error.toStdString();
    }
    // The same 8,000 records without a mistake must pass. Otherwise the cases above could be
    // failing on the size or the invented NIPs.
    ASSERT_TRUE(dbf::writeTable(dir.filePath("good.dbf"), t.fields, big));
    EXPECT_EQ(readExchangeFile(b(), dir.filePath("good.dbf")).error, "");
}

TEST_F(Exchange, AConnectionLostMidImportLeavesEverythingAsItWas) {
    QTemporaryDir dir;
    const QStringList s = skpds();
    // The run is already stored when the second import starts. That import has lines to remove as
    // well as to write, so an unfinished one would show in the checksums.
    ASSERT_TRUE(importFile(exportRun(1, kMarch, s[0], dir.path())).ok);
    const QString path = exportRun(1, kMarch, s[0], dir.path());
    // The import runs on a connection of its own, because b() must survive to send the KILL and to
    // read the tables afterwards.
    auto victim = b_->connect();
    ASSERT_TRUE(victim);
    const ImportFile f = readExchangeFile(*victim, path);
    ASSERT_TRUE(f.error.isEmpty());
    const QString before = checksums(b());
    const qlonglong id = victim->scalar("SELECT CONNECTION_ID()").toLongLong();
    // The callback runs while the import is under way and ends the import's own connection from
    // b(). It may be called more than once; the result of KILL is not looked at.
    const ImportResult r = importExchange(*victim, f, [&](int, int) { b().exec(QStringLiteral("KILL %1").arg(id)); });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.message.startsWith("PENERIMAAN DATA DIBATALKAN, DATA TIDAK BERUBAH")) << r.message.toStdString();
    // The server rolls back the open transaction of a killed connection, so the lines and masters
    // stored before must be there unchanged.
    EXPECT_EQ(checksums(b()), before);
}

namespace {

// Where things stand in an exchange file, read from its own header: each
// field's descriptor and its place in a record.
struct FileLayout {
    // The whole file in memory. The damage test copies these bytes for each case and patches the
    // copy, so the good file stays as it was.
    QByteArray bytes;
    int headerLength = 0, recordLength = 0;
    qint64 records = 0;
    QMap<QString, int> descriptor, at, width;
    explicit FileLayout(const QString& path) {
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        bytes = f.readAll();
        // Goes through unsigned char, since char may be signed: a byte such as 0x96 would
        // otherwise become a negative number and spoil the lengths put together from it.
        auto u8 = [this](int i) { return static_cast<int>(static_cast<unsigned char>(bytes[i])); };
        // Four bytes with the lowest first. The top byte is widened before the shift, so that a
        // large count does not overflow an int.
        records = u8(4) | (u8(5) << 8) | (u8(6) << 16) | (qint64(u8(7)) << 24);
        headerLength = u8(8) | (u8(9) << 8);
        recordLength = u8(10) | (u8(11) << 8);
        // Starts at 1 because byte 0 of a record is its deletion flag. A first field of 18 bytes
        // therefore fills 1 to 18, and the next begins at 19.
        int offset = 1;
        // Field descriptors are 32 bytes each and follow the 32 bytes of the file header; 0x0D
        // ends them. With 92 fields that byte stands at 32 + 92 * 32 = 2976.
        for (int d = 32; u8(d) != 0x0D; d += 32) {
            // The name takes up to 11 bytes padded with zeros; qstrnlen stops at the first zero or
            // at the end of the space.
            const QString name = QString::fromLatin1(bytes.constData() + d, qstrnlen(bytes.constData() + d, 11));
            descriptor[name] = d;
            at[name] = offset;
            width[name] = u8(d + 16);
            offset += u8(d + 16);
        }
    }
    // Byte offset of a field of record (1-based).
    int field(int record, const QString& name) const { return headerLength + (record - 1) * recordLength + at[name]; }
    // The place of the record's deletion flag. Asked for one record more than the file holds, it
    // gives the end of the records, where the cases below insert bytes or cut the size.
    int record(int record) const { return headerLength + (record - 1) * recordLength; }
    // Writes a count the way the header stores it, lowest byte first: 300 becomes 2C 01 00 00.
    static QByteArray le32(qint64 v) {
        QByteArray b(4, '\0');
        for (int i = 0; i < 4; ++i) b[i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    }
};

}  // namespace

// Damaged copies of an exported file, each changed by a few bytes at places
// its header gives: each is refused with what is wrong and where, nothing is
// written, and the whole file is still taken in exactly.
TEST_F(Exchange, ADamagedFileIsRefusedWithWhatIsWrongAndWhere) {
    QTemporaryDir dir;
    const QStringList s = skpds();
    const QString good = exportRun(1, kMarch, s[0], dir.path());
    // Gives the office some rows of another SKPD, so the checksums below compare tables with
    // content.
    ASSERT_TRUE(importFile(exportRun(1, kMarch, s[1], dir.path())).ok);
    const FileLayout l(good);
    const qint64 n = l.records;
    // The patches reach as far as record 6, so a shorter file would be damaged at the wrong
    // places.
    ASSERT_GE(n, 6);
    // The undamaged file must pass first. It also supplies the NIPs that the expected messages
    // quote.
    const ImportFile whole = readExchangeFile(b(), good);
    ASSERT_TRUE(whole.error.isEmpty()) << whole.error.toStdString();
    auto nip = [&](int record) { return whole.rows.text(record - 1, "NIP"); };
    // Pads an amount on the left to the width of its field, so that the letter in it is the one
    // thing wrong with the value.
    auto rightJustified = [](const QString& text, int width) { return text.rightJustified(width, ' ').toLatin1(); };

    // Overwrites bytes in place with as many others, so nothing behind them moves. That is why
    // TJANAK is written with an explicit zero: its seven bytes cover the seven letters of TJISTRI.
    struct Patch { qint64 at; QByteArray bytes; };
    struct Case {
        QString name;
        std::vector<Patch> patches;
        QString message;
        qint64 cutTo = -1;    // the file cut to this many bytes
        qint64 append = 0;    // this many bytes added after the records
        qint64 growTo = 0;    // the file made this long, sparse (zeros no one writes)
    };
    // For a file of 40 records the header is made to say 20, and the truncated copy ends 10 bytes
    // into record 21. The messages are built from the same number.
    const int half = static_cast<int>(n / 2);
    const qint64 hugeTail = qint64(200) << 20;
    // The larger of two figures: one past the limit, or as many records as fit into 200 MB. The
    // count is thus over kMaxImportRecords whatever the record length, and the file is grown to
    // match it, so its size gives no other reason for the refusal.
    const qint64 hugeCount = std::max(kMaxImportRecords + 1, hugeTail / l.recordLength);
    // Offsets within a descriptor: the name at 0, the type at 11, the width at 16 and the decimals
    // at 17. Setting byte 16 of TJPAJAK to 0x0e makes it 14 wide where 15 is expected. The cases
    // go from the header through the file size to single records, and each expects a message
    // naming the field or the record.
    const std::vector<Case> cases = {
        {"gapok width 0", {{l.descriptor["GAPOK"] + 16, QByteArray(1, '\0')}}, "FIELD GAPOK: LEBAR 0, SEHARUSNYA 15"},
        {"tjpajak narrowed", {{l.descriptor["TJPAJAK"] + 16, QByteArray(1, '\x0e')}}, "FIELD TJPAJAK: LEBAR 14, SEHARUSNYA 15"},
        {"bersih widened", {{l.descriptor["BERSIH"] + 16, QByteArray(1, '\x10')}}, "FIELD BERSIH: LEBAR 16, SEHARUSNYA 15"},
        {"gapok as text", {{l.descriptor["GAPOK"] + 11, "C"}}, "FIELD GAPOK: JENIS C, SEHARUSNYA N"},
        {"percent without decimals", {{l.descriptor["PRSNGAPOK"] + 17, QByteArray(1, '\0')}}, "FIELD PRSNGAPOK: DESIMAL 0, SEHARUSNYA 2"},
        {"field renamed", {{l.descriptor["GAPOK"], "GAPOX"}}, "FIELD GAPOK TIDAK ADA"},
        {"two fields swapped", {{l.descriptor["TJISTRI"], QByteArray("TJANAK\0", 7)}, {l.descriptor["TJANAK"], QByteArray("TJISTRI", 7)}},
         "FIELD KE-58 ADALAH TJANAK, SEHARUSNYA TJISTRI"},
        {"record length", {{10, QByteArray(1, static_cast<char>((l.recordLength + 1) & 0xFF))}}, "PANJANG RECORD DI HEADER"},
        {"smaller count", {{4, FileLayout::le32(half)}},
         QStringLiteral("HEADER MENYEBUT %1 RECORD, FILE MEMUAT %2 RECORD").arg(half).arg(n)},
        {"larger count", {{4, FileLayout::le32(n + 1)}}, QStringLiteral("RECORD %1 RUSAK").arg(n + 1)},
        {"truncated", {}, QStringLiteral("RECORD %1 RUSAK").arg(half + 1), l.record(half + 1) + 10},
        {"truncated in the header", {}, "PANJANG HEADER", l.headerLength - 40},
        {"records appended", {}, QStringLiteral("HEADER MENYEBUT %1 RECORD, FILE MEMUAT %2 RECORD").arg(n).arg(n + 2000), -1,
         qint64(2000) * l.recordLength},
        {"bytes appended", {}, "UKURAN FILE", -1, 1000},
        {"no terminator", {{l.headerLength - 1, " "}}, "HEADER TIDAK DIAKHIRI 0x0D (SETELAH FIELD KE-92)"},
        // A valid header before 200 MB more: refused from the header and the size.
        {"200 MB appended", {}, QStringLiteral("UKURAN FILE %1 BYTE, SEHARUSNYA %2").arg(l.bytes.size() + hugeTail).arg(l.record(static_cast<int>(n) + 1)), -1, 0,
         l.bytes.size() + hugeTail},
        // A count to match a file that big: refused from the header alone, past the bound of one run of one SKPD.
        {"huge count", {{4, FileLayout::le32(hugeCount)}},
         QStringLiteral("FILE TERLALU BESAR: %1 RECORD, PALING BANYAK %2 RECORD").arg(hugeCount).arg(kMaxImportRecords), -1, 0,
         l.record(static_cast<int>(hugeCount) + 1)},
        // At the bound the records are read, and the first one no one wrote refuses the file.
        {"count at the bound", {{4, FileLayout::le32(kMaxImportRecords)}}, QStringLiteral("RECORD %1 RUSAK: PENANDA HAPUS").arg(n + 1), -1, 0,
         l.record(static_cast<int>(kMaxImportRecords) + 1)},
        {"deleted record", {{l.record(3), "*"}}, "RECORD 3 DITANDAI TERHAPUS"},
        {"flag no flag", {{l.record(2), "X"}}, "RECORD 2 RUSAK"},
        {"nip of 17 digits", {{l.field(4, "NIP"), nip(4).left(17).toLatin1() + " "}},
         QStringLiteral("NIP %1 PADA RECORD 4 BUKAN 18 ANGKA").arg(nip(4).left(17))},
        {"nip with letters", {{l.field(5, "NIP") + 16, "AB"}}, QStringLiteral("NIP %1AB PADA RECORD 5 BUKAN 18 ANGKA").arg(nip(5).left(16))},
        {"letters in an amount", {{l.field(2, "GAPOK"), rightJustified("12A4500", 15)}},
         QStringLiteral("RECORD 2 NIP %1: GAPOK BUKAN ANGKA").arg(nip(2))},
        {"impossible run date", {{l.field(2, "TGLGAJI"), "20120231"}},
         QStringLiteral("RECORD 2 NIP %1: TGLGAJI 20120231 BUKAN TANGGAL YANG MUNGKIN").arg(nip(2))},
        {"another run date", {{l.field(3, "TGLGAJI"), "20120401"}},
         QStringLiteral("RECORD 3 NIP %1: TGLGAJI 2012-04-01 TIDAK SAMA DENGAN RECORD 1").arg(nip(3))},
        {"impossible birth date", {{l.field(6, "TGLLHR"), "19801331"}}, QStringLiteral("RECORD 6 NIP %1: TGLLHR BUKAN TANGGAL").arg(nip(6))},
        {"duplicated nip", {{l.field(3, "NIP"), nip(1).toLatin1()}},
         QStringLiteral("NIP %1 LEBIH DARI SATU KALI DALAM FILE (RECORD 1 DAN 3)").arg(nip(1))},
        {"utf-8 in a name", {{l.field(2, "NAMA"), "J\xC3\x96RG"}}, QStringLiteral("RECORD 2 NIP %1: NAMA BERISI BYTE 0x96 PADA POSISI 3").arg(nip(2))},
    };
    // Stores the good run first, so that an import which removed the old lines before refusing the
    // file would change the checksums.
    ASSERT_TRUE(importFile(good).ok);
    const QString before = checksums(b());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        QByteArray bytes = l.bytes;
        // Patches come before cutting and adding, because their offsets refer to the good file.
        for (const Patch& p : c.patches) bytes.replace(p.at, p.bytes.size(), p.bytes);
        if (c.cutTo >= 0) bytes.truncate(c.cutTo);
        // Added after the last record, before the end byte.
        if (c.append > 0) bytes.insert(l.record(static_cast<int>(n) + 1), QByteArray(c.append, ' '));
        const QString path = dir.filePath(QStringLiteral("1_%1_20120301_damaged.DBF").arg(s[0]));
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(bytes);
        // Growing the file on disk instead of in bytes keeps the 200 MB out of memory; the added
        // part reads as zeros.
        if (c.growTo > 0) ASSERT_TRUE(out.resize(c.growTo));
        out.close();
        const ImportFile f = readExchangeFile(b(), path);
        EXPECT_TRUE(f.error.contains(c.message)) << c.message.toStdString() << " / " << f.error.toStdString();
        EXPECT_FALSE(importExchange(b(), f).ok);
        // Compared after each case and not just at the end, so the trace names the case that wrote
        // something.
        EXPECT_EQ(checksums(b()), before);
    }
    // The whole file after all: every value of the run as the sender has it.
    const QString digest = "SELECT COUNT(*) AS N, SUM(CRC32(CONCAT_WS('|', NIP, KDSTAPEG, KDPANGKAT, PRSNGAPOK, GAPOK, TJISTRI, "
                           "TJANAK, TJTPP, TJESELON, TJFUNGSI, TJBERAS, TJPAJAK, KOTOR, PIWP, PPAJAK, POTONGAN, BERSIH, KDSATKER))) AS D "
                           "FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = 1 AND KDSKPD = ?s";
    // Serves both the delete and the digest. The digest takes a CRC32 of each line's values and
    // sums them, so it does not depend on the order in which the server returns the lines.
    const db::Params run = {{"t", kMarch}, {"s", s[0]}};
    // Removes the run stored before the loop. The last import must then bring back each line
    // itself, and the digest can't match because of old rows.
    ASSERT_TRUE(b().exec("DELETE FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = 1 AND KDSKPD = ?s", run).ok);
    const ImportResult r = importFile(good);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.taken, n);
    EXPECT_EQ(b().query(digest, run).text(0, "D"), a().query(digest, run).text(0, "D"));
    EXPECT_EQ(b().query(digest, run).text(0, "N"), QString::number(n));
}

// The server gives the import's transaction up in a deadlock and the
// connection sends it again: the lines and the masters are there once.
TEST_F(Exchange, AnImportSentAgainAfterADeadlockTakesEachRecordOnce) {
    QTemporaryDir dir;
    const QStringList s = skpds();
    const QString path = exportRun(1, kMarch, s[0], dir.path());
    ASSERT_TRUE(importFile(path).ok);
    const ImportFile f = readExchangeFile(b(), path);
    ASSERT_TRUE(f.error.isEmpty()) << f.error.toStdString();
    ASSERT_GE(f.rows.rowCount(), 3);
    // Three employees with a part each: the first has no master here and gets a new one, the
    // second has his master locked by the other transaction, and the third owns the line over
    // which the two transactions block each other.
    const QString fresh = f.rows.text(0, "NIP"), held = f.rows.text(1, "NIP"), line = f.rows.text(2, "NIP");
    // One employee new here, so the import creates a master.
    ASSERT_TRUE(b().exec("DELETE FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", fresh}}).ok);
    // What an import without a conflict leaves.
    QMap<QString, QString> expected;
    {
        // Runs the real import inside an outer transaction that is not committed, reads the result
        // and lets the block roll it back. The check after it, which finds no master for the first
        // employee, shows that nothing stayed.
        db::Transaction model(b());
        ASSERT_TRUE(importExchange(b(), f).ok);
        expected = importedTables(b());
    }
    ASSERT_EQ(b().scalar("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", fresh}}).toInt(), 0);

    // Another transaction, heavier than the import's, holds the master of one employee;
    // once the import waits for it, it asks for a line the import holds. It writes a
    // memory table too: the server then weighs the two by their rows alone.
    ASSERT_TRUE(b().exec("CREATE TABLE IF NOT EXISTS DL_BERAT (K INT PRIMARY KEY) ENGINE=InnoDB").ok);
    ASSERT_TRUE(b().exec("DELETE FROM DL_BERAT").ok);
    // A second connection is needed because locks belong to a transaction, and one connection
    // cannot wait for itself.
    auto other = b_->connect();
    ASSERT_TRUE(other);
    ASSERT_TRUE(other->exec("CREATE TEMPORARY TABLE DL_MEMORI (K INT) ENGINE=MEMORY").ok);
    // The other thread looks this id up in the server's process list to see what the import is
    // doing.
    const qlonglong importer = b().scalar("SELECT CONNECTION_ID()").toLongLong();
    // These carry the order of events between the threads: holding tells the main thread that the
    // lock is taken, sawWait that the import was seen at the masters.
    std::atomic<bool> holding{false}, sawWait{false};
    db::ResultSet otherGot;
    std::thread t([&] {
        // The transaction lasts as long as the thread's function. Leaving it without a commit
        // gives back the lock and the 5,000 rows.
        db::Transaction tx(*other);
        std::vector<QVector<QVariant>> heavy;
        // InnoDB tends to give up the transaction that changed fewer rows. 5,000 rows here weigh
        // more than the import's, so the import is the one rolled back and has to be repeated.
        for (int i = 0; i < 5000; ++i) heavy.push_back({i});
        // EXPECT lets the thread go on after a failure. An ASSERT would leave the function before
        // holding is set, and the main thread would wait for it without end.
        EXPECT_TRUE(db::execBatch(*other, "INSERT INTO DL_BERAT (K) VALUES (?)", heavy).ok);
        EXPECT_TRUE(other->exec("INSERT INTO DL_MEMORI (K) VALUES (1)").ok);
        EXPECT_EQ(other->query("SELECT NIP FROM MSTPEGAWAI WHERE NIP = ?n FOR UPDATE", {{"n", held}}).rowCount(), 1);
        holding = true;
        // Asks up to 800 times with 25 milliseconds between, about 20 seconds, until the import's
        // current statement names MSTPEGAWAI. If that never shows, the check on sawWait fails
        // after the join.
        for (int i = 0; i < 800 && !sawWait; ++i) {
            sawWait = other->scalar("SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID = ?id "
                                    "AND INFO LIKE '%MSTPEGAWAI%'", {{"id", importer}})
                          .toLongLong() > 0;
            if (!sawWait) std::this_thread::sleep_for(std::chrono::milliseconds(25));
        }
        // Seeing the statement does not prove that it is blocked yet, so the thread waits a little
        // longer before it closes the circle.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        // The import has written this line and waits for the locked master, while this query waits
        // for the line. Neither can go on, so the server has to end one of them.
        otherGot = other->query("SELECT NIP FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = 1 AND NIP = ?n FOR UPDATE",
                                {{"t", kMarch}, {"n", line}});
    });
    while (!holding) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Read before the import, because the connection has served earlier tests and its count need
    // not be zero.
    const int retries = b().conflictRetries();
    const ImportResult r = importExchange(b(), f);
    t.join();
    EXPECT_TRUE(sawWait);
    // Without this check the test would also pass when no deadlock came about.
    EXPECT_GT(b().conflictRetries(), retries);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    // taken must be the number of records in the file, not the sum over both attempts.
    EXPECT_EQ(r.taken, f.rows.rowCount());
    const QMap<QString, QString> got = importedTables(b());
    for (const QString& key : expected.keys() + got.keys())
        EXPECT_EQ(got.value(key, "<NONE>"), expected.value(key, "<NONE>")) << key.toStdString();
    EXPECT_EQ(b().scalar("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?n", {{"n", fresh}}).toInt(), 1);
    EXPECT_EQ(b().scalar("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?t AND KDJNSTRANS = 1 AND KDSKPD = ?s",
                         {{"t", kMarch}, {"s", s[0]}}).toInt(),
              f.rows.rowCount());
}

TEST_F(Exchange, SoftCopyForThePensionInsurer) {
    // Sets the two codes from which the file name is made: D, branch 200, 013, then year and
    // month, which gives D200013201203.XLS.
    ASSERT_TRUE(a().exec("UPDATE SSBP_TBL SET KDCABANG = '200', KDSSBP = '013'").ok);
    const QString name = softCopyName(a(), 3, 2012);
    EXPECT_EQ(name, "D200013201203.XLS");
    QTemporaryDir dir;
    const FileResult r = writeSoftCopy(a(), 1, 3, 2012, dir.path(), name);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, "QUERY DATA SUKSES...");
    const test::SheetReadBack x = test::readXls(dir.filePath(name));
    ASSERT_TRUE(x.ok) << x.error.toStdString();
    // One row more than the lines reported, for the header.
    ASSERT_EQ(x.rows.size(), r.rows + 1);
    ASSERT_EQ(x.rows[0].size(), 11);
    EXPECT_EQ(x.at(0, 1).value.toString(), "NIP");
    // The NIP has to be stored as text: a spreadsheet number is a double with about 15 exact
    // digits, and the last of the 18 would be lost.
    EXPECT_EQ(x.at(1, 1).type, "text");
    EXPECT_EQ(x.at(1, 1).value.toString().size(), 18);
    EXPECT_EQ(x.at(1, 4).type, "date");
    // An empty run keeps the earlier file.
    const qint64 size = QFileInfo(dir.filePath(name)).size();
    // April has no lines. The same file name is passed, so a call that opened the file before
    // looking for data would change its size.
    const FileResult empty = writeSoftCopy(a(), 1, 4, 2012, dir.path(), name);
    EXPECT_EQ(empty.message, "QUERY DATA GAGAL...");
    EXPECT_EQ(QFileInfo(dir.filePath(name)).size(), size);
}

// A run of more lines than one Excel 5 sheet holds: the lines go on to a
// second sheet of the same workbook under the same header row.
TEST_F(Exchange, SoftCopyOfMoreLinesThanOneSheetHolds) {
    const QDate june(2012, 6, 1);
    // An Excel 5 sheet has 16,384 rows, so this makes 16,500 lines. The query that follows builds
    // the numbers from digit tables: four full digits and a leading 0 or 1 give 0 to 19,999, of
    // which those below the line count are kept. Raising the count past 20,000 would need another
    // digit.
    const int lines = sheet::kExcel5MaxRows + 116;
    ASSERT_TRUE(a().exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, NAMA, KDJENKEL, TGLLHR, JISTRI, JANAK, KDPANGKAT, "
                         "GAPOK, KDSTAPEG, KDSATKER) "
                         "SELECT ?m, 1, CONCAT('19700101', LPAD(n.i, 10, '0')), CONCAT('PEGAWAI ', n.i), 1, "
                         "'1970-01-01', 1, 2, '3A', 2500000, 4, (SELECT MIN(KDSATKER) FROM SATKER_TBL) "
                         "FROM (SELECT a.d + 10 * b.d + 100 * c.d + 1000 * e.d + 10000 * f.d AS i FROM "
                         "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
                         "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) a, "
                         "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
                         "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) b, "
                         "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
                         "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) c, "
                         "(SELECT 0 d UNION ALL SELECT 1 UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
                         "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8 UNION ALL SELECT 9) e, "
                         "(SELECT 0 d UNION ALL SELECT 1) f) n WHERE n.i < ?n",
                         {{"m", june}, {"n", lines}})
                    .ok);
    QTemporaryDir dir;
    const FileResult r = writeSoftCopy(a(), 1, 6, 2012, dir.path(), "D200013201206.XLS");
    // Deletes the June run before the first check on the result, so a failing one can't leave
    // 16,500 extra lines for the other tests, some of which count the whole table.
    a().exec("DELETE FROM FGAJI WHERE TGLGAJI = ?m", {{"m", june}});
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.rows, lines);
    // One row of each sheet goes to the header: the first holds 16,383 lines and the second the
    // remaining 117.
    const int per = sheet::kExcel5MaxRows - 1;
    QStringList nips;
    for (int s = 0; s < 2; ++s) {
        const test::SheetReadBack x = test::readXls(dir.filePath("D200013201206.XLS"), s);
        ASSERT_TRUE(x.ok) << x.error.toStdString();
        EXPECT_EQ(x.sheetCount, 2);
        ASSERT_EQ(x.rows.size(), (s == 0 ? per : lines - per) + 1) << s;
        ASSERT_EQ(x.rows[0].size(), 11);
        EXPECT_EQ(x.at(0, 1).value.toString(), "NIP");
        // Collects the NIPs of both sheets in reading order. The checks below then find a line
        // that was lost, repeated or moved at the change of sheet.
        for (int row = 1; row < x.rows.size(); ++row) nips << x.at(row, 1).value.toString();
    }
    // Every line once, in the file's order.
    ASSERT_EQ(nips.size(), lines);
    EXPECT_EQ(nips.first(), "197001010000000000");
    EXPECT_EQ(nips.last(), QStringLiteral("19700101%1").arg(lines - 1, 10, 10, QLatin1Char('0')));
    // A set drops repeats, so the same size means that no NIP occurs twice.
    EXPECT_EQ(QSet<QString>(nips.begin(), nips.end()).size(), lines);
}

TEST_F(Exchange, DownloadOfAMonthAsDbfOrExcel) {
    QTemporaryDir dir;
    // A user from the demo region, with the rights granted in the suite setup; the download gives
    // out just the SKPDs its user holds.
    const QString user = reference::demoUsers().value(0);
    DownloadRequest req;
    req.kind = 1;
    req.month = 3;
    req.year = 2012;
    req.allSkpd = true;
    req.user = user;
    req.folder = dir.path();
    req.name = "GAJIMAR";
    req.dbf = true;
    FileResult r = downloadRun(a(), req);
    ASSERT_TRUE(r.ok) << r.message.toStdString();
    EXPECT_EQ(r.message, "data telah di download silakan buka filenya");
    const test::DbfReadBack d = test::readDbf(dir.filePath("GAJIMAR.dbf"));
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    // The 71 columns of a payroll line, unlike the 92 fields of the exchange file.
    EXPECT_EQ(d.names.size(), 71);
    EXPECT_TRUE(d.names.contains("GLRBELAKAN"));
    EXPECT_TRUE(d.names.contains("TJTERPENCI"));
    EXPECT_EQ(d.rows.size(), a().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDJNSTRANS = 1").toInt());
    req.dbf = false;
    r = downloadRun(a(), req);
    ASSERT_TRUE(r.ok);
    const test::SheetReadBack x = test::readXls(dir.filePath("GAJIMAR.xls"));
    ASSERT_TRUE(x.ok);
    // The sheet keeps the full column name; the limit of ten characters applies to the DBF alone.
    EXPECT_EQ(x.at(0, 5).value.toString(), "GLRBELAKANG");
    // Kind 2 of March: every planned date of the month.
    ASSERT_TRUE(a().exec("UPDATE FGAJI SET TGLGAJI = '2012-03-25' WHERE KDJNSTRANS = 2 AND MOD(CAST(SUBSTRING(NIP, 5, 2) AS UNSIGNED), 2) = 0").ok);
    req.kind = 2;
    req.name = "SUSULAN";
    r = downloadRun(a(), req);
    ASSERT_TRUE(r.ok);
    // About half of the supplementary lines now lie on 25 March and the rest on the 15th. The
    // request names a month and no day, so both dates must be in the result.
    EXPECT_EQ(r.rows, a().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDJNSTRANS = 2").toInt());
    // Back to the planned date, by which other tests look for these lines.
    ASSERT_TRUE(a().exec("UPDATE FGAJI SET TGLGAJI = ?p WHERE KDJNSTRANS = 2", {{"p", kPlanned}}).ok);
    // "SELURUH SKPD" is every SKPD the user holds, and no more.
    const QString first = skpds().first();
    ASSERT_TRUE(a().exec("INSERT INTO USER_AKSES (PEMAKAI, KDSKPD) VALUES ('lim', ?s)", {{"s", first}}).ok);
    // The user lim holds one SKPD while allSkpd is still set. The download must give that SKPD's
    // lines and not those of the whole run.
    req.kind = 1;
    req.user = "lim";
    req.dbf = true;
    req.name = "LIM";
    r = downloadRun(a(), req);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.rows, a().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDJNSTRANS = 1 AND KDSKPD = ?s", {{"s", first}}).toInt());
    // No run exists for April, so the request is answered with a message and not with an empty
    // file reported as done.
    req.month = 4;
    EXPECT_EQ(downloadRun(a(), req).message, "DATA GAJI DIMAKSUD KOSONG");
    a().exec("DELETE FROM USER_AKSES WHERE PEMAKAI = 'lim'");
}

// The planned date of the export is read as typed: an impossible date is
// refused naming the box, an empty one finds no run, a real one names the file.
TEST_F(Exchange, TheExportsPlannedDateIsReadAsTyped) {
    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    const QString skpd = a().scalar("SELECT MIN(KDSKPD) FROM FGAJI WHERE KDJNSTRANS = 2").toString();
    AppState sa;
    sa.dialogs = &dialogs;
    sa.screens = &registry;
    a_->attach(sa);
    // In the second typed date a letter O takes the place of a zero. It has the right shape but no
    // valid month, and the message must repeat it as typed.
    struct Case { QString typed, message, name; };
    const std::vector<Case> cases = {
        {"31-02-2012", "TGL RENCANA BAYAR 31-02-2012 TIDAK VALID", ""},
        {"15-3O-2012", "TGL RENCANA BAYAR 15-3O-2012 TIDAK VALID", ""},
        {"", "DATA GAJI DIMAKSUD KOSONG", ""},
        {"15-03-2012", "", "/2_" + skpd + "_20120315.DBF"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A new screen for each case, so no text of the case before is left in the boxes. The date
        // passed in keeps the test independent of the day it runs.
        exportgaji screen(sa, nullptr, QDate(2012, 3, 20));
        auto* jenis = screen.findChild<QComboBox*>("jenis");
        jenis->setCurrentIndex(1);
        // setCurrentIndex does not send activated, which Qt keeps for a choice made by the user,
        // so the test sends it itself. The screen then opens the box for the planned date, as the
        // next check confirms.
        emit jenis->activated(1);
        auto* tgl = screen.findChild<QLineEdit*>("tglrencana");
        ASSERT_TRUE(tgl->isEnabled());
        // Typed key by key and not set with setText, so whatever the box does to input applies
        // here too. An empty text types nothing.
        QTest::keyClicks(tgl, c.typed);
        QTest::keyClicks(screen.findChild<QLineEdit*>("kdskpd"), skpd);
        // The dialogs object serves all four cases; clearing it leaves just the messages of this
        // one.
        dialogs.shown.clear();
        // The scripted answer to the folder question of pickFolder, which reads the date and fills
        // in the file name.
        dialogs.files = {dir.path()};
        screen.pickFolder();
        const QStringList messages = dialogs.texts("message");
        if (c.message.isEmpty()) {
            EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
            EXPECT_TRUE(screen.findChild<QLineEdit*>("namafile")->text().endsWith(c.name));
        } else {
            EXPECT_EQ(messages, QStringList{c.message});
            EXPECT_EQ(screen.findChild<QLineEdit*>("namafile")->text(), "");
        }
    }
}

TEST_F(Exchange, ScreensExportOnTheSenderAndImportAtTheFinanceOffice) {
    QTemporaryDir dir;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    registerTreasuryScreens(registry);
    const QString skpd = skpds().first();
    // Replaces the SKPD list with a function that writes the chosen code into the state at once,
    // as picking a row would. pickSkpd then needs no window.
    registry.add("vwskpd", [skpd](AppState& s, QWidget*) { s.MKDSKPD = skpd; });
    AppState sa;
    sa.dialogs = &dialogs;
    sa.screens = &registry;
    a_->attach(sa);
    {
        exportgaji screen(sa, nullptr, QDate(2012, 3, 20));
        screen.findChild<QComboBox*>("jenis")->setCurrentIndex(0);
        screen.pickSkpd();
        // The folder ends in a slash here, and the expected file name still has a single one.
        dialogs.files = {dir.path() + "/"};
        screen.pickFolder();
        EXPECT_EQ(screen.findChild<QLineEdit*>("namafile")->text(), dir.path() + "/1_" + skpd + "_20120301.DBF");
        screen.findChild<QPushButton*>("bentukfile")->click();
        ASSERT_FALSE(dialogs.texts("message").isEmpty());
        EXPECT_TRUE(dialogs.texts("message").last().startsWith("PROSES PEMBENTUKAN DATA KIRIMAN SELESAI...")) << dialogs.texts("message").last().toStdString();
    }
    // The finance office gets a state of its own with its own connection, while dialogs and
    // registry are shared. The file in dir is all that passes from the sender to it.
    AppState sb;
    sb.dialogs = &dialogs;
    sb.screens = &registry;
    b_->attach(sb);
    {
        importgaji screen(sb);
        dialogs.files = {dir.path() + "/1_" + skpd + "_20120301.DBF"};
        screen.pickFile();
        // Month and kind are shown as soon as the file is picked, before the import is started.
        EXPECT_EQ(screen.findChild<QLineEdit*>("bulantahun")->text(), "MARET 2012");
        EXPECT_EQ(screen.findChild<QLineEdit*>("nmjenis")->text(), "GAJI INDUK");
        // Answers the question that shows the number of records; the import goes on after a yes.
        dialogs.answers = {true};
        screen.findChild<QPushButton*>("proses")->click();
        EXPECT_TRUE(dialogs.texts("question").last().startsWith("JUMLAH DATA :"));
        EXPECT_TRUE(dialogs.texts("message").last().startsWith("PENERIMAAN DATA SELESAI")) << dialogs.texts("message").last().toStdString();
    }
    // The office was emptied before the test, so the whole table must equal the one run that was
    // sent.
    EXPECT_EQ(b().scalar("SELECT COUNT(*) FROM FGAJI").toInt(),
              a().scalar("SELECT COUNT(*) FROM FGAJI WHERE KDJNSTRANS = 1 AND KDSKPD = ?s", {{"s", skpd}}).toInt());
    // A wrong password in the download's login asks for the login again.
    {
        // A state without a user, so the download screen has to go through its login.
        AppState sc;
        sc.dialogs = &dialogs;
        sc.screens = &registry;
        a_->attach(sc);
        ambildata screen(sc);
        const QString user = reference::demoUsers().value(0);
        int logins = 0;
        dialogs.shown.clear();
        // Runs in place of the login window, once for each time it is opened. The first call
        // enters a wrong password and the second the right one, and on both the password box must
        // start out empty.
        dialogs.screens["loginambildata"] = [&](QDialog& d) {
            ++logins;
            EXPECT_EQ(d.findChild<QLineEdit*>("password")->text(), "");
            d.findChild<QLineEdit*>("userid")->setText(user);
            d.findChild<QLineEdit*>("password")->setText(logins == 1 ? "salah" : user);
            return int(QDialog::Accepted);
        };
        screen.koneksi();
        // Two openings: the refused one and the one that succeeded. The single message belongs to
        // the first.
        EXPECT_EQ(logins, 2);
        EXPECT_EQ(dialogs.texts("message"), QStringList{"USER ID ATAU PASSWORD SALAH"});
        EXPECT_EQ(sc.muser, user);
        EXPECT_GT(screen.findChild<QComboBox*>("skpd")->count(), 1);
        // The function refers to logins and user by reference, and both end with this block. It
        // must be taken out before a later screen could call it.
        dialogs.screens.erase("loginambildata");
    }
    // The download refuses until the user has logged in.
    {
        // sb is connected to its database, but nobody has logged in through this screen. The
        // connection alone must not be enough for a download.
        ambildata screen(sb);
        screen.findChild<QPushButton*>("download")->click();
        EXPECT_EQ(dialogs.texts("message").last(), "KONEKSI DATABASE DAN LOGIN HARUS DILAKUKAN DAHULU");
    }
}
