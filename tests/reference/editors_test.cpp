// The dated tariff editors of one template, and the functional positions.
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "reference/tables/jabatan.h"
#include "reference/tables/tariffeditors.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::reference;

namespace {

// One migrated database serves the whole suite, so rows left by one test are still there for the
// next. A test that counts rows therefore begins by emptying the table it counts.
class Editors : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("refeditors");
        migrateSchema(db_->conn());
    }
    static void TearDownTestSuite() { delete db_; }
    static db::Connection& c() { return db_->conn(); }
    static test::TestDatabase* db_;
};
test::TestDatabase* Editors::db_ = nullptr;

// A row of the editor's table: the date, the first code, values by kind.
EditorValues sample(const TariffEditorDef& s, const QDate& d, int64_t amount) {
    // The row is valid at its limits: each text fills its column's whole width, so a width of 2
    // gives "11". Passing a null QDate still puts the date column in the map, which is how the
    // empty-date test gets its rows.
    EditorValues v;
    for (const EditorColumn& col : s.columns) {
        switch (col.kind) {
        case EditorKind::Date: v[col.column] = d; break;
        case EditorKind::Text: v[col.column] = QString(col.width, QLatin1Char('1')); break;
        case EditorKind::Number: v[col.column] = 7; break;
        // The cast picks QVariant's qlonglong constructor; int64_t can be a plain long, which has
        // no constructor of its own.
        case EditorKind::Amount: v[col.column] = qlonglong(amount); break;
        }
    }
    return v;
}

// Gives the first amount column in the editor's own order. The callers use the result as a map key
// without testing it, so they count on each editor having at least one amount.
QString amountColumn(const TariffEditorDef& s) {
    for (const EditorColumn& col : s.columns)
        if (col.kind == EditorKind::Amount) return col.column;
    return {};
}

}  // namespace

TEST_F(Editors, EveryEditorInsertsUpdatesAndDeletesByItsKey) {
    // Pins the number of definitions, so adding or dropping an editor fails here before the loop
    // runs.
    ASSERT_EQ(tariffEditors().size(), 10u);
    for (const TariffEditorDef& s : tariffEditors()) {
        SCOPED_TRACE(s.screen);
        // The row counts below cover the whole table: one row after the first two saves, two after
        // the 2016 save, one after the delete.
        ASSERT_TRUE(c().exec(QStringLiteral("DELETE FROM %1").arg(s.table)).ok);
        const QDate d(2015, 1, 1);
        EditorValues v = sample(s, d, 1000);
        EditorOutcome out = saveEditorRow(c(), s, v);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_TRUE(out.inserted);
        EXPECT_EQ(out.message, "DATA TELAH DI INSERT");
        // Date and code stay as they were, so the second save has to find the first row and update
        // it.
        v[amountColumn(s)] = qlonglong(2000);
        out = saveEditorRow(c(), s, v);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_FALSE(out.inserted);
        // The update message comes from the editor's definition, while the insert message above is
        // the same for all of them.
        EXPECT_EQ(out.message, s.updated);
        // Another date of the same code is a row of its own.
        ASSERT_TRUE(saveEditorRow(c(), s, sample(s, QDate(2016, 1, 1), 3000)).inserted);
        db::ResultSet rows = editorRows(c(), s);
        ASSERT_EQ(rows.rowCount(), 2);
        // Row 0 must be the 2015 row with its updated 2000, not the 2016 row with 3000, so the
        // list puts the earlier date first.
        EXPECT_EQ(rows.money(0, amountColumn(s)), 2000);
        // A date is required, and the editor's own checks follow in order.
        EditorValues undated = v;
        // Relies on the date being the first column of each definition.
        undated[s.columns.front().column] = QDate();
        EXPECT_FALSE(saveEditorRow(c(), s, undated).ok);
        EXPECT_TRUE(saveEditorRow(c(), s, undated).message.endsWith("HARUS DIISI"));
        for (const EditorCheck& check : s.checks) {
            // Starts again from the full row each time, so just one box is empty and its message
            // must appear wherever the check stands in the order.
            EditorValues empty = v;
            empty[check.column] = QVariant();
            EXPECT_EQ(saveEditorRow(c(), s, empty).message, check.message);
        }
        // Too wide a text, too big an amount: refused.
        EditorValues wide = v;
        // Twelve characters in the second key column, the code that goes with the date.
        wide[s.key.at(1)] = QStringLiteral("123456789012");
        const EditorColumn* codeCol = nullptr;
        for (const EditorColumn& col : s.columns)
            if (s.key.at(1) == QLatin1String(col.column)) codeCol = &col;
        // A width applies to text alone, so editors whose code is a number skip this. The key
        // holds just column names, hence the search above for the kind; the key's column must be
        // in the list.
        if (codeCol->kind == EditorKind::Text) EXPECT_FALSE(saveEditorRow(c(), s, wide).ok);
        EditorValues big = v;
        // Eleven digits, which also needs the 64-bit literal.
        big[amountColumn(s)] = qlonglong(10000000000LL);
        EXPECT_FALSE(saveEditorRow(c(), s, big).ok);
        // A delete by the key; a second one is a miss.
        out = deleteEditorRow(c(), s, v);
        ASSERT_TRUE(out.ok) << out.message.toStdString();
        EXPECT_EQ(out.rows, 1);
        EXPECT_EQ(out.message, "DATA TELAH DIHAPUS");
        EXPECT_EQ(deleteEditorRow(c(), s, v).message, "DATA TIDAK DITEMUKAN");
        // The 2016 row of the same code survives, so the delete matched the date as well as the
        // code.
        EXPECT_EQ(editorRows(c(), s).rowCount(), 1);
    }
}

