/*
 * Tests the family rule on members built in memory, with no database. Small builders make a member
 * who is entitled unless a date or mark says otherwise, and the tables then change one condition
 * at a time around its limit. The checks go from the age limits and the classes of member codes to
 * the whole judgement, which yields the family code, the members not entitled and, among those,
 * the ones that still need a mark.
 */
#include <QDate>
#include <gtest/gtest.h>

#include "employees/family.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {

QDate d(int y, int m, int day) { return QDate(y, m, day); }

// With the defaults this spouse counts: married, neither divorced nor dead, and marked 2.
FamilyMember spouse(const QString& kd, QDate cerai = {}, QDate wafat = {}, int tunjang = 2) {
    FamilyMember m;
    m.kdhubkel = kd;
    m.tglnikah = d(1990, 1, 1);
    m.tglcerai = cerai;
    m.tglwafat = wafat;
    m.kdtunjang = tunjang;
    return m;
}

// tatsks is the last day the child's certificate covers; left null, the child has none and the
// limit of usia21 applies.
FamilyMember child(const QString& kd, QDate lahir, QDate tatsks = {}, int tunjang = 2) {
    FamilyMember m;
    m.kdhubkel = kd;
    m.tgllhr = lahir;
    m.tatsks = tatsks;
    m.kdtunjang = tunjang;
    return m;
}

// Sets one date chosen by member pointer. The member comes in by value, so the one passed stays as
// it was.
FamilyMember with(FamilyMember m, QDate FamilyMember::*field, QDate v) {
    m.*field = v;
    return m;
}

struct RuleCase {
    const char* what;
    std::vector<FamilyMember> members;
    QDate date;
    const char* code;
    QStringList notEntitled;
};

const QDate kJudged = d(2024, 6, 1);
const QDate kBorn = d(2000, 3, 15);  // usia21 = 1 Apr 2021, usia25 = 1 Apr 2025

}  // namespace

TEST(FamilyRule, AgeLimitsAreFirstDaysAfterTheBirthdayMonth) {
    EXPECT_EQ(usia21(kBorn), d(2021, 4, 1));
    EXPECT_EQ(usia25(kBorn), d(2025, 4, 1));
    // The 21st birthday falls in December 2024, so the first day of the following month lies in
    // the next year.
    EXPECT_EQ(usia21(d(2003, 12, 31)), d(2025, 1, 1));
    // 2025 has no 29 February, yet the limit is still 1 March because only the birthday's month
    // matters.
    EXPECT_EQ(usia25(d(2000, 2, 29)), d(2025, 3, 1));
    EXPECT_FALSE(usia21(QDate()).isValid());
}

TEST(FamilyRule, MemberClassesByCode) {
    // The cases fix the edges: 60 is still a spouse but 70 is not, 01 is no child although 11 is,
    // and the letters A to E give a stepchild, in lower case too. Codes that are empty or three
    // characters long fall to Other.
    const std::vector<std::pair<QString, MemberClass>> cases = {
        {"00", MemberClass::Employee},     {"10", MemberClass::Spouse},      {"60", MemberClass::Spouse},
        {"70", MemberClass::Other},        {"11", MemberClass::NaturalChild}, {"99", MemberClass::NaturalChild},
        {"01", MemberClass::Other},        {"1A", MemberClass::StepChild},   {"1E", MemberClass::StepChild},
        {"1c", MemberClass::StepChild},    {"1F", MemberClass::Other},       {"1G", MemberClass::AdoptedChild},
        {"1H", MemberClass::Other},        {"", MemberClass::Other},         {"101", MemberClass::Other},
    };
    for (const auto& [code, cls] : cases) EXPECT_EQ(memberClass(code), cls) << code.toStdString();
}

