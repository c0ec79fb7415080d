/*
 * Checks the decisions around a salary list on inputs and rows built in memory, with no database
 * fixture. They run from the message that stops a request, through the ranks a golongan choice
 * keeps and the numbering of rows and pages, to the output target, the years offered and the
 * shortfall columns. Three of the tests are tables of cases with the expected result beside the
 * input. The tests of checks and output start each case from a fresh valid(), so a case states
 * just what it changes and does not affect the next.
 */
#include <gtest/gtest.h>

#include "printing/cetakgajifrm.h"
#include "printing/salarylist.h"

using namespace vendaro;
using namespace vendaro::printing;

namespace {

// Inputs that pass every check: kind 1, this month, all SKPD, a golongan.
SalaryListInputs valid() {
    // The options for SKPD, work unit and pages keep their defaults, which must mean "all", or the
    // cases that expect no message would fail.
    SalaryListInputs in;
    in.kind = 1;
    in.month = 3;
    in.year = 2012;
    in.golongan = 1;
    return in;
}

}  // namespace

TEST(SalaryListChecks, FireInTheirOrder) {
    struct Case {
        const char* what;
        std::function<void(SalaryListInputs&)> set;
        const char* message;
    };
    // Each case also breaks every later check, so only the order decides.
    auto breakAll = [](SalaryListInputs& in) {
        // Leaves kind, month and year alone. A case then mends the earlier checks to reach its
        // own: an SKPD code leads to the work-unit checks, and optionSatker = 1 skips those and
        // leads to the golongan.
        in.optionSkpd = 2;
        in.kdskpd.clear();
        in.optionSatker = 2;
        in.awalSatker = "B";
        in.akhirSatker = "A";
        in.golongan = 0;
        in.optionHal = 2;
        in.hal1 = 3;
        in.hal2 = 1;
    };
    // Kinds 1 and 3 need month and year; kinds 2 and 6 need the planned date, and kind 6 does not
    // look at the month even when it is 0. With kind 0 neither is asked for, so the golongan
    // message comes first. A page range may start and end on the same page (2 to 2), but 3 to 2 is
    // refused.
    const std::vector<Case> cases = {
        {"month missing", [&](SalaryListInputs& in) { breakAll(in); in.month = 0; }, "BULAN TAHUN GAJI HARUS DI ISI"},
        {"year 0, kind 3", [&](SalaryListInputs& in) { breakAll(in); in.kind = 3; in.year = 0; }, "BULAN TAHUN GAJI HARUS DI ISI"},
        {"kind 2 without date", [&](SalaryListInputs& in) { breakAll(in); in.kind = 2; }, "TANGGAL RENCANA BAYAR HARUS DI ISI"},
        {"kind 6 without date", [&](SalaryListInputs& in) { breakAll(in); in.kind = 6; in.month = 0; }, "TANGGAL RENCANA BAYAR HARUS DI ISI"},
        {"no SKPD code", [&](SalaryListInputs& in) { breakAll(in); }, "KODE PILIHAN SKPD HARUS DI ISI"},
        {"no work-unit code", [&](SalaryListInputs& in) { breakAll(in); in.kdskpd = "001"; in.akhirSatker.clear(); },
         "KODE PILIHAN SATKER HARUS DI ISI"},
        {"range backwards", [&](SalaryListInputs& in) { breakAll(in); in.kdskpd = "001"; }, "KODE PILIHAN AKHIR SATKER SALAH "},
        {"no golongan", [&](SalaryListInputs& in) { breakAll(in); in.kdskpd = "001"; in.optionSatker = 1; },
         "KODE PILIHAN GOLONGAN HARUS DIISI "},
        {"page 0", [&](SalaryListInputs& in) { in.optionHal = 2; in.hal1 = 0; in.hal2 = 0; }, "NOMOR HALAMAN HARUS DIISI "},
        {"pages backwards", [&](SalaryListInputs& in) { in.optionHal = 2; in.hal1 = 3; in.hal2 = 2; }, "NOMOR AKHIR HALAMAN SALAH "},
        {"no kind yet", [&](SalaryListInputs& in) { in.kind = 0; in.month = 0; in.golongan = 0; }, "KODE PILIHAN GOLONGAN HARUS DIISI "},
        {"kind 1 ignores a planned date", [&](SalaryListInputs& in) { in.plannedDate = QDate(2012, 3, 5); }, ""},
        {"work-unit range not read for all SKPD", [&](SalaryListInputs& in) { in.awalSatker = "B"; in.akhirSatker = "A"; }, ""},
        {"pages 2 to 2", [&](SalaryListInputs& in) { in.optionHal = 2; in.hal1 = 2; in.hal2 = 2; }, ""},
    };
    for (const auto& c : cases) {
        SalaryListInputs in = valid();
        c.set(in);
        EXPECT_EQ(checkInputs(in), QString::fromLatin1(c.message)) << c.what;
    }
}

