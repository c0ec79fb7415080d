// The pickers through the dialog service: a cancel after any search, group,
// date, option or level change leaves every answer variable as the caller
// preset it; a choice writes exactly its picker's variables.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "core/migrate/migrate.h"
#include "core/screens.h"
#include "reference/pickers/locationchooser.h"
#include "reference/pickers/pickerdialog.h"
#include "reference/register.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::reference::pickers;

namespace {

// ASSERT_TRUE returns from this helper alone. A failing statement marks the test as failed and
// prints its SQL and error text, but the caller still runs its next line.
void exec(db::Connection& c, const QString& sql) {
    const db::ExecResult r = c.exec(sql);
    ASSERT_TRUE(r.ok) << sql.toStdString() << ": " << r.error.toStdString();
}

// The three long texts are longer than what a choice writes. k40 is cut to 30 characters
// ("HUBUNGAN KELUARGA YANG PANJANG"), k50 to 45, which drops " 0050", and k60 to 50, which ends in
// the blank after "MELEBIHI". The list items for k40 and k50 still show the full text.
const QString k40 = QStringLiteral("HUBUNGAN KELUARGA YANG PANJANG SEKALI 40");  // 40 characters
const QString k50 = QStringLiteral("KANTOR BAYAR GAJI PEGAWAI DAERAH YANG PANJANG 0050");
const QString k60 = QStringLiteral("DINAS YANG NAMANYA SANGAT PANJANG SEKALI MELEBIHI LIMA PULUH");

// One seeded database serves the whole suite, while googletest builds a new fixture object, and so
// a new state, dialog script and registry, for each test. A test that changes seeded rows must put
// them back, or the row numbers and code lists expected by the others no longer hold.
class Pickers : public ::testing::Test {
protected:
    // The order matters: the migration comes first, then the listed tables are emptied so that row
    // numbers in the tests depend on the inserts below. STAPEG_TBL, HUBKEL_TBL and PANGKAT_TBL are
    // not emptied; their rows are replaced one code at a time, next to whatever the migration put
    // there.
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("pickers");
        db::Connection& c = db_->conn();
        migrateSchema(c);
        for (const char* t : {"JABATAN_FUNGSI", "JABATAN_TBL", "ESELON_TBL", "JABATANKHUSUS_TBL", "GURU_TBL", "TERPENCIL_TBL",
                              "KORPRI_TBL", "KOPERASI_TBL", "IRDHATA_TBL", "TKD_TBL", "FUNGSIONAL_TBL", "GAPOK_TBL",
                              "HITUNG_TBL", "CABANG_TBL", "JURUBAYAR", "SKPD_TBL", "upt", "SATKER_TBL", "FGAJI",
                              "MSTPEGAWAI", "TBLOKASI"})
            exec(c, QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        // Group 0 is expected to be left out of the group filter, so filter index 0 is group 3 and
        // index 1 is group 7.
        exec(c, "INSERT INTO JABATAN_FUNGSI (KDFUNGSI, NMFUNGSI) VALUES (0, 'BUKAN KELOMPOK'), (3, 'PENDIDIKAN'), (7, 'KESEHATAN')");
        // Two codes have a second dated row. 70001 gets a new name, amount and retirement age
        // within group 7; 70003 moves from group 7 to group 3 in 2026, which tells a list that
        // picks the newest row first from one that picks the group first.
        exec(c, "INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN, KDFUNGSI) VALUES "
                "('2025-01-01', '70001', 'DOKTER AHLI', 500000, 60, 7), "
                "('2025-07-01', '70001', 'DOKTER AHLI MADYA', 600000, 65, 7), "
                "('2025-01-01', '70002', 'PERAWAT', 200000, 58, 7), "
                "('2025-01-01', '30001', 'GURU AHLI', 300000, 60, 3), "
                "('2025-01-01', '70003', 'BIDAN', 150000, 58, 7), ('2026-01-01', '70003', 'BIDAN PENDIDIK', 160000, 58, 3), "
                "('2020-01-01', '00000', 'TANPA JABATAN', 0, 56, 0)");
        // The newer 2A row is dated 2030, long after the 2012 pay date set by preset, and is still
        // the one expected: the picker takes the newest row without comparing it with the pay
        // date.
        exec(c, "INSERT INTO ESELON_TBL (TMTESELON, KDESELON, RP_ESELON, URAIAN) VALUES "
                "('2010-01-01', '2A', 1000000, 'ESELON II/A'), ('2030-01-01', '2A', 1500000, 'ESELON II/A BARU'), "
                "('2010-01-01', '3A', 540000, 'ESELON III/A')");
        exec(c, "INSERT INTO JABATANKHUSUS_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN) VALUES "
                "('2010-01-01', '90001', 'AUDITOR', 700000, 60)");
        exec(c, "INSERT INTO GURU_TBL (KDGURU, NMGURU, TJGURU, TMTBERLAKU) VALUES ('001', 'GURU SD', 150000, '2010-01-01')");
        exec(c, "INSERT INTO TERPENCIL_TBL (TMTBERLAKU, KDDAERAH, NMDAERAH, TJDAERAH) VALUES ('2010-01-01', '001', 'PULAU', 250000)");
        exec(c, "INSERT INTO KORPRI_TBL (TMT, KDKORPRI, KETER, NILAI) VALUES ('2010-01-01', '01', 'KORPRI I', 5000)");
        exec(c, "INSERT INTO KOPERASI_TBL (TMT, KDKOPERASI, KETER, NILAI) VALUES ('2010-01-01', '01', 'KOPERASI', 10000)");
        exec(c, "INSERT INTO IRDHATA_TBL (TMT, KDIRDHATA, KETER, NILAI) VALUES ('2010-01-01', '01', 'DHARMA WANITA', 3000)");
        // TKD code 1 has two dated rows and both are listed, unlike positions and eselons, so code
        // 2 stands at row 2 and not at row 1.
        exec(c, "INSERT INTO TKD_TBL (TMT, KDTKD, NMTKD, TKD) VALUES ('2010-01-01', 1, 'TKD A', 100000), "
                "('2011-01-01', 1, 'TKD A', 120000), ('2011-01-01', 2, 'TKD B', 90000)");
        // Shading and being a heading are different things. 10001 has "0" as its fourth character
        // and is shaded, yet it can be chosen; 10000 is refused because its amount is 0 and its
        // code does not begin with "0"; 01000 also has amount 0 but is accepted.
        exec(c, "INSERT INTO FUNGSIONAL_TBL (TMT_FUNGSI, KDFUNGSI, NM_FUNGSI, RP_FUNGSI) VALUES "
                "('2010-01-01', '10000', 'JENJANG AHLI', 0), ('2010-01-01', '10001', 'AHLI PERTAMA', 250000), "
                "('2010-01-01', '01000', 'UMUM', 0)");
        // Rank 3A has a 2010 and a 2012 scale in group 1. Rank 6B has its scale in group 2, dated
        // 2011, and a later row in group 3 that must not be taken for a newer scale of the same
        // rank.
        exec(c, "INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH) VALUES "
                "(0, '2010-01-01', '3A', 1, 1800000), (12, '2010-01-01', '3A', 1, 2100000), "
                "(0, '2012-01-01', '3A', 1, 1900000), (12, '2012-01-01', '3A', 1, 2254600), "
                "(0, '2011-01-01', '6B', 2, 5000000), (5, '2011-01-01', '6B', 2, 5100000), "
                "(0, '2012-01-01', '6B', 3, 9000000)");
        exec(c, "DELETE FROM STAPEG_TBL WHERE KDSTAPEG IN (1, 2, 3, 4)");
        exec(c, "INSERT INTO STAPEG_TBL (KDSTAPEG, NMSTAPEG) VALUES (1, 'PEJABAT NEGARA'), (2, 'TIDAK DITAWARKAN'), "
                "(3, 'CPNS'), (4, 'PNS')");
        exec(c, "INSERT INTO HITUNG_TBL (KDHITUNG, NMHITUNG) VALUES (1, 'NORMAL'), (3, 'TANPA BERAS')");
        // REPLACE is used because this table was not emptied and may already hold code 11. The
        // position of the row is therefore not fixed, and the case table looks it up by its code.
        exec(c, QStringLiteral("REPLACE INTO HUBKEL_TBL (KDHUBKEL, NMHUBKEL) VALUES ('11', '%1')").arg(k40));
        exec(c, "INSERT INTO CABANG_TBL (KDCABANG, NMCABANG) VALUES ('101', 'CABANG BANDUNG')");
        exec(c, QStringLiteral("INSERT INTO JURUBAYAR (KODEBYR, NMBAYAR) VALUES ('0000', '%1'), ('100100001', 'BENDAHARA')").arg(k50));
        // The trailing blanks are deliberate data: the picker joins both names with " / " and
        // trims neither, so the expected text is "PENATA MUDA  / III/a  ", with two blanks before
        // the slash.
        exec(c, "REPLACE INTO PANGKAT_TBL (KDPANGKAT, NMPANGKAT, NMGOL) VALUES ('3A', 'PENATA MUDA ', 'III/a  ')");
        exec(c, QStringLiteral("INSERT INTO SKPD_TBL (KDSKPD, NMSKPD, JAB_KEPALA) VALUES ('001', 'DINAS PENDIDIKAN', 'KEPALA DINAS'), "
                               "('002', 'DINAS KESEHATAN', 'KEPALA DINAS KESEHATAN'), ('014', 'UPT PUSKESMAS', 'KEPALA UPT'), "
                               "('005', '%1', 'KEPALA')")
                    .arg(k60));
        // Unit 014 is a sub-unit of both 001 and 002, so the sub-unit list shows it twice, and pay
        // lines booked on it can be traced to either parent.
        exec(c, "INSERT INTO upt (KDSKPD, SUBSKPD) VALUES ('001', '014'), ('002', '014')");
        exec(c, "INSERT INTO SATKER_TBL (KDSATKER, KDSKPD, NMSATKER) VALUES ('D10100200100001', '001', 'SMP NEGERI 1'), "
                "('D10100200100002', '001', 'SMP NEGERI 2'), ('D10100200200001', '002', 'PUSKESMAS KOTA')");
        // This pay line is booked on sub-unit 014, not on a parent. tvwskpd5 can list 001 for the
        // run only by going through upt.
        exec(c, "INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP, KDSKPD) VALUES ('2012-03-01', 1, '100000000000000001', '014')");
        // The three people whose names contain ABDUL differ in unit and status: one has a blank
        // unit, one has unit 999, which is not in SKPD_TBL. The name searches must find them all,
        // so a join that drops people without a matching unit would fail here.
        exec(c, "INSERT INTO MSTPEGAWAI (NIP, NAMA, TGLLHR, KDSKPD, KDSATKER, KDSTAPEG) VALUES "
                "('100000000000000001', 'ABDUL RAHMAN', '1970-02-03', '', '', 4), "
                "('100000000000000002', 'ABDULLAH', '1971-04-05', '001', 'D10100200100001', 27), "
                "('100000000000000003', 'BUDI ABDUL', '1972-06-07', '999', 'D10100200100002', 23), "
                "('100000000000000004', 'SITI', '1973-08-09', '001', 'D10100200100001', 4)");
        exec(c, "INSERT INTO TBLOKASI (KDDATI1, NMDATI1, KDDATI2, NMDATI2, KDDATI3, NMDATI3, KDDATI4, NMDATI4) VALUES ('32', 'JAWA BARAT', '01', 'KABUPATEN SUKAMAKMUR', '01', 'KOTA', '001', 'CIBODAS'), "
                "('32', 'JAWA BARAT', '01', 'KABUPATEN SUKAMAKMUR', '01', 'KOTA', '002', 'MEKARSARI'), "
                "('32', 'JAWA BARAT', '02', 'KABUPATEN SUKAMAJU', '01', 'SUKAMAJU KOTA', '001', 'WANAJAYA')");
    }
    static void TearDownTestSuite() { delete db_; }

