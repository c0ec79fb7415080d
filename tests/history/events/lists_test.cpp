// Personnel lists against the test database: who is listed, in what order,
// and with which values.
#include <gtest/gtest.h>

#include "eventsfixture.h"
#include "history/events/personnel.h"

using namespace vendaro;
using namespace vendaro::history;
using namespace vendaro::test;

namespace {

// Keeps the row order, so one comparison with an expected list checks both who is listed and in
// what order.
QStringList nips(const db::ResultSet& rs) {
    QStringList l;
    for (int r = 0; r < rs.rowCount(); ++r) l << rs.text(r, "NIP");
    return l;
}

}  // namespace

class ListsTest : public EventsDbTest {};

// A person belongs to the month reached by adding BUP years to TGLLHR. A03 shows that status 23
// does not remove anyone, while a null in either column does.
TEST_F(ListsTest, BupListsTheMonthOfBirthPlusRetirementAge) {
    // 1964 + 57 gives 2021, which has no 29 February. The sum must fall back to the 28th; rolling
    // on to 1 March would move A01 into the March list below.
    addEmployee(conn(), "A01", {{"TGLLHR", QDate(1964, 2, 29)}, {"BUP", 57}});                      // 28 Feb 2021
    addEmployee(conn(), "A02", {{"TGLLHR", QDate(1963, 2, 10)}, {"BUP", 58}, {"KDFUNGSI", "10001"}});  // Feb 2021
    addEmployee(conn(), "A03", {{"TGLLHR", QDate(1961, 2, 1)}, {"BUP", 60}, {"KDSTAPEG", 23}});       // Feb 2021, retired
    addEmployee(conn(), "A04", {{"TGLLHR", QDate(1965, 2, 10)}, {"BUP", QVariant()}});                // no age: never
    addEmployee(conn(), "A05", {{"TGLLHR", QVariant()}, {"BUP", 56}});                                // no birth date
    // 1 March 1965 + 56 years is 1 March 2021, the first day outside February.
    addEmployee(conn(), "A06", {{"TGLLHR", QDate(1965, 3, 1)}, {"BUP", 56}});                         // March 2021
    // The position has two dated rows: the employee is listed once, with the newest name.
    insertRow(conn(), "JABATAN_TBL", {{"TMTJABATAN", QDate(2010, 1, 1)}, {"KDJABATAN", "10001"}, {"NMJABATAN", "GURU LAMA"}});
    insertRow(conn(), "JABATAN_TBL", {{"TMTJABATAN", QDate(2015, 1, 1)}, {"KDJABATAN", "10001"}, {"NMJABATAN", "GURU MADYA"}});

    const db::ResultSet feb = bupList(conn(), 2, 2021);
    EXPECT_EQ(feb.columns(), (QStringList{"NIP", "NAMA", "TGLLHR", "KDPANGKAT", "KDESELON", "BUP", "NMJABATAN"}));
    // By birth date: 1961, 1963, 1964. This is the reverse of the insertion order, so an unsorted
    // result would fail.
    EXPECT_EQ(nips(feb), (QStringList{"A03", "A02", "A01"}));
    EXPECT_EQ(feb.text(1, "NMJABATAN"), "GURU MADYA");
    EXPECT_EQ(feb.text(0, "NMJABATAN"), "");  // no functional post, still listed
    EXPECT_EQ(nips(bupList(conn(), 3, 2021)), QStringList{"A06"});
    EXPECT_TRUE(bupList(conn(), 4, 2021).isEmpty());
}

