// The 161-column character salary list against golden files written from
// its column tables, and the amount format's edge cases.
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "printing/charlist.h"

using namespace vendaro;
using namespace vendaro::printing;

namespace {

// The position in this table sets the test amount: unitRows gives GAPOK (index 0) k million plus 1
// and every other column k * 1000 + index. Row 1 thus has BERSIH 1006, KOTOR 1021 and POTONGAN
// 1023. The figures identify cells and don't add up as a payroll. Reordering the names changes
// every amount compared with the golden files, and the loop that fills them counts to a fixed 24.
const char* const kAmountNames[24] = {"GAPOK",   "TJESELON", "TJTERPENCIL", "TJPAJAK", "PPAJAK", "PHUTANG",
                                      "BERSIH",  "TJISTRI",  "TJUMUM",      "TJTKD",   "TJASKES", "PASKES",
                                      "PBULOG",  "TJANAK",   "TJFUNGSI",    "TJGURU",  "TBULAT", "PIWP",
                                      "TJTPP",   "TJKHUSUS", "TJBERAS",     "KOTOR",   "PTAPERUM", "POTONGAN"};

// n payroll lines of one unit: amounts that tell every cell apart.
db::ResultSet unitRows(int n, const QString& satker = "D01001001000001", int offset = 0, bool induk = false,
                       const QString& remoteName = "TJTERPENCI") {
    QStringList cols = {"TGLGAJI", "KDJNSTRANS", "KDSATKER", "NIP", "NAMA", "TGLLHR", "JISTRI", "JANAK", "KDSTAPEG",
                        "KDPANGKAT"};
    // The default heading for this column is one letter short of TJTERPENCIL, while the all-units
    // test passes the full name, so the two entry points are fed different spellings.
    for (const char* a : kAmountNames) cols << (QString(a) == "TJTERPENCIL" ? remoteName : QString(a));
    if (induk) cols << "NORUT" << "NOHAL" << "CKDSTAPEG" << "JIWA";
    db::ResultSet rs(cols);
    for (int i = 1; i <= n; ++i) {
        // The offset moves the NIP, name and amounts, while birth day, family and status still
        // follow i. Two digits of k complete an 18-digit NIP, so k must stay below 100 and n
        // within the 31 days of January.
        const int k = i + offset;
        QVector<QVariant> row = {QDate(2011, 1, 1), 1, satker, QString("1970010119900110%1").arg(k, 2, 10, QChar('0')),
                                 QString("PEGAWAI NOMOR %1").arg(k, 2, 10, QChar('0')), QDate(1970, 1, i), i % 2, i % 3,
                                 i == n ? 3 : 2, "3A"};
        for (int a = 0; a < 24; ++a) row << qlonglong(a == 0 ? 1000000LL * k + 1 : k * 1000 + a);
        // These four values must follow the order of the columns added under the same flag. NOHAL
        // puts nine rows on a page, so row 9 gets 1 and row 10 gets 2. JIWA counts the employee,
        // spouse and children: row 5 has 1 + 1 + 2 = 4.
        if (induk)
            row << QString::number(i) << QString::number(1 + (i - 1) / 9) << (i == n ? "CPNS" : "PNS")
                << QString::number(1 + i % 2 + i % 3);
        rs.appendRow(row);
    }
    return rs;
}

UnitHeading heading() {
    UnitHeading h;
    h.pemda = "KABUPATEN CONTOH";
    h.nmskpd = "DINAS PENDIDIKAN";
    h.nmsatker = "SD NEGERI 1";
    h.nmkepala = "DRS. KEPALA SEKOLAH";
    h.nipkepala = "195001011980011001";
    h.nmbendahara = "BENDAHARA SATU";
    h.nipbendahara = "196001011985011002";
    h.nmpembuat = ".........";
    h.nippembuat = ".........";
    h.kota = "BANDUNG";
    return h;
}

QByteArray golden(const QString& name) {
    QFile f(qEnvironmentVariable("VENDARO_HOME") + "/tests/printing/golden/" + name);
    // A non-fatal check is used because ASSERT macros can't appear in a function that returns a
    // value. A file that fails to open yields empty bytes, so the caller's comparison fails as
    // well.
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    return f.readAll();
}

// The first differing line, for a readable failure.
std::string firstDifference(const QByteArray& got, const QByteArray& want) {
    const QList<QByteArray> g = got.split('\n'), w = want.split('\n');
    for (int i = 0; i < std::max(g.size(), w.size()); ++i) {
        const QByteArray a = i < g.size() ? g[i] : "<none>", b = i < w.size() ? w[i] : "<none>";
        if (a != b) return "line " + std::to_string(i + 1) + "\n got: " + a.toStdString() + "\nwant: " + b.toStdString();
    }
    return "same";
}

// Deliberately far from the January 2011 of the rows, so a heading that took its month from this
// date would be noticed.
const QDate kToday(2011, 11, 7);

}  // namespace

