// The row choice of dated tables: one table of cases answered alike in memory,
// by the database in both statement forms, and by the pay engine's two tariff
// sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "payroll/dbtariffs.h"
#include "payroll/memorytariffs.h"
#include "reference/rowchoice.h"
#include "rowchoice_cases.h"
#include "support/testdb.h"

using namespace vendaro;
using reference::RowChoice;
using namespace rowchoicecases;

namespace {

// Translates expected positions into amounts, since a query returns NILAI and knows nothing of
// positions. The set loses no row because the amounts within a case are distinct.
std::set<int64_t> amountsOf(const Case& c, const std::set<size_t>& idx) {
    std::set<int64_t> out;
    for (size_t i : idx) out.insert(c.rows[i].amount);
    return out;
}

// An empty text becomes a typed null, stored as SQL NULL. Other dates go to the database as text,
// because 0000-00-00 has no QDate form and would be lost on the way.
QVariant dateValue(const char* d) {
    if (!*d) return QVariant(QMetaType(QMetaType::QDate));
    return QString::fromLatin1(d);
}

class RowChoiceDb : public ::testing::Test {
protected:
    // One database serves the whole suite, so rows outlive a test; each test empties the tables it
    // fills before it inserts.
    static void SetUpTestSuite() { db_ = new test::TestDatabase("rowchoice"); }
    static void TearDownTestSuite() { delete db_; }
    static test::TestDatabase* db_;
};
test::TestDatabase* RowChoiceDb::db_ = nullptr;

}  // namespace

TEST(RowChoice, InMemory) {
    for (const Case& c : cases()) {
        std::vector<int64_t> days;
        // One day number is pushed per row, rows without date included, so the positions pickDays
        // returns are positions in c.rows.
        for (const Row& r : c.rows) days.push_back(RowChoice::dayNumber(*r.date ? QVariant(QString::fromLatin1(r.date)) : QVariant()));
        const std::vector<size_t> got = c.choice.pickDays(days);
        EXPECT_EQ(std::set<size_t>(got.begin(), got.end()), c.expected) << c.name;
        // The set comparison above hides the order, so it is checked apart: positions must come
        // back ascending.
        EXPECT_TRUE(std::is_sorted(got.begin(), got.end())) << c.name;
    }
}

TEST_F(RowChoiceDb, DatabaseInBothFormsAgreesWithMemory) {
    db::Connection& conn = db_->conn();
    // TGL allows NULL because some cases have rows without a date.
    ASSERT_TRUE(conn.exec("CREATE TABLE RC_CASE (KODE varchar(5), TGL date NULL, NILAI int) ENGINE=InnoDB").ok);
    const reference::DatedColumns cols{"RC_CASE", {"KODE"}, "TGL"};
    for (const Case& c : cases()) {
        ASSERT_TRUE(conn.exec("DELETE FROM RC_CASE").ok);
        // The rows are stored as 'a ' but asked for as 'A'. The choice must treat both as one
        // code, as the WHERE clause does; grouping them by exact bytes would give another newest
        // date.
        for (const Row& r : c.rows)
            ASSERT_TRUE(conn.exec("INSERT INTO RC_CASE (KODE, TGL, NILAI) VALUES ('a ', ?tgl, ?nilai)",
                                  {{"tgl", dateValue(r.date)}, {"nilai", qlonglong(r.amount)}})
                            .ok)
                << c.name;
        // Other codes with other dates must not move this code's choice.
        ASSERT_TRUE(conn.exec("INSERT INTO RC_CASE (KODE, TGL, NILAI) VALUES ('B', '2099-01-01', 1), ('B', '1999-01-01', 2), "
                              "('B', '2011-04-01', 3)")
                        .ok);
        // Both forms must give the same rows: one works over the whole table, the other per code,
        // and a caller may use either.
        for (auto form : {RowChoice::Form::WholeTable, RowChoice::Form::PerCode}) {
            db::ExecResult st;
            // The condition names its columns through the alias T of the outer query, and the
            // values it needs travel separately in params(), so the two must come from the same
            // choice.
            db::ResultSet rs = conn.query("SELECT T.NILAI FROM RC_CASE T WHERE T.KODE = 'A' AND " + c.choice.condition(cols, "T", form),
                                          c.choice.params(), &st);
            ASSERT_TRUE(st.ok) << c.name << ": " << st.error.toStdString();
            std::set<int64_t> got;
            for (int r = 0; r < rs.rowCount(); ++r) got.insert(rs.money(r, "NILAI"));
            EXPECT_EQ(got, amountsOf(c, c.expected)) << c.name << (form == RowChoice::Form::PerCode ? " (per kode)" : "");
        }
    }
}

