// The tariff lookups against the base tables: the database per lookup and the
// rows held in memory give the same pay for a generated region; the tax row
// is held until the shared result sets are released.
#include <QElapsedTimer>

#include "core/appstate.h"
#include "core/migrate/migrate.h"
#include "payroll/dbtariffs.h"
#include "payfixture.h"
#include "region.h"
#include "support/testdb.h"

using namespace paytest;

namespace {

class RegionDb : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("payregion");
        migrateSchema(db_->conn());
        region_ = new Region(generateRegion(3000, 20100601));
        QString error;
        ASSERT_TRUE(insertRegion(db_->conn(), *region_, &error)) << error.toStdString();
    }
    static void TearDownTestSuite() {
        delete region_;
        delete db_;
    }
    static test::TestDatabase* db_;
    static Region* region_;
};
test::TestDatabase* RegionDb::db_ = nullptr;
Region* RegionDb::region_ = nullptr;

void expectSameLine(const EngineVars& a, const EngineVars& b) {
    for (const EngineField& f : engineFields())
        if (f.group == 'B' || f.group == 'C' || f.group == 'D') {
            const QVariant x = engineValue(a, QString::fromLatin1(f.name)), y = engineValue(b, QString::fromLatin1(f.name));
            EXPECT_TRUE(x == y) << f.name << " of " << a.MNIP.toStdString() << ": " << x.toString().toStdString()
                                << " from the database, " << y.toString().toStdString() << " from memory";
        }
    EXPECT_EQ(a.MTMTTABEL, b.MTMTTABEL) << a.MNIP.toStdString();
    EXPECT_EQ(a.MJANAK, b.MJANAK);
    EXPECT_EQ(a.MJENKEL, b.MJENKEL);
}

}  // namespace

TEST_F(RegionDb, DatabaseAndMemoryGiveTheSamePay) {
    db::Connection& c = db_->conn();
    // The held tax row is the newest, as the database gives it.
    AppState state;
    db_->attach(state);
    HeldTaxParams held(state);
    const ParamRow newest = held.newest();
    ASSERT_EQ(newest.TMTBERLAKU, QDate(2011, 1, 1));
    ASSERT_EQ(newest.PTKPWANITA, 1);

    int taxed = 0, topUps = 0, withDebts = 0;
    for (const QDate& date : {QDate(2010, 6, 1), QDate(2011, 3, 20)}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        MemoryTariffs memory;
        QString error;
        ASSERT_TRUE(memory.load(c, date, &error)) << error.toStdString();
        EXPECT_EQ(memory.newestParameterRow().TMTBERLAKU, newest.TMTBERLAKU);
        DbTariffs perLookup(c);
        FixedTaxParams fixed(memory.newestParameterRow());
        PayContext fromDb{perLookup, held}, fromMemory{memory, fixed};

        for (const EngineVars& employee : region_->employees) {
            EngineVars a = employee, b = employee;
            a.MTGLGAJI = b.MTGLGAJI = date;
            gaji_induk(a, fromDb);
            gaji_induk(b, fromMemory);
            expectSameLine(a, b);
            expectLineInvariants(a);
            if (::testing::Test::HasFailure()) return;
            taxed += a.MPPAJAK > 0;
            topUps += a.MTJTPP > 0;
            withDebts += a.MPHUTANG > 0;
        }
    }
    // The region reaches the branches it is meant to reach.
    EXPECT_GT(taxed, 100);
    EXPECT_GT(topUps, 10);
    EXPECT_GT(withDebts, 100);
}