    void SetUp() override {
        db_->attach(state);
        state.dialogs = &dialogs;
        registerPickerScreens(registry);
        state.screens = &registry;
    }

    // Opens a picker by name; the handler acts on its dialog and returns the result.
    void open(const QString& name, std::function<int(PickerDialog&)> act) {
        // The cast is to a reference, so a screen that is not a PickerDialog throws std::bad_cast
        // instead of giving a null pointer. The act is copied into the stored handler; the locals
        // it captures by reference must still exist whenever that handler runs.
        dialogs.screens[name] = [act](QDialog& d) { return act(dynamic_cast<PickerDialog&>(d)); };
        ASSERT_TRUE(registry.open(name, state));
    }

    static test::TestDatabase* db_;
    AppState state;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
};
test::TestDatabase* Pickers::db_ = nullptr;

// Both preset and snapshot walk this list. A variable that is not in it gets no marker and is not
// compared, so a picker that writes a new variable needs it added here.
const QStringList kVariables = {
    "MKODE",     "MURAIAN",   "MJUMLAH",   "MBUP",      "MKDFUNGSI", "MTJFUNGSI", "MMASKER",   "MGAPOK",   "MTMTGAPOK",
    "XMASKER",   "MKDSTAPEG", "MNMSTAPEG", "MKDHITUNG", "MNMHITUNG", "MKDHUBKEL", "MNMHUBKEL", "MKDCABANG", "MNMCABANG",
    "MKODEBYR",  "MNMBAYAR",  "MJNSDIDIK", "MKDDIDIK",  "MNMDIDIK",  "MKDSKPD",   "MNMSKPD",   "MKDSATKER", "MNMSATKER",
    "gantiskpd", "gantisatker", "MNIP",    "MNAMA",     "MKDDATI1",  "MKDDATI2",  "MKDDATI3",  "MKDDATI4",  "MNMDATI1",
    "MNMDATI2",  "MNMDATI3",  "MNMDATI4"};

// Values are compared as text, which lets the case table write an amount as "600000" and a date as
// "2010-01-01" whatever type the picker stored.
std::map<QString, QString> snapshot(const AppState& s) {
    std::map<QString, QString> out;
    for (const QString& v : kVariables) out[v] = variable(s, v).toString();
    return out;
}

void preset(AppState& s) {
    // The "?" marker makes each variable differ from the others and from any seeded value, so even
    // an empty string written by a picker shows up as a change. The lines below then replace the
    // marker where a picker reads the variable as context or holds a number.
    for (const QString& v : kVariables) setVariable(s, v, QStringLiteral("?") + v);
    // No seeded amount is -1, so writing a real 0 is still visible.
    setVariable(s, "MJUMLAH", -1);
    setVariable(s, "MTJFUNGSI", -1);
    setVariable(s, "gantiskpd", 0);
    setVariable(s, "gantisatker", 0);
    setVariable(s, "MJNSDIDIK", 0);
    setVariable(s, "MKDSKPD", "001");
    setVariable(s, "MKDFUNGSI", "00000");
    // This is the first TBLOKASI row, level codes first and names after. A choice that keeps the
    // same place therefore leaves the snapshot as it was.
    const char* loc[8] = {"32", "01", "01", "001", "JAWA BARAT", "KABUPATEN SUKAMAKMUR", "KOTA", "CIBODAS"};
    for (int i = 0; i < 4; ++i) {
        setVariable(s, QStringLiteral("MKDDATI%1").arg(i + 1), loc[i]);
        setVariable(s, QStringLiteral("MNMDATI%1").arg(i + 1), loc[i + 4]);
    }
    setVariable(s, "MKDPANGKAT", "3A");
    // Date and run type match the one FGAJI row; with other values tvwskpd5 would list nothing.
    s.MTGLGAJI = QDate(2012, 3, 1);
    s.MKDJNSTRANS = 1;
}

struct Case {
    const char* picker;
    std::function<void(PickerDialog&)> act;  // a search, group, date, option or level change
    int row;                                 // the row (or item) chosen
    std::map<QString, QString> writes;       // what the choice writes
    // The two pickers with an upper SKPD list need this. Clicking an upper row writes MKDSKPD at
    // once, here from 001 to 002, and a cancel does not take it back, while the unit name and the
    // work unit stay as preset.
    std::map<QString, QString> keptOnCancel = {};  // variables a cancel still changes
    // An empty first element means that row is used as it stands. The lookup serves the tables
    // that keep migrated rows, where a fixed row number could point at another code.
    std::pair<QString, QString> find = {};         // or the row whose column holds a value
};

void none(PickerDialog&) {}

}  // namespace