// The order is rank first, then TJESELON, then TJFUNGSI, the higher value coming first each time.
TEST_F(ListsTest, SatkerListOrdersByRankAndAllowancesAndNamesTheStatus) {
    addEmployee(conn(), "B01", {{"KDPANGKAT", "3A"}, {"TJESELON", 0}, {"KDSTAPEG", 3}});
    // The stop date lies in the past, yet B02 is expected: this list does not filter on TMTSTOP.
    addEmployee(conn(), "B02", {{"KDPANGKAT", "3B"}, {"KDSTAPEG", 27}, {"TMTSTOP", QDate(2015, 1, 31)}});
    addEmployee(conn(), "B03", {{"KDPANGKAT", "3A"}, {"TJESELON", 540000}, {"KDSTAPEG", QVariant()}});
    addEmployee(conn(), "B04", {{"KDPANGKAT", "3A"}, {"TJESELON", 0}, {"TJFUNGSI", 300000}, {"KDSTAPEG", 23}});
    addEmployee(conn(), "B05", {{"KDSATKER", kUnitB}});

    const db::ResultSet rs = satkerList(conn(), kUnitA);
    EXPECT_EQ(rs.columns().size(), 14);
    // B02 leads with 3B. Among the 3A rows B03 has TJESELON 540000, and B04 has TJFUNGSI 300000,
    // which puts it before B01. B05 belongs to the other unit.
    EXPECT_EQ(nips(rs), (QStringList{"B02", "B03", "B04", "B01"}));
    QStringList status;
    for (int r = 0; r < rs.rowCount(); ++r) status << rs.text(r, "KDSTAPEG");
    // KDSTAPEG returns a name here, not the code. In row order the codes are 27, null, 23 and 3,
    // so a missing status also reads PNS.
    EXPECT_EQ(status, (QStringList{"PNS", "PNS", "PNS", "CPNS"}));
    EXPECT_TRUE(satkerList(conn(), "D99").isEmpty());
}

TEST_F(ListsTest, StopListTakesTheMonthOrThePlannedDateWithinTheUsersSkpds) {
    // C01 and C02 sit on the first and last day of March and C03 on the day after, so both ends of
    // the month are tested.
    addEmployee(conn(), "C01", {{"TMTSTOP", QDate(2015, 3, 1)}});
    addEmployee(conn(), "C02", {{"TMTSTOP", QDate(2015, 3, 31)}});
    addEmployee(conn(), "C03", {{"TMTSTOP", QDate(2015, 4, 1)}});
    // Stops in March too, but appears in no expected list: KDSKPD 002 is outside what op1 may see.
    addEmployee(conn(), "C04", {{"TMTSTOP", QDate(2015, 3, 15)}, {"KDSKPD", "002"}, {"KDSATKER", "D01001002000001"}});
    // A status code without a name drops the employee from this list, unlike the BUP list, which
    // keeps a person without a post name.
    addEmployee(conn(), "C05", {{"TMTSTOP", QDate(2015, 3, 15)}, {"KDSTAPEG", 99}});  // status without a name
    addEmployee(conn(), "C06", {{"TMTSTOP", QDate(2015, 3, 20)}, {"KDSATKER", kUnitB}});

    // Kinds 1 and 7 select by month, kinds 2 and 5 by the exact planned date. Kind 2 gets March as
    // its month as well, but returns only C02, who stops on the planned 31 March. Kind 4 without a
    // planned date finds nothing, although March has stops.
    struct Case {
        int kind;
        QDate month, planned;
        QStringList expected;
    } cases[] = {
        {1, QDate(2015, 3, 1), {}, {"C01", "C02", "C06"}},
        {7, QDate(2015, 3, 1), {}, {"C01", "C02", "C06"}},
        {1, QDate(2015, 4, 1), {}, {"C03"}},
        {2, QDate(2015, 3, 1), QDate(2015, 3, 31), {"C02"}},
        {5, {}, QDate(2015, 3, 20), {"C06"}},
        {4, QDate(2015, 3, 1), {}, {}},
    };
    for (const Case& c : cases) {
        const db::ResultSet rs = stopList(conn(), {c.kind, c.month, c.planned, "op1"});
        EXPECT_EQ(nips(rs), c.expected) << "kind " << c.kind;
    }
    const db::ResultSet rs = stopList(conn(), {1, QDate(2015, 3, 1), {}, "op1"});
    EXPECT_EQ(rs.columns(), (QStringList{"NIP", "NAMA", "TGLLHR", "KDPANGKAT", "GAPOK", "NMSTAPEG", "KDSATKER", "NMSATKER"}));
    EXPECT_EQ(rs.text(2, "NMSATKER"), "SMP NEGERI 2");
    // A user without any SKPD gets an empty list, not an unrestricted one.
    EXPECT_TRUE(stopList(conn(), {1, QDate(2015, 3, 1), {}, "nobody"}).isEmpty());
}

