/*
 * Supplies the database and session that the printing tests run on. One test database is created
 * on first use and completed with the back-pay tables, then each SetUp empties the tables and
 * seeds a region, two SKPDs, three units and one user's access. Tests add payroll lines on top,
 * and every seeding helper goes through the same generic insert. SalaryState opens a session on
 * that database and answers dialogs in place of a user. Because the database is shared, rows stay
 * until the next SetUp deletes them.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "printing/salarylist.h"

namespace vendaro::test {

namespace {

void run(db::Connection& c, const QString& sql) {
    // Any other error marks the test as failed but doesn't stop it, so the statements that follow
    // still run.
    const db::ExecResult r = c.exec(sql);
    // Columns and tables the migration may have made already are fine.
    if (!r.ok && r.nativeError != 1060 && r.nativeError != 1050) ADD_FAILURE() << sql.toStdString() << ": " << r.error.toStdString();
}

bool hasTable(db::Connection& c, const QString& name) {
    return !c.query(QStringLiteral("SHOW TABLES LIKE ?n"), {{QStringLiteral("n"), name}}).isEmpty();
}

}  // namespace

void ensureSalaryTables(db::Connection& c) {
    // The migration has to come first, since the tables below are copied from the structure of
    // FGAJI.
    migrateSchema(c);
    // Working tables of the back-pay runs that a fresh database may still lack.
    for (const char* t : {"FGAJI_BARU", "FGAJI_LAMA"}) {
        if (hasTable(c, t)) continue;
        run(c, QStringLiteral("CREATE TABLE %1 LIKE FGAJI").arg(QLatin1String(t)));
        // With TGLBAYAR and NORUT in the key, the same month, kind and NIP can be stored several
        // times, once per payment date and sequence number. The columns are added in the same
        // statement because the new key refers to them.
        run(c, QStringLiteral("ALTER TABLE %1 ADD TGLBAYAR date, ADD KDPOSTING varchar(2), ADD NORUT int DEFAULT 1, "
                              "DROP PRIMARY KEY, ADD PRIMARY KEY (TGLGAJI, KDJNSTRANS, NIP, TGLBAYAR, NORUT)")
                   .arg(QLatin1String(t)));
    }
    if (!hasTable(c, "FGAJI_KEKURANGAN")) {
        QString ddl = "CREATE TABLE FGAJI_KEKURANGAN (TGLBAYAR date, KDJNSTRANS int, TGLGAJI date, NIP varchar(18), NORUT int";
        // The amount columns come from the printing code's own list, so the table follows it.
        // Names starting with KDPANGKAT become text and all others int; a new column of another
        // type needs its own case here.
        for (const QString& col : printing::kekuranganColumns())
            ddl += QStringLiteral(", %1 %2").arg(col, col.startsWith("KDPANGKAT") ? "varchar(2)" : "int");
        ddl += ", TGLAKHIR date, KDSKPD varchar(3) DEFAULT ' ', KDSATKER varchar(20) DEFAULT ' ') ENGINE=MyISAM";
        run(c, ddl);
    }
}

void insertRow(db::Connection& c, const QString& table, const QVariantMap& values) {
    QStringList cols, marks;
    db::Params p;
    int i = 0;
    // Names, placeholders and parameters are built in one pass so that they stay aligned. A map of
    // KDSKPD and NMSKPD gives (KDSKPD,NMSKPD) VALUES (?p0,?p1). Only values are bound; table and
    // column names go into the SQL as they are.
    for (auto it = values.begin(); it != values.end(); ++it, ++i) {
        cols << it.key();
        marks << QStringLiteral("?p%1").arg(i);
        p.push_back({QStringLiteral("p%1").arg(i), it.value()});
    }
    const db::ExecResult r =
        c.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, cols.join(','), marks.join(',')), p);
    // A fatal check returns from this helper only. The caller carries on, with the test already
    // marked as failed.
    ASSERT_TRUE(r.ok) << table.toStdString() << ": " << r.error.toStdString();
}

void addSkpd(db::Connection& c, const QString& kdskpd, const QString& name, const QString& kdssbp) {
    insertRow(c, "SKPD_TBL", {{"KDSKPD", kdskpd}, {"NMSKPD", name}, {"KDSSBP", kdssbp}});
}

void addSatker(db::Connection& c, const QString& kdsatker, const QString& kdskpd, const QString& name, const QString& kota,
               bool withOfficials) {
    QVariantMap v{{"KDSATKER", kdsatker}, {"KDSKPD", kdskpd}, {"NMSATKER", name}};
    // Without officials the columns are left out of the insert and take the table's defaults, and
    // the kota argument goes unused. Otherwise names end in the last three characters of the unit
    // code: D01001002000001 gives "KEPALA 001".
    if (withOfficials) {
        v.insert({{"KOTA", kota},
                  {"NMKEPALA", "KEPALA " + kdsatker.right(3)},
                  {"NIPKEPALA", "196001011980011001"},
                  {"JAB_KEPALA", "KEPALA SATKER"},
                  {"NMBENDAHARA", "BENDAHARA " + kdsatker.right(3)},
                  {"NIPBENDAHARA", "197002021990022002"},
                  {"JAB_BENDAHARA", "BENDAHARA PENGELUARAN"},
                  {"NMPEMBUATDAFTAR", "PEMBUAT " + kdsatker.right(3)},
                  {"NIPPEMBUATDAFTAR", "198003032000031003"},
                  {"JAB_PEMBUATDAFTAR", "PEMBUAT DAFTAR GAJI"}});
    }
    insertRow(c, "SATKER_TBL", v);
}

void grantSkpd(db::Connection& c, const QString& user, const QString& kdskpd) {
    insertRow(c, "USER_AKSES", {{"PEMAKAI", user}, {"KDSKPD", kdskpd}});
}

void setPemda(db::Connection& c, const QString& name) {
    insertRow(c, "PEMDA", {{"PEMDAKEY", "1"}, {"KODE_PEMDA", name}, {"KOTA", "BANDUNG"}});
}

int64_t addLine(db::Connection& c, const QDate& tgl, int kind, const QString& nip, const QString& kdskpd,
                const QString& kdsatker, const QString& kdpangkat, qlonglong base, const QVariantMap& extra) {
    // Integer division drops fractions. For a base of 2,000,000 the spouse part is 200,000 and the
    // child part 40,000, so gross is 2,497,420, the contribution 224,000 and net 2,273,420.
    const qlonglong istri = base / 10, anak = base / 50, beras = 72420, umum = 185000;
    const qlonglong kotor = base + istri + anak + beras + umum;
    const qlonglong iwp = (base + istri + anak) / 10;
    const qlonglong bersih = kotor - iwp;
    QVariantMap v{{"TGLGAJI", tgl},         {"KDJNSTRANS", kind},     {"NIP", nip},
                  {"NAMA", "PEGAWAI " + nip.right(4)},                 {"GLRDEPAN", "Drs"},
                  {"GLRBELAKANG", "M.Si"},  {"KDSTAWIN", 2},          {"JISTRI", 1},
                  {"JANAK", 2},             {"KDSTAPEG", 4},          {"KDPANGKAT", kdpangkat},
                  {"MASKER", 10},           {"TGLLHR", QDate(1975, 5, 17)}, {"GAPOK", base},
                  {"TJISTRI", istri},       {"TJANAK", anak},         {"TJBERAS", beras},
                  {"TJUMUM", umum},         {"KOTOR", kotor},         {"PIWP", iwp},
                  {"POTONGAN", iwp},        {"BERSIH", bersih},       {"KDSSBP", "001"},
                  {"KDSKPD", kdskpd},       {"KDSATKER", kdsatker},   {"NOREK", "REK" + nip.right(6)},
                  {"NPWP", "01.234.567.8-" + nip.right(3) + ".000"}};
    // Extra values replace or add columns after the amounts are worked out, and nothing is
    // recalculated: overriding BERSIH leaves KOTOR and POTONGAN as they were. The return value is
    // read back from the map, so it is the overridden net.
    for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
    insertRow(c, "FGAJI", v);
    return v.value("BERSIH").toLongLong();
}

SalaryState::SalaryState(const TestDatabase& db, const QString& user) {
    db.attach(state);
    // The state points at this object's own dialogs member, so the object must stay in place while
    // the state is in use. Page setup and preview are accepted at once; a test that reaches the
    // print dialog adds its own answer.
    state.dialogs = &dialogs;
    state.folders.installation = installationDir();
    state.muser = user;
    dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Accepted); };
    dialogs.screens["reportpreview"] = [](QDialog&) { return int(QDialog::Accepted); };
}

TestDatabase& SalaryDbTest::db() {
    // A function-local static runs the migration once per test process instead of once per test.
    static std::unique_ptr<TestDatabase> instance = [] {
        auto d = std::make_unique<TestDatabase>("printing");
        ensureSalaryTables(d->conn());
        return d;
    }();
    return *instance;
}

void SalaryDbTest::SetUp() {
    for (const char* t : {"FGAJI", "SATKER_TBL", "SKPD_TBL", "USER_AKSES", "PEMDA", "MSTPEGAWAI", "FGAJI_BARU",
                          "FGAJI_LAMA", "FGAJI_KEKURANGAN"})
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))).ok);
    setPemda(conn(), "KABUPATEN CONTOH");
    addSkpd(conn(), "001", "DINAS PENDIDIKAN");
    addSkpd(conn(), "002", "DINAS KESEHATAN");
    addSatker(conn(), kUnitA, "001", "SMP NEGERI 1");
    addSatker(conn(), kUnitB, "001", "SMP NEGERI 2");
    addSatker(conn(), "D01001002000001", "002", "PUSKESMAS KOTA");
    // Access covers SKPD 001 only, which leaves the unit of 002 as the one that must not appear in
    // this user's lists.
    grantSkpd(conn(), "op1", "001");
}

}  // namespace vendaro::test