// Each picker is opened twice from a fresh preset, once to cancel and once to choose, with the
// same act before both. The full snapshot is compared, so a write to a variable not named in the
// case fails just as a missing write does.
TEST_F(Pickers, CancelWritesNothingAndAChoiceWritesExactlyItsVariables) {
    // A write that equals the preset cannot be seen, so such values may be left out: vwlokasinama
    // omits codes 32, 01 and 001 of levels 1, 3 and 4. In the vwjabatan case the search replaces
    // the group filter and gives 30001 and 70001, so row 1 is 70001 with its July values.
    const std::vector<Case> cases = {
        {"vwjabatan", [](PickerDialog& d) { d.selectFilter(1); d.type("ahli"); }, 1,
         {{"MKODE", "70001"}, {"MURAIAN", "DOKTER AHLI MADYA"}, {"MJUMLAH", "600000"}, {"MBUP", "65"}}},
        {"vweselon", none, 0, {{"MKODE", "2A"}, {"MURAIAN", "ESELON II/A BARU"}, {"MJUMLAH", "1500000"}}},
        {"vwjabatankhusus", none, 0, {{"MKODE", "90001"}, {"MURAIAN", "AUDITOR"}, {"MJUMLAH", "700000"}}},
        {"vwkdguru", none, 0, {{"MKODE", "001"}, {"MURAIAN", "GURU SD"}, {"MJUMLAH", "150000"}}},
        {"vwterpencil", none, 0, {{"MKODE", "001"}, {"MURAIAN", "PULAU"}, {"MJUMLAH", "250000"}}},
        {"vwkorpri", none, 0, {{"MKODE", "01"}, {"MURAIAN", "KORPRI I"}, {"MJUMLAH", "5000"}}},
        {"vwkoperasi", none, 0, {{"MKODE", "01"}, {"MURAIAN", "KOPERASI"}, {"MJUMLAH", "10000"}}},
        {"vwirdhata", none, 0, {{"MKODE", "01"}, {"MURAIAN", "DHARMA WANITA"}, {"MJUMLAH", "3000"}}},
        {"vwtkd", none, 2, {{"MKODE", "2"}, {"MURAIAN", "TKD B"}, {"MJUMLAH", "90000"}}},
        {"vwfungsi", [](PickerDialog& d) { d.type("ahli"); }, 1,
         {{"MKDFUNGSI", "10001"}, {"MURAIAN", "AHLI PERTAMA"}, {"MTJFUNGSI", "250000"}}},
        {"vwgajipokok", [](PickerDialog& d) { d.selectFilter(1); }, 1,
         {{"MKODE", "3A"}, {"MMASKER", "12"}, {"MGAPOK", "2100000"}, {"MTMTGAPOK", "2010-01-01"}}},
        {"vwgapok", none, 1, {{"XMASKER", "12"}}},
        {"vwstapeg", none, 0, {{"MKDSTAPEG", "1"}, {"MNMSTAPEG", "PEJABAT NEGARA"}}},
        {"vwkdhitung", none, 1, {{"MKDHITUNG", "3"}, {"MNMHITUNG", "TANPA BERAS"}}},
        {"tvw_hubkel", none, 0, {{"MKDHUBKEL", "11"}, {"MNMHUBKEL", k40.left(30)}}, {}, {"KDHUBKEL", "11"}},
        {"vwwemiro", none, 0, {{"MKDCABANG", "101"}, {"MNMCABANG", "CABANG BANDUNG"}}},
        {"vwjurubayar", none, 0, {{"MKODEBYR", "0000"}, {"MNMBAYAR", k50.left(45)}}},
        {"vwpangkat", none, 0, {{"MKODE", "3A"}, {"MURAIAN", "PENATA MUDA  / III/a  "}}, {}, {"KDPANGKAT", "3A"}},
        {"tvwpendidikan", [](PickerDialog& d) { d.selectFilter(1); }, 1,
         {{"MJNSDIDIK", "2"}, {"MKDDIDIK", "2"}, {"MNMDIDIK", "SEMINAR"}}},
        {"vwskpd", [](PickerDialog& d) { d.type("dinas"); }, 1, {{"MKDSKPD", "002"}, {"MNMSKPD", "DINAS KESEHATAN"}}},
        {"tvwskpd2", none, 1, {{"gantiskpd", "1"}, {"MKDSKPD", "002"}, {"MNMSKPD", "DINAS KESEHATAN"}}},
        {"tvwskpd3", none, 0, {{"MKDSKPD", "002"}, {"MNMSKPD", "DINAS KESEHATAN"}}},
        {"tvwskpd4", none, 1, {{"gantiskpd", "1"}, {"MKDSKPD", "002"}, {"MNMSKPD", "DINAS KESEHATAN"}}},
        {"tvwskpd5", none, 0, {{"gantiskpd", "1"}, {"MKDSKPD", "001"}, {"MNMSKPD", "DINAS PENDIDIKAN"}}},
        {"tvwskpdsub", none, 0, {{"gantiskpd", "1"}, {"MKDSKPD", "014"}, {"MNMSKPD", "UPT PUSKESMAS"}}},
        {"tvwkepalaskpd", none, 1, {{"MKDSKPD", "002"}, {"MNMSKPD", "KEPALA DINAS KESEHATAN"}}},
        {"tvwsatker", [](PickerDialog& d) { d.clickUpper(1); }, 0,
         {{"MKDSKPD", "002"}, {"MNMSKPD", "DINAS KESEHATAN"}, {"MKDSATKER", "D10100200200001"}, {"MNMSATKER", "PUSKESMAS KOTA"}},
         {{"MKDSKPD", "002"}}},
        {"tvwsatker2", none, 1, {{"gantisatker", "1"}, {"MKDSATKER", "D10100200100002"}, {"MNMSATKER", "SMP NEGERI 2"}}},
        {"vwsatkertbl", [](PickerDialog& d) { d.clickUpper(1, true); d.type("puskesmas"); }, 0,
         {{"MKDSKPD", "002"}, {"MKDSATKER", "D10100200200001"}, {"MNMSATKER", "PUSKESMAS KOTA"}}, {{"MKDSKPD", "002"}}},
        {"vwdati1", none, 0, {{"MKDDATI1", "32"}}},  // the same province: only its name is written again
        {"vwdati2", none, 1, {{"MKDDATI2", "02"}, {"MNMDATI2", "KABUPATEN SUKAMAJU"}}},
        {"vwdati3", none, 0, {{"MKDDATI3", "01"}}},
        {"vwdati4", none, 1, {{"MKDDATI4", "002"}, {"MNMDATI4", "MEKARSARI"}}},
        {"vwlokasinama", [](PickerDialog& d) { d.type("sukamaju"); d.search(); }, 0,
         {{"MKDDATI2", "02"}, {"MNMDATI2", "KABUPATEN SUKAMAJU"}, {"MNMDATI3", "SUKAMAJU KOTA"}, {"MNMDATI4", "WANAJAYA"}}},
        {"formsearchnama", [](PickerDialog& d) { d.type("abdul"); d.search(); }, 1,
         {{"MNIP", "100000000000000002"}, {"MNAMA", "ABDULLAH"}}},
        {"vwcarinama", [](PickerDialog& d) { d.clickUpper(0, true); d.type("abdul"); }, 2, {{"MNIP", "100000000000000003"}}},
    };
    QStringList covered;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picker);
        covered << c.picker;
        // The caller of tvwskpd3 builds its set first.
        db::ResultSet units({"KDSKPD", "NMSKPD"});
        units.appendRow({"002", "DINAS KESEHATAN"});
        // Unlike the other pickers, tvwskpd3 lists a result set handed over by its caller, so it
        // must be in place before the picker opens.
        state.cursors["TVWSKPD"] = units;

        preset(state);
        auto before = snapshot(state);
        open(c.picker, [&](PickerDialog& d) {
            c.act(d);
            // formsearchnama has no cancel button; for it the dialog is rejected directly, as its
            // close box would do.
            d.cancelButton() ? d.cancelButton()->click() : d.reject();
            return d.result();
        });
        auto expected = before;
        for (const auto& [k, v] : c.keptOnCancel) expected[k] = v;
        EXPECT_EQ(snapshot(state), expected);

        // The cancel run may have moved MKDSKPD to 002, so the context is set again before the
        // second opening.
        preset(state);
        before = snapshot(state);
        open(c.picker, [&](PickerDialog& d) {
            c.act(d);
            int row = c.row;
            // The search runs after the act, on the rows then listed. If no row holds the value,
            // the row number of the case stays in use.
            if (!c.find.first.isEmpty())
                for (int r = 0; r < d.logic().rows.rowCount(); ++r)
                    if (d.logic().rows.text(r, c.find.first) == c.find.second) row = r;
            // A picker shows either a list or a grid, and the other pointer is null. The row is
            // set after the act because a search or filter refills the rows and would lose an
            // earlier selection.
            if (d.list()) d.list()->setCurrentRow(row);
            if (d.grid()) d.grid()->setCurrentCell(row, 0);
            d.chooseButton()->click();
            return d.result();
        });
        expected = before;
        // The writes are applied after the values kept on cancel, so where both name a variable
        // the choice decides.
        for (const auto& [k, v] : c.keptOnCancel) expected[k] = v;
        for (const auto& [k, v] : c.writes) expected[k] = v;
        EXPECT_EQ(snapshot(state), expected);
    }
    // vwlokasi: a level and a name search chosen, then "Batal".
    preset(state);
    const auto before = snapshot(state);
    // The chooser opens its level lists as screens of their own through the same dialog service.
    // This handler must be registered first; it answers the click on "dati2" below by choosing the
    // second regency, 02.
    dialogs.screens["vwdati2"] = [](QDialog& d) {
        auto& p = dynamic_cast<PickerDialog&>(d);
        p.choose(1);
        return p.result();
    };
    dialogs.screens["vwlokasi"] = [](QDialog& d) {
        auto& l = dynamic_cast<vwlokasi&>(d);
        l.findChild<QPushButton*>("dati2")->click();
        // The first four boxes hold the codes of levels 1 to 4, so index 1 is level 2 and index 2
        // is level 3. The choice is visible here while the caller's variables stay as they were
        // until "ok".
        EXPECT_EQ(l.chooser().boxes()[1], "02");
        EXPECT_EQ(l.chooser().boxes()[2], "");  // the lower levels emptied at once
        l.findChild<QPushButton*>("batal")->click();
        return l.result();
    };
    registry.open("vwlokasi", state);
    EXPECT_EQ(snapshot(state), before);
    covered << "vwlokasi";
    covered.sort(Qt::CaseInsensitive);
    QStringList all = pickerNames();
    all << "vwlokasi";
    all.sort(Qt::CaseInsensitive);
    // The names covered by the table are compared with the registered list, so a picker added
    // without a case fails here. Both lists are sorted because the table has its own order.
    EXPECT_EQ(covered, all);
}

