// The monthly mutations: proposals from the calendar, their review and their
// application to the employee master.
#include <QFileInfo>
#include <QTableWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "eventsfixture.h"
#include "history/events/automut.h"
#include "history/events/cetakautomut.h"
#include "history/events/mutations.h"

using namespace vendaro;
using namespace vendaro::history;
using namespace vendaro::test;

namespace {

// A fixed current date keeps the results independent of the clock. It lies after the 2012 months
// used below, so runs for those months may write marks.
const QDate kToday(2026, 12, 27);

// One AUTOMUT row. L is the value before the change and B the value after it; -1 stands for a null
// status, which keeps it apart from a real code.
struct Row {
    QString nip, kdjiwaL, kdjiwaB;
    int stapegL = -1, stapegB = -1;
    QDate pensiun;
};

// Returns the proposals of one month in NIP order, so that tests can address them by index.
std::vector<Row> proposalsOf(db::Connection& c, const QDate& month) {
    const db::ResultSet rs = c.query("SELECT * FROM AUTOMUT WHERE TGLGAJI = ?m ORDER BY NIP", {{"m", month}});
    std::vector<Row> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.text(r, "NIP"), rs.text(r, "KDJIWA_L"), rs.text(r, "KDJIWA_B"),
                       rs.isNull(r, "KDSTAPEG_L") ? -1 : int(rs.integer(r, "KDSTAPEG_L")),
                       rs.isNull(r, "KDSTAPEG_B") ? -1 : int(rs.integer(r, "KDSTAPEG_B")), rs.date(r, "TGLPENSIUN")});
    return out;
}

// An employee with a married spouse and `children` young children recorded.
void family(db::Connection& c, const QString& nip, int children) {
    // KDHUBKEL 10 is the spouse; the children get 11, 12 and so on, born on 1 January 2001, 2002
    // and onwards. In 2012 they are far below the age limits, so just their number matters.
    addMember(c, nip, "10", {{"TGLLHR", QDate(1960, 1, 1)}, {"TGLNIKAH", QDate(1985, 1, 1)}});
    for (int i = 1; i <= children; ++i) addMember(c, nip, QStringLiteral("1%1").arg(i), {{"TGLLHR", QDate(2000 + i, 1, 1)}});
}

}  // namespace

