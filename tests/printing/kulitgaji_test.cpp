// The character cover sheet against its golden file, its grade table and
// words lines, and the sheets of a stored run sent to a fake print command.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "fixture.h"
#include "printing/kulitgaji.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

namespace {

// The order matters: amounts() gives each name the base plus its position, and the golden file was
// made with those figures, so moving a name changes the expected text.
const char* const kNames[] = {"GAPOK", "TISTRI", "TANAK", "TPP",      "TFU",    "TSTRUK",   "TFUNG",
                              "TASKES", "TBERAS", "TPPH",  "TBULAT",   "KOTOR",  "PIWP",     "PPPH",
                              "PTAPERUM", "PASKES", "PSWRUMAH", "PHUTLAIN", "POTONGAN", "BERSIH"};

// Gives neighbouring columns figures that differ by one, so a swapped column shows in the golden
// comparison. With base 100000, GAPOK is 100000, KOTOR 100011 and POTONGAN 100018; they are
// markers and do not add up as pay.
QMap<QString, int64_t> amounts(int64_t base, int64_t bersih) {
    QMap<QString, int64_t> m;
    int k = 0;
    for (const char* n : kNames) m[n] = base + k++;
    // Replaces the counted value (base + 19), so the caller sets the net pay by itself: 1500000 on
    // the first sheet, 0 on the second.
    m["BERSIH"] = bersih;
    return m;
}

QByteArray golden(const QString& name) {
    QFile f(qEnvironmentVariable("VENDARO_HOME") + "/tests/printing/golden/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    // The expectation above does not stop the test; a file that could not be opened gives an empty
    // array here, and the caller's comparison fails as well.
    return f.readAll();
}

CoverInputs twoSheets() {
    CoverInputs in;
    in.month = QDate(2011, 1, 1);
    in.nmdati2 = "KABUPATEN CONTOH";
    in.sebutan = "SATUAN KERJA (";
    in.nmjnsgaji = "GAJI INDUK";
    in.kota = "BANDUNG";
    in.today = QDate(2011, 11, 7);
    // The grades stand out of order (1, 3, 4, 2) on purpose, as gradeLines() has to put the
    // highest first.
    in.sheets.push_back({"001", "D01001001000001", "SMP NEGERI 1", amounts(100000, 1500000),
                         {{"1", 1, 1, 1}, {"3", 3, 2, 1}, {"4", 1, 1, 2}, {"2", 2, 0, 0}}});
    in.sheets.push_back({"001", "D01001001000002", "SMP NEGERI 2", amounts(200000, 0), {{"5", 1, 1, 1}, {"9", 1, 0, 2}}});
    return in;
}

}  // namespace

TEST(CoverSheet, GoldenTwoSheets) {
    const QByteArray got = kulit_gaji(twoSheets()).bytes(true);
    const QByteArray want = golden("kulit_gaji_two_sheets.txt");
    EXPECT_TRUE(got == want) << got.toStdString();
    // The hex escape ends at G, which is no hex digit, so the literal is ESC followed by the
    // letter G.
    EXPECT_TRUE(got.startsWith("\x1bG\r\n"));  // double strike before the first line
    // The second sheet's net pay is 0 and still counts, because kulitWords(0) keeps the word in
    // its second part.
    EXPECT_EQ(got.count("Rupiah"), 2);  // once per sheet, not doubled
}

TEST(CoverSheet, GradeLinesAndWords) {
    struct Case {
        std::vector<GradeCount> groups;
        QStringList labels;
        int64_t firstPegawai;
    };
    // gradeLines() returns five lines, highest grade first, padded with blank ones. Groups 5 and 9
    // share the V line, so the second case expects 1 + 1 = 2 employees there.
    const Case cases[] = {
        {{{"1", 1, 0, 0}, {"2", 2, 0, 0}, {"3", 3, 0, 0}, {"4", 4, 0, 0}}, {"IV ", "III", "II ", "I  ", "   "}, 4},
        {{{"5", 1, 0, 0}, {"9", 1, 0, 0}, {"2", 5, 0, 0}}, {"V  ", "II ", "   ", "   ", "   "}, 2},
        {{}, {"   ", "   ", "   ", "   ", "   "}, 0},
    };
    for (const Case& c : cases) {
        const auto lines = gradeLines(c.groups);
        QStringList labels;
        for (const auto& l : lines) labels << l.group;
        EXPECT_EQ(labels, c.labels);
        EXPECT_EQ(lines.front().pegawai, c.firstPegawai);
    }
    EXPECT_EQ(kulitWords(0), std::make_pair(QString("##-"), QString(" Rupiah ##")));
    EXPECT_EQ(kulitWords(1500000).first, "##Satu Juta Lima Ratus Ribu -");
    // Long words run on in the second line.
    const auto [w1, w2] = kulitWords(987654321987LL);
    // 63 is two leading marks, 60 characters of words and one closing character.
    EXPECT_EQ(w1.size(), 63);
    EXPECT_TRUE(w2.endsWith(" Rupiah ##"));
    // " Rupiah ##" is 10 characters long. With it cut off and the two parts joined, the currency
    // word must not turn up a second time, not even across the break.
    EXPECT_EQ(QString(w1.mid(2, 60) + w2.chopped(10)).count("Rupiah"), 0);
    EXPECT_EQ(kulitAmount(1500000), "      1,500,000");
    EXPECT_EQ(kulitCount(1234), "  1,234");
    // The field is 7 characters wide; "1,234,567" needs 9, so stars fill it instead of a cut-off
    // number.
    EXPECT_EQ(kulitCount(1234567), "*******");
}

class CoverSheetDbTest : public SalaryDbTest {};

TEST_F(CoverSheetDbTest, StoredRunToFakePrintCommand) {
    const QDate tgl(2011, 1, 1);
    // Unit B's ranks 5A and 9B meet on the V line, which is why two employees and one child are
    // expected there below.
    addLine(conn(), tgl, 1, "197001011990011001", "001", kUnitA, "4A", 3000000, {{"JISTRI", 1}, {"JANAK", 2}});
    addLine(conn(), tgl, 1, "197001011990011002", "001", kUnitA, "3B", 2500000, {{"JISTRI", 1}, {"JANAK", 0}});
    addLine(conn(), tgl, 1, "197001011990011003", "001", kUnitB, "5A", 2500000, {{"JISTRI", 0}, {"JANAK", 0}});
    addLine(conn(), tgl, 1, "197001011990011004", "001", kUnitB, "9B", 2500000, {{"JISTRI", 0}, {"JANAK", 1}});
    addLine(conn(), tgl, 1, "197001011990011005", "002", "D01001002000001", "2B", 1500000);
    SalaryState s(db());
    QTemporaryDir work;
    s.state.folders.workstation = work.path();
    QString error;
    const CoverInputs in = buildCoverInputs(s.state, tgl, 1, 1, "", QDate(2011, 11, 7), &error);
    ASSERT_EQ(error, "");
    ASSERT_EQ(in.sheets.size(), 2u);  // SKPD 002 is not the user's
    const CoverSheet& a = in.sheets[0];
    EXPECT_EQ(a.kodesatker, "001");
    EXPECT_EQ(a.kodesub, kUnitA);
    EXPECT_EQ(a.nmsub, "SMP NEGERI 1");
    // addLine() derives the columns from the base salary, so the expected sums are read back from
    // the table instead of being repeated here.
    const db::ResultSet sums = conn().query(
        "SELECT SUM(GAPOK) G, SUM(TJFUNGSI + TJKHUSUS) F, SUM(BERSIH) B, SUM(PPAJAK) P FROM FGAJI WHERE KDSATKER = ?u",
        {{"u", kUnitA}});
    EXPECT_EQ(a.amounts["GAPOK"], sums.money(0, "G"));
    EXPECT_EQ(a.amounts["TFUNG"], sums.money(0, "F"));
    EXPECT_EQ(a.amounts["BERSIH"], sums.money(0, "B"));
    EXPECT_EQ(a.amounts["PPPH"], sums.money(0, "P"));
    const auto gradesB = gradeLines(in.sheets[1].grades);
    EXPECT_EQ(gradesB[0].group, "V  ");
    EXPECT_EQ(gradesB[0].pegawai, 2);
    EXPECT_EQ(gradesB[0].anak, 1);
    // jctk 3: the counts of the whole SKPD on each sheet.
    const CoverInputs whole = buildCoverInputs(s.state, tgl, 1, 3, "001", QDate(2011, 11, 7), &error);
    int64_t peg = 0;
    for (const auto& g : whole.sheets[1].grades) peg += g.pegawai;
    // Two employees of unit A and two of unit B, although this is the sheet of unit B.
    EXPECT_EQ(peg, 4);

    // A fake lp records its arguments and copies the file it was given.
    const QString bin = work.filePath("bin");
    QDir().mkpath(bin);
    QFile lp(bin + "/lp");
    ASSERT_TRUE(lp.open(QIODevice::WriteOnly));
    // The loop leaves the last argument in f, so the script relies on the file name coming last in
    // the command.
    lp.write(QString("#!/bin/sh\necho \"$@\" > '%1/args'\nfor a; do f=\"$a\"; done\ncp \"$f\" '%1/printed'\n")
                 .arg(work.path())
                 .toUtf8());
    lp.close();
    lp.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray oldPath = qgetenv("PATH");
    // The fake's folder goes first so that it is found before a real lp; the old path stays behind
    // it because the script needs cp.
    qputenv("PATH", bin.toUtf8() + ":" + oldPath);
    const textprint::Listing sheets = kulit_gaji(in);
    QString path;
    const bool sent = printCoverSheets(s.state, sheets, "EPSON-LX", &path, &error);
    // Restored before the assertion, which leaves the test on failure and would otherwise let
    // later tests run with the fake lp.
    qputenv("PATH", oldPath);
    ASSERT_TRUE(sent) << error.toStdString();
    EXPECT_EQ(path, work.filePath("KLTGAJI.TXT"));
    QFile args(work.filePath("args")), printed(work.filePath("printed"));
    ASSERT_TRUE(args.open(QIODevice::ReadOnly));
    EXPECT_EQ(args.readAll().trimmed(), QByteArray("-o raw -d EPSON-LX -- ") + path.toUtf8());
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    EXPECT_EQ(printed.readAll(), sheets.bytes(true));
}
