/*
 * Checks the rule functions of the employees code with fixed inputs and fixed dates, without a
 * database or a screen. The refusal functions return the text to show the user, and an empty text
 * means that the input passes, so their tables pair an input with the exact message expected.
 * Where an input could break more than one rule, the expected message also pins down which check
 * comes first. Date and debt rules are compared with results worked out by hand.
 */
#include <QDate>
#include <gtest/gtest.h>

#include "employees/browser.h"
#include "employees/debts.h"
#include "employees/death.h"
#include "employees/effectivemonth.h"
#include "employees/familystore.h"
#include "employees/master.h"
#include "employees/nip.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {
QDate d(int y, int m, int day) { return QDate(y, m, day); }
// Expectations compare std::string, because gtest prints that readably when a comparison fails.
std::string s(const QString& t) { return t.toStdString(); }
}  // namespace

// The first number splits as 19640229, 199003, 1, 001: birth date, year and month of the CPNS
// date, sex, serial. It holds no day for the CPNS date, so that becomes the first of the month, 1
// March 1990.
TEST(NipRules, DecodesBirthCpnsMonthAndSex) {
    const NipParts p = decodeNip("196402291990031001");
    EXPECT_TRUE(p.decoded);
    EXPECT_EQ(p.birth, d(1964, 2, 29));
    EXPECT_EQ(p.tmtCapeg, d(1990, 3, 1));
    EXPECT_EQ(p.sex, 1);
    // The sex is the 15th digit: 19801231 200501 2 002 gives 2.
    EXPECT_EQ(decodeNip("198012312005012002").sex, 2);
    // Nine digits hold no dates, so nothing is decoded, although the lookup below accepts such a
    // number.
    EXPECT_FALSE(decodeNip("123456789").decoded);
    // The layout is right but 29 February 1965 does not exist, so the number counts as not
    // decoded.
    EXPECT_FALSE(decodeNip("196502291990031001").decoded);
}

TEST(NipRules, LookupChecksInTheirOrder) {
    // A fixed day keeps the birth-year limit from moving with the clock: 20090101 passes and
    // 20100101 is refused in the table.
    const QDate today(2026, 12, 27);  // latest birth year 2009
    // The mark at the end of a message tells which check refused. For February, day 29 of the
    // common year 1965 gives (5), while day 30 gives (6) even in the leap year 1964. Days 00 and
    // 32 give (7), and day 31 of a 30-day month gives (9). A letter at the front is caught early
    // as 2**, but one inside the CPNS year comes out as (10).
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"196402291990031001", ""},
        {"123456789", ""},
        {"196401311990031001", ""},
        {"12345678", "PENULISAN NIP SALAH 1*"},
        {"1964022919900310011", "PENULISAN NIP SALAH 1*"},
        {"1234567890", "PENULISAN NIP SALAH 1*"},
        {"000000000", "PENULISAN NIP SALAH 2**"},
        {"A64022919900310011", "PENULISAN NIP SALAH 2**"},
        {"193912311990031001", "PENULISAN NIP SALAH ***"},
        {"201001011990031001", "PENULISAN NIP SALAH ***"},
        {"200901012026031001", ""},
        {"196400101990031001", "PENULISAN NIP SALAH ****"},
        {"196413101990031001", "PENULISAN NIP SALAH ****"},
        {"196502291990031001", "PENULISAN NIP SALAH (5)"},
        {"196402301990031001", "PENULISAN NIP SALAH (6)"},
        {"196401001990031001", "PENULISAN NIP SALAH (7)"},
        {"196401321990031001", "PENULISAN NIP SALAH (7)"},
        {"196404311990031001", "PENULISAN NIP SALAH (9)"},
        {"196411311990031001", "PENULISAN NIP SALAH (9)"},
        {"196401311990131001", "PENULISAN NIP SALAH (10)"},
        {"196401311990001001", "PENULISAN NIP SALAH (10)"},
        {"19640131199A031001", "PENULISAN NIP SALAH (10)"},
        {"196401311990033001", "PENULISAN NIP SALAH (11)"},
        {"196401311990030001", "PENULISAN NIP SALAH (11)"},
    };
    // The number is streamed so that a failing row can be told from the others in the table.
    for (const auto& [nip, msg] : cases) EXPECT_EQ(s(nipLookupRefusal(nip, today)), msg) << nip;
}