TEST_F(Editors, ScaleEditorKeepsToGroupOne) {
    const TariffEditorDef& s = *tariffEditor("fgapok_tbl");
    ASSERT_TRUE(c().exec("DELETE FROM GAPOK_TBL").ok);
    // Same date, rank and MASKER as the row saved below, so nothing but the group tells the two
    // apart.
    ASSERT_TRUE(c().exec("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH, NILAI_ATAS) VALUES "
                         "(4, '2015-01-01', '3A', 2, 500, 500)")
                    .ok);
    // Neither KDKELOMPOK nor NILAI_ATAS is given; the save has to supply group 1 and the upper
    // amount itself.
    EditorValues v{{"TMT_GAPOK", QDate(2015, 1, 1)}, {"KDPANGKAT", "3A"}, {"MASKER", 4}, {"NILAI_BAWAH", 900}};
    EXPECT_TRUE(saveEditorRow(c(), s, v).inserted);  // group 2's row is not group 1's
    v["NILAI_BAWAH"] = 950;
    EXPECT_FALSE(saveEditorRow(c(), s, v).inserted);
    // NILAI_ATAS follows NILAI_BAWAH on an update too: 900 becomes 950 in both.
    EXPECT_EQ(c().scalar("SELECT NILAI_ATAS FROM GAPOK_TBL WHERE KDKELOMPOK = 1").toInt(), 950);
    EXPECT_EQ(c().scalar("SELECT NILAI_BAWAH FROM GAPOK_TBL WHERE KDKELOMPOK = 2").toInt(), 500);
    // The table holds two rows here, but the list shows group 1's alone.
    EXPECT_EQ(editorRows(c(), s).rowCount(), 1);
    v["NILAI_BAWAH"] = 1;  // the delete acts on the key, whatever the amount box holds
    EXPECT_EQ(deleteEditorRow(c(), s, v).rows, 1);
    // The row left over is group 2's, which matches on everything but the group.
    EXPECT_EQ(c().scalar("SELECT COUNT(*) FROM GAPOK_TBL").toInt(), 1);
}