namespace {

// The codes (first column) a picker shows at opening after act.
QStringList codesShown(PickerDialog& d, const QString& col) {
    // The rows are read from the dialog's logic in their listed order, so comparisons also check
    // sorting and repeated codes.
    QStringList out;
    for (int r = 0; r < d.logic().rows.rowCount(); ++r) out << d.logic().rows.text(r, col);
    return out;
}

}  // namespace

TEST_F(Pickers, ListItemsAndDescriptionsKeepTheirFixedShapes) {
    preset(state);
    QStringList items;
    open("vwgapok", [&](PickerDialog& d) {
        for (int i = 0; i < d.list()->count(); ++i) items << d.list()->item(i)->text();
        // The handler returns 0, the value of QDialog::Rejected, because it just reads the opened
        // dialog and chooses nothing.
        return 0;
    });
    // Years of service are padded to two digits and amounts get dots for thousands: 0 and 1900000
    // become "00" and "1.900.000". The 2010 amounts are absent because the list takes the newest
    // scale of the rank.
    EXPECT_EQ(items, (QStringList{"  00  --   1.900.000", "  12  --   2.254.600"}));
    // Choosing without an item selected gives 0; a rank without scale rows an empty list.
    open("vwgapok", [](PickerDialog& d) {
        d.chooseButton()->click();
        return d.result();
    });
    EXPECT_EQ(variable(state, "XMASKER").toInt(), 0);
    setVariable(state, "MKDPANGKAT", "4E");
    open("vwgapok", [](PickerDialog& d) {
        EXPECT_EQ(d.list()->count(), 0);
        return 0;
    });

    open("vwstapeg", [](PickerDialog& d) {
        // Code 2 is in the table with a name, so its absence comes from the picker's own
        // selection.
        EXPECT_FALSE(codesShown(d, "KDSTAPEG").contains("2"));
        EXPECT_TRUE(codesShown(d, "KDSTAPEG").contains("3"));
        return 0;
    });
    open("vwjurubayar", [](PickerDialog& d) {
        // The code is padded to nine characters before "--", so "0000" gets five blanks and the
        // nine-digit code gets none.
        EXPECT_EQ(d.list()->item(0)->text(), "0000     --" + k50);
        EXPECT_EQ(d.list()->item(1)->text(), "100100001--BENDAHARA");
        return 0;
    });
    open("tvw_hubkel", [](PickerDialog& d) {
        EXPECT_TRUE(d.logic().items.contains("11 -- " + k40));
        EXPECT_EQ(d.list()->currentRow(), -1);  // a list box starts with none selected
        d.chooseButton()->click();             // ... and choosing then gives empty values
        return d.result();
    });
    // Choosing with no item selected is a real choice: it replaces the "?" markers with empty
    // strings, unlike a cancel.
    EXPECT_EQ(variable(state, "MKDHUBKEL").toString(), "");
    EXPECT_EQ(variable(state, "MNMHUBKEL").toString(), "");
}