// The scale: per rank, the newest date over groups 1 and 2; group 3 and other
// ranks do not count.
TEST_F(RowChoiceDb, ScaleNewestOverGroupsOneAndTwo) {
    db::Connection& conn = db_->conn();
    ASSERT_TRUE(conn.exec("DELETE FROM GAPOK_TBL").ok);
    // For rank 3B the newest date in groups 1 and 2 is 2012-01-01, with 200 and 202. The 2013 row
    // of group 3 and the 2014 row of rank 4A are later and would win if the group or the rank were
    // ignored.
    ASSERT_TRUE(conn.exec("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH, NILAI_ATAS) VALUES "
                          "(0, '2011-01-01', '3B', 1, 100, 100), (1, '2011-01-01', '3B', 1, 101, 101), "
                          "(0, '2012-01-01', '3B', 2, 200, 200), (2, '2012-01-01', '3B', 2, 202, 202), "
                          "(0, '2013-01-01', '3B', 3, 300, 300), (0, '2014-01-01', '4A', 1, 400, 400)")
                    .ok);
    const RowChoice choice = RowChoice::scaleNewest();
    for (auto form : {RowChoice::Form::WholeTable, RowChoice::Form::PerCode}) {
        db::ResultSet rs = conn.query("SELECT T.NILAI_BAWAH FROM GAPOK_TBL T WHERE T.KDPANGKAT = '3B' AND " +
                                          choice.condition(reference::scaleColumns(), "T", form) + " ORDER BY T.MASKER",
                                      choice.params());
        // The count is asserted first because the two reads below need both rows; ordered by
        // MASKER, years 0 give 200 and years 2 give 202.
        ASSERT_EQ(rs.rowCount(), 2);
        EXPECT_EQ(rs.money(0, "NILAI_BAWAH"), 200);
        EXPECT_EQ(rs.money(1, "NILAI_BAWAH"), 202);
    }
    // In memory the caller hands over the rank's rows of groups 1 and 2.
    const std::vector<size_t> got = choice.pickDays(
        {RowChoice::dayNumber(QDate(2011, 1, 1)), RowChoice::dayNumber(QDate(2011, 1, 1)), RowChoice::dayNumber(QDate(2012, 1, 1)),
         RowChoice::dayNumber(QDate(2012, 1, 1))});
    // Positions 2 and 3 are the two rows of 2012; both share the newest date, so both are taken.
    EXPECT_EQ(got, (std::vector<size_t>{2, 3}));
}