TEST(SalaryListRules, GolonganChoiceKeepsByTheFirstDigit) {
    // Choice 1 keeps all ranks, and choices 2 to 5 keep first digits 1 to 4. Choices 6 and 7 work
    // by exclusion: 6 drops 3 and 4, so 7A and an empty rank stay, and 7 drops 1 and 2, so 9Z
    // stays.
    struct Case { int choice; const char* rank; bool kept; } cases[] = {
        {1, "1A", true}, {1, "7A", true}, {2, "1D", true}, {2, "2A", false}, {2, "7A", false},
        {3, "2C", true}, {4, "3B", true}, {5, "4E", true}, {5, "5A", false},
        {6, "1A", true}, {6, "2D", true}, {6, "3A", false}, {6, "4A", false}, {6, "7A", true}, {6, "", true},
        {7, "3A", true}, {7, "4E", true}, {7, "9Z", true}, {7, "1A", false}, {7, "2B", false},
    };
    for (const auto& c : cases) EXPECT_EQ(keepsGolongan(c.choice, c.rank), c.kept) << c.choice << " " << c.rank;
}

TEST(SalaryListRules, RowsNumberedNineAPagePerWorkUnit) {
    db::ResultSet rs({"KDSATKER", "NORUT", "NOHAL", "KOTA"});
    // 19 rows fill two pages of nine and put one row on a third. Index 8 is the ninth row, still
    // on page 1, and index 9 opens page 2. Unit B starts at index 19, where both row and page
    // number return to 1.
    for (int i = 0; i < 19; ++i) rs.appendRow({QString("A"), QString(), QString(), QString("  BANDUNG  ")});
    for (int i = 0; i < 2; ++i) rs.appendRow({QString("B"), QString(), QString(), QString(".........")});
    numberRows(rs, QDate(2011, 11, 7));
    EXPECT_EQ(rs.text(8, "NORUT"), "9");
    EXPECT_EQ(rs.text(8, "NOHAL"), "1");
    EXPECT_EQ(rs.text(9, "NORUT"), "10");
    EXPECT_EQ(rs.text(9, "NOHAL"), "2");
    EXPECT_EQ(rs.text(18, "NOHAL"), "3");
    EXPECT_EQ(rs.text(19, "NORUT"), "1");
    EXPECT_EQ(rs.text(19, "NOHAL"), "1");
    // The town is trimmed before the date is added, and the day has two digits. A dotted
    // placeholder is treated like a town name.
    EXPECT_EQ(rs.text(0, "KOTA"), "BANDUNG,07 NOPEMBER 2011");
    EXPECT_EQ(rs.text(20, "KOTA"), ".........,07 NOPEMBER 2011");
}

