/*
 * Checks the salary list from stored lines to finished pages. Each test puts salary lines into the
 * database with addLine and hands that database to a SalaryState. It then runs cetak for the whole
 * way through checks, layout and preview, or calls buildSalaryList to look at the rows alone.
 * Expected amounts come from SQL sums over the same lines or from the net amounts addLine returns.
 * The state's dialogs record messages and opened windows, which is how the tests see what the user
 * was told.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/wording.h"
#include "fixture.h"
#include "printing/salarylist.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

namespace {

// A monthly run is stored under the first of its month, so lines of this date are what induk()
// asks for with month 3 and year 2012.
const QDate kMaret(2012, 3, 1);

QString rupiah(int64_t v) { return report::formatNumber(Decimal::fromInt(v), 0); }

// Holds no data of its own: the database comes from SalaryDbTest and both helpers are static. A
// test changes the inputs it gets from induk() to reach its case.
class SalaryListTest : public SalaryDbTest {
protected:
    // Kind 1 of March 2012, every golongan, preview.
    static SalaryListInputs induk() {
        SalaryListInputs in;
        in.kind = GajiInduk;
        in.month = 3;
        in.year = 2012;
        // 1 takes every golongan, higher codes narrow the list. SKPD and work unit stay at their
        // defaults, which means all that the user may see.
        in.golongan = 1;
        return in;
    }
    // A total independent of the report's own adding up. Both texts go into the SQL as they are,
    // so the caller brings the quotes. With no matching line SUM is NULL, which toLongLong turns
    // into 0.
    static int64_t sqlSum(const QString& col, const QString& where) {
        return conn().scalar(QStringLiteral("SELECT SUM(%1) FROM FGAJI WHERE %2").arg(col, where)).toLongLong();
    }
};

}  // namespace

TEST_F(SalaryListTest, UnitOfTenLinesGivesNineAndOneWithTheirTotals) {
    const char* ranks[] = {"4A", "3D", "3D", "3C", "3B", "3A", "2D", "2C", "2A", "1B"};
    // The amounts rise by 37130 a line, from 2000000 to 2334170, so no two lines of the unit are
    // alike and a total over the wrong lines shows.
    for (int i = 0; i < 10; ++i)
        addLine(conn(), kMaret, 1, QString("19750517200001%1").arg(1001 + i), "001", kUnitA, ranks[i], 2000000 + i * 37130);
    addLine(conn(), kMaret, 1, "198001012005011001", "001", kUnitB, "3A", 2500000);
    addLine(conn(), kMaret, 1, "198001012005011002", "001", kUnitB, "3B", 2600000);

    SalaryState s(db());
    const CetakOutcome out = cetak(s.state, induk());
    // Asserted first because it carries the reason of an early stop; the pages below may be
    // indexed only after a good run.
    ASSERT_TRUE(out.stoppedAt.isEmpty()) << out.stoppedAt.toStdString();
    ASSERT_TRUE(out.run.ok) << out.run.error.toStdString();
    EXPECT_EQ(s.dialogs.texts("exec"), (QStringList{"reportpreview"}));
    const report::Document& d = out.run.document;
    // Nine lines fill a page, so ten give 9 + 1. The second unit starts a new page although the
    // page before holds a single line.
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.pages[0].texts("nip").size(), 9);
    EXPECT_EQ(d.pages[1].texts("nip").size(), 1);
    EXPECT_EQ(d.pages[2].texts("nip").size(), 2);
    EXPECT_EQ(d.pages[0].texts("norut").last(), "9");
    EXPECT_EQ(d.pages[1].texts("norut"), QStringList{"10"});

    // Page and unit totals are the sums of the stored lines.
    const QString unitA = QStringLiteral("KDSATKER = '%1' AND TGLGAJI = '2012-03-01' AND KDJNSTRANS = 1").arg(kUnitA);
    // Repeats the list's order, highest rank first and ties broken down to the NIP, skips nine
    // rows and takes the tenth. That is the 1B line, NIP 197505172000011010.
    const QString lastOfA = conn().scalar(QStringLiteral("SELECT NIP FROM FGAJI WHERE %1 ORDER BY KDPANGKAT DESC, "
                                                         "TJESELON DESC, TJFUNGSI DESC, MASKER DESC, NIP LIMIT 9, 1")
                                              .arg(unitA))
                                .toString();
    EXPECT_EQ(d.pages[1].texts("nip"), QStringList{"NIP " + lastOfA});
    // h_ is the sum of a page, s_ that of the unit, t_ that of the whole list. Page 2 holds one
    // line, so its h_ is that line's amount and page 1 has the rest: all - second.
    for (const QString col : {"GAPOK", "TJISTRI", "KOTOR", "PIWP", "POTONGAN", "BERSIH"}) {
        const int64_t all = sqlSum(col, unitA);
        const int64_t second = sqlSum(col, unitA + " AND NIP = '" + lastOfA + "'");
        EXPECT_EQ(d.pages[0].texts("h_" + col), QStringList{rupiah(all - second)}) << col.toStdString();
        EXPECT_EQ(d.pages[1].texts("h_" + col), QStringList{rupiah(second)}) << col.toStdString();
        EXPECT_EQ(d.pages[1].texts("s_" + col), QStringList{rupiah(all)}) << col.toStdString();
        EXPECT_TRUE(d.pages[0].texts("s_" + col).isEmpty());
        // Asked of the whole document, so this also proves that the grand total is printed just
        // once.
        EXPECT_EQ(d.texts("t_" + col), QStringList{rupiah(sqlSum(col, "TGLGAJI = '2012-03-01'"))}) << col.toStdString();
    }
    EXPECT_EQ(d.pages[1].texts("s_cacah"), QStringList{"Jumlah pegawai 10"});

    // Heading, page numbers per unit, signatures of the unit's officials.
    EXPECT_EQ(d.pages[0].texts("judul1"), QStringList{"DAFTAR GAJI INDUK PEGAWAI NEGERI SIPIL DAERAH"});
    EXPECT_EQ(d.pages[0].texts("judul2"), QStringList{"BULAN MARET 2012"});
    EXPECT_EQ(d.pages[0].texts("pemda"), QStringList{"PEMERINTAH KABUPATEN CONTOH"});
    EXPECT_EQ(d.texts("halaman"), (QStringList{"Halaman 1 dari 2", "Halaman 2 dari 2", "Halaman 1 dari 1"}));
    EXPECT_EQ(d.pages[1].texts("kota"), QStringList{"BANDUNG," + ctanggal(QDate::currentDate())});
    EXPECT_EQ(d.pages[1].texts("jab_kiri"), QStringList{"KEPALA SATKER"});
    EXPECT_EQ(d.pages[1].texts("nm_tengah"), QStringList{"BENDAHARA 001"});
    // Page 3 belongs to the second unit, so the signature has to change with it.
    EXPECT_EQ(d.pages[2].texts("nip_kanan"), QStringList{"NIP. 198003032000031003"});
    EXPECT_EQ(d.pages[0].texts("nama").first(), "Drs PEGAWAI 1001, M.Si");
    EXPECT_TRUE(d.pages[1].texts("terbilang").first().startsWith("Terbilang gaji bersih: "));
    // The notice showed how far the list had come.
    EXPECT_TRUE(s.dialogs.texts("tunggu").last().contains("12 DARI 12")) << s.dialogs.texts("tunggu").join("|").toStdString();
    EXPECT_EQ(s.state.cursors.count("SPLGAJI"), 1u);
}

TEST_F(SalaryListTest, UserWithoutTheSkpdGetsNoData) {
    // The line exists, but in an SKPD the default user has no right to: the empty result comes
    // from the access rule, not from missing data.
    addLine(conn(), kMaret, 1, "198001012005011001", "002", "D01001002000001", "3A", 2500000);
    SalaryState s(db());
    SalaryListInputs in = induk();
    in.optionSkpd = 2;
    in.kdskpd = "002";  // typed, not among the user's SKPDs
    EXPECT_EQ(cetak(s.state, in).stoppedAt, "DATA GAJI TIDAK ADA");
    EXPECT_EQ(s.dialogs.shown.back().title, "INFO");

    // All SKPDs means all of the user's own, which for this one is none.
    SalaryState stranger(db(), "tamu");  // no USER_AKSES rows at all
    EXPECT_EQ(cetak(stranger.state, induk()).stoppedAt, "DATA GAJI TIDAK ADA");
    EXPECT_EQ(stranger.dialogs.count("exec"), 0);
}

TEST_F(SalaryListTest, GolonganChoiceAndItsEmptyResult) {
    addLine(conn(), kMaret, 1, "100000000000000001", "001", kUnitA, "7A", 5000000);
    addLine(conn(), kMaret, 1, "100000000000000002", "001", kUnitA, "2B", 2000000);
    addLine(conn(), kMaret, 1, "100000000000000003", "001", kUnitA, "3C", 3000000);
    addLine(conn(), kMaret, 1, "100000000000000004", "001", kUnitA, "1A", 1500000);
    SalaryState s(db());
    SalaryListInputs in = induk();
    // Writes the choice into the shared inputs, so each call replaces the one before. NORUT is
    // counted after the choice: 1A is number 3 under choice 6 but number 1 under choice 2.
    auto nips = [&](int golongan) {
        in.golongan = golongan;
        auto list = buildSalaryList(s.state, in);
        QStringList out;
        for (int r = 0; r < list->rows.rowCount(); ++r)
            out << list->rows.text(r, "KDPANGKAT") + ":" + list->rows.text(r, "NORUT");
        return out;
    };
    EXPECT_EQ(nips(6), (QStringList{"7A:1", "2B:2", "1A:3"}));  // "Golongan I & II" keeps the officials' 7A
    EXPECT_EQ(nips(2), (QStringList{"1A:1"}));
    EXPECT_EQ(nips(7), (QStringList{"7A:1", "3C:2"}));
    // A golongan without rows in the chosen units is told, not printed empty.
    in.golongan = 5;
    // No stored rank falls under 5. The 7A line comes along with the paired choices 6 and 7 only,
    // not with a single golongan.
    EXPECT_EQ(cetak(s.state, in).stoppedAt, "DATA GAJI TIDAK ADA");
}

TEST_F(SalaryListTest, LinesOfUnknownWorkUnitsAreListedAndTold) {
    const int64_t a = addLine(conn(), kMaret, 1, "100000000000000001", "001", kUnitA, "3A", 2000000);
    // This unit code is never entered with addSatker. The line must stay in the list and in the
    // total all the same.
    const int64_t x = addLine(conn(), kMaret, 1, "100000000000000009", "001", "D01001001099999", "3A", 2100000);
    SalaryState s(db());
    const CetakOutcome out = cetak(s.state, induk());
    ASSERT_TRUE(out.run.ok) << out.stoppedAt.toStdString();
    const QStringList messages = s.dialogs.texts("message");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("D01001001099999")) << messages[0].toStdString();
    const report::Document& d = out.run.document;
    EXPECT_TRUE(d.texts("nip").contains("NIP 100000000000000009"));
    EXPECT_EQ(d.texts("t_BERSIH"), QStringList{rupiah(a + x)});
    EXPECT_TRUE(d.texts("satker").last().contains("TIDAK TERDAFTAR")) << d.texts("satker").last().toStdString();
    EXPECT_EQ(d.texts("nm_kiri").last(), "......");
}

TEST_F(SalaryListTest, ColumnsDifferByKind) {
    // Married without counted family; a unit without officials or titles; status unknown.
    addSatker(conn(), "D01001001000009", "001", "SD NEGERI 9", QString(), false);
    // Married by status, but with no spouse or child counted: kinds 1, 2 and 7 show K, kinds 3 and
    // 6 show TK. The null KDSTAPEG is listed as PNS.
    const QVariantMap extra{{"KDSTAWIN", 2}, {"JISTRI", 0}, {"JANAK", 0}, {"KDSTAPEG", QVariant()}};
    const QDate planned(2012, 3, 20);
    // One employee, one line of each kind; the planned kinds lie under the planned date, the
    // others under 1 March.
    for (int kind : {1, 2, 3, 6, 7})
        addLine(conn(), plannedKind(kind) ? planned : kMaret, kind, "100000000000000001", "001", "D01001001000009", "3A",
                2000000, extra);
    SalaryState s(db());
    // spare tells whether the rows have a KANAN3 column. Where they do, a missing signature title
    // stays null; the other kinds put dots there and leave GLRDEPAN empty.
    struct Case { int kind; const char* stawin; const char* kiri1; const char* glrdepan; bool spare; } cases[] = {
        {1, "K", "", "Drs", true}, {7, "K", "", "Drs", true}, {2, "K", "......", "", false},
        {3, "TK", "......", "", false}, {6, "TK", "......", "", false}};
    for (const auto& c : cases) {
        SalaryListInputs in = induk();
        in.kind = c.kind;
        in.plannedDate = planned;
        auto list = buildSalaryList(s.state, in, QDate(2011, 11, 7));
        // One of five stored lines: kind and date together have to pick it.
        ASSERT_EQ(list->rows.rowCount(), 1) << c.kind;
        const db::ResultSet& r = list->rows;
        EXPECT_EQ(r.text(0, "CKDSTAWIN"), c.stawin) << c.kind;
        EXPECT_EQ(r.text(0, "KIRI1"), c.kiri1) << c.kind;
        // text() gives an empty string for null as well, so null is asked for separately.
        EXPECT_EQ(r.isNull(0, "KIRI1"), c.kind == 1 || c.kind == 7) << c.kind;
        EXPECT_EQ(r.text(0, "GLRDEPAN"), c.glrdepan) << c.kind;
        EXPECT_EQ(r.hasColumn("KANAN3"), c.spare) << c.kind;
        EXPECT_EQ(r.text(0, "CKDSTAPEG"), "PNS");
        EXPECT_EQ(r.text(0, "NMKEPALA"), "......");
        EXPECT_EQ(r.text(0, "NIPBENDAHARA"), ".........");
        EXPECT_EQ(r.text(0, "KOTA"), ".........,07 NOPEMBER 2011");
        EXPECT_EQ(r.integer(0, "JIWA"), 1);
        EXPECT_EQ(r.text(0, "NAMAPEMDA"), "KABUPATEN CONTOH");
        EXPECT_EQ(r.text(0, "NOHAL"), "1");
        // The amounts in the order of the salary list: the debt before the rent.
        EXPECT_EQ(r.column("PHUTANG") + 1, r.column("PSEWA")) << c.kind;
        // Each pair must be neighbours, which fixes the order PTAPERUM, PHUTANG, PSEWA, PKORPRI
        // with nothing between.
        EXPECT_EQ(r.column("PTAPERUM") + 1, r.column("PHUTANG")) << c.kind;
        EXPECT_EQ(r.column("PSEWA") + 1, r.column("PKORPRI")) << c.kind;
    }
}

TEST_F(SalaryListTest, ChosenSkpdAndWorkUnitRange) {
    addSatker(conn(), "D01001001000003", "001", "SMP NEGERI 3");
    grantSkpd(conn(), "op1", "002");
    addLine(conn(), kMaret, 1, "100000000000000001", "001", kUnitA, "3A", 2000000);
    addLine(conn(), kMaret, 1, "100000000000000002", "001", kUnitB, "3A", 2000000);
    addLine(conn(), kMaret, 1, "100000000000000003", "001", "D01001001000003", "3A", 2000000);
    addLine(conn(), kMaret, 1, "100000000000000004", "002", "D01001002000001", "3A", 2000000);
    SalaryState s(db());
    auto units = [&](const SalaryListInputs& in) {
        auto list = buildSalaryList(s.state, in);
        QStringList out;
        // The unit of SKPD 002 ends in 0001 too, so it is the fourth entry below and not a repeat
        // of the first.
        for (int r = 0; r < list->rows.rowCount(); ++r) out << list->rows.text(r, "KDSATKER").right(4);
        return out;
    };
    SalaryListInputs in = induk();
    in.awalSatker = kUnitB;  // not read for all SKPD
    in.akhirSatker = kUnitB;
    EXPECT_EQ(units(in), (QStringList{"0001", "0002", "0003", "0001"}));
    in.optionSkpd = 2;
    in.kdskpd = "001";
    // The bounds are still set but not read, as optionSatker has not been switched to the range.
    EXPECT_EQ(units(in), (QStringList{"0001", "0002", "0003"}));
    in.optionSatker = 2;
    in.awalSatker = kUnitB;
    in.akhirSatker = "D01001001000003";
    // Both ends belong to the range.
    EXPECT_EQ(units(in), (QStringList{"0002", "0003"}));
}

TEST_F(SalaryListTest, MissingLayoutIsNamed) {
    addLine(conn(), kMaret, 1, "100000000000000001", "001", kUnitA, "3A", 2000000);
    QTemporaryDir dir;
    SalaryState s(db());
    // An empty folder, so no layout can be found. The stored line carries the run past the no-data
    // stop.
    s.state.folders.installation = dir.path();
    SalaryListInputs in = induk();
    // This choice selects the layout daftargajic, whose full path the message must give.
    in.ejectPerGolongan = true;
    const CetakOutcome out = cetak(s.state, in);
    EXPECT_FALSE(out.run.ok);
    EXPECT_EQ(s.dialogs.texts("message"), QStringList{"Tata letak laporan tidak ditemukan: " + dir.path() + "/reporting/daftargajic.json"});
    EXPECT_EQ(s.dialogs.count("exec"), 0);
}