// Checks the rules without a database, hence a plain TEST.
TEST(MutationRules, PensionDateAndProposals) {
    // The pension starts on the first of the month after the birthday that completes BUP. 15 May
    // 1956 + 56 gives 15 May 2012, so 1 June. Being born on the 1st does not bring it forward: 1
    // June 1956 gives 1 July 2012. A missing or zero BUP counts as 56, and an invalid birth date
    // gives an invalid result.
    struct Case {
        QDate born;
        std::optional<int> bup;
        QDate pension;
    } dates[] = {{QDate(1956, 5, 15), 56, QDate(2012, 6, 1)}, {QDate(1956, 6, 1), 56, QDate(2012, 7, 1)},
                 {QDate(1956, 5, 15), std::nullopt, QDate(2012, 6, 1)}, {QDate(1956, 5, 15), 0, QDate(2012, 6, 1)},
                 {QDate(1956, 5, 15), 58, QDate(2014, 6, 1)}, {QDate(1964, 2, 29), 57, QDate(2021, 3, 1)},
                 {QDate(), 56, QDate()}};
    for (const Case& c : dates) EXPECT_EQ(pensionDate(c.born, c.bup), c.pension) << c.born.toString().toStdString();

    // Status 4, one spouse and two children, so the master's own family code is 1102. The second
    // argument of propose is the code counted from the family members.
    MutationInput in{"N1", QDate(1956, 5, 15), 56, 4, 1, 2};
    // In May the codes agree and the pension date is still ahead, so there is nothing to propose.
    EXPECT_FALSE(propose(in, "1102", QDate(2012, 5, 1)));
    auto p = propose(in, "1102", QDate(2012, 6, 1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kdstapegB, 23);
    EXPECT_EQ(p->tglpensiun, QDate(2012, 6, 1));
    // Family change and retirement together: the family part is dropped.
    p = propose(in, "1101", QDate(2012, 7, 1));
    ASSERT_TRUE(p);
    // The members give 1101, but the new code repeats the master's 1102. The pension date of 1
    // June has passed by July, and retirement takes precedence.
    EXPECT_EQ(p->kdjiwaB, "1102");
    EXPECT_EQ(p->kdstapegB, 23);
    // Already retired: a family change keeps status 23 on both sides.
    in.kdstapeg = 23;
    p = propose(in, "1101", QDate(2013, 1, 1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kdstapegL, 23);
    EXPECT_EQ(p->kdjiwaB, "1101");
    // Without a birth date: no status change, an empty pension date.
    MutationInput nb{"N2", QDate(), 56, 4, 1, 3};
    p = propose(nb, "1102", QDate(2012, 6, 1));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->kdstapegB, 4);
    EXPECT_FALSE(p->tglpensiun.isValid());
    // The code is a 1, the spouse digit and the number of children in two digits: 1 and 3 give
    // 1103.
    EXPECT_EQ(masterKdjiwa(1, 3), "1103");
}

class MutationsTest : public EventsDbTest {};

TEST_F(MutationsTest, ProposalsOfTheMonthFromTheMaster) {
    addEmployee(conn(), "M01", {{"TGLLHR", QDate(1956, 5, 15)}, {"JISTRI", 1}, {"JANAK", 2}});
    family(conn(), "M01", 2);
    // Three children are in the master and three in the family, but at most two are counted. That
    // alone turns 1103 into 1102.
    addEmployee(conn(), "M02", {{"TGLLHR", QDate(1956, 6, 1)}, {"JISTRI", 1}, {"JANAK", 3}});
    family(conn(), "M02", 3);
    addEmployee(conn(), "M03", {{"TGLLHR", QDate(1970, 1, 1)}, {"JISTRI", 1}, {"JANAK", 3}, {"TMTSTOP", QDate(2012, 6, 1)}});
    family(conn(), "M03", 3);
    // Stopped on the day before the month begins, so M04 is not examined; M03, one day later, is.
    addEmployee(conn(), "M04", {{"TGLLHR", QDate(1970, 1, 1)}, {"JISTRI", 1}, {"JANAK", 3}, {"TMTSTOP", QDate(2012, 5, 31)}});
    addEmployee(conn(), "M05", {{"TGLLHR", QDate(1950, 1, 1)}, {"KDJNSTRANS", 7}});
    addEmployee(conn(), "M06", {{"TGLLHR", QDate(1970, 1, 1)}, {"JISTRI", 1}, {"JANAK", 1}, {"KDSATKER", "D99999"}});
    family(conn(), "M06", 0);  // the child count fell to 0; the unit is not in SATKER_TBL
    // No spouse and no children on either side, and no birth date: M07 counts as examined but
    // yields no proposal.
    addEmployee(conn(), "M07", {{"TGLLHR", QVariant()}, {"JISTRI", 0}, {"JANAK", 0}});

    const QDate june(2012, 6, 1);
    std::vector<std::tuple<int, int, QString>> ticks;
    // The callback gets the employees examined so far, the proposals so far and the current NIP.
    // Its last call must agree with the totals of the run.
    const ProposalRun run = proposeMutations(conn(), june, kToday, [&](int n, int p, const QString& nip) {
        ticks.emplace_back(n, p, nip);
    });
    ASSERT_TRUE(run.ok) << run.error.toStdString();
    EXPECT_EQ(run.message, kMutasiSelesai);
    EXPECT_EQ(run.employees, 5);  // M01, M02, M03, M06, M07
    EXPECT_EQ(run.proposals, 4);
    ASSERT_FALSE(ticks.empty());
    EXPECT_EQ(std::get<0>(ticks.back()), 5);
    EXPECT_EQ(std::get<1>(ticks.back()), 4);

    const std::vector<Row> rows = proposalsOf(conn(), june);
    // Has to stop the test on failure, since the rows are indexed below.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].nip, "M01");
    EXPECT_EQ(rows[0].stapegB, 23);
    // M01 retires with the family code unchanged on both sides.
    EXPECT_EQ(rows[0].kdjiwaB, "1102");
    EXPECT_EQ(rows[0].pensiun, june);
    EXPECT_EQ(rows[1].nip, "M02");  // retires in July: a family change now
    EXPECT_EQ(rows[1].kdjiwaL, "1103");
    EXPECT_EQ(rows[1].kdjiwaB, "1102");
    EXPECT_EQ(rows[1].stapegB, 4);
    EXPECT_EQ(rows[1].pensiun, QDate(2012, 7, 1));
    EXPECT_EQ(rows[2].nip, "M03");  // stops on the 1st: still examined
    EXPECT_EQ(rows[2].kdjiwaB, "1102");
    EXPECT_EQ(rows[3].nip, "M06");
    // The spouse still counts but there is no child, so 1101 becomes 1100. The unknown unit does
    // not keep M06 out.
    EXPECT_EQ(rows[3].kdjiwaB, "1100");

    // May: M01 is not yet due; a second run of a month gives the same rows.
    ASSERT_TRUE(proposeMutations(conn(), QDate(2012, 5, 1), kToday).ok);
    const std::vector<Row> may = proposalsOf(conn(), QDate(2012, 5, 1));
    ASSERT_FALSE(may.empty());
    // The rows come in NIP order, so M01 would be the first if it had been proposed.
    EXPECT_NE(may[0].nip, "M01");
    ASSERT_TRUE(proposeMutations(conn(), june, kToday).ok);
    // Running June again replaces its rows instead of adding to them, and the next check shows
    // that May's rows are left alone.
    EXPECT_EQ(proposalsOf(conn(), june).size(), 4u);
    EXPECT_EQ(proposalsOf(conn(), QDate(2012, 5, 1)).size(), may.size());
}

// A whole month over every kind of proposal the rules make: its AUTOMUT rows,
// the members marked and the counts of the run, then the same month again.
TEST_F(MutationsTest, AWholeMonthOfEveryKindOfProposal) {
    using Members = std::vector<std::pair<QString, QVariantMap>>;
    // Building blocks for the table: an entitled spouse and a child of 11. With two children they
    // match the default master code 1102, so a case departs from it just where its own entries say
    // so.
    const QVariantMap spouse{{"TGLLHR", QDate(1960, 1, 1)}, {"TGLNIKAH", QDate(1985, 1, 1)}};
    const QVariantMap child{{"TGLLHR", QDate(2001, 1, 1)}};
    const Members two{{"10", spouse}, {"11", child}, {"12", child}};
    // Works on a copy of the base map, so the shared spouse and child stay unchanged; entries in
    // the second map replace those of the same name.
    const auto with = [](QVariantMap m, const QVariantMap& more) {
        for (auto it = more.begin(); it != more.end(); ++it) m[it.key()] = it.value();
        return m;
    };
    const QDate june(2012, 6, 1), due(2031, 6, 1);  // due: the pension date of the default birth date
    // Each case gives the changes to the default employee, the members and the expected row, or
    // nullopt when no proposal may appear. In F01 the child born on 10 May 1991 is 21 in June 2012
    // and drops out, so 1102 becomes 1101. F02 adds a TATSKS date and the child stays. F03 has
    // that date too, but its child, born on 1 January 1987, is already 25.
    struct Case {
        QString nip;
        QVariantMap master;
        Members members;
        std::optional<Row> row;
    } cases[] = {
        // Retirements: the pension month reached, by BUP, without a status, BUP 0.
        {"P01", {{"TGLLHR", QDate(1956, 5, 15)}}, two, Row{"", "1102", "1102", 4, 23, june}},
        {"P02", {{"TGLLHR", QDate(1956, 3, 10)}, {"JANAK", 3}}, two, Row{"", "1103", "1103", 4, 23, QDate(2012, 4, 1)}},
        {"P03", {{"TGLLHR", QDate(1954, 5, 20)}, {"BUP", 58}}, two, Row{"", "1102", "1102", 4, 23, june}},
        {"P04", {{"TGLLHR", QDate(1956, 5, 15)}, {"BUP", 58}}, two, std::nullopt},
        {"P05", {{"TGLLHR", QDate(1956, 5, 15)}, {"KDSTAPEG", QVariant()}}, two, Row{"", "1102", "1102", -1, 23, june}},
        {"P06", {{"TGLLHR", QDate(1956, 5, 31)}, {"BUP", 0}}, two, Row{"", "1102", "1102", 4, 23, june}},
        {"P07", {{"TGLLHR", QDate(1956, 6, 1)}}, two, std::nullopt},
        // Retiring with a member no longer entitled: no family change, the mark all the same.
        {"P08", {{"TGLLHR", QDate(1956, 5, 15)}},
         {{"10", with(spouse, {{"TGLCERAI", QDate(2010, 1, 1)}})}, {"11", child}, {"12", child}},
         Row{"", "1102", "1102", 4, 23, june}},
        // Family changes: a child of 21 without a school certificate, with one, over 25.
        {"F01", {}, {{"10", spouse}, {"11", {{"TGLLHR", QDate(1991, 5, 10)}}}, {"12", child}},
         Row{"", "1102", "1101", 4, 4, due}},
        {"F02", {}, {{"10", spouse}, {"11", {{"TGLLHR", QDate(1991, 5, 10)}, {"TATSKS", QDate(2013, 1, 1)}}}, {"12", child}},
         std::nullopt},
        {"F03", {}, {{"10", spouse}, {"11", {{"TGLLHR", QDate(1987, 1, 1)}, {"TATSKS", QDate(2013, 1, 1)}}}, {"12", child}},
         Row{"", "1102", "1101", 4, 4, due}},
        // The spouse divorced, died, divorced only after the month.
        {"F04", {}, {{"10", with(spouse, {{"TGLCERAI", QDate(2012, 3, 1)}})}, {"11", child}, {"12", child}},
         Row{"", "1102", "1002", 4, 4, due}},
        {"F05", {{"TMTSTOP", "0000-00-00"}}, {{"10", with(spouse, {{"TGLWAFAT", QDate(2012, 1, 1)}})}, {"11", child}, {"12", child}},
         Row{"", "1102", "1002", 4, 4, due}},
        {"F06", {}, {{"10", with(spouse, {{"TGLCERAI", QDate(2012, 7, 1)}})}, {"11", child}, {"12", child}}, std::nullopt},
        // A child marked before, three children for two, no members, adopted children, a married child.
        {"F07", {}, {{"10", spouse}, {"11", with(child, {{"KDTUNJANG", 1}})}, {"12", child}}, Row{"", "1102", "1101", 4, 4, due}},
        {"F08", {{"JANAK", 3}}, {{"10", spouse}, {"11", child}, {"12", child}, {"13", child}}, Row{"", "1103", "1102", 4, 4, due}},
        {"F09", {{"KDJNSTRANS", 2}}, {}, Row{"", "1102", "1000", 4, 4, due}},
        {"F10", {}, {{"10", spouse}, {"1G", child}, {"2G", child}}, Row{"", "1102", "1101", 4, 4, due}},
        {"F11", {}, {{"10", spouse}, {"11", with(child, {{"TGLNIKAH", QDate(2011, 1, 1)}})}, {"12", child}},
         Row{"", "1102", "1101", 4, 4, due}},
        // Blank dates of older data are no dates: the spouse counts, the child of 21 has no certificate.
        {"F13", {},
         {{"10", with(spouse, {{"TGLCERAI", "0000-00-00"}, {"TGLWAFAT", "0000-00-00"}})},
          {"11", {{"TGLLHR", QDate(1991, 5, 10)}, {"TATSKS", "0000-00-00"}, {"TGLNIKAH", "0000-00-00"}}},
          {"12", child}},
         Row{"", "1102", "1101", 4, 4, due}},
        // The employee's own row and a code of no class count for nothing.
        {"F12", {}, {{"00", {{"TGLLHR", QDate(1975, 5, 17)}}}, {"10", spouse}, {"11", child}, {"12", child}, {"1F", child}},
         std::nullopt},
        // Retired before: a family change keeps 23 on both sides.
        {"R01", {{"KDSTAPEG", 23}, {"TGLLHR", QDate(1950, 1, 10)}},
         {{"10", spouse}, {"11", {{"TGLLHR", QDate(1985, 1, 1)}}}, {"12", child}}, Row{"", "1102", "1101", 23, 23, QDate(2006, 2, 1)}},
        // No birth date: no pension date, no status change.
        {"N01", {{"TGLLHR", QVariant()}, {"JANAK", 3}}, two, Row{"", "1103", "1102", 4, 4, QDate()}},
        // Not examined: another kind of payment, stopped before the month; examined: stops in it.
        {"X01", {{"TGLLHR", QDate(1950, 1, 1)}, {"KDJNSTRANS", 7}},
         {{"10", with(spouse, {{"TGLCERAI", QDate(2010, 1, 1)}})}}, std::nullopt},
        {"X02", {{"TMTSTOP", QDate(2012, 5, 31)}}, {{"10", with(spouse, {{"TGLCERAI", QDate(2010, 1, 1)}})}}, std::nullopt},
        {"X03", {{"TMTSTOP", QDate(2012, 6, 1)}},
         {{"10", with(spouse, {{"TGLCERAI", QDate(2010, 1, 1)}})}, {"11", child}, {"12", child}},
         Row{"", "1102", "1002", 4, 4, due}},
    };
    std::vector<Row> expected;
    for (const Case& c : cases) {
        addEmployee(conn(), c.nip, c.master);
        for (const auto& [kd, m] : c.members) addMember(conn(), c.nip, kd, m);
        if (c.row) {
            expected.push_back(*c.row);
            // The table leaves the NIP of its rows blank; it is filled in from the case here.
            expected.back().nip = c.nip;
        }
    }
    // Members that must carry KDTUNJANG 1 after the run, as NIP/KDHUBKEL. F08 and F10 are missing
    // on purpose: a child beyond the number counted lowers the code but is not marked. X01 and X02
    // have a divorced spouse without a mark, because these employees are not examined. P08 is
    // marked although its family change is dropped.
    const QStringList marked{"F01/11", "F03/11", "F04/10", "F05/10", "F07/11", "F11/11", "F13/11", "P08/10", "R01/11", "X03/10"};
    // Queries the table on each call, so the same helper shows the state after the first and the
    // second run.
    const auto markedNow = [&] {
        QStringList out;
        const db::ResultSet rs = conn().query("SELECT NIP, KDHUBKEL FROM KELUARGA WHERE KDTUNJANG = 1 ORDER BY NIP, KDHUBKEL");
        for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "NIP") + "/" + rs.text(r, "KDHUBKEL");
        return out;
    };
    // One line a row, in NIP order as the table reads them.
    const auto lines = [](const std::vector<Row>& rows) {
        // Turns rows into text, so a mismatch prints readable values. An invalid pension date
        // becomes an empty string.
        QStringList out;
        for (const Row& r : rows)
            out << QStringLiteral("%1 %2>%3 %4>%5 %6")
                       .arg(r.nip, r.kdjiwaL, r.kdjiwaB)
                       .arg(r.stapegL)
                       .arg(r.stapegB)
                       .arg(r.pensiun.toString(Qt::ISODate));
        // The case table starts with the P group while the query returns F first; sorting both
        // sides removes that difference.
        out.sort();
        return out;
    };
    const ProposalRun first = proposeMutations(conn(), june, kToday);
    ASSERT_TRUE(first.ok) << first.error.toStdString();
    // All cases except X01, which has another kind of payment, and X02, which stopped before the
    // month.
    EXPECT_EQ(first.employees, static_cast<int>(std::size(cases)) - 2);
    EXPECT_EQ(first.proposals, static_cast<int>(expected.size()));
    // The run counts marks newly written, not members that carry one: ten are listed, nine are
    // new.
    EXPECT_EQ(first.marks, marked.size() - 1);  // F07's child was marked before
    EXPECT_EQ(lines(proposalsOf(conn(), june)), lines(expected));
    EXPECT_EQ(markedNow(), marked);

    // Again: the same rows; the members stay marked and nothing is marked anew.
    const ProposalRun second = proposeMutations(conn(), june, kToday);
    ASSERT_TRUE(second.ok) << second.error.toStdString();
    EXPECT_EQ(second.proposals, first.proposals);
    EXPECT_EQ(second.marks, 0);
    // The marks written by the first run must not alter what the second one proposes.
    EXPECT_EQ(lines(proposalsOf(conn(), june)), lines(expected));
    EXPECT_EQ(markedNow(), marked);
}

