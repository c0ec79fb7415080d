// The number allocator: the text of a drawn number, the counter it leaves, a
// draw inside the caller's transaction, and two workstations drawing at once.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "core/migrate/migrate.h"
#include "platform/db/transaction.h"
#include "reference/numbers.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::reference;

namespace {

// The tests share one migrated database, but MEMFILE is emptied before each of them, so a year and
// kind has no counter until the test draws or saves one.
class Numbers : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("numbers");
        migrateSchema(db_->conn());
    }
    static void TearDownTestSuite() { delete db_; }
    void SetUp() override { ASSERT_TRUE(db_->conn().exec("DELETE FROM MEMFILE").ok); }
    // Looks at the counter without drawing. The value is the next number to be given out, not the
    // last one given, and -1 stands for a missing row.
    static int64_t stored(int tahun, const QString& kode) {
        auto t = readTemplate(db_->conn(), tahun, kode);
        return t ? t->nomor : -1;
    }
    static test::TestDatabase* db_;
};
test::TestDatabase* Numbers::db_ = nullptr;

}  // namespace

// Formatting works on the template, counter and date passed in, so it needs no database and no
// fixture.
TEST(NumberText, Pieces) {
    const QDate oct(2011, 10, 1);
    // The outer blanks of both texts are dropped, the counter is padded to four digits but never
    // cut, and month and year follow without a separator. So " SP2D-", 42 and " /BUD/ " in October
    // 2011 give "SP2D-0042/BUD/102011", and 10000 keeps its five digits.
    const struct {
        const char* awal;
        int64_t counter;
        const char* teks;
        bool month, year;
        const char* expected;
    } cases[] = {
        {" ", 1, "/", true, true, "0001/102011"},
        {" ", 1, "/", false, true, "0001/2011"},
        {" ", 1, "/", true, false, "0001/10"},
        {" ", 1, "/", false, false, "0001/"},
        {" ", 10000, "/", false, false, "10000/"},
        {" ", 123456, "", false, false, "123456"},
        {"", 7, " ", true, true, "0007102011"},
        {" SP2D-", 42, " /BUD/ ", true, true, "SP2D-0042/BUD/102011"},
        {"A", 0, "", false, false, "A0000"},
    };
    for (const auto& c : cases) {
        NumberTemplate t;
        t.teksawal = QString::fromLatin1(c.awal);
        t.teks = QString::fromLatin1(c.teks);
        t.nmonth = c.month;
        t.nyear = c.year;
        // The counter is an argument of its own; the template's nomor is left unset here.
        EXPECT_EQ(formatNomor(t, c.counter, oct).toStdString(), c.expected);
    }
}

TEST_F(Numbers, DrawsFromTheYearsTemplate) {
    db::Connection& c = db_->conn();
    // First draw of a year and kind creates the row with the defaults.
    DrawnNumber d = getnomor(c, QDate(2011, 10, 1), "SP2D");
    ASSERT_TRUE(d.ok) << d.error.toStdString();
    EXPECT_EQ(d.text, "0001/102011");
    // Number 1 was handed out, so the row already holds 2 for the next draw.
    EXPECT_EQ(stored(2011, "SP2D"), 2);
    auto t = readTemplate(c, 2011, "SP2D");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->teks, "/");
    EXPECT_TRUE(t->nmonth && t->nyear);
    // A new month changes the text but does not restart the counter.
    EXPECT_EQ(getnomor(c, QDate(2011, 12, 15), "SP2D").text, "0002/122011");

    // Another kind and another year have counters of their own.
    EXPECT_EQ(getnomor(c, QDate(2011, 10, 1), "SPM").text, "0001/102011");
    EXPECT_EQ(getnomor(c, QDate(2011, 12, 31), "SKPP").text, "0001/122011");
    // The year of the date picks the row, so one day after 31 December 2011 the count starts at 1
    // again.
    EXPECT_EQ(getnomor(c, QDate(2012, 1, 1), "SKPP").text, "0001/012012");
    EXPECT_EQ(stored(2011, "SKPP"), 2);
    EXPECT_EQ(stored(2012, "SKPP"), 2);

    // The flags and the texts of a prepared template.
    const struct {
        bool month, year;
        int64_t nomor;
        const char* awal;
        const char* teks;
        const char* expected;
    } prepared[] = {
        {false, true, 1, " ", "/", "0001/2011"},
        {true, false, 1, " ", "/", "0001/10"},
        {false, false, 10000, " ", "/", "10000/"},
        {true, true, 9999, "900.", "/SP2D/", "900.9999/SP2D/102011"},
    };
    for (const auto& p : prepared) {
        // Each pass overwrites the same 2013 row, so the counter restarts from the prepared value,
        // even when that is lower than the one stored.
        NumberTemplate tpl{2013, "SPM", p.awal, p.nomor, p.teks, p.month, p.year};
        ASSERT_TRUE(saveTemplate(c, tpl).ok);
        d = getnomor(c, QDate(2013, 10, 1), "SPM");
        ASSERT_TRUE(d.ok);
        // The expected texts are written for 2011 while the draw is dated 2013, so the year is
        // swapped before comparing. The last case becomes "900.9999/SP2D/102013".
        EXPECT_EQ(d.text.toStdString(), QString::fromLatin1(p.expected).replace("2011", "2013").toStdString());
        EXPECT_EQ(d.counter, p.nomor);
        // The draw reports the number used and the row moves one past it, for example 9999 drawn
        // and 10000 stored.
        EXPECT_EQ(stored(2013, "SPM"), p.nomor + 1);
    }
}