TEST_F(ListsTest, BirthdayLinesPadTheNameAndRightAlignTheAge) {
    addEmployee(conn(), "D01", {{"NAMA", "SITI AMINAH"}, {"TGLLHR", QDate(1990, 5, 12)}});
    addEmployee(conn(), "D02", {{"NAMA", "BUDI"}, {"TGLLHR", QDate(2016, 5, 12)}});
    addEmployee(conn(), "D03", {{"NAMA", "ANI"}, {"TGLLHR", QDate(1960, 5, 12)}});
    addEmployee(conn(), "D04", {{"NAMA", "LEAP"}, {"TGLLHR", QDate(1988, 2, 29)}});
    addEmployee(conn(), "D05", {{"NAMA", "OTHER"}, {"TGLLHR", QDate(1990, 5, 13)}});

    // The match is on day and month; D05, one day later, stays out. The oldest comes first, an
    // order that neither NIP nor name would give.
    const QStringList lines = birthdayLines(conn(), QDate(2025, 5, 12));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0], QString("ANI").leftJustified(50) + " 12-05-1960  (65 thn)");
    EXPECT_EQ(lines[1], QString("SITI AMINAH").leftJustified(50) + " 12-05-1990  (35 thn)");
    // 2025 - 2016 = 9, padded to two places so that the closing brackets line up under 65 and 35.
    EXPECT_EQ(lines[2], QString("BUDI").leftJustified(50) + " 12-05-2016  ( 9 thn)");
    // Someone born on 29 February is not moved to the 28th in a common year; the line appears only
    // when the date asked for is 29 February itself.
    EXPECT_TRUE(birthdayLines(conn(), QDate(2025, 2, 28)).isEmpty());
    EXPECT_EQ(birthdayLines(conn(), QDate(2024, 2, 29)).size(), 1);
    EXPECT_TRUE(birthdayLines(conn(), QDate()).isEmpty());
}

TEST_F(ListsTest, SalaryHistoryListsKnownKindsNewestFirstMonthlyBeforeOthers) {
    addEmployee(conn(), "E01", {{"NAMA", "EKO"}, {"TMTCAPEG", QDate(2000, 3, 1)}});
    addLine(conn(), QDate(2015, 1, 1), 1, "E01", "001", kUnitA, "3A", 2000000);
    // Added before the kind 1 line of the same date, so insertion order cannot produce the
    // expected order by accident.
    addLine(conn(), QDate(2015, 2, 1), 2, "E01", "001", kUnitA, "3A", 2000000);
    addLine(conn(), QDate(2015, 2, 1), 1, "E01", "001", kUnitA, "3A", 2100000);
    addLine(conn(), QDate(2015, 3, 1), 9, "E01", "001", kUnitA, "3A", 2100000);  // kind without a name
    addLine(conn(), QDate(2015, 1, 1), 1, "X99", "001", kUnitA, "3A", 1000000);  // no master row

    SalaryHistory h = salaryHistory(conn(), "E01");
    EXPECT_EQ(h.nama, "EKO");
    EXPECT_EQ(h.tmtcapeg, QDate(2000, 3, 1));
    // E01 has four lines, but kind 9 has no name and is left out. It is the newest, so it would
    // otherwise take row 0.
    ASSERT_EQ(h.lines.rowCount(), 3);
    EXPECT_EQ(h.lines.columns(), (QStringList{"NIP", "TGLGAJI", "NMGAJI", "KDJNSTRANS"}));
    EXPECT_EQ(h.lines.text(0, "NMGAJI"), "GAJI INDUK");
    EXPECT_EQ(h.lines.date(0, "TGLGAJI"), QDate(2015, 2, 1));
    EXPECT_EQ(h.lines.text(1, "NMGAJI"), "GAJI SUSULAN");
    EXPECT_EQ(h.lines.date(2, "TGLGAJI"), QDate(2015, 1, 1));
    // Date and kind together pick the line: kind 2 of the same day has 2000000.
    EXPECT_EQ(salaryLine(conn(), "E01", QDate(2015, 2, 1), 1).money(0, "GAPOK"), 2100000);

    // Without a master row the name is blank, but the salary line is still listed.
    h = salaryHistory(conn(), "X99");
    EXPECT_EQ(h.nama, "");
    EXPECT_EQ(h.lines.rowCount(), 1);
    EXPECT_TRUE(salaryHistory(conn(), "").lines.isEmpty());
}