TEST_F(Editors, EselonCodeHeldByAnEmployeeCannotBeDeleted) {
    const TariffEditorDef& s = *tariffEditor("feselon_tbl");
    ASSERT_TRUE(c().exec("DELETE FROM ESELON_TBL").ok);
    EditorValues old{{"TMTESELON", QDate(2008, 1, 1)}, {"KDESELON", "21"}, {"URAIAN", "II.A"}, {"RP_ESELON", 3000000}};
    // Two dated rows of one code, 21, so the test can tell whether the refusal goes by code or by
    // row.
    EditorValues now = old;
    now["TMTESELON"] = QDate(2014, 1, 1);
    ASSERT_TRUE(saveEditorRow(c(), s, old).ok);
    ASSERT_TRUE(saveEditorRow(c(), s, now).ok);
    // An employee record carries the code without a date. The old row is therefore refused as
    // well, even though a newer row of code 21 would remain.
    ASSERT_TRUE(c().exec("INSERT INTO MSTPEGAWAI (NIP, KDESELON) VALUES ('E1', '21')").ok);
    EXPECT_EQ(deleteEditorRow(c(), s, old).message, "DATA TELAH DIGUNAKAN TIDAK BISA DIHAPUS");
    EXPECT_EQ(editorRows(c(), s).rowCount(), 2);
    // With no employee holding the code, the same delete goes through, which shows that the
    // employee was the sole obstacle.
    ASSERT_TRUE(c().exec("DELETE FROM MSTPEGAWAI").ok);
    EXPECT_EQ(deleteEditorRow(c(), s, old).rows, 1);
}

TEST_F(Editors, FunctionalPositionsByCodeAndDate) {
    ASSERT_TRUE(c().exec("DELETE FROM JABATAN_TBL").ok);
    ASSERT_TRUE(c().exec("DELETE FROM MSTPEGAWAI").ok);
    QString error;
    // With no position of family 19 stored there is no code to count on from, so the result is
    // empty and the reason comes back in error.
    EXPECT_TRUE(nextJabatanCode(c(), 19, &error).isEmpty());
    EXPECT_EQ(error, "Jenis Jabatan Fungsional");
    JabatanRow r{QDate(2012, 1, 1), "19005", "GURU PERTAMA", 300000, 60, 19};
    bool inserted = false;
    // The true asks for a new code, which must not exist under any date. With false, as further
    // down, a known code is accepted and the date decides between insert and update.
    ASSERT_TRUE(saveJabatan(c(), r, true, &inserted).ok);
    EXPECT_TRUE(inserted);
    ASSERT_TRUE(saveJabatan(c(), {QDate(2012, 1, 1), "19009", "GURU MADYA", 500000, 60, 19}, true).ok);
    ASSERT_TRUE(saveJabatan(c(), {QDate(2012, 1, 1), "04001", "PERAWAT", 200000, 56, 4}, true).ok);
    // The next code follows the highest one, 19009, and leaves the gap after 19005 unfilled.
    EXPECT_EQ(nextJabatanCode(c(), 19, &error), "19010");
    // The leading zero of the family is kept: 04001 leads to 04002.
    EXPECT_EQ(nextJabatanCode(c(), 4, &error), "04002");
    // The date differs from the stored row's, so the refusal rests on the code alone.
    EXPECT_EQ(saveJabatan(c(), {QDate(2013, 1, 1), "19005", "X", 1, 60, 19}, true).error, "KODE JABATAN SUDAH ADA");

    // A new date of a code adds a row; the old one stays for earlier months.
    r.tmt = QDate(2014, 1, 1);
    r.jml = 350000;
    const StoreOutcome added = saveJabatan(c(), r, false, &inserted);
    ASSERT_TRUE(added.ok) << added.error.toStdString();
    EXPECT_TRUE(inserted);
    // Same code and same date as the row just added, so this save overwrites 350000 instead of
    // adding a row.
    r.jml = 360000;
    const StoreOutcome again = saveJabatan(c(), r, false, &inserted);
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_FALSE(inserted);
    const auto family = jabatanOfFamily(c(), 19);
    // Two dates of 19005 and one of 19009; the 04001 row belongs to family 4. The order is by code
    // and then date: sorting by date first would put 19009's 500000 at index 1.
    ASSERT_EQ(family.size(), 3u);
    EXPECT_EQ(family[0].jml, 300000);
    EXPECT_EQ(family[1].jml, 360000);

    // Checks in order: amount, retirement age, date.
    const struct {
        // Each of the first three rows mends what the one before was refused for, so the messages
        // prove the order of the checks. The last two are complete but for the code or the name,
        // and a name of one blank counts as empty.
        JabatanRow row;
        const char* message;
    } refused[] = {
        {{QDate(), "1", "A", 0, 0, 19}, "Jumlah tunjangan harus diisi"},
        {{QDate(), "1", "A", 5, 0, 19}, "Batasn BUP harus diisi"},
        {{QDate(), "1", "A", 5, 56, 19}, "TMT Berlaku harus diisi"},
        {{QDate(2012, 1, 1), "", "A", 5, 56, 19}, "KODE JABATAN HARUS DIISI"},
        {{QDate(2012, 1, 1), "1", " ", 5, 56, 19}, "NAMA JABATAN HARUS DIISI"},
    };
    for (const auto& k : refused) EXPECT_EQ(saveJabatan(c(), k.row, false).error, k.message);

    ASSERT_TRUE(c().exec("INSERT INTO MSTPEGAWAI (NIP, KDFUNGSI) VALUES ('G1', '19005')").ok);
    // The employee's KDFUNGSI is compared with the code, so 19005 is locked while 19009 can go.
    EXPECT_EQ(deleteJabatan(c(), "19005", QDate(2012, 1, 1)).error, "DATA TELAH DIGUNAKAN TIDAK BISA DIHAPUS");
    EXPECT_EQ(deleteJabatan(c(), "19009", QDate(2012, 1, 1)).rows, 1);
    // Deleting a row that is already gone reports zero rows.
    EXPECT_EQ(deleteJabatan(c(), "19009", QDate(2012, 1, 1)).rows, 0);
}