TEST(FamilyRule, CasesOfTheRule) {
    // For kBorn without a certificate, 1 March 2021 still counts and 1 April 2021 does not. With a
    // certificate reaching the judged date the child counts up to and including 1 April 2025 and
    // is out on 1 May. A death date, or a child's marriage date, excludes even when it lies after
    // the judged date, while a divorce excludes only from the day after it. Mark 1 always
    // excludes; marks 0 and 3 do not.
    const std::vector<RuleCase> cases = {
        {"nobody", {}, kJudged, "1000", {}},
        {"spouse divorced on the date counts", {spouse("10", kJudged)}, kJudged, "1100", {}},
        {"spouse divorced the day before is out", {spouse("10", kJudged.addDays(-1))}, kJudged, "1000", {"10"}},
        {"spouse dying after the date is already out", {spouse("10", {}, d(2030, 1, 1))}, kJudged, "1000", {"10"}},
        {"two spouses count as one", {spouse("10"), spouse("20")}, kJudged, "1100", {}},
        {"spouse marked 1 never counts", {spouse("10", {}, {}, 1)}, kJudged, "1000", {"10"}},
        {"spouse marked 3 counts", {spouse("10", {}, {}, 3)}, kJudged, "1100", {}},
        {"spouse with no status counts", {spouse("10", {}, {}, 0)}, kJudged, "1100", {}},
        {"child before usia21 without certificate", {child("11", kBorn)}, d(2021, 3, 1), "1001", {}},
        {"child at usia21 without certificate", {child("11", kBorn)}, d(2021, 4, 1), "1000", {"11"}},
        {"child at usia21 certificate a day short", {child("11", kBorn, d(2021, 3, 31))}, d(2021, 4, 1), "1000", {"11"}},
        {"child at usia21 certificate to the date", {child("11", kBorn, d(2021, 4, 1))}, d(2021, 4, 1), "1001", {}},
        {"child at usia25 with certificate", {child("11", kBorn, d(2025, 4, 1))}, d(2025, 4, 1), "1001", {}},
        {"child after usia25 even with certificate", {child("11", kBorn, d(2030, 1, 1))}, d(2025, 5, 1), "1000", {"11"}},
        {"child with a marriage date", {with(child("11", kBorn), &FamilyMember::tglnikah, d(2040, 1, 1))}, d(2010, 1, 1), "1000", {"11"}},
        {"child with a death date", {with(child("11", kBorn), &FamilyMember::tglwafat, d(2040, 1, 1))}, d(2010, 1, 1), "1000", {"11"}},
        {"child without birth date", {child("11", QDate())}, kJudged, "1000", {"11"}},
        {"child born after the date counts", {child("11", d(2030, 1, 1))}, kJudged, "1001", {}},
        {"child marked 1 never counts", {child("11", d(2020, 1, 1), {}, 1)}, kJudged, "1000", {"11"}},
        {"child marked 3 counts", {child("11", d(2020, 1, 1), {}, 3)}, kJudged, "1001", {}},
        {"three natural children give 2", {child("11", d(2015, 1, 1)), child("12", d(2016, 1, 1)), child("13", d(2017, 1, 1))}, kJudged, "1002", {}},
        {"one natural and two adopted give 2", {child("11", d(2015, 1, 1)), child("1G", d(2016, 1, 1)), child("2G", d(2017, 1, 1))}, kJudged, "1002", {}},
        {"two adopted alone give 1", {child("1G", d(2016, 1, 1)), child("2G", d(2017, 1, 1))}, kJudged, "1001", {}},
        {"stepchild 1C tested like a natural child", {child("1C", kBorn)}, d(2021, 4, 1), "1000", {"1C"}},
        {"stepchild and natural child", {child("11", d(2015, 1, 1)), child("1A", d(2016, 1, 1))}, kJudged, "1002", {}},
        {"1F and 1H ignored and not marked", {child("1F", d(2015, 1, 1)), child("1H", QDate())}, kJudged, "1000", {}},
        {"spouse and two children", {spouse("10"), child("11", d(2015, 1, 1)), child("12", d(2016, 1, 1))}, kJudged, "1102", {}},
        {"marks by class: spouses, natural, step, adopted",
         {child("1G", QDate()), child("1A", QDate()), child("11", QDate()), spouse("20", {}, {}, 1)}, kJudged, "1000",
         {"20", "11", "1A", "1G"}},
    };
    for (const RuleCase& c : cases) {
        const FamilyCount got = judgeFamily(c.members, c.date);
        EXPECT_EQ(got.kdjiwa, QString::fromLatin1(c.code)) << c.what;
        // The order counts as well: in the last row 1G, 1A, 11 and 20 go in, and 20, 11, 1A and 1G
        // must come out, grouped by class.
        EXPECT_EQ(got.notEntitled, c.notEntitled) << c.what;
    }
}

TEST(FamilyRule, OnlyTheFirstTenOfAClassCanCount) {
    std::vector<FamilyMember> members;
    // Codes 11 to 19 have no birth date, so they are not entitled, yet they use up nine of the ten
    // natural child slots.
    for (int i = 1; i <= 9; ++i) members.push_back(child(QStringLiteral("1%1").arg(i), QDate()));
    members.push_back(child("2A", QDate()));          // stepchild, its own slots
    members.push_back(child("21", d(2015, 1, 1)));    // tenth natural child: counts
    members.push_back(child("22", d(2015, 1, 1)));    // eleventh: tested, cannot count
    members.push_back(child("23", QDate()));          // beyond the slots, still marked
    const FamilyCount got = judgeFamily(members, kJudged);
    // Only 21 counts. If the stepchild took a natural slot, 21 would be the eleventh and the code
    // 1000; if 22 counted, the code would be 1002.
    EXPECT_EQ(got.kdjiwa, "1001");
    EXPECT_TRUE(got.notEntitled.contains("23"));
    EXPECT_FALSE(got.notEntitled.contains("22"));
    // Nine children without birth date, the stepchild 2A and 23 make eleven; 22 passes the test
    // and so is not listed, though he is not counted either.
    EXPECT_EQ(got.notEntitled.size(), 11);
}

TEST(FamilyRule, AlreadyMarkedMembersNeedNoNewMark) {
    const FamilyCount got = judgeFamily({spouse("10", {}, {}, 1), child("11", QDate(), {}, 2)}, kJudged);
    EXPECT_EQ(got.notEntitled, (QStringList{"10", "11"}));
    // The spouse already carries mark 1, so only the child, still at 2, has to be written.
    EXPECT_EQ(got.toMark, QStringList{"11"});
}