TEST_F(ListsTest, IncomeLetterTakesTheLatestMonthlyLineAndItsTitle) {
    // The amounts choose the title, not the codes: each February line carries both KDESELON 32 and
    // KDFUNGSI 10001. A TJFUNGSI above zero wins over TJESELON, and with both at zero the title is
    // Staff.
    struct Case {
        qlonglong tjeselon, tjfungsi;
        QString expected;
    } cases[] = {{0, 0, "Staff"}, {540000, 0, "Eselon 32"}, {0, 300000, "GURU MADYA"}, {540000, 300000, "GURU MADYA"}};
    insertRow(conn(), "JABATAN_TBL", {{"TMTJABATAN", QDate(2010, 1, 1)}, {"KDJABATAN", "10001"}, {"NMJABATAN", "GURU MADYA"}});
    for (const Case& c : cases) {
        // Clears the previous round, whose lines have the same dates and kinds but other
        // allowances.
        conn().exec("DELETE FROM FGAJI");
        addLine(conn(), QDate(2015, 1, 1), 1, "F01", "001", kUnitA, "3A", 2000000);
        addLine(conn(), QDate(2015, 2, 1), 1, "F01", "001", kUnitA, "3B", 2100000,
                {{"KDESELON", "32"}, {"TJESELON", c.tjeselon}, {"KDFUNGSI", "10001"}, {"TJFUNGSI", c.tjfungsi}});
        // Newer than the February line, but kind 2, so the letter must pass it over.
        addLine(conn(), QDate(2015, 3, 1), 2, "F01", "001", kUnitA, "3B", 2200000);
        const IncomeLetter l = incomeLetter(conn(), "F01");
        ASSERT_EQ(l.line.rowCount(), 1);
        EXPECT_EQ(l.line.date(0, "TGLGAJI"), QDate(2015, 2, 1));
        EXPECT_EQ(l.jabatan, c.expected);
        // Built from the rank code 3B. January has 3A, so this also confirms which line was used.
        EXPECT_EQ(l.golongan, "PENATA MUDA TK.I / III/b");
    }
    const IncomeLetter none = incomeLetter(conn(), "F99");
    EXPECT_TRUE(none.line.isEmpty());
    EXPECT_EQ(none.jabatan, "Staff");
    addLine(conn(), QDate(2015, 5, 1), 1, "F02", "001", kUnitA, "9Z", 1000000);
    // An unknown rank leaves both halves blank, and only the separator remains.
    EXPECT_EQ(incomeLetter(conn(), "F02").golongan, " / ");
}