TEST_F(Pickers, PositionPickerStartsWithTheContextsGroupAndSearchesEveryGroup) {
    preset(state);
    struct Opening {
        const char* context;
        QStringList codes;
    };
    const QStringList all = {"00000", "30001", "70001", "70002", "70003"};
    // 70003 moved to group 3: the starting list of group 7 still shows its last group-7 row.
    for (const Opening& o : {Opening{"00000", all}, Opening{"", all}, Opening{"70002", {"70001", "70002", "70003"}},
                             Opening{"99999", all}}) {
        SCOPED_TRACE(o.context);
        setVariable(state, "MKDFUNGSI", o.context);
        open("vwjabatan", [&](PickerDialog& d) {
            EXPECT_EQ(codesShown(d, "KDJABATAN"), o.codes);
            return 0;
        });
    }
    // The loop above left "99999" in the global. It has to be removed, or it would be read before
    // the engine's variable.
    state.globals.erase("MKDFUNGSI");
    state.engine.MKDFUNGSI = "70002";  // the pay engine's variable when the caller set no global
    open("vwjabatan", [&](PickerDialog& d) {
        EXPECT_EQ(d.logic().filterItems, (QStringList{"03-PENDIDIKAN", "07-KESEHATAN"}));
        // The list already starts limited to group 7, but no group is shown as selected, since the
        // limit comes from the caller's position and not from the filter.
        EXPECT_EQ(d.filterBox()->currentIndex(), -1);
        // The July row already replaces the January one.
        EXPECT_EQ(d.grid()->item(0, 1)->text(), "DOKTER AHLI MADYA");
        // 70003 appears under its 2025 name: the opening list keeps the rows of group 7 first and
        // then takes the newest of them. Its 2026 row, BIDAN PENDIDIK, belongs to group 3.
        EXPECT_EQ(d.grid()->item(2, 1)->text(), "BIDAN");
        EXPECT_EQ(d.grid()->item(0, 2)->text().trimmed(), "600.000");
        d.type("ahli");  // over every group
        EXPECT_EQ(codesShown(d, "KDJABATAN"), (QStringList{"30001", "70001"}));
        d.type("gu_u");  // "_" typed keeps its meaning
        EXPECT_EQ(codesShown(d, "KDJABATAN"), QStringList{"30001"});
        d.type("o'b");  // a quote is a value, not SQL
        EXPECT_TRUE(codesShown(d, "KDJABATAN").isEmpty());
        d.selectFilter(0);  // a group chosen lists the codes whose newest row is in it
        EXPECT_EQ(codesShown(d, "KDJABATAN"), (QStringList{"30001", "70003"}));
        d.selectFilter(1);
        // The filter works the other way round from the opening list: it finds the newest row of
        // each code first and then compares the group. 70003 is therefore missing here and listed
        // under group 3 above.
        EXPECT_EQ(codesShown(d, "KDJABATAN"), (QStringList{"70001", "70002"}));
        EXPECT_EQ(d.searchBox()->text(), "o'b");  // the other control keeps its text
        // Search and filter do not combine; the last one used decides the list. Clearing the
        // search text therefore shows every position even though group 7 is still selected.
        d.type("");
        EXPECT_EQ(codesShown(d, "KDJABATAN"), all);
        return 0;
    });
    open("vwtkd", [](PickerDialog& d) {
        EXPECT_EQ(codesShown(d, "KDTKD"), (QStringList{"1", "1", "2"}));
        return 0;
    });
    open("vweselon", [](PickerDialog& d) {
        // The table has no "00": the row that ends an eselon comes last.
        EXPECT_EQ(codesShown(d, "KDESELON"), (QStringList{"2A", "3A", "00"}));
        EXPECT_EQ(d.grid()->horizontalHeaderItem(2)->text(), "Jumlah");
        return 0;
    });
}