// The pay engine's sources take, of the chosen rows, the larger amount; cases
// the tariff table can hold (its key forbids two rows of one date and a row
// without date) are asked of both sources through the table of the rule.
TEST_F(RowChoiceDb, TariffSourcesAgreeWithTheChoice) {
    db::Connection& conn = db_->conn();
    using payroll::Tariff;
    // Counts the cases that reached the database, so that a loop skipping each of them cannot pass
    // unnoticed.
    int asked = 0;
    for (const Case& c : cases()) {
        Tariff t;
        QDate salaryDate;
        // The mode decides which tariff can stand for the case: Eselon is looked up by the salary
        // date, Tkd by its newest row. The modes that return every row have no counterpart here
        // and are left out.
        if (c.choice.mode() == reference::RowMode::InForce) {
            t = Tariff::Eselon;
            salaryDate = c.choice.date();
        } else if (c.choice.mode() == reference::RowMode::Newest) {
            t = Tariff::Tkd;  // the newest row of all, whatever the salary date
            // For the January and July rows this date lies before July, yet 200 is expected, which
            // a lookup by date would miss.
            salaryDate = QDate(2011, 3, 1);
        } else {
            continue;
        }
        std::set<QString> dates;
        bool fits = true;
        // insert().second is false for a date seen before, so one repeated or empty date is enough
        // to turn fits off for the whole case.
        for (const Row& r : c.rows) fits = fits && *r.date && dates.insert(QString::fromLatin1(r.date)).second;
        const std::set<int64_t> chosen = amountsOf(c, c.expected);
        // The set is sorted, so its last element is the largest amount: 100 and 300 on one date
        // give 300. A case without a chosen row expects 0.
        const int64_t expected = chosen.empty() ? 0 : *chosen.rbegin();

        // This part runs before the fits check, because rows held in memory have no table key:
        // repeated and empty dates are tested here too.
        payroll::MemoryTariffs mem;
        for (const Row& r : c.rows)
            mem.addAmount(t, "1", r.amount, *r.date ? QDate::fromString(QString::fromLatin1(r.date), Qt::ISODate) : QDate());
        // A QDate cannot hold the zero date, so it would look like a row without date. Looking at
        // the first and last row is enough for the present cases, which have at most two rows when
        // a zero date occurs.
        if (std::string(c.rows.front().date) != "0000-00-00" && std::string(c.rows.back().date) != "0000-00-00")
            EXPECT_EQ(mem.amount(t, "1", salaryDate), expected) << c.name << " (memori)";
        if (!fits) continue;

        const payroll::TariffTable& tt = payroll::tariffTable(t);
        ASSERT_TRUE(conn.exec(QStringLiteral("DELETE FROM %1").arg(tt.table)).ok);
        for (const Row& r : c.rows)
            ASSERT_TRUE(conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ('1', ?tgl, ?nilai)").arg(tt.table, tt.key, tt.date, tt.value),
                                  {{"tgl", dateValue(r.date)}, {"nilai", qlonglong(r.amount)}})
                            .ok)
                << c.name;
        // A later row under key 2 must not move the choice for key 1.
        ASSERT_TRUE(conn.exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4) VALUES ('2', '2099-01-01', 7)").arg(tt.table, tt.key, tt.date, tt.value)).ok);
        payroll::DbTariffs dbt(conn);
        EXPECT_EQ(dbt.amount(t, "1", salaryDate), expected) << c.name << " (database)";
        payroll::MemoryTariffs loaded;
        // load needs a real date, so the case without salary date loads with January; the lookup
        // below still passes the invalid date and expects 0.
        ASSERT_TRUE(loaded.load(conn, salaryDate.isValid() ? salaryDate : jan));
        EXPECT_EQ(loaded.amount(t, "1", salaryDate), expected) << c.name << " (dimuat)";
        ++asked;
    }
    EXPECT_GT(asked, 0);

    // The base salary: rank and exact years, groups 1 and 2, in force on the date.
    ASSERT_TRUE(conn.exec("DELETE FROM GAPOK_TBL").ok);
    // The September row belongs to group 3 and the December row to 6 years of service, so neither
    // may answer for 5 years: 1 October still gets the 200 of July.
    ASSERT_TRUE(conn.exec("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH, NILAI_ATAS) VALUES "
                          "(5, '2011-01-01', '3B', 1, 100, 100), (5, '2011-07-01', '3B', 2, 200, 200), "
                          "(5, '2011-09-01', '3B', 3, 300, 300), (6, '2011-12-01', '3B', 1, 600, 600)")
                    .ok);
    payroll::DbTariffs dbt(conn);
    payroll::MemoryTariffs loaded;
    // Loaded once for January and then asked about August and October, so the load must keep rows
    // that begin after its date.
    ASSERT_TRUE(loaded.load(conn, jan));
    // An amount of -1 marks a date before the first row, where baseSalary must return no value at
    // all and not a zero.
    const struct {
        QDate date;
        int64_t amount;
        QDate tmt;
    } scale[] = {{QDate(2011, 3, 1), 100, QDate(2011, 1, 1)},
                 {QDate(2011, 8, 1), 200, QDate(2011, 7, 1)},
                 {QDate(2011, 10, 1), 200, QDate(2011, 7, 1)},
                 {QDate(2010, 10, 1), -1, QDate()}};
    for (const auto& s : scale) {
        for (payroll::TariffSource* src : {static_cast<payroll::TariffSource*>(&dbt), static_cast<payroll::TariffSource*>(&loaded)}) {
            auto row = src->baseSalary("3B", 5, s.date);
            if (s.amount < 0) {
                EXPECT_FALSE(row.has_value()) << s.date.toString().toStdString();
                continue;
            }
            ASSERT_TRUE(row.has_value()) << s.date.toString().toStdString();
            EXPECT_EQ(row->nilai, s.amount) << s.date.toString().toStdString();
            EXPECT_EQ(row->tmt, s.tmt);
        }
    }
}

