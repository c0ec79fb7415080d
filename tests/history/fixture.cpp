/*
 * Builds the shared test database and the application state for the history tests. The first suite
 * to start creates the database, fills it with a demo region, migrates it, grants the rights and
 * then writes code tables with known values. Later suites reuse that database, while every test
 * gets a new state, dialogs and screen registry attached to it. A test then lays down its employee
 * with addEmployee, which first clears that NIP's earlier rows, and reads results back through
 * master, scalar and count. historyDb needs the suite set-up to have run.
 */
#include "fixture.h"

#include "access/register.h"
#include "core/migrate/migrate.h"
#include "history/register.h"
#include "payroll/register.h"
#include "reference/demo/demoregion.h"

namespace vendaro::test {

namespace {
TestDatabase* g_db = nullptr;

// ASSERT_TRUE returns from the function it stands in, so this helper must return void and a
// failure leaves only the helper, not its caller.
void must(db::Connection& c, const QString& sql) {
    const db::ExecResult r = c.exec(sql);
    ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
}
}  // namespace

TestDatabase& historyDb() { return *g_db; }

void HistoryTest::SetUpTestSuite() {
    // GoogleTest calls this once per suite, so the second suite returns here and keeps the first
    // one's database.
    if (g_db) return;
    g_db = new TestDatabase(QStringLiteral("hist"));
    db::Connection& c = g_db->conn();
    reference::DemoOptions o;
    o.employees = 6;
    ASSERT_TRUE(reference::generateDemoRegion(c, o).ok);
    migrateSchema(c);
    ASSERT_TRUE(reference::grantDemoRights(c));
    // Codes of the cases: two tariff rows of eselon 21, a functional position
    // whose retirement age changed, special positions, statuses and relations.
    must(c, "DELETE FROM ESELON_TBL WHERE KDESELON IN ('21', '31', '01', '00')");
    // Code 21 has two start dates with different names and amounts, so a lookup that takes the
    // 2008 row is visible in the result.
    must(c, "INSERT INTO ESELON_TBL (TMTESELON, KDESELON, RP_ESELON, URAIAN) VALUES "
            "('2008-01-01', '21', 3000000, 'ESELON II.a LAMA'), ('2011-01-01', '21', 3250000, 'ESELON II.a'), "
            "('2008-01-01', '31', 1260000, 'ESELON III.a'), ('2008-01-01', '01', 100000, 'ESELON NOL SATU'), "
            "('2008-01-01', '00', 0, 'TANPA ESELON')");
    must(c, "DELETE FROM JABATAN_TBL WHERE KDJABATAN IN ('00000', 'T0058')");
    // T0058 goes from age 55 to 58, so a save that yields 58 has used the 2011 row.
    must(c, "INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN, KDFUNGSI) VALUES "
            "('2008-01-01', '00000', 'TANPA JABATAN FUNGSIONAL', 0, 56, '00'), "
            "('2005-01-01', 'T0058', 'PENYULUH LAMA', 200000, 55, '19'), ('2011-01-01', 'T0058', 'PENYULUH', 300000, 58, '19')");
    must(c, "DELETE FROM JABATANKHUSUS_TBL WHERE KDJABATAN IN ('00000', 'K0056', 'K0058')");
    must(c, "INSERT INTO JABATANKHUSUS_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN) VALUES "
            "('2008-01-01', '00000', 'TANPA', 0, 56), ('2008-01-01', 'K0056', 'KHUSUS 56', 150000, 56), "
            "('2008-01-01', 'K0058', 'KHUSUS 58', 250000, 58)");
    must(c, "REPLACE INTO STAPEG_TBL (KDSTAPEG, NMSTAPEG) VALUES (3, 'CPNS'), (4, 'PNS'), (5, 'PEGAWAI TITIPAN'), (23, 'PENSIUN')");
    must(c, "REPLACE INTO PANGKAT_TBL (KDPANGKAT, NMPANGKAT, NMGOL) VALUES ('3A', 'PENATA MUDA', 'III/a'), ('3B', 'PENATA MUDA TK.I', 'III/b')");
    must(c, "REPLACE INTO HUBKEL_TBL (KDHUBKEL, NMHUBKEL) VALUES ('00', 'PEGAWAI'), ('10', 'ISTRI/SUAMI KE 1'), ('11', 'ANAK KE 1'), "
            "('1A', 'ANAK TIRI KE 1'), ('12', 'ANAK KE 2'), ('13', 'ANAK KE 3'), ('14', 'ANAK KE 4'), ('20', 'ISTRI/SUAMI KE 2'), "
            "('21', 'ANAK KE 1 DARI ISTRI 2')");
}

void HistoryTest::SetUp() {
    state.folders.workstation = workstation.path();
    state.folders.installation = installationDir();
    // The state holds pointers to members of this fixture and is valid only as long as the fixture
    // lives.
    state.dialogs = &dialogs;
    state.screens = &registry;
    state.muser = QStringLiteral("admin");
    registerAccessScreens(registry);
    registerPayrollScreens(registry);
    registerHistoryEditorScreens(registry);
    historyDb().attach(state);
}

void HistoryTest::addEmployee(const QString& nip, const QVariantMap& columns) {
    exec(QStringLiteral("DELETE FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip}});
    // A table name cannot be a bound parameter, so it goes into the statement text while the NIP
    // stays bound.
    for (const char* t : {"HISTORIS_GAPOK", "HISTORIS_ESELON", "HISTORIS_FUNGSIONAL", "HISTORIS_FUNGSIKHUSUS", "HISTORIS_JIWA",
                          "HISTORIS_PENDIDIKAN", "KELUARGA"})
        exec(QStringLiteral("DELETE FROM %1 WHERE NIP = ?nip").arg(QLatin1String(t)), {{"nip", nip}});
    // Tests lean on these defaults: BUP 56, TMTBERLAKU 1 January 2012 and the codes for no
    // position are what a refused save must leave in place.
    exec(QStringLiteral("INSERT INTO MSTPEGAWAI (NIP, NAMA, KDSTAPEG, KDPANGKAT, GAPOK, MASKER, PRSNGAPOK, KDESELON, KDFUNGSI, "
                        "KDTJKHUSUS, BUP, TMTBERLAKU, KDSTAWIN, JISTRI, JANAK) "
                        "VALUES (?nip, 'PEGAWAI UJI', 4, '3A', 2000000, 4, 100, '00', '00000', '00000', 56, '2012-01-01', 2, 1, 2)"),
         {{"nip", nip}});
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        exec(QStringLiteral("UPDATE MSTPEGAWAI SET %1 = ?v WHERE NIP = ?nip").arg(it.key()), {{"v", it.value()}, {"nip", nip}});
}

void HistoryTest::exec(const QString& sql, const db::Params& p) {
    const db::ExecResult r = historyDb().conn().exec(sql, p);
    ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
}

QVariant HistoryTest::scalar(const QString& sql, const db::Params& p) { return historyDb().conn().scalar(sql, p); }

QString HistoryTest::master(const QString& nip, const QString& column) {
    const db::ResultSet rs =
        historyDb().conn().query(QStringLiteral("SELECT %1 FROM MSTPEGAWAI WHERE NIP = ?nip").arg(column), {{"nip", nip}});
    if (rs.isEmpty()) return QStringLiteral("<none>");
    // A value that reads as a date comes back in ISO form, such as 2012-02-01; otherwise the plain
    // text, such as 2500000, is returned.
    const QDate d = rs.date(0, column);
    return d.isValid() ? d.toString(Qt::ISODate) : rs.text(0, column);
}

int HistoryTest::count(const QString& sql, const db::Params& p) { return scalar(sql, p).toInt(); }

void HistoryTest::addPicker(const QString& name, const QVariantMap& answers) {
    // The answers are copied into the factory, so the caller's map need not live until the picker
    // opens.
    registry.add(name, [this, name, answers](AppState& s, QWidget*) {
        pickersOpened << name;
        for (auto it = answers.cbegin(); it != answers.cend(); ++it) {
            if (it.key() == QLatin1String("MKODE")) s.MKODE = it.value().toString();
            else if (it.key() == QLatin1String("MURAIAN")) s.MURAIAN = it.value().toString();
            else if (it.key() == QLatin1String("MJUMLAH")) s.MJUMLAH = it.value();
            else s.globals[it.key()] = it.value();
        }
    });
}

}  // namespace vendaro::test