TEST(CharacterListNN, FourteenCharacterField) {
    struct Case {
        int64_t amount;
        const char* text;
        bool overflow;
    };
    // The limits follow from 14 characters including dots and sign. Eleven digits and three dots
    // just fit, a twelfth digit or a minus sign makes 15, and INT64_MIN has no positive
    // counterpart in 64 bits.
    const Case cases[] = {
        {0, "             0", false},
        {1234567, "     1.234.567", false},
        {-1234567, "    -1.234.567", false},
        {999, "           999", false},
        {1000, "         1.000", false},
        {99999999999LL, "99.999.999.999", false},
        {100000000000LL, "**************", true},
        {-99999999999LL, "**************", true},
        {-9999999999LL, "-9.999.999.999", false},
        {INT64_MIN, "**************", true},
    };
    for (const Case& c : cases) {
        bool over = false;
        EXPECT_EQ(NN(c.amount, &over), QString(c.text)) << c.amount;
        EXPECT_EQ(over, c.overflow) << c.amount;
    }
}

TEST(CharacterListGolden, UnitListsFromStartAndResumed) {
    struct Case {
        const char* file;
        int rows;
        int tipecetak;
        const char* pnip;
        int pages;
    };
    // Type 1 prints from the start and type 2 resumes at the typed NIP. The padded 17-digit entry
    // checks that blanks are ignored and that a prefix is enough: among the ten rows only row 10,
    // ending in 010, begins with it.
    const Case cases[] = {
        {"daftargaji_unit10.txt", 10, 1, "", 2},
        {"daftargaji_unit9.txt", 9, 1, "", 2},
        {"daftargaji_resume9.txt", 10, 2, "197001011990011009", 2},
        {"daftargaji_resume10.txt", 10, 2, " 19700101199001101 ", 1},
        // An empty typed NIP resumes at the first row: the bytes of a print from the start.
        {"daftargaji_unit10.txt", 10, 2, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const db::ResultSet rows = unitRows(c.rows);
        textprint::Listing out;
        // The input holds a pointer to the rows, so the result set has to outlive the call.
        DaftarGajiInput in{&rows, heading(), c.tipecetak, c.pnip, kToday};
        const CharListResult res = daftargaji(out, in);
        EXPECT_TRUE(res.written);
        EXPECT_FALSE(res.overflow);
        EXPECT_EQ(res.pages, c.pages);
        const QByteArray got = out.bytes(false), want = golden(c.file);
        // Comparing inside EXPECT_TRUE keeps a failure down to the first differing line instead of
        // dumping both files.
        EXPECT_TRUE(got == want) << firstDifference(got, want);
    }
}

TEST(CharacterListGolden, AllUnitsWithStoredNumbers) {
    db::ResultSet rs = unitRows(10, "D01001001000001", 0, true, "TJTERPENCIL");
    // Offset 20 makes this row number 21, with NIP ending 21 and GAPOK 21000001, while its stored
    // NORUT and NOHAL start again at 1 for the new unit.
    const db::ResultSet second = unitRows(1, "D01001001000002", 20, true, "TJTERPENCIL");
    rs.appendRow(second.row(0));
    auto headingOf = [](const QString& code) {
        UnitHeading h = heading();
        if (code == "D01001001000002") {
            h.nmsatker = "SMP NEGERI 2";
            h.nmkepala = h.nipkepala = ".........";
            h.kota = "...";
        }
        return h;
    };
    textprint::Listing out;
    const CharListResult res = daftargaji_induk(out, rs, 1, "", kToday, headingOf);
    EXPECT_TRUE(res.written);
    const QByteArray got = out.bytes(false), want = golden("daftargaji_induk_two_units.txt");
    EXPECT_TRUE(got == want) << firstDifference(got, want);
}

TEST(CharacterList, MarksNamesAndMissingResume) {
    // No spouse and two children: "K", 0 / 2 / 2.
    db::ResultSet rows = unitRows(1);
    rows.setValue(0, "JISTRI", 0);
    rows.setValue(0, "JANAK", 2);
    UnitHeading h = heading();
    h.nmskpd = "SD NEGERI 1 KOTA";  // the SKPD's name begins with the unit's: one name line
    textprint::Listing out;
    DaftarGajiInput in{&rows, h, 1, "", kToday};
    ASSERT_TRUE(daftargaji(out, in).written);
    const QStringList lines = out.pageLines(0);
    // Heading lines: empty, region, title, SKPD, month, page.
    EXPECT_EQ(lines.mid(0, 7).filter("SD NEGERI 1").size(), 1);
    // The month stands at index 4 because the two names share one line. With separate SKPD and
    // unit lines it moves to index 5, as the screen test expects.
    EXPECT_TRUE(lines.value(4).trimmed().startsWith("BULAN : JANUARI 2011"));
    // A regular expression passed to indexOf must match the whole line, hence the closing ".*".
    // The check below stops the test before a result of -1 is used as an index.
    const int first = lines.indexOf(QRegularExpression("   1 \\|.*"));
    ASSERT_GE(first, 0);
    EXPECT_EQ(lines[first].mid(36, 5), "|  K ");
    EXPECT_EQ(lines[first + 1].mid(36, 4), "|  0");
    EXPECT_EQ(lines[first + 2].mid(36, 4), "|  2");
    EXPECT_EQ(lines[first + 3].mid(36, 4), "|  2");

    // A typed NIP that no row begins with writes nothing.
    textprint::Listing none;
    DaftarGajiInput missing{&rows, h, 2, "1999", kToday};
    const CharListResult res = daftargaji(none, missing);
    EXPECT_FALSE(res.written);
    EXPECT_EQ(res.message, kNipTidakAda);
    EXPECT_EQ(none.pageCount(), 0);
}

TEST(CharacterList, TitlesOfEveryKindAndOverflow) {
    const char* titles[] = {"DAFTAR PEMBAYARAN GAJI INDUK PEGAWAI",   "DAFTAR PEMBAYARAN GAJI SUSULAN PEGAWAI",
                            "DAFTAR PEMBAYARAN GAJI 13 PEGAWAI",      "DAFTAR PEMBAYARAN GAJI RAPEL PEGAWAI",
                            "DAFTAR PEMBAYARAN RAPEL PEGAWAI",        "DAFTAR PEMBAYARAN UANG DUKA PEGAWAI",
                            "DAFTAR PEMBAYARAN GAJI TERUSAN PEGAWAI"};
    for (int kind = 1; kind <= 7; ++kind) {
        db::ResultSet rows = unitRows(1);
        rows.setValue(0, "KDJNSTRANS", kind);
        textprint::Listing out;
        DaftarGajiInput in{&rows, heading(), 1, "", kToday};
        daftargaji(out, in);
        EXPECT_EQ(out.pageLines(0).value(2).trimmed(), QString(titles[kind - 1])) << kind;
    }
    // An amount of twelve digits prints as stars and is reported.
    db::ResultSet rows = unitRows(2);
    // Twelve digits and three dots need 15 characters, one more than the cell holds.
    rows.setValue(1, "BERSIH", qlonglong(100000000000LL));
    textprint::Listing out;
    DaftarGajiInput in{&rows, heading(), 1, "", kToday};
    EXPECT_TRUE(daftargaji(out, in).overflow);
    EXPECT_TRUE(out.bytes(false).contains("|**************"));
}