TEST_F(MutationsTest, MarksAreWrittenOnlyForMonthsNotAfterTheCurrentOne) {
    // The master code is 1101. The spouse stays entitled throughout, so the child alone decides
    // the result.
    addEmployee(conn(), "K01", {{"TGLLHR", QDate(1990, 1, 1)}, {"JISTRI", 1}, {"JANAK", 1}});
    addMember(conn(), "K01", "10", {{"TGLLHR", QDate(1972, 1, 1)}, {"TGLNIKAH", QDate(1995, 1, 1)}});
    addMember(conn(), "K01", "11", {{"TGLLHR", QDate(2010, 3, 15)}});  // 25 in March 2035
    const auto mark = [&] { return conn().scalar("SELECT KDTUNJANG FROM KELUARGA WHERE NIP = 'K01' AND KDHUBKEL = '11'").toInt(); };

    // The month lies after the current date passed in. The proposal is stored, but the member
    // keeps KDTUNJANG 2, since a mark would take effect before the child has lost its entitlement.
    ProposalRun future = proposeMutations(conn(), QDate(2036, 1, 1), QDate(2026, 12, 27));
    ASSERT_TRUE(future.ok);
    EXPECT_EQ(future.marks, 0);
    EXPECT_EQ(mark(), 2);
    // The new code is worked out from the dates, so it drops to 1100 even without a mark. Using
    // at() makes a missing row throw instead of reading past the end.
    EXPECT_EQ(proposalsOf(conn(), QDate(2036, 1, 1)).at(0).kdjiwaB, "1100");

    // Same month, but the current date is now inside it: 20 January 2036 is not before the month,
    // so the child is marked.
    ProposalRun now = proposeMutations(conn(), QDate(2036, 1, 1), QDate(2036, 1, 20));
    ASSERT_TRUE(now.ok);
    EXPECT_EQ(now.marks, 1);
    EXPECT_EQ(mark(), 1);
}

