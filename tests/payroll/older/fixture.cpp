/*
 * Prepares the small database that the older payroll tests run on. The setup function creates the
 * tables where they are missing and then empties them, so it must run before rows are inserted.
 * The pay line's column list is held once as text and shared by FGAJI, its two companion tables
 * and, less the salary date, the MSTPEGAWAI master. A refused statement is reported as a test
 * failure together with its SQL or table name and the database error.
 */
#include "fixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace vendaro::test {

namespace {
// Columns 1 to 69 of a payroll line with their types.
QString payrollColumns() {
    // The list ends without a comma, so each CREATE TABLE adds its own columns with a leading one.
    // A column added here reaches all four tables. The defaults matter too: a test row may leave
    // out such a column and gets the default instead of NULL.
    return QStringLiteral(
        "TGLGAJI DATE NOT NULL, KDJNSTRANS SMALLINT NOT NULL DEFAULT 1, NIP VARCHAR(18) NOT NULL, NAMA VARCHAR(50), "
        "GLRDEPAN VARCHAR(30) DEFAULT '', GLRBELAKANG VARCHAR(30) DEFAULT '', KDJENKEL SMALLINT DEFAULT 1, TGLLHR DATE, "
        "KDSTAWIN SMALLINT DEFAULT 1, JISTRI SMALLINT DEFAULT 0, JANAK SMALLINT DEFAULT 0, KDSTAPEG SMALLINT, "
        "TMTSTOP DATE, KDPANGKAT VARCHAR(2), MASKER SMALLINT, PRSNGAPOK DECIMAL(5,2), TMTTABEL DATE, "
        "KDESELON VARCHAR(2), KDFUNGSI VARCHAR(5), KDGURU VARCHAR(3), KDSTRUK SMALLINT DEFAULT 0, "
        "KDBERAS SMALLINT DEFAULT 2, KDLANGKA SMALLINT DEFAULT 0, KDTERPENCIL VARCHAR(3) DEFAULT '000', KDTKD SMALLINT, "
        "KDTJKHUSUS VARCHAR(5) DEFAULT '00000', KDKORPRI VARCHAR(2), KDKOPERASI VARCHAR(2), KDIRDHATA VARCHAR(2), "
        "GAPOK INT DEFAULT 0, TJISTRI INT DEFAULT 0, TJANAK INT DEFAULT 0, TJTPP INT DEFAULT 0, TJESELON INT DEFAULT 0, "
        "TJFUNGSI INT DEFAULT 0, TJSTRUK INT DEFAULT 0, TJGURU INT DEFAULT 0, TJLANGKA INT DEFAULT 0, TJTKD INT DEFAULT 0, "
        "TJTERPENCIL INT DEFAULT 0, TJKHUSUS INT DEFAULT 0, TJBERAS INT DEFAULT 0, TJPAJAK INT DEFAULT 0, "
        "TJASKES INT DEFAULT 0, TJUMUM INT DEFAULT 0, TBULAT INT DEFAULT 0, KOTOR INT DEFAULT 0, PIWP INT DEFAULT 0, "
        "PASKES INT DEFAULT 0, PPAJAK INT DEFAULT 0, PBULOG INT DEFAULT 0, PTAPERUM INT DEFAULT 0, PSEWA INT DEFAULT 0, "
        "PHUTANG INT DEFAULT 0, PKORPRI INT DEFAULT 0, PIRDHATA INT DEFAULT 0, PKOPERASI INT DEFAULT 0, "
        "POTONGAN INT DEFAULT 0, BERSIH INT DEFAULT 0, NODOSIR VARCHAR(10), KDSSBP VARCHAR(3), KDSKPD VARCHAR(3), "
        "KDSATKER VARCHAR(20), NPWP VARCHAR(20), NIPLAMA VARCHAR(9), KDHITUNG SMALLINT DEFAULT 1, KODEBYR VARCHAR(10), "
        "NOREK VARCHAR(40), CATATAN VARCHAR(50) DEFAULT ''");
}

// ASSERT_TRUE returns from this helper only, so after a refused statement the caller goes on with
// its next one; the first failure reported is the one to look at.
void run(db::Connection& c, const QString& sql) {
    const db::ExecResult r = c.exec(sql);
    ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
}
}  // namespace