TEST(NipRules, BioSaveAndNewNumberChecks) {
    // This record passes the whole save check, so a refusal in a case below must come from the one
    // field which that case changes.
    BioSaveFields ok{"196402291990031001", "BUDI", d(1964, 2, 29), d(1990, 3, 1), d(1990, 3, 1), 1};
    EXPECT_TRUE(bioSaveRefusal(ok).isEmpty());
    struct Case { const char* what; std::function<void(BioSaveFields&)> change; const char* msg; };
    // Wrong lengths have two messages: eight digits give "!" and ten give "!!". The name " AB " is
    // refused although it is four characters long with its blanks.
    const std::vector<Case> cases = {
        {"short", [](BioSaveFields& f) { f.nip = "12345678"; }, "Penulisan NIP SALAH !"},
        {"ten", [](BioSaveFields& f) { f.nip = "1234567890"; }, "Penulisan NIP SALAH !!"},
        {"zero", [](BioSaveFields& f) { f.nip = "000000000"; }, "PENULISAN NIP SALAH **"},
        {"name", [](BioSaveFields& f) { f.nama = " AB "; }, "Penulisan Nama Salah"},
        {"birth", [](BioSaveFields& f) { f.tgllhr = {}; }, "Tanggal Lahir Harus Di isi"},
        {"cpns", [](BioSaveFields& f) { f.tmtcapeg = {}; }, "TMT CPNS HARUS DI ISI"},
        {"spmt", [](BioSaveFields& f) { f.tmtskmt = {}; }, "Tanggal SPMT HARUS DIISI"},
        {"religion", [](BioSaveFields& f) { f.agama = 0; }, "AGAMA BELUM DIPILIH !"},
    };
    for (const Case& c : cases) {
        // Each case works on a fresh copy, otherwise the damage done by one case would reach the
        // next and an earlier check would answer for it.
        BioSaveFields f = ok;
        c.change(f);
        EXPECT_EQ(s(bioSaveRefusal(f)), c.msg) << c.what;
    }
    // A new number has nine or eighteen digits, and blanks around it do no harm.
    for (const char* good : {"123456789", "196402291990031001", " 123456789 "}) EXPECT_TRUE(newNipRefusal(good).isEmpty()) << good;
    // The lengths 8, 10, 17 and 19 lie just beside the valid ones. The other texts have a valid
    // length but are all zeros or contain a letter, a blank or a dash.
    for (const char* bad : {"12345678", "1234567890", "12345678901234567", "1234567890123456789", "A23456789", "000000000",
                            "1990031520150310AB", "12345678O", "1234 5678", "19900315201503100-"})
        EXPECT_EQ(s(newNipRefusal(bad)), "NIP BARU SALAH") << bad;
}

TEST(EffectiveMonth, CutOffDay) {
    // Up to and including the cut-off day the result is the first of the next month, after it the
    // month after that: with cut-off 20, 20 March gives 1 April and 21 March gives 1 May. 31
    // December is past the cut-off and lands in February of the next year. With cut-off 31 the
    // later month is not reached, even on the last day of March.
    const std::vector<std::tuple<QDate, int, QDate>> cases = {
        {d(2024, 3, 20), 20, d(2024, 4, 1)}, {d(2024, 3, 21), 20, d(2024, 5, 1)}, {d(2024, 12, 31), 20, d(2025, 2, 1)},
        {d(2024, 3, 1), 20, d(2024, 4, 1)},  {d(2024, 3, 31), 31, d(2024, 4, 1)}, {d(2024, 2, 29), 31, d(2024, 3, 1)},
        {d(2024, 3, 21), 0, d(2024, 5, 1)},
    };
    for (const auto& [today, cut, want] : cases) EXPECT_EQ(effectiveMonth(today, cut), want) << s(today.toString());
    // This one knows no cut-off day: the middle and the end of a month both give the next first.
    EXPECT_EQ(firstOfNextMonth(d(2024, 3, 15)), d(2024, 4, 1));
    EXPECT_EQ(firstOfNextMonth(d(2024, 12, 31)), d(2025, 1, 1));
}