TEST_F(RegionDb, DateRulesOfTheTables) {
    db::Connection& c = db_->conn();
    MemoryTariffs memory;
    ASSERT_TRUE(memory.load(c, QDate(2010, 6, 1)));
    DbTariffs perLookup(c);
    for (TariffSource* t : std::initializer_list<TariffSource*>{&perLookup, &memory}) {
        const QDate d(2010, 6, 1);
        // In force: the 2008 row, not the 2011 one.
        EXPECT_EQ(t->amount(Tariff::Eselon, "1A", d), 5500000);
        // Newest whatever its date: the 2012 row of the regional allowance.
        EXPECT_EQ(t->amount(Tariff::Tkd, "2", d), 255555);
        // A row dated 0000-00-00 is in force at any date; a null amount gives 0.
        EXPECT_EQ(t->amount(Tariff::Eselon, "4B", d), 540000);
        EXPECT_EQ(t->amount(Tariff::Eselon, "5A", d), 0);
        // Codes compare without regard to letter case.
        EXPECT_EQ(t->amount(Tariff::Jabatan, "f02", d), 240000 + 2 * 37003);
        EXPECT_EQ(t->amount(Tariff::Taperum, "3", d), 7000);
        EXPECT_EQ(t->amount(Tariff::Umum, QString(), d), 0);
        // Trailing blanks are ignored, leading ones are not; a numeric key
        // column compares a code by its number.
        EXPECT_EQ(t->amount(Tariff::Eselon, "1a  ", d), 5500000);
        EXPECT_EQ(t->amount(Tariff::Eselon, " 1A", d), 0);
        EXPECT_EQ(t->amount(Tariff::Tkd, "02", d), 255555);
        EXPECT_EQ(t->amount(Tariff::Tkd, " 2", d), 255555);
        EXPECT_EQ(t->baseSalary("2b ", 4, d)->nilai, 2999999);
        // Group 1 and group 2 rows of one rank, years and date: the larger amount.
        ASSERT_TRUE(t->baseSalary("2B", 4, d).has_value());
        EXPECT_EQ(t->baseSalary("2B", 4, d)->nilai, 2999999);
        EXPECT_EQ(t->baseSalary("3A", 10, QDate(2011, 1, 1))->tmt, QDate(2011, 1, 1));
        EXPECT_FALSE(t->baseSalary("3A", 10, QDate(2007, 12, 31)).has_value());
        EXPECT_FALSE(t->parameterRow(QDate(2001, 12, 31)).found);
        EXPECT_EQ(t->parameterRow(QDate(2008, 12, 31)).TBERAS, 42300);
    }
}

TEST_F(RegionDb, TaxRowHeldUntilTheSharedResultSetsAreReleased) {
    db::Connection& c = db_->conn();
    AppState state;
    db_->attach(state);
    int reads = 0;
    state.conn().setStatementHook([&reads](const QString& sql) { reads += sql.contains("TPARAM_TBL"); });
    HeldTaxParams held(state);
    EXPECT_EQ(held.newest().BIAYAJABMAX, 500000);
    EXPECT_TRUE(state.hasCursor("PJK"));

    ASSERT_TRUE(c.exec("INSERT INTO TPARAM_TBL (TMTBERLAKU, BIAYAJAB, BIAYAJABMAX, PPHNONNPWP) "
                       "VALUES ('2012-01-01', 0.05, 600000, 1)")
                    .ok);
    EngineVars v;
    EXPECT_EQ(hitpajak(v, held, 0, 20000000, 0, 0), 2310333);  // still the held row
    EXPECT_EQ(v.MBIAYAJABMAX, 500000);
    EXPECT_EQ(reads, 1);

    state.releaseAll();
    EXPECT_EQ(held.newest().BIAYAJABMAX, 600000);
    EXPECT_EQ(reads, 2);
    ASSERT_TRUE(c.exec("DELETE FROM TPARAM_TBL WHERE TMTBERLAKU = '2012-01-01'").ok);
}

TEST_F(RegionDb, HeldRowsAreReadWithOneStatementPerTable) {
    db::Connection& c = db_->conn();
    int statements = 0;
    c.setStatementHook([&statements](const QString&) { ++statements; });
    MemoryTariffs memory;
    ASSERT_TRUE(memory.load(c, QDate(2010, 6, 1)));
    c.setStatementHook({});
    EXPECT_EQ(statements, 14);
}
