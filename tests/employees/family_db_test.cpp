/*
 * Checks the family judgement against a real KELUARGA table: the code returned for an employee and
 * the marks written back to KDTUNJANG. One database serves the whole suite, and the rows of
 * employees A and B are rebuilt before each test, because a run changes the marks that the next
 * run reads. The tests compare single runs with the batch, a current month with a later one, and
 * marks that are committed with marks that are rolled back.
 */
#include <QDate>
#include <gtest/gtest.h>

#include "core/appstate.h"
#include "employees/family.h"
#include "platform/db/transaction.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::employees;

namespace {

// Set only between the suite's set-up and tear-down; conn() dereferences it unchecked, so it must
// not be called outside that span.
test::TestDatabase* g_db = nullptr;
db::Connection& conn() { return g_db->conn(); }

void member(const QString& nip, const QString& kd, const QVariant& lahir, const QVariant& cerai = {},
            int tunjang = 2) {
    const db::ExecResult r = conn().exec(
        "INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL, TGLLHR, TGLCERAI, KDTUNJANG) "
        "VALUES (?nip, ?kd, 'X', ?lahir, ?cerai, ?tj)",
        {{"nip", nip}, {"kd", kd}, {"lahir", lahir}, {"cerai", cerai}, {"tj", tunjang}});
    // A fatal assertion returns from this helper alone: a failed insert is reported, but the
    // set-up that called it carries on.
    ASSERT_TRUE(r.ok) << r.error.toStdString();
}

// Turns the stored marks into one comparable line such as "00=2 10=1"; the ORDER BY keeps the text
// the same from run to run.
QString marks(const QString& nip) {
    const db::ResultSet rs = conn().query(
        "SELECT KDHUBKEL, KDTUNJANG FROM KELUARGA WHERE NIP = ?nip ORDER BY KDHUBKEL", {{"nip", nip}});
    QString out;
    for (int r = 0; r < rs.rowCount(); ++r) out += rs.text(r, "KDHUBKEL") + "=" + rs.text(r, "KDTUNJANG") + " ";
    return out.trimmed();
}

// A fixed today keeps the results independent of the clock: 1 June 2024 falls in its month, 1 July
// in a later one.
const QDate kToday(2024, 6, 14);

}  // namespace

class FamilyDb : public ::testing::Test {
protected:
    static void SetUpTestSuite() { g_db = new test::TestDatabase("family"); }
    static void TearDownTestSuite() {
        delete g_db;
        g_db = nullptr;
    }
    void SetUp() override {
        conn().exec("DELETE FROM KELUARGA");
        // A: spouse divorced long ago, a child over 25, a schooling child, the employee row.
        member("A", "00", QDate(1970, 1, 1));
        member("A", "10", {}, QDate(2010, 1, 1));
        member("A", "11", QDate(1990, 1, 1));
        member("A", "12", QDate(2010, 5, 5));
        member("A", "1F", {});
        // B: spouse and three children, one already marked.
        member("B", "10", {});
        member("B", "11", QDate(2012, 1, 1), {}, 1);
        member("B", "12", QDate(2014, 1, 1));
        member("B", "13", QDate(2016, 1, 1));
    }
};

TEST_F(FamilyDb, JudgesAndMarksTheMembersNotEntitled) {
    QString error;
    const FamilyCount a = bacajiwa(conn(), "A", QDate(2024, 6, 1), kToday, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    // The code reads 1 for the employee, 0 or 1 for a spouse, then two digits for children. The
    // divorced spouse and the child of 1990 drop out, the child of 2010 counts and 1F is ignored,
    // which leaves 1, 0 and 01.
    EXPECT_EQ(a.kdjiwa, "1001");
    EXPECT_EQ(marks("A"), "00=2 10=1 11=1 12=2 1F=2");
    // B has three young children, but the one already marked 1 does not count, hence 02.
    EXPECT_EQ(bacajiwa(conn(), "B", QDate(2024, 6, 1), kToday).kdjiwa, "1102");
    EXPECT_EQ(bacajiwa(conn(), "nobody", QDate(2024, 6, 1), kToday).kdjiwa, "1000");
}

TEST_F(FamilyDb, ALaterMonthIsJudgedButMarksNothing) {
    // Judged at a month after this one: the same code, no stored mark.
    const FamilyCount a = bacajiwa(conn(), "A", QDate(2024, 7, 1), kToday);
    EXPECT_EQ(a.kdjiwa, "1001");
    EXPECT_EQ(marks("A"), "00=2 10=2 11=2 12=2 1F=2");
}

TEST_F(FamilyDb, TheBatchGivesTheCodesAndMarksOfSingleRuns) {
    const FamilyBatchResult b = bacajiwaBatch(conn(), {"A", "B", "C"}, QDate(2024, 6, 1), kToday);
    ASSERT_TRUE(b.ok) << b.error.toStdString();
    EXPECT_EQ(b.counts.at("A").kdjiwa, "1001");
    EXPECT_EQ(b.counts.at("B").kdjiwa, "1102");
    EXPECT_EQ(b.counts.at("C").kdjiwa, "1000");
    const QString batchMarks = marks("A") + "|" + marks("B");
    // Puts the unmarked rows back; otherwise the single runs would start from the batch's marks
    // and the comparison would prove nothing.
    SetUp();
    bacajiwa(conn(), "A", QDate(2024, 6, 1), kToday);
    bacajiwa(conn(), "B", QDate(2024, 6, 1), kToday);
    EXPECT_EQ(marks("A") + "|" + marks("B"), batchMarks);

    // Every employee at once.
    SetUp();
    const FamilyBatchResult all = bacajiwaBatch(conn(), {}, QDate(2024, 6, 1), kToday);
    // An empty list takes the employees found in the table, so C, who has no rows, gets an entry
    // only when he is asked for by name.
    EXPECT_EQ(all.counts.size(), 2u);
    EXPECT_EQ(marks("A") + "|" + marks("B"), batchMarks);
}

TEST_F(FamilyDb, ProgramFormSetsTheSalaryDateAndLastMember) {
    AppState state;
    g_db->attach(state);
    const QDate first(QDate::currentDate().year(), QDate::currentDate().month(), 1);
    EXPECT_EQ(bacajiwa(state, "A", first), "1001");
    EXPECT_EQ(state.MTGLGAJI, first);
    EXPECT_EQ(state.globals["MKDHUBKEL"].toString(), "1F");
    // Nine characters cover exactly the first two entries, so only the employee row and the
    // divorced spouse are compared.
    EXPECT_EQ(marks("A").left(9), "00=2 10=1");
}

TEST_F(FamilyDb, MarksInTheCallersTransactionRollBackWithIt) {
    {
        db::Transaction tx(conn());
        ASSERT_TRUE(tx.ok());
        const FamilyBatchResult b = bacajiwaBatch(conn(), {"A"}, QDate(2024, 6, 1), kToday, MarkWrite::CallersTransaction);
        ASSERT_TRUE(b.ok) << b.error.toStdString();
        EXPECT_EQ(marks("A"), "00=2 10=1 11=1 12=2 1F=2");  // seen inside the transaction
    }  // rolled back
    EXPECT_EQ(marks("A"), "00=2 10=2 11=2 12=2 1F=2");
    {
        // The same call with a commit keeps its marks, which shows that the rollback above undid
        // real writes.
        db::Transaction tx(conn());
        bacajiwaBatch(conn(), {"A"}, QDate(2024, 6, 1), kToday, MarkWrite::CallersTransaction);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(marks("A"), "00=2 10=1 11=1 12=2 1F=2");
}
