/*
 * Supplies the database and the basic rows that the personnel event tests work on. One database is
 * created on first use and shared by the tests of the fixture; before each test SetUp() empties
 * the listed tables and writes the region, units, access rights and code tables again. A test then
 * adds its own employees and family members on top. Those rows refer to codes and units that
 * SetUp() wrote, so the two sets of values have to agree.
 */
#include "eventsfixture.h"

#include "core/migrate/migrate.h"

namespace vendaro::test {

// The default name ends in the last four characters of the NIP: 197505172000031001 becomes
// "PEGAWAI 1001". The birth date is fixed and not derived from the NIP, so a test that depends on
// age must pass TGLLHR itself.
void addEmployee(db::Connection& c, const QString& nip, const QVariantMap& extra) {
    QVariantMap v{{"NIP", nip},           {"NAMA", "PEGAWAI " + nip.right(4)}, {"KDJENKEL", 1},
                  {"TGLLHR", QDate(1975, 5, 17)}, {"KDSTAPEG", 4},           {"KDPANGKAT", "3A"},
                  {"GAPOK", 2000000},     {"MASKER", 10},                 {"PRSNGAPOK", 100},
                  {"JISTRI", 1},          {"JANAK", 2},                   {"BUP", 56},
                  {"KDJNSTRANS", 1},      {"KDSKPD", "001"},              {"KDSATKER", kUnitA},
                  {"KDESELON", "00"},     {"KDFUNGSI", "00000"},          {"TJESELON", 0},
                  {"TJFUNGSI", 0},        {"TJKHUSUS", 0}};
    // A key already present replaces the default, another one adds a column to the row. Keys are
    // case-sensitive, so they must be spelled exactly like the defaults to replace them.
    for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
    insertRow(c, "MSTPEGAWAI", v);
}

// Writes only the KELUARGA row; the employee is not created along with it. Dates have no default
// and stay out of the row unless given in extra.
void addMember(db::Connection& c, const QString& nip, const QString& kdhubkel, const QVariantMap& extra) {
    QVariantMap v{{"NIP", nip}, {"KDHUBKEL", kdhubkel}, {"NMKEL", "KELUARGA " + kdhubkel}, {"KDTUNJANG", 2}};
    for (auto it = extra.begin(); it != extra.end(); ++it) v[it.key()] = it.value();
    insertRow(c, "KELUARGA", v);
}

// The static is initialised once per test program, so the costly creation of the tables is paid a
// single time. The price is that rows survive from test to test until SetUp() deletes them.
TestDatabase& EventsDbTest::db() {
    static std::unique_ptr<TestDatabase> instance = [] {
        auto d = std::make_unique<TestDatabase>("events");
        ensureSalaryTables(d->conn());
        // A second start settles the layout: the certificate table the first
        // start creates gains its later column then, on every installation.
        migrateSchema(d->conn());
        return d;
    }();
    return *instance;
}

// A table that tests write to belongs in this list, or its rows leak into the next test. A failed
// delete ends SetUp() at once, and the test body is then not run.
void EventsDbTest::SetUp() {
    for (const char* t : {"FGAJI", "SATKER_TBL", "SKPD_TBL", "USER_AKSES", "PEMDA", "MSTPEGAWAI", "KELUARGA",
                          "JABATAN_TBL", "ESELON_TBL", "PANGKAT_TBL", "STAPEG_TBL", "JENISGAJI_TBL", "HISTORIS_ESELON",
                          "HISTORIS_GAPOK", "HISTORIS_FUNGSIONAL", "AUTOMUT", "TWAFAT", "MEMFILE"})
        ASSERT_TRUE(conn().exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))).ok) << t;
    setPemda(conn(), "KABUPATEN CONTOH");
    addSkpd(conn(), "001", "DINAS PENDIDIKAN");
    addSkpd(conn(), "002", "DINAS KESEHATAN");
    addSatker(conn(), kUnitA, "001", "SMP NEGERI 1");
    addSatker(conn(), kUnitB, "001", "SMP NEGERI 2");
    addSatker(conn(), "D01001002000001", "002", "PUSKESMAS KOTA");
    // The user op1 is granted SKPD 001 only, which leaves the unit under 002 outside the grant.
    grantSkpd(conn(), "op1", "001");
    // The code is the position in the list plus one: 1 is GAJI INDUK, 7 is GAJI TERUSAN. The loop
    // bound must match the length of the list, as a larger one would index past its end.
    for (int k = 1; k <= 7; ++k)
        insertRow(conn(), "JENISGAJI_TBL", {{"KDGAJI", k}, {"NMGAJI", QStringList{"GAJI INDUK", "GAJI SUSULAN", "GAJI KE-13",
                                                                                  "KEKURANGAN GAJI", "RAPEL", "UANG DUKA",
                                                                                  "GAJI TERUSAN"}[k - 1]}});
    insertRow(conn(), "PANGKAT_TBL", {{"KDPANGKAT", "3A"}, {"NMPANGKAT", "PENATA MUDA"}, {"NMGOL", "III/a"}});
    insertRow(conn(), "PANGKAT_TBL", {{"KDPANGKAT", "3B"}, {"NMPANGKAT", "PENATA MUDA TK.I"}, {"NMGOL", "III/b"}});
    // Status 4 is the default of addEmployee(), so it needs its row here.
    for (auto [kd, nm] : {std::pair{3, "CPNS"}, std::pair{4, "PNS"}, std::pair{23, "PENSIUN"}, std::pair{27, "MENINGGAL"}})
        insertRow(conn(), "STAPEG_TBL", {{"KDSTAPEG", kd}, {"NMSTAPEG", nm}});
}

}  // namespace vendaro::test