TEST_F(Numbers, TemplateSaveInsertsThenOverwrites) {
    db::Connection& c = db_->conn();
    EXPECT_FALSE(readTemplate(c, 2014, "SPM"));
    ASSERT_TRUE(saveTemplate(c, {2014, "SPM", "A", 5, "/X/", false, true}).ok);
    // Every field outside the key differs from the first save, so one that was not overwritten
    // would show below.
    ASSERT_TRUE(saveTemplate(c, {2014, "SPM", "B", 7, "/Y/", true, false}).ok);
    auto t = readTemplate(c, 2014, "SPM");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->teksawal, "B");
    EXPECT_EQ(t->nomor, 7);
    EXPECT_EQ(t->teks, "/Y/");
    EXPECT_TRUE(t->nmonth);
    EXPECT_FALSE(t->nyear);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM MEMFILE WHERE TAHUN = 2014").toInt(), 1);

    // The choice of years starts at 2011 and ends one year after the given date's, here 2027.
    EXPECT_EQ(templateYears(QDate(2026, 12, 27)).front(), 2011);
    EXPECT_EQ(templateYears(QDate(2026, 12, 27)).back(), 2027);
    // Each refused template has one thing wrong: a two-digit year, a prefix of eleven characters,
    // a negative counter. The last one shows that an empty prefix is allowed.
    EXPECT_FALSE(templateRefusal({14, "SPM", "", 5, "/", true, true}).isEmpty());
    EXPECT_FALSE(templateRefusal({2014, "SPM", "ABCDEFGHIJK", 5, "/", true, true}).isEmpty());
    EXPECT_FALSE(templateRefusal({2014, "SPM", "", -1, "/", true, true}).isEmpty());
    EXPECT_TRUE(templateRefusal({2014, "SPM", "", 1, "/", true, true}).isEmpty());
}

// Inside the caller's transaction the number goes back with a rollback, and
// stays drawn after a commit.
TEST_F(Numbers, DrawInsideTheCallersTransaction) {
    db::Connection& c = db_->conn();
    // Creates the row outside any transaction, leaving the counter at 2 for both blocks below.
    ASSERT_TRUE(getnomor(c, QDate(2015, 3, 1), "SPM").ok);
    {
        // Leaving the block without a commit rolls back, so the next block draws 2 again. This
        // needs MEMFILE on a transactional engine; MyISAM would keep the advanced counter.
        db::Transaction tx(c);
        ASSERT_TRUE(tx.ok());
        EXPECT_EQ(getnomor(c, QDate(2015, 3, 1), "SPM").counter, 2);
    }
    EXPECT_EQ(stored(2015, "SPM"), 2);
    {
        db::Transaction tx(c);
        EXPECT_EQ(getnomor(c, QDate(2015, 3, 1), "SPM").counter, 2);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(stored(2015, "SPM"), 3);
}

// Two workstations drawing 500 numbers each at the same time get 1,000
// different numbers, for a row both create on first use, on either engine.
TEST_F(Numbers, TwoConnectionsNeverShareANumber) {
    // MyISAM has neither transactions nor row locks and InnoDB has both, so the allocator must
    // keep numbers unique with and without them.
    for (const char* engine : {"MyISAM", "InnoDB"}) {
        ASSERT_TRUE(db_->conn().exec(QStringLiteral("ALTER TABLE MEMFILE ENGINE=%1").arg(engine)).ok);
        ASSERT_TRUE(db_->conn().exec("DELETE FROM MEMFILE").ok);
        // Each thread writes to its own slot alone, and the slots are read after both joins, so
        // they need no lock.
        std::vector<QString> got[2];
        QString errors[2];
        auto draw = [&](int w) {
            // Each thread opens its own connection, as two workstations would.
            auto conn = db_->connect();
            if (!conn) {
                errors[w] = "no connection";
                return;
            }
            for (int i = 0; i < 500; ++i) {
                DrawnNumber d = getnomor(*conn, QDate(2016, 5, 1), "SP2D");
                if (!d.ok) {
                    // Errors are kept and asserted on the test's thread, because a fatal assertion
                    // in here would leave just the lambda.
                    errors[w] = d.error;
                    return;
                }
                got[w].push_back(d.text);
            }
        };
        std::thread a(draw, 0), b(draw, 1);
        a.join();
        b.join();
        ASSERT_TRUE(errors[0].isEmpty() && errors[1].isEmpty()) << errors[0].toStdString() << errors[1].toStdString();
        std::set<QString> all(got[0].begin(), got[0].end());
        all.insert(got[1].begin(), got[1].end());
        // The set drops duplicates, so 1,000 entries from 1,000 draws means that no number was
        // given twice.
        EXPECT_EQ(all.size(), 1000u) << engine;
        EXPECT_TRUE(all.count("0001/052016") && all.count("1000/052016")) << engine;
        // With the first and last numbers present, a counter of 1001 shows that none was skipped.
        EXPECT_EQ(stored(2016, "SP2D"), 1001) << engine;
    }
}