TEST_F(ListsTest, MasterChangesCompareTheLastMonthlyRunBeforeTheMonth) {
    // Runs of January and February 2015; the masters as they stand now.
    const auto line = [](const QDate& d, const QString& nip, QVariantMap extra) {
        // The map is passed by value, so the default is added to a copy; a caller's own PRSNGAPOK,
        // as for G01, is kept.
        if (!extra.contains("PRSNGAPOK")) extra["PRSNGAPOK"] = 100;
        addLine(conn(), d, 1, nip, "001", kUnitA, "3A", 2000000, extra);
    };
    for (const QDate& d : {QDate(2015, 1, 1), QDate(2015, 2, 1)}) {
        line(d, "G01", {{"MASKER", 10}, {"PRSNGAPOK", 80}});
        line(d, "G02", {{"JISTRI", 1}, {"JANAK", 0}});
        line(d, "G03", {{"TJESELON", 500000}, {"TJFUNGSI", 0}});
        line(d, "G04", {});
        line(d, "G05", {{"MASKER", QVariant()}});
    }
    // G06 has no February line, so it cannot show up when February is compared.
    line(QDate(2015, 1, 1), "G06", {{"MASKER", 8}});
    addLine(conn(), QDate(2015, 3, 1), 2, "G01", "001", kUnitA, "3A", 2000000);  // not a monthly run
    addEmployee(conn(), "G01", {{"MASKER", 10}, {"PRSNGAPOK", 100}, {"KDPANGKAT", "3B"}});
    // G02 and G03 swap their values: 1 and 0 become 0 and 1, 500000 and 0 become 0 and 500000. The
    // sums stay equal, so the columns must be compared one by one.
    addEmployee(conn(), "G02", {{"JISTRI", 0}, {"JANAK", 1}});
    addEmployee(conn(), "G03", {{"TJESELON", 0}, {"TJFUNGSI", 500000}});
    addEmployee(conn(), "G04", {{"KDSATKER", kUnitB}});
    addEmployee(conn(), "G05", {{"MASKER", 0}});
    addEmployee(conn(), "G06", {{"MASKER", 10}});
    addEmployee(conn(), "G07", {{"MASKER", 3}});  // new: no line

    QDate compared;
    db::ResultSet k1 = masterChanges(conn(), QDate(2015, 4, 1), 1, &compared);
    EXPECT_EQ(compared, QDate(2015, 2, 1));
    EXPECT_EQ(k1.columns(), (QStringList{"KDSATKER", "NMSATKER", "NIP", "NAMA", "KDPANGKAT1", "GAPOK1", "KDPANGKAT", "GAPOK"}));
    // G05 is absent: a null MASKER in the line and 0 in the master count as equal.
    EXPECT_EQ(nips(k1), QStringList{"G01"});
    // The column ending in 1 holds the value of the old line, the plain one that of the master.
    EXPECT_EQ(k1.text(0, "KDPANGKAT1"), "3A");
    EXPECT_EQ(k1.text(0, "KDPANGKAT"), "3B");
    EXPECT_EQ(nips(masterChanges(conn(), QDate(2015, 4, 1), 2)), QStringList{"G02"});
    EXPECT_EQ(nips(masterChanges(conn(), QDate(2015, 4, 1), 3)), QStringList{"G03"});
    const db::ResultSet k4 = masterChanges(conn(), QDate(2015, 4, 1), 4);
    EXPECT_EQ(nips(k4), QStringList{"G04"});
    EXPECT_EQ(k4.text(0, "KDSATKER"), kUnitB);
    EXPECT_EQ(k4.text(0, "SATKERLAMA"), "SMP NEGERI 1");
    EXPECT_EQ(k4.text(0, "SATKERBARU"), "SMP NEGERI 2");

    // The date 1 February compares January, where G06 had 8 years of service.
    EXPECT_EQ(nips(masterChanges(conn(), QDate(2015, 2, 1), 1, &compared)), (QStringList{"G01", "G06"}));
    EXPECT_EQ(compared, QDate(2015, 1, 1));
    EXPECT_TRUE(masterChanges(conn(), QDate(2015, 1, 1), 1, &compared).isEmpty());
    // No run lies before January, so the date left by the previous call must be cleared too.
    EXPECT_FALSE(compared.isValid());
}