void olderPayrollTables(db::Connection& c) {
    run(c, QStringLiteral("CREATE TABLE IF NOT EXISTS FGAJI (") + payrollColumns() +
               QStringLiteral(", NU SMALLINT, HAL SMALLINT, PRIMARY KEY (TGLGAJI, KDJNSTRANS, NIP))"));
    // Neither table has a primary key, so they accept the same employee twice for one date and
    // kind, which FGAJI refuses.
    for (const char* t : {"FGAJI_BARU", "FGAJI_LAMA"})
        run(c, QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (").arg(QLatin1String(t)) + payrollColumns() +
                   QStringLiteral(", TGLBAYAR DATE, NORUT INT DEFAULT 1)"));
    // The master: the line's columns without the run's own, and those of its own.
    QString master = payrollColumns();
    // The match is on the exact text, trailing comma and blank included. If the first column above
    // is reworded, nothing is removed and the master keeps a NOT NULL TGLGAJI that the test rows
    // do not fill.
    master.replace(QStringLiteral("TGLGAJI DATE NOT NULL, "), QString());
    run(c, QStringLiteral("CREATE TABLE IF NOT EXISTS MSTPEGAWAI (") + master +
               QStringLiteral(", TMTBERLAKU DATE, TAPERUM INT DEFAULT 0, TMTSKMT DATE, PRIMARY KEY (NIP))"));
    run(c, QStringLiteral("CREATE TABLE IF NOT EXISTS TPARAM_TBL (TMTBERLAKU DATE, TISTRI DECIMAL(6,4), TANAK DECIMAL(6,4), "
                          "TPP INT, TLAIN INT, TBERAS INT, TBULOG INT, IWP DECIMAL(6,4), PASKES DECIMAL(6,4), "
                          "BIAYAJAB DECIMAL(6,4), BIAYAJABMAX INT, BIAYAPENSIUN DECIMAL(6,4), PTKP1 INT, PTKP2 INT, "
                          "PTKP3 INT, PTKP4 INT, PTKP5 INT, PKP1 BIGINT, PKP2 BIGINT, PKP3 BIGINT, PKP4 BIGINT, "
                          "PHP1 DECIMAL(6,4), PHP2 DECIMAL(6,4), PHP3 DECIMAL(6,4), PHP4 DECIMAL(6,4), "
                          "PPHNONNPWP DECIMAL(6,4), JIWAPTKP INT DEFAULT 0, PTKPWANITA SMALLINT DEFAULT 0)"));
    run(c, QStringLiteral("CREATE TABLE IF NOT EXISTS UMUM_TBL (TMTBERLAKU DATE, KDGOL VARCHAR(1), TJUMUM INT)"));
    run(c, QStringLiteral("CREATE TABLE IF NOT EXISTS FGAJI_DETIL_UKP (TGLRENCANA DATE, TGLGAJI DATE, "
                          "KDJNSTRANS SMALLINT, NIP VARCHAR(18), JNSKEKURANGAN SMALLINT NOT NULL DEFAULT 1)"));
    run(c, QStringLiteral("CREATE TABLE IF NOT EXISTS SSBP_TBL (KDCABANG VARCHAR(3), KDSSBP VARCHAR(3))"));
    run(c, QStringLiteral("CREATE TABLE IF NOT EXISTS USER_AKSES (PEMAKAI VARCHAR(15), KDSKPD VARCHAR(3))"));
    // IF NOT EXISTS leaves a present table with its rows, so the tables are emptied here.
    for (const char* t : {"FGAJI", "FGAJI_BARU", "FGAJI_LAMA", "MSTPEGAWAI", "TPARAM_TBL", "UMUM_TBL",
                          "FGAJI_DETIL_UKP", "SSBP_TBL", "USER_AKSES"})
        run(c, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
}

void insertRow(db::Connection& c, const QString& table, const Row& row) {
    QStringList cols, marks;
    db::Params params;
    // Names, marks and values are added in the same pass and so stay in step: NAMA gives the
    // column NAMA, the mark ?NAMA and a parameter called NAMA. Table and column names go into the
    // SQL as they are; only the values are bound.
    for (const auto& [k, v] : row) {
        cols << k;
        marks << QStringLiteral("?") + k;
        params.push_back({k, v});
    }
    const db::ExecResult r = c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                        .arg(table, cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                                    params);
    ASSERT_TRUE(r.ok) << table.toStdString() << ": " << r.error.toStdString();
}

}  // namespace vendaro::test