TEST(DebtSchedule, PlansAndSchedules) {
    // `last` is the remainder after the full instalments and 0 when there is none. `end` is the
    // month after the last instalment, not the month of it.
    struct Case { int64_t amount, instalment; QDate first; int months; int64_t last; QDate end; std::vector<int64_t> rows; };
    // 1,000,000 in steps of 300,000 gives three full instalments and a rest of 100,000, so four
    // months. Starting in March 2012, the last falls in June and the end is 1 July. An amount
    // below one instalment gives a single month with the whole amount as its last payment.
    const std::vector<Case> cases = {
        {1000000, 300000, d(2012, 3, 1), 4, 100000, d(2012, 7, 1), {300000, 300000, 300000, 100000}},
        {900000, 300000, d(2012, 3, 1), 3, 0, d(2012, 6, 1), {300000, 300000, 300000}},
        {100000, 300000, d(2012, 3, 1), 1, 100000, d(2012, 4, 1), {100000}},
        {400000, 100000, d(2012, 12, 1), 4, 0, d(2013, 4, 1), {100000, 100000, 100000, 100000}},
    };
    for (const Case& c : cases) {
        const auto plan = planDebt(c.amount, c.instalment, c.first);
        // Must stop the test here, since the plan is dereferenced in the lines below.
        ASSERT_TRUE(plan);
        EXPECT_EQ(plan->months, c.months);
        EXPECT_EQ(plan->lastAmount, c.last);
        EXPECT_EQ(plan->end, c.end);
        const auto rows = debtSchedule(c.instalment, c.first, *plan);
        // The loop indexes the expected rows by the position in the real ones, so the sizes have
        // to match first.
        ASSERT_EQ(rows.size(), c.rows.size());
        int64_t sum = 0;
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].month, c.first.addMonths(static_cast<int>(i)));
            EXPECT_EQ(rows[i].amount, c.rows[i]);
            sum += rows[i].amount;
        }
        // The instalments must add up to the debt exactly, with the remainder neither dropped nor
        // rounded up to a full instalment.
        EXPECT_EQ(sum, c.amount);
    }
    // Without an amount, an instalment or a valid first month there is no plan. The reason is an
    // optional output, which the later calls leave out.
    QString why;
    EXPECT_FALSE(planDebt(0, 1, d(2012, 3, 1), &why));
    EXPECT_EQ(s(why), "PENGISIAN HUTANG BELUM LENGKAP");
    EXPECT_FALSE(planDebt(1, 0, d(2012, 3, 1)));
    EXPECT_FALSE(planDebt(1, 1, QDate()));
}

TEST(DeathRecordRules, ProposedStopDate) {
    // The months count from the first of the month after the death: 15 March becomes 1 April, and
    // four months on is 1 August.
    EXPECT_EQ(proposedStopDate(d(2024, 3, 15), 4), d(2024, 8, 1));
    EXPECT_EQ(proposedStopDate(d(2024, 3, 15), 12), d(2025, 4, 1));
    // A death on the 31st shifts nothing, because the count starts at 1 September and four months
    // lead to 1 January.
    EXPECT_EQ(proposedStopDate(d(2024, 8, 31), 4), d(2025, 1, 1));
    EXPECT_EQ(proposedStopDate(d(2024, 3, 15), 24), d(2026, 4, 1));
    EXPECT_FALSE(proposedStopDate(QDate(), 4).isValid());
    // 24 is kept as it is, while 5 and 0 fall back to 4.
    EXPECT_EQ(continuedPayItem(24), 24);
    EXPECT_EQ(continuedPayItem(5), 4);
    EXPECT_EQ(continuedPayItem(0), 4);
}

TEST(FamilyChecks, InTheirOrder) {
    // The age limits are measured against this day, so it is fixed.
    const QDate today(2024, 6, 15);
    FamilyRecord ok;
    ok.kdhubkel = "10";
    ok.tgllhr = d(1980, 1, 1);
    ok.kdjenkel = 2;
    EXPECT_TRUE(familyRefusal(ok, true, today).isEmpty());
    // `known` is passed on as the second argument of familyRefusal. When it is false the relation
    // is refused, although the record itself is valid.
    struct Case { const char* what; std::function<void(FamilyRecord&)> change; bool known; const char* msg; };
    // The spouse's age limit lies above ten full years. From 15 June 2024, a birth on 15 July 2013
    // (10 years 11 months) is refused and one on 29 June 2013 (16 days older) passes. Likewise a
    // marriage exactly ten years after birth is refused and one after eleven passes. Codes 60 and
    // 11 skip the spouse's age test.
    const std::vector<Case> cases = {
        {"unknown code", [](FamilyRecord&) {}, false, "HUBUNGAN KELUARGA HARUS DIPILIH"},
        {"no birth", [](FamilyRecord& m) { m.tgllhr = {}; }, true, "TANGGAL LAHIR HARUS DIISI"},
        {"spouse 10y11m16d passes", [&](FamilyRecord& m) { m.tgllhr = today.addYears(-10).addMonths(-11).addDays(-16); }, true, ""},
        {"spouse 10y11m refused", [&](FamilyRecord& m) { m.tgllhr = today.addYears(-10).addMonths(-11); }, true,
         "USIA SUAMI ISTRI <= 10 THN ?????"},
        {"sixth spouse no age test", [&](FamilyRecord& m) { m.kdhubkel = "60"; m.tgllhr = today.addYears(-5); }, true, ""},
        {"child no age test", [&](FamilyRecord& m) { m.kdhubkel = "11"; m.tgllhr = today.addYears(-1); }, true, ""},
        {"marriage on birth date", [](FamilyRecord& m) { m.tglnikah = m.tgllhr; }, true, "PENGISIAN TANGGAL NIKAH SALAH ?????"},
        {"married at 10", [](FamilyRecord& m) { m.tglnikah = m.tgllhr.addYears(10); }, true, "APA IYA USIA < 10 THN MENIKAH ?????"},
        {"married at 11", [](FamilyRecord& m) { m.tglnikah = m.tgllhr.addYears(11); }, true, ""},
        {"death on birth", [](FamilyRecord& m) { m.tglwafat = m.tgllhr; }, true, "PENGISIAN TANGGAL WAFAT SALAH ?????"},
        {"sks without end", [](FamilyRecord& m) { m.tglsks = d(2020, 1, 1); }, true, "TGL AKHIR SKS HARUS DIISI !!"},
        {"sks end on start", [](FamilyRecord& m) { m.tglsks = m.tatsks = d(2020, 1, 1); }, true, "TGL AKHIR SKS SALAH !!"},
        {"no sex", [](FamilyRecord& m) { m.kdjenkel = 0; }, true, "JENIS KELAMIN HARUS DIISI !!"},
    };
    for (const Case& c : cases) {
        FamilyRecord m = ok;
        c.change(m);
        EXPECT_EQ(s(familyRefusal(m, c.known, today)), c.msg) << c.what;
    }
}