TEST_F(MutationsTest, NoMonthIsRefusedBeforeAnyWrite) {
    // Born in 1950 and long past the pension date, so the empty table below is due to the refusal
    // and not to a lack of candidates.
    addEmployee(conn(), "R01", {{"TGLLHR", QDate(1950, 1, 1)}});
    // A default QDate is invalid and stands for a month that was not chosen.
    const ProposalRun run = proposeMutations(conn(), QDate(), kToday);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.message, "BULAN DAN TAHUN GAJI HARUS DIPILIH");
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM AUTOMUT").toInt(), 0);
}

TEST_F(MutationsTest, AFailedWriteKeepsTheMonthAsItWasAndSaysSo) {
    const QDate june(2012, 6, 1);
    addEmployee(conn(), "F01", {{"TGLLHR", QDate(1956, 5, 15)}});
    ASSERT_TRUE(proposeMutations(conn(), june, kToday).ok);
    // Born in January 1956, so the pension date is 1 February 2012. F02 is due in June as well,
    // and the second run must try to write both employees.
    addEmployee(conn(), "F02", {{"TGLLHR", QDate(1956, 1, 15)}});
    // The server now refuses F02's proposal.
    ASSERT_TRUE(conn().exec("ALTER TABLE AUTOMUT ADD CONSTRAINT tolak_f02 CHECK (NIP <> 'F02')").ok);
    const ProposalRun run = proposeMutations(conn(), june, kToday);
    // Dropped before the checks, so that a failing assertion cannot leave the constraint on the
    // table.
    conn().exec("ALTER TABLE AUTOMUT DROP CONSTRAINT tolak_f02");
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.message, kMutasiGagal);
    // F01's row is acceptable to the server, but the failure of F02 undoes the whole run, so the
    // count is reported as 0.
    EXPECT_EQ(run.proposals, 0);
    const std::vector<Row> rows = proposalsOf(conn(), june);
    // F01's row from the first run is still there: neither removed nor joined by F02.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].nip, "F01");
}