TEST_F(Pickers, SalaryPickerListsTheRanksNewestScaleAndTheDatesOfCivilServants) {
    preset(state);
    setVariable(state, "MKDPANGKAT", "6B");
    open("vwgajipokok", [](PickerDialog& d) {
        EXPECT_EQ(codesShown(d, "MASKER"), (QStringList{"0", "5"}));  // group 2's newest; group 3 is no scale of it
        // The filter offers the scale dates of group 1, newest first. 2011-01-01 is missing
        // although it is the date of the rows listed above, because those belong to group 2.
        EXPECT_EQ(d.logic().filterItems, (QStringList{"01-01-2012", "01-01-2010"}));
        EXPECT_EQ(d.filterBox()->currentIndex(), 0);
        // Index 0 was already shown as current but had not been applied. Selecting it limits the
        // list to 2012, where 6B has just its group 3 row, so nothing remains.
        d.selectFilter(0);
        EXPECT_TRUE(codesShown(d, "MASKER").isEmpty());
        return 0;
    });
    open("vwgajipokok", [](PickerDialog& d) {
        // Row 1 of the opening list is the row with 5 years of service, worth 5100000.
        d.choose(1);
        return d.result();
    });
    EXPECT_EQ(variable(state, "MGAPOK").toLongLong(), 5100000);
    EXPECT_EQ(variable(state, "MTMTGAPOK").toDate(), QDate(2011, 1, 1));  // the row's own scale date
    EXPECT_EQ(variable(state, "MKODE").toString(), "6B");
}

TEST_F(Pickers, HeadingOfTheOlderFunctionalListCannotBeChosen) {
    preset(state);
    const auto before = snapshot(state);
    open("vwfungsi", [](PickerDialog& d) {
        // Codes with "0" as their fourth character are shaded.
        for (int r = 0; r < d.grid()->rowCount(); ++r)
            EXPECT_EQ(d.grid()->item(r, 0)->background().style() != Qt::NoBrush,
                      d.grid()->item(r, 0)->text().mid(3, 1) == "0")
                << d.grid()->item(r, 0)->text().toStdString();
        // The search leaves 10000 as the single row, so the choice below hits a heading. It must
        // neither close the dialog nor write a variable.
        d.type("jenjang");
        d.choose(0);
        EXPECT_FALSE(d.logic().chosen);  // still open
        return d.result();
    });
    EXPECT_EQ(snapshot(state), before);
    open("vwfungsi", [](PickerDialog& d) {
        d.type("umum");  // amount 0, but its code begins with "0": no heading
        d.choose(0);
        return d.result();
    });
    EXPECT_EQ(variable(state, "MKDFUNGSI").toString(), "01000");
    // The preset value was -1, so 0 proves that the amount was written.
    EXPECT_EQ(variable(state, "MTJFUNGSI").toLongLong(), 0);
}

TEST_F(Pickers, UnitListsFoldSubUnitsAndSearchOverTwoCharacters) {
    preset(state);
    open("tvwskpd4", [](PickerDialog& d) {
        EXPECT_FALSE(codesShown(d, "KDSKPD").contains("014"));
        return 0;
    });
    open("tvwskpdsub", [](PickerDialog& d) {
        EXPECT_EQ(codesShown(d, "KDSKPD"), (QStringList{"014", "014"}));  // two parents, listed twice
        return 0;
    });
    db::Connection& c = db_->conn();
    // With one parent left, the result below is unambiguous: the pay line of 014 must appear as
    // 001, and 014 itself must not appear.
    exec(c, "DELETE FROM upt WHERE KDSKPD = '002'");
    open("tvwskpd5", [](PickerDialog& d) {
        EXPECT_EQ(codesShown(d, "KDSKPD"), QStringList{"001"});
        return 0;
    });
    state.MKDJNSTRANS = 2;  // a run without lines
    open("tvwskpd5", [](PickerDialog& d) {
        EXPECT_TRUE(codesShown(d, "KDSKPD").isEmpty());
        return 0;
    });
    // The database outlives this test, so the link is restored for tests that expect 014 under two
    // parents.
    exec(c, "INSERT INTO upt (KDSKPD, SUBSKPD) VALUES ('002', '014')");

    open("vwskpd", [](PickerDialog& d) {
        EXPECT_EQ(d.list()->count(), 4);
        d.type("kesehatan");
        EXPECT_EQ(d.list()->count(), 1);
        // A search needs at least three characters. "ke" does not run and does not reset the list
        // either, so the one row found for "kesehatan" stays.
        d.type("ke");  // two characters keep the last list
        EXPECT_EQ(d.list()->count(), 1);
        d.type("dinas yang");
        d.choose(0);
        return d.result();
    });
    EXPECT_EQ(state.MKDSKPD, "005");
    // The name is cut at 50 characters without trimming, so the blank at position 50 is part of
    // the value.
    EXPECT_EQ(state.MNMSKPD, k60.left(50));
    state.MKDSKPD = "";
    open("tvwsatker2", [](PickerDialog& d) {
        EXPECT_EQ(d.grid()->rowCount(), 0);  // a blank SKPD lists nothing
        return 0;
    });
}