// The empty-date message of each editor, and what a save shows when the date
// and the editor's first box are both empty: the editor's own first check
// (ftunjab_tbl's is the date itself), the date only after the editor's checks.
TEST_F(Editors, EmptyDateMessagesFollowEachEditorsChecks) {
    const struct {
        const char* screen;
        const char* noDate;
        const char* noDateNorFirstBox;
    } cases[] = {
        {"feselon_tbl", "TMT BERLAKU HARUS DIISI", "KODE ESELON HARUS DIISI"},
        {"fkoperasi_tbl", "TMT BERLAKU HARUS DIISI", "KODE KOPERASI HARUS DIISI"},
        {"fkorpri_tbl", "TMT BERLAKU HARUS DIISI", "KODE KORPRI HARUS DIISI"},
        {"firdhata_tbl", "TMT BERLAKU HARUS DIISI", "KODE IRDHATA HARUS DIISI"},
        {"ftkd_tbl", "TMT BERLAKU HARUS DIISI", "KODE GOLONGAN HARUS DIISI"},
        {"fterpencil_tbl", "TMT BERLAKU HARUS DIISI", "KODE DAERAH HARUS DIISI"},
        {"fumum_tbl", "TMT BERLAKU HARUS DIISI", "KODE GOLONGAN HARUS DIISI"},
        {"ffungsional_tbl", "TMT BERLAKU HARUS DIISI", "KODE FUNGSI HARUS DIISI"},
        {"fgapok_tbl", "TMT BERLAKU HARUS DIISI", "PANGKAT HARUS DIISI"},
        {"ftunjab_tbl", "TMT JABATAN HARUS DIISI", "TMT JABATAN HARUS DIISI"},
    };
    // Together with the lookup by screen below, the equal count makes sure that no editor is left
    // out of the list.
    ASSERT_EQ(std::size(cases), tariffEditors().size());
    for (const auto& k : cases) {
        SCOPED_TRACE(k.screen);
        const TariffEditorDef* s = tariffEditor(k.screen);
        ASSERT_TRUE(s);
        EditorValues v = sample(*s, QDate(), 1000);
        EXPECT_EQ(saveEditorRow(c(), *s, v).message, k.noDate);
        // Empties the box after the date in the form that suits its kind: zero for a number, an
        // empty string otherwise.
        v[s->columns[1].column] = s->columns[1].kind == EditorKind::Number ? QVariant(0) : QVariant(QString());
        EXPECT_EQ(saveEditorRow(c(), *s, v).message, k.noDateNorFirstBox);
    }
    // ftunjab_tbl with neither date nor name: only the date is named.
    const TariffEditorDef* tunjab = tariffEditor("ftunjab_tbl");
    EditorValues v = sample(*tunjab, QDate(), 1000);
    // The other boxes stay filled, so the date's message shows that its check comes before the
    // name's.
    v["NMJABATAN"] = QString();
    EXPECT_EQ(saveEditorRow(c(), *tunjab, v).message, "TMT JABATAN HARUS DIISI");
}