TEST_F(MutationsTest, ARefusedMarkUndoesTheOtherMarksAndTheProposals) {
    const QDate june(2012, 6, 1);
    // Divorced in 2010, so the spouse is no longer entitled in June 2012. With JISTRI 1 in the
    // master, each of the three employees needs both a proposal and a mark.
    const QVariantMap divorced{{"TGLLHR", QDate(1960, 1, 1)}, {"TGLCERAI", QDate(2010, 1, 1)}};
    for (const QString nip : {"G01", "G02", "G03"}) {
        addEmployee(conn(), nip, {{"JISTRI", 1}, {"JANAK", 0}});
        addMember(conn(), nip, "10", divorced);
    }
    // G09 has no master row, so no run could create this proposal. Finding it afterwards proves
    // that the old rows of the month were kept.
    ASSERT_TRUE(conn().exec("INSERT INTO AUTOMUT (TGLGAJI, NIP, KDJIWA_L, KDJIWA_B) VALUES (?m, 'G09', '1000', '1000')",
                            {{"m", june}}).ok);
    // The server refuses G02's mark, the second of three.
    ASSERT_TRUE(conn().exec("ALTER TABLE KELUARGA ADD CONSTRAINT tolak_g02 CHECK (NIP <> 'G02' OR KDTUNJANG <> 1)").ok);
    const ProposalRun run = proposeMutations(conn(), june, kToday);
    conn().exec("ALTER TABLE KELUARGA DROP CONSTRAINT tolak_g02");
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.message, kMutasiGagal);
    EXPECT_FALSE(run.error.isEmpty());
    // G01's mark is undone along with the refused one. Marks and proposals stand or fall together;
    // otherwise members could be marked without a matching proposal.
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM KELUARGA WHERE KDTUNJANG = 1").toInt(), 0);
    const std::vector<Row> rows = proposalsOf(conn(), june);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].nip, "G09");
}