TEST_F(Pickers, ResultSetsStayOpenOnTheHighlightedRow) {
    preset(state);
    open("tvwsatker", [](PickerDialog& d) {
        EXPECT_EQ(d.grid()->rowCount(), 0);
        d.chooseButton()->click();  // no SKPD clicked yet: nothing to choose
        EXPECT_FALSE(d.logic().chosen);
        return 0;
    });
    // The cursor must exist but be empty. Were it left over from an earlier opening, the caller
    // could read a work unit that nobody highlighted this time.
    EXPECT_EQ(state.cursors.at("satker").rowCount(), 0);  // no stale work unit
    open("tvwsatker", [](PickerDialog& d) {
        d.clickUpper(0);
        EXPECT_EQ(d.displayBox(0)->text(), "001");
        // Highlighting moves the cursor row but writes no variable. After the cancel the cursor
        // stands on the second work unit while MKDSATKER still holds its marker.
        d.highlight(1);
        d.cancelButton()->click();
        return d.result();
    });
    EXPECT_EQ(state.MKDSKPD, "001");
    EXPECT_EQ(state.MKDSATKER, "?MKDSATKER");
    EXPECT_EQ(cursorText(state, "satker", "KDSATKER"), "D10100200100002");
    EXPECT_EQ(cursorText(state, "SKPD", "NMSKPD"), "DINAS PENDIDIKAN");
    open("tvwkepalaskpd", [](PickerDialog& d) {
        d.highlight(1);
        d.reject();
        return d.result();
    });
    EXPECT_EQ(cursorText(state, "skpd", "KDSKPD"), "002");
    // This picker puts the title of the unit's head under NMSKPD in the result set, so code
    // reading that column after it gets the title and not the unit name.
    EXPECT_EQ(cursorText(state, "skpd", "NMSKPD"), "KEPALA DINAS KESEHATAN");
    // Releasing the state drops the open result sets; reading a released cursor then gives an
    // empty string.
    state.releaseAll();
    EXPECT_EQ(cursorText(state, "skpd", "KDSKPD"), "");
}

TEST_F(Pickers, EmployeeSearchFindsEveryoneByContainment) {
    preset(state);
    const auto before = snapshot(state);
    open("formsearchnama", [](PickerDialog& d) {
        EXPECT_EQ(d.windowTitle(), "Cari  Nip by Nama");
        EXPECT_EQ(d.cancelButton(), nullptr);
        d.type("ab");
        d.search();
        EXPECT_EQ(d.grid()->rowCount(), 0);
        // Two characters did not start a search, so choosing is ignored and the dialog stays open.
        // After a search that finds nobody, further down, choosing is accepted and hands back
        // empty values.
        d.chooseButton()->click();  // nothing searched yet: nothing handed back
        EXPECT_FALSE(d.logic().chosen);
        d.type(" abd ");
        // The blanks around "abd" are trimmed before the search. The match may be anywhere in the
        // name, so BUDI ABDUL is found as well, and the rows come sorted by name.
        d.search();
        EXPECT_EQ(codesShown(d, "NAMA"), (QStringList{"ABDUL RAHMAN", "ABDULLAH", "BUDI ABDUL"}));
        EXPECT_EQ(d.grid()->item(0, 2)->text(), "03-02-1970");
        EXPECT_EQ(d.grid()->item(2, 4)->text(), "");  // SKPD 999 has no row
        // "%" typed keeps its wildcard meaning: an A with an H somewhere after it fits ABDUL
        // RAHMAN and ABDULLAH but not BUDI ABDUL.
        d.type("a%h");
        d.search();
        EXPECT_EQ(codesShown(d, "NAMA"), (QStringList{"ABDUL RAHMAN", "ABDULLAH"}));
        d.highlight(1);
        d.reject();  // the close box
        return d.result();
    });
    EXPECT_EQ(snapshot(state), before);
    // The cursor keeps the date as stored, year first, while the grid shows it as day-month-year.
    EXPECT_EQ(cursorText(state, "aa", "TGLLHR"), "1971-04-05");
    open("formsearchnama", [](PickerDialog& d) {
        d.reject();  // closed before a search: the caller's "aa" is as it was
        return d.result();
    });
    EXPECT_EQ(cursorText(state, "aa", "TGLLHR"), "1971-04-05");
    open("formsearchnama", [](PickerDialog& d) {
        d.type("nobody here");
        d.search();
        d.chooseButton()->click();
        return d.result();
    });
    EXPECT_EQ(state.MNIP, "");
    EXPECT_EQ(state.MNAMA, "");
}

TEST_F(Pickers, EnterChoosesEscapeCancelsAndEnterInTheSearchBoxSearches) {
    preset(state);
    open("formsearchnama", [](PickerDialog& d) {
        // The text is set without searching, so the three rows counted below can come only from
        // the Enter key.
        d.searchBox()->setText("abdul");
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(d.searchBox(), &enter);
        EXPECT_EQ(d.grid()->rowCount(), 3);
        // Enter in the search box must stop there. If it also reached the choose button, the
        // dialog would close on a row the user had not picked.
        EXPECT_FALSE(d.logic().chosen);
        d.grid()->setCurrentCell(2, 0);
        QCoreApplication::sendEvent(d.grid(), &enter);
        return d.result();
    });
    EXPECT_EQ(state.MNIP, "100000000000000003");
    preset(state);
    const auto before = snapshot(state);
    open("vwkorpri", [](PickerDialog& d) {
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&d, &esc);
        return d.result();
    });
    EXPECT_EQ(snapshot(state), before);

    // The chooser: Escape after a level choice keeps the caller's location, Enter hands it back.
    dialogs.screens["vwdati2"] = [](QDialog& d) {
        auto& p = dynamic_cast<PickerDialog&>(d);
        p.choose(1);
        return p.result();
    };
    // Escape has to come first: it is compared with the preset location, which the Enter pass
    // changes. The vwdati2 handler above answers the level button in both passes.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
        dialogs.screens["vwlokasi"] = [key](QDialog& d) {
            d.findChild<QPushButton*>("dati2")->click();
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QCoreApplication::sendEvent(&d, &press);
            return d.result();
        };
        registry.open("vwlokasi", state);
        if (key == Qt::Key_Escape) {
            EXPECT_EQ(snapshot(state), before);
        } else {
            EXPECT_EQ(variable(state, "MKDDATI2").toString(), "02");
            EXPECT_EQ(variable(state, "MKDDATI3").toString(), "");
        }
    }
}