TEST(SalaryListRules, OutputByKindAndChoice) {
    using T = report::OutputPlan::Target;
    // No page setup before a preview (it could not change the page shown);
    // before printing straight away it sets the paper printed on.
    struct Case { int kind; int pil; int hal; T target; bool setup; bool dialog; } cases[] = {
        {1, 1, 1, T::Preview, false, false}, {7, 1, 2, T::Preview, false, false},
        {1, 2, 1, T::Printer, false, true}, {7, 2, 2, T::Printer, false, true},
        {2, 2, 1, T::Printer, true, true},  {4, 2, 2, T::Printer, true, true}, {5, 2, 1, T::Printer, true, true},
        {3, 2, 1, T::Printer, true, true},  {3, 2, 2, T::Preview, false, true},
        {6, 2, 1, T::Preview, false, true},  {6, 2, 2, T::Preview, false, true}, {6, 1, 1, T::Preview, false, false},
    };
    // The print dialog follows the print choice (pil 2) even where the target is a preview. Kind 3
    // goes to the printer for all pages but to the preview for a page range; kind 6 goes to the
    // preview either way.
    for (const auto& c : cases) {
        SalaryListInputs in = valid();
        in.kind = c.kind;
        in.pilCetak = c.pil;
        in.optionHal = c.hal;
        // Set in all cases, so the expected 0 and 0 show that the range is ignored unless hal is
        // 2.
        in.hal1 = 2;
        in.hal2 = 4;
        const report::OutputPlan p = outputPlan(in);
        EXPECT_EQ(p.target, c.target) << c.kind << "/" << c.pil << "/" << c.hal;
        EXPECT_EQ(p.pageSetup, c.setup) << c.kind << "/" << c.pil << "/" << c.hal;
        EXPECT_EQ(p.printDialog, c.dialog) << c.kind << "/" << c.pil << "/" << c.hal;
        EXPECT_EQ(p.firstPage, c.hal == 2 ? 2 : 0);
        EXPECT_EQ(p.lastPage, c.hal == 2 ? 4 : 0);
    }
}

TEST(SalaryListRules, YearListReachesFiveYearsAhead) {
    const QStringList y = cetakgajifrm::yearEntries(2026);
    EXPECT_EQ(y.first(), "2010");
    EXPECT_EQ(y.last(), "2031");
    // The fixed entries 2010 to 2020 are always there; a later clock extends them.
    const QStringList early = cetakgajifrm::yearEntries(2012);
    EXPECT_EQ(early.size(), 11);
    EXPECT_EQ(early.last(), "2020");
    EXPECT_EQ(cetakgajifrm::yearEntries(2005).first(), "2010");  // a clock before 2010 still lists from 2010
    EXPECT_EQ(cetakgajifrm::yearEntries(2005).last(), "2020");
    // 2016 is the first clock year that extends the list, as 2016 + 5 passes 2020; 2015 would
    // still end at 2020.
    EXPECT_EQ(cetakgajifrm::yearEntries(2016).last(), "2021");
}

TEST(SalaryListRules, ShortfallColumnsAsTheTableSpellsThem) {
    const QStringList cols = kekuranganColumns();
    for (const char* c : {"KDSTAPEGBAARU", "TJISTRILAM", "TJTPPSELISELISIH", "PIWPSELISIIH", "PASKESSELIH", "PPAJAKSELIH",
                          "TJGURUBARU", "TJGURULAMA", "BERSIHTOTAL"})
        EXPECT_TRUE(cols.contains(c)) << c;
    // The regular spellings must be absent, since they would name columns the table does not have.
    // TJGURU has a new and an old column but no difference or total.
    for (const char* c : {"KDSTAPEGBARU", "TJISTRILAMA", "TJGURUSELISIH", "TJGURUTOTAL", "PIWPSELISIH"})
        EXPECT_FALSE(cols.contains(c)) << c;
    // New and old pay have 34 columns each, difference and total 29 each, 126 together; the count
    // also catches a name added or lost that the lists above do not mention.
    EXPECT_EQ(cols.size(), 34 + 34 + 29 + 29);
}