TEST_F(MutationsTest, ApplicationSetsCountsStopDatesAndTheEffectiveMonth) {
    const QDate june(2012, 6, 1);
    addEmployee(conn(), "U01", {{"TGLLHR", QDate(1956, 5, 15)}});                  // retires: pension 1 Jun
    addEmployee(conn(), "U02", {{"JISTRI", 1}, {"JANAK", 3}});                      // 1103 -> 1102
    // Already retired, with a stop date that belongs to the pension month of March 2010. Applying
    // a family change must leave that date as it is.
    addEmployee(conn(), "U03", {{"KDSTAPEG", 23}, {"TMTSTOP", QDate(2010, 3, 31)}, {"JISTRI", 1}, {"JANAK", 1}});
    addEmployee(conn(), "U04", {{"KDSATKER", "D99999"}, {"JISTRI", 1}, {"JANAK", 2}});  // unit not in SATKER_TBL
    addEmployee(conn(), "U05", {{"JISTRI", 1}, {"JANAK", 2}});                      // no proposal
    // Writes proposals directly, so this test depends on the application step and not on the rules
    // that make them. The arguments are the old and new family code, the old and new status, and
    // the pension date.
    const auto add = [&](const QString& nip, const QString& l, const QString& b, int sl, int sb, const QDate& p) {
        insertRow(conn(), "AUTOMUT", {{"TGLGAJI", june}, {"NIP", nip}, {"KDJIWA_L", l}, {"KDJIWA_B", b},
                                      {"KDSTAPEG_L", sl}, {"KDSTAPEG_B", sb}, {"TGLPENSIUN", p}});
    };
    add("U01", "1102", "1102", 4, 23, june);
    add("U02", "1103", "1102", 4, 4, QDate(2030, 1, 1));
    add("U03", "1101", "1100", 23, 23, QDate(2010, 3, 1));
    add("U04", "1102", "1101", 4, 4, QDate(2031, 1, 1));

    // The pensioners' filter lists U01 and U03; every proposal is applied all the same.
    EXPECT_EQ(browseMutations(conn(), june, 1).rowCount(), 2);
    // Filter 2 gives the other two, U02 and U04, whose new status is not 23; filter 0 gives all
    // four.
    EXPECT_EQ(browseMutations(conn(), june, 2).rowCount(), 2);
    EXPECT_EQ(browseMutations(conn(), june, 0).rowCount(), 4);
    // Takes just the connection and the month, so a filter chosen while browsing has no influence
    // on what is applied.
    const ApplyResult r = applyMutations(conn(), june);
    ASSERT_TRUE(r.ok) << r.error.toStdString();

    const db::ResultSet m = conn().query("SELECT NIP, JISTRI, JANAK, KDSTAPEG, TMTSTOP, TMTBERLAKU FROM MSTPEGAWAI ORDER BY NIP");
    // One entry for each employee, in the NIP order of the query above. U01 stops on 30 June 2012,
    // the last day of the month in which the pension starts. U02 and U04 remain at status 4 and
    // get no stop date. U05 has no proposal, so its effective month stays empty.
    struct Expect {
        int jistri, janak, stapeg;
        QDate stop, berlaku;
    } expected[] = {
        {1, 2, 23, QDate(2012, 6, 30), june},
        {1, 2, 4, QDate(), june},
        {1, 0, 23, QDate(2010, 3, 31), june},
        {1, 1, 4, QDate(), june},
        {1, 2, 4, QDate(), QDate()},
    };
    ASSERT_EQ(m.rowCount(), 5);
    for (int i = 0; i < 5; ++i) {
        // Adds the NIP to any failure in this round, as the loop would otherwise not tell which
        // employee differs.
        SCOPED_TRACE(m.text(i, "NIP").toStdString());
        EXPECT_EQ(m.integer(i, "JISTRI"), expected[i].jistri);
        // The last two digits of the new code are the number of children: 1102 gives JISTRI 1 and
        // JANAK 2.
        EXPECT_EQ(m.integer(i, "JANAK"), expected[i].janak);
        EXPECT_EQ(m.integer(i, "KDSTAPEG"), expected[i].stapeg);
        EXPECT_EQ(m.date(i, "TMTSTOP"), expected[i].stop);
        EXPECT_EQ(m.date(i, "TMTBERLAKU"), expected[i].berlaku);
    }
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM AUTOMUT").toInt(), 4);  // proposals stay
    EXPECT_TRUE(applyMutations(conn(), june).ok);                          // a second time writes the same
    // The stop date must not move further when the same month is applied twice.
    EXPECT_EQ(conn().scalar("SELECT TMTSTOP FROM MSTPEGAWAI WHERE NIP = 'U01'").toDate(), QDate(2012, 6, 30));
}