// Grade-group tables: the undated housing savings and the dated general
// allowance of group "3" (a 3B employee), nothing for group "6" without rows.
TEST_F(RowChoiceDb, GradeGroupTables) {
    db::Connection& conn = db_->conn();
    using payroll::Tariff;
    ASSERT_TRUE(conn.exec("DELETE FROM TAPERUM_TBL").ok);
    ASSERT_TRUE(conn.exec("DELETE FROM UMUM_TBL").ok);
    // No row exists for group 6, here or in the other table, so both sources must answer 0 for it.
    ASSERT_TRUE(conn.exec("INSERT INTO TAPERUM_TBL (KDGOL, NILAI) VALUES ('3', 5000), ('4', 7000)").ok);
    ASSERT_TRUE(conn.exec("INSERT INTO UMUM_TBL (TMTBERLAKU, KDGOL, TJUMUM) VALUES ('2011-01-01', '3', 185000), ('2011-07-01', '3', 190000)").ok);
    payroll::DbTariffs dbt(conn);
    payroll::MemoryTariffs mem;
    // The load date is January, while the July amount is asked for below: 185000 holds on 1 June
    // and 190000 from 1 July.
    ASSERT_TRUE(mem.load(conn, jan));
    for (payroll::TariffSource* src : {static_cast<payroll::TariffSource*>(&dbt), static_cast<payroll::TariffSource*>(&mem)}) {
        EXPECT_EQ(src->amount(Tariff::Taperum, "3", jan), 5000);
        EXPECT_EQ(src->amount(Tariff::Taperum, "6", jan), 0);
        EXPECT_EQ(src->amount(Tariff::Umum, "3", QDate(2011, 6, 1)), 185000);
        EXPECT_EQ(src->amount(Tariff::Umum, "3", jul), 190000);
        EXPECT_EQ(src->amount(Tariff::Umum, "6", jul), 0);
    }
}

// A filter narrows the rows before the latest date is taken: literals,
// numbers and the caller's own parameters are left as written.
TEST_F(RowChoiceDb, FilteredRowsChooseAmongThemselves) {
    db::Connection& conn = db_->conn();
    ASSERT_TRUE(conn.exec("CREATE TABLE IF NOT EXISTS RC_FILTER (KODE varchar(5), KELOMPOK int, TGL date, NILAI int) ENGINE=InnoDB").ok);
    ASSERT_TRUE(conn.exec("DELETE FROM RC_FILTER").ok);
    // For group 1 without code 5A, the rows 10 (2011) and 5 (2010) remain. The row of 2012 is in
    // group 2 and the row of 2013 has the excluded code.
    ASSERT_TRUE(conn.exec("INSERT INTO RC_FILTER VALUES ('A', 1, '2011-01-01', 10), ('A', 2, '2012-01-01', 20), "
                          "('A', 1, '2010-01-01', 5), ('5A', 1, '2013-01-01', 30)")
                    .ok);
    const reference::DatedColumns cols{"RC_FILTER", {"KODE"}, "TGL", "KELOMPOK = ?kel AND KODE <> '5A' AND NILAI >= 1"};
    for (auto form : {RowChoice::Form::WholeTable, RowChoice::Form::PerCode}) {
        // On 2012-06-01 the group 2 row is already in force. If the latest date were taken before
        // filtering, it would win and then be filtered out, leaving no row.
        for (const auto& choice : {RowChoice::newest(), RowChoice::inForce(QDate(2012, 6, 1))}) {
            // The choice brings its own parameters; the filter's ?kel has to be added by the
            // caller before the query runs.
            db::Params p = choice.params();
            p.push_back({"kel", 1});
            db::ExecResult st;
            db::ResultSet rs = conn.query("SELECT T.NILAI FROM RC_FILTER T WHERE " + choice.condition(cols, "T", form), p, &st);
            ASSERT_TRUE(st.ok) << st.error.toStdString();
            ASSERT_EQ(rs.rowCount(), 1);
            EXPECT_EQ(rs.money(0, "NILAI"), 10);  // group 1's newest, not group 2's later row
        }
    }
}