TEST_F(Pickers, LocationChooserSetsLevelsAndNameSearchSplitsTheCode) {
    preset(state);
    // Dati.1 then "Batal" in the level-1 list: levels 2 to 4 empty, level 1 as it was.
    dialogs.screens["vwlokasi"] = [](QDialog& d) {
        auto& l = dynamic_cast<vwlokasi&>(d);
        // No handler for vwdati1 is set in this test, so that list ends as cancelled. Opening a
        // level empties the levels below it even then, while level 1 keeps 32.
        l.findChild<QPushButton*>("dati1")->click();
        EXPECT_EQ(l.chooser().boxes()[0], "32");
        EXPECT_EQ(l.chooser().boxes()[1], "");
        EXPECT_EQ(l.chooser().boxes()[7], "");
        l.findChild<QPushButton*>("ok")->click();
        return l.result();
    };
    registry.open("vwlokasi", state);
    EXPECT_EQ(variable(state, "MKDDATI1").toString(), "32");
    // "ok" hands back the boxes as they stand, including the empty ones, so the caller's lower
    // levels are cleared too.
    EXPECT_EQ(variable(state, "MNMDATI1").toString(), "JAWA BARAT");
    EXPECT_EQ(variable(state, "MKDDATI2").toString(), "");
    EXPECT_EQ(variable(state, "MNMDATI4").toString(), "");

    // Dati.2 without a level 1 lists nothing.
    setVariable(state, "MKDDATI1", "");
    open("vwdati2", [](PickerDialog& d) {
        EXPECT_EQ(d.list()->count(), 0);
        return 0;
    });

    // The name search fills all eight through the chooser.
    preset(state);
    dialogs.screens["vwlokasinama"] = [](QDialog& d) {
        auto& p = dynamic_cast<PickerDialog&>(d);
        p.type("");
        // Unlike the employee search, which needs three characters, this one accepts an empty box.
        p.search();  // an empty box lists every row
        EXPECT_EQ(p.grid()->rowCount(), 3);
        p.type("mekar");
        p.search();
        p.choose(0);
        return p.result();
    };
    dialogs.screens["vwlokasi"] = [](QDialog& d) {
        auto& l = dynamic_cast<vwlokasi&>(d);
        l.findChild<QPushButton*>("carinama")->click();
        // The name search fills the chooser's boxes; the values checked below reach the caller
        // through "ok".
        l.findChild<QPushButton*>("ok")->click();
        return l.result();
    };
    registry.open("vwlokasi", state);
    EXPECT_EQ(variable(state, "MKDDATI4").toString(), "002");
    EXPECT_EQ(variable(state, "MNMDATI4").toString(), "MEKARSARI");
    EXPECT_EQ(cursorText(state, "lok1", "NMDATI2"), "KABUPATEN SUKAMAKMUR");
    // The joined name runs from the lowest level to the highest, the reverse of the order of the
    // codes.
    EXPECT_EQ(state.cursors.at("LOK").text(0, "NMLOK"), "MEKARSARI, KOTA, KABUPATEN SUKAMAKMUR, JAWA BARAT");

    // A KDLOK that TBLOKASI does not hold: the four codes, four empty names.
    open("vwlokasinama", [](PickerDialog& d) {
        d.search();
        db::ResultSet odd({"KDLOK", "NMLOK"});
        // KDLOK is split by position into 2, 2, 2 and 3 characters: 320101009 gives 32, 01, 01 and
        // 009. The codes come from this split, so they are written even when no row supplies the
        // names.
        odd.appendRow({"320101009", "TIDAK ADA"});
        d.logic().setRows(odd);
        d.choose(0);
        return d.result();
    });
    EXPECT_EQ(variable(state, "MKDDATI1").toString(), "32");
    EXPECT_EQ(variable(state, "MKDDATI4").toString(), "009");
    EXPECT_EQ(variable(state, "MNMDATI1").toString(), "");
    EXPECT_EQ(variable(state, "MNMDATI4").toString(), "");
}

// Where the position table holds no "00000" row the position picker still
// offers no position, last, with empty values, so a position can be ended.
TEST_F(Pickers, PositionPickerOffersNoPositionWhenTheTableLacksIt) {
    db::Connection& c = db_->conn();
    exec(c, "DELETE FROM JABATAN_TBL WHERE KDJABATAN = '00000'");
    // The destructor puts the row back when the test ends, also when an exception or a fatal
    // assertion leaves it early. Other tests in the suite expect 00000 among the listed positions.
    struct Restore {
        db::Connection& c;
        ~Restore() { exec(c, "INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN, KDFUNGSI) "
                             "VALUES ('2020-01-01', '00000', 'TANPA JABATAN', 0, 56, 0)"); }
    } restore{c};
    struct Opening {
        const char* context;
        QStringList codes;
    };
    // The added row comes last, outside the code order, whereas a stored 00000 row sorts first. It
    // is offered with and without a group context.
    for (const Opening& o : {Opening{"", {"30001", "70001", "70002", "70003", "00000"}},
                             Opening{"70002", {"70001", "70002", "70003", "00000"}}}) {
        SCOPED_TRACE(o.context);
        preset(state);
        setVariable(state, "MKDFUNGSI", o.context);
        open("vwjabatan", [&](PickerDialog& d) {
            EXPECT_EQ(codesShown(d, "KDJABATAN"), o.codes);
            // The added row must not be the starting selection, or pressing Enter at once would
            // end the position.
            EXPECT_EQ(d.logic().current, 0);  // a real position is current at opening
            d.type("ahli");
            // A search lists just the matching positions; the added row returns when the text is
            // cleared.
            EXPECT_EQ(codesShown(d, "KDJABATAN"), (QStringList{"30001", "70001"}));
            d.type("");
            EXPECT_EQ(codesShown(d, "KDJABATAN").last(), "00000");
            d.grid()->setCurrentCell(d.grid()->rowCount() - 1, 0);
            EXPECT_EQ(d.grid()->item(d.grid()->rowCount() - 1, 1)->text(), "");
            d.chooseButton()->click();
            return d.result();
        });
        EXPECT_EQ(variable(state, "MKODE").toString(), "00000");
        EXPECT_EQ(variable(state, "MURAIAN").toString(), "");
        EXPECT_EQ(variable(state, "MJUMLAH").toLongLong(), 0);
        EXPECT_EQ(variable(state, "MBUP").toLongLong(), 56);  // the ordinary retirement age
    }
}

// The eselon and special-function pickers offer the row that ends the post
// where their tables hold none, last, chosen with empty values.
TEST_F(Pickers, EselonAndSpecialFunctionPickersOfferTheRowThatEndsThem) {
    for (const auto& [picker, column, none] : std::vector<std::tuple<QString, QString, QString>>{
             {"vweselon", "KDESELON", "00"}, {"vwjabatankhusus", "KDJABATAN", "00000"}}) {
        SCOPED_TRACE(picker.toStdString());
        // The first pass ends in a choice that fills MKODE, MURAIAN and MJUMLAH, so the markers
        // are set again before the second picker.
        preset(state);
        open(picker, [&](PickerDialog& d) {
            EXPECT_EQ(codesShown(d, column).last(), none);
            EXPECT_EQ(d.logic().current, 0);  // a real post is current at opening
            // The row is addressed from the end because the two lists differ in length: 2A, 3A, 00
            // for eselons and 90001, 00000 for special functions.
            d.grid()->setCurrentCell(d.grid()->rowCount() - 1, 0);
            d.chooseButton()->click();
            return d.result();
        });
        EXPECT_EQ(variable(state, "MKODE").toString(), none);
        EXPECT_EQ(variable(state, "MURAIAN").toString(), "");
        // Like the empty text above, the 0 is a written value, since preset had left -1 here.
        EXPECT_EQ(variable(state, "MJUMLAH").toLongLong(), 0);
    }
}