// Follows one month through both screens. The steps build on each other: proposals are made,
// browsed, one is deleted, the rest applied and printed, so their order matters.
TEST_F(MutationsTest, ScreensProposeReviewDeleteApplyAndPrint) {
    addEmployee(conn(), "S01", {{"TGLLHR", QDate(1956, 5, 15)}, {"NAMA", "PENSIUNAN"}});
    addEmployee(conn(), "S02", {{"JISTRI", 1}, {"JANAK", 3}, {"NAMA", "TIGA ANAK"}});
    family(conn(), "S02", 3);
    addEmployee(conn(), "S03", {{"JISTRI", 1}, {"JANAK", 3}, {"NAMA", "DIHAPUS"}});
    family(conn(), "S03", 3);
    // Shared by both screens. It also records the dialogs shown and supplies the answers to
    // questions.
    SalaryState s(db());

    automut screen(s.state, nullptr, kToday);
    // Called before a month is set, so the screen shows the refusal and makes no proposals.
    screen.proses();
    EXPECT_EQ(s.dialogs.texts("message").back(), "BULAN DAN TAHUN GAJI HARUS DIPILIH");
    screen.setMonth(6, 2012);
    const ProposalRun run = screen.proses();
    EXPECT_EQ(run.proposals, 3);
    EXPECT_EQ(s.dialogs.texts("message").back(), kMutasiSelesai);
    // The text starts with the employees examined and the proposals made, in the same order as the
    // callback of the run.
    EXPECT_TRUE(screen.progressText().startsWith("3|3|"));

    cetakautomut review(s.state, nullptr, kToday);
    review.setMonth(6, 2012);
    review.browse();
    // Stops here on a wrong count, because item() returns a null pointer for a cell that does not
    // exist.
    ASSERT_EQ(review.grid()->rowCount(), 3);
    EXPECT_EQ(review.grid()->item(0, 0)->text(), "S01");
    // Column 7 holds the new status and column 8 the pension date, written day first.
    EXPECT_EQ(review.grid()->item(0, 7)->text(), "23");
    EXPECT_EQ(review.grid()->item(0, 8)->text(), "01-06-2012");
    // Rows follow the NIP, so index 2 is S03.
    review.tick(2, true);
    review.setMonth(7, 2012);  // the delete keeps to the month browsed
    review.deleteTicked();
    EXPECT_EQ(review.grid()->rowCount(), 2);
    EXPECT_EQ(conn().scalar("SELECT COUNT(*) FROM AUTOMUT WHERE NIP = 'S03'").toInt(), 0);

    // Queues a refusal for the next question. The update must then return false and leave the
    // master untouched, which the check on S01's status confirms.
    s.dialogs.answers = {false};
    EXPECT_FALSE(review.update());
    EXPECT_EQ(conn().scalar("SELECT KDSTAPEG FROM MSTPEGAWAI WHERE NIP = 'S01'").toInt(), 4);
    s.dialogs.answers = {true};
    EXPECT_TRUE(review.update());
    EXPECT_EQ(s.dialogs.texts("question").back(), "SISTEM AKAN MELAKUKAN PERUBAHAN DATA GAJI\nANDA SETUJU ?");
    EXPECT_EQ(s.dialogs.texts("message").back(), kDataGajiDiupdate);
    EXPECT_EQ(conn().scalar("SELECT KDSTAPEG FROM MSTPEGAWAI WHERE NIP = 'S01'").toInt(), 23);
    // S02 goes from 3 children to 2 through its proposal. S03 had the same change pending but
    // keeps 3, because its proposal was deleted first.
    EXPECT_EQ(conn().scalar("SELECT JANAK FROM MSTPEGAWAI WHERE NIP = 'S02'").toInt(), 2);
    EXPECT_EQ(conn().scalar("SELECT JANAK FROM MSTPEGAWAI WHERE NIP = 'S03'").toInt(), 3);

    QTemporaryDir dir;
    const report::OutputPlan pdf = pdfPlan(dir.filePath("automut.pdf"));
    review.setPlan(pdf);
    EXPECT_TRUE(review.cetak());
    // QFileInfo reports size 0 for a file that does not exist, so this covers both a missing and a
    // nearly empty PDF.
    EXPECT_GT(QFileInfo(pdf.pdfPath).size(), 1000);
    // The month on the screen is still July, yet the report gets the two remaining rows of June:
    // printing keeps to the month browsed, as deleting does.
    EXPECT_EQ(s.state.cursors.at("mutasi").rowCount(), 2);

    // The grid was filled earlier, but cetak reads the table again and so notices that the rows
    // are gone.
    conn().exec("DELETE FROM AUTOMUT");
    EXPECT_FALSE(review.cetak());
    EXPECT_EQ(s.dialogs.texts("message").back(), "DATA TIDAK ADA");
}