TEST(PayComponents, StatusRules) {
    // The percentage is optional: statuses 3 and 4 set one, while status 1 leaves it empty, as the
    // last line checks.
    EXPECT_EQ(statusEffect(3).prsngapok->truncated(), 80);
    EXPECT_TRUE(statusEffect(3).clearStop);
    EXPECT_EQ(statusEffect(4).prsngapok->truncated(), 100);
    EXPECT_TRUE(statusEffect(27).openDeathRecord);
    for (int code : {22, 23, 24, 27, 28}) EXPECT_TRUE(statusEffect(code).stopGroup) << code;
    EXPECT_FALSE(statusEffect(4).stopGroup);
    EXPECT_FALSE(statusEffect(1).prsngapok);
}

TEST(BrowserRules, SortAndPattern) {
    // The rows stand in the order 3, 1, 2, which is neither ascending nor descending, so a sort
    // that does nothing cannot pass by chance.
    std::vector<ListRow> rows = {{"3", "BUDI", "PRIA", "", "3A", "X", d(1970, 1, 1)},
                                 {"1", "ani", "WANITA", "PNS", "2B", "Y", d(1960, 1, 1)},
                                 {"2", "CITRA", "WANITA", "", "4A", "", d(1980, 1, 1)}};
    // Joins the numbers in row order, so that one short text shows the whole sort result.
    const auto nips = [](const std::vector<ListRow>& r) {
        QString out;
        for (const ListRow& x : r) out += x.nip;
        return out.toStdString();
    };
    EXPECT_EQ(nips(sortedRows(rows, SortKey::Nip, false)), "123");
    EXPECT_EQ(nips(sortedRows(rows, SortKey::Nip, true)), "321");
    // Names sort without regard to case: "ani" comes before "BUDI". A plain character comparison
    // would put the lower-case name last and give 321.
    EXPECT_EQ(nips(sortedRows(rows, SortKey::Nama, false)), "132");
    EXPECT_EQ(nips(sortedRows(rows, SortKey::TglLahir, true)), "231");
    EXPECT_EQ(nips(sortedRows(rows, SortKey::Pangkat, false)), "132");
    EXPECT_EQ(nips(sortedRows(rows, SortKey::None, false)), "312");
    // The search text is trimmed and upper-cased, and % and _ are escaped so that LIKE takes them
    // as plain characters. The outer % signs are the real wildcards.
    EXPECT_EQ(s(nameLikePattern(" sa%r_i ")), "%SA\\%R\\_I%");
    EXPECT_EQ(searchModeAt(1), SearchMode::All);
    EXPECT_EQ(searchModeAt(0), SearchMode::None);
    EXPECT_EQ(s(deleteQuestion("123456789", "BUDI")),
              "PERINGATAN !!!\r----------------\rANDA YAKIN DATA INI \rNIP :123456789\rNAMA : BUDI\rAKAN DIHAPUS DARI DATABASE ???");
}

TEST(Photo, RefusesWhatIsNoUsablePicture) {
    // Empty data and data that cannot be decoded as an image get the same message.
    EXPECT_EQ(s(photoRefusal(QByteArray())), "FILE FOTO TIDAK DAPAT DIPAKAI");
    EXPECT_EQ(s(photoRefusal(QByteArray("not a picture"))), "FILE FOTO TIDAK DAPAT DIPAKAI");
}
