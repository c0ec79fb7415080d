// The parameter rows, the base-salary scale with its spreadsheet, the 2012
// scale file and the update of the employees' base salaries.
#include <gtest/gtest.h>

#include "core/migrate/migrate.h"
#include "reference/tables/gapok2012.h"
#include "reference/tables/params.h"
#include "reference/tables/scale.h"
#include "scale2012file.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::reference;

namespace {

// All tests here share one database for the whole suite, so rows left by one test are still there
// for the next. A test that counts rows in a table first deletes everything from it.
class Tariffs : public ::testing::Test {
protected:
    // Runs once before the first test. The schema must be migrated here because the tests go
    // straight to the tables, and TearDownTestSuite drops the same object after the last one.
    static void SetUpTestSuite() {
        db_ = new test::TestDatabase("reftariffs");
        migrateSchema(db_->conn());
    }
    static void TearDownTestSuite() { delete db_; }
    static test::TestDatabase* db_;
};
test::TestDatabase* Tariffs::db_ = nullptr;

// The parse result is dereferenced without a check, so pass only literals that parse as a decimal.
Decimal dec(const char* s) { return *Decimal::parse(s); }

}  // namespace

// Follows one parameter row through save, load, re-save, listing, refusal, a failing insert and
// deletion. The steps build on each other: the row of 2013-01-01 saved at the top is the one every
// later part looks at.
TEST_F(Tariffs, ParameterRowSavedAsFractionsShownAsPercent) {
    db::Connection& c = db_->conn();
    ParamEntry e;
    e.tmt = QDate(2013, 1, 1);
    e.shown["BIAYAPENSIUN"] = dec("4.75");
    e.shown["TISTRI"] = dec("10");
    e.shown["PHP1"] = dec("5");
    e.shown["TBERAS"] = dec("45000");
    e.shown["PPHNONNPWP"] = dec("1.2");
    e.ptkpwanita = true;
    ASSERT_TRUE(saveParams(c, e).ok);
    // Reads the column itself, not through loadParams, because a load that undoes the division
    // would hide a wrong stored value. 4.75 percent is stored as 4.75 / 100 = 0.0475.
    EXPECT_EQ(c.scalar("SELECT BIAYAPENSIUN FROM TPARAM_TBL WHERE TMTBERLAKU = '2013-01-01'").toString().toDouble(), 0.0475);
    auto back = loadParams(c, e.tmt);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->shown["BIAYAPENSIUN"], dec("4.75"));
    EXPECT_EQ(back->shown["PHP1"], dec("5"));
    EXPECT_EQ(back->shown["TBERAS"], dec("45000"));
    EXPECT_EQ(back->shown["PPHNONNPWP"], dec("1.2"));
    EXPECT_TRUE(back->ptkpwanita);

    // A re-saved date leaves one row: TPP, TLAIN and JIWAPTKP back to 0.
    ASSERT_TRUE(c.exec("UPDATE TPARAM_TBL SET TPP = 9, TLAIN = 9, JIWAPTKP = 9 WHERE TMTBERLAKU = '2013-01-01'").ok);
    // The three columns were set to 9 by hand, so a save that touched only the entry's own fields
    // would leave a sum of 27. The expected 0 shows that the re-save resets them, and ptkpwanita
    // is flipped to show that the new entry's values arrive.
    e.ptkpwanita = false;
    ASSERT_TRUE(saveParams(c, e).ok);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TPARAM_TBL WHERE TMTBERLAKU = '2013-01-01'").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT TPP + TLAIN + JIWAPTKP FROM TPARAM_TBL WHERE TMTBERLAKU = '2013-01-01'").toInt(), 0);
    EXPECT_FALSE(loadParams(c, e.tmt)->ptkpwanita);

    // Newest first in the date list.
    ParamEntry older = e;
    // The older date is saved after the newer one, so a list in order of saving would put 2012
    // first and fail.
    older.tmt = QDate(2012, 6, 1);
    ASSERT_TRUE(saveParams(c, older).ok);
    const QList<QDate> dates = paramDates(c);
    // The table is not emptied at the start of this test, hence at least two dates and not exactly
    // two.
    ASSERT_GE(dates.size(), 2);
    EXPECT_EQ(dates.front(), QDate(2013, 1, 1));
    EXPECT_LT(dates.indexOf(QDate(2013, 1, 1)), dates.indexOf(QDate(2012, 6, 1)));

    // Refusals write nothing; a failed insert keeps the old row.
    const struct {
        const char* column;
        const char* value;
    } refused[] = {{"BIAYAPENSIUN", "1000"}, {"TBERAS", "100000000"}, {"PKP1", "1000000000"}, {"TBERAS", "12.5"}, {"TISTRI", "-1"}};
    // Each pass takes the good entry and spoils one value. 12.5 fails because TBERAS takes no
    // decimals, -1 because it is below zero, and the three round numbers because of their size.
    for (const auto& r : refused) {
        ParamEntry bad = e;
        bad.shown[r.column] = dec(r.value);
        const StoreOutcome out = saveParams(c, bad);
        EXPECT_FALSE(out.ok) << r.column << " " << r.value;
        EXPECT_FALSE(out.error.isEmpty());
    }
    // A default QDate is invalid, which stands for a date left blank in the form.
    ParamEntry undated = e;
    undated.tmt = QDate();
    EXPECT_EQ(saveParams(c, undated).error, "TMT BERLAKU HARUS DIISI");
    // With this trigger every INSERT into TPARAM_TBL fails on the server, which exercises a save
    // that breaks off halfway.
    ASSERT_TRUE(c.exec("CREATE TRIGGER VND_TOLAK BEFORE INSERT ON TPARAM_TBL FOR EACH ROW "
                       "SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'ditolak'").ok);  // the insert now fails
    // The new amount differs from the stored 45000, so the checks below can tell a kept row from a
    // replaced one. A save that removed the old row and did not restore it after the failed insert
    // would give a count of 0.
    e.shown["TBERAS"] = dec("47000");
    EXPECT_FALSE(saveParams(c, e).ok);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM TPARAM_TBL WHERE TMTBERLAKU = '2013-01-01'").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT TBERAS FROM TPARAM_TBL WHERE TMTBERLAKU = '2013-01-01'").toInt(), 45000);
    // The database is shared, so a trigger left in place would make each later save of parameters
    // fail.
    ASSERT_TRUE(c.exec("DROP TRIGGER VND_TOLAK").ok);

    // Delete reports a miss.
    EXPECT_EQ(deleteParams(c, QDate(2013, 1, 1)).rows, 1);
    // Deleting a date that is no longer there shows up as rows = 0, which is how a caller can tell
    // a miss from a deletion.
    EXPECT_EQ(deleteParams(c, QDate(2013, 1, 1)).rows, 0);
    EXPECT_FALSE(paramDates(c).contains(QDate(2013, 1, 1)));
}

// A percentage keeps the decimals its column holds: 4.755 % is stored as
// 0.04755 and read back as 4.755 (shown with three decimals); more decimals
// than the column keeps are refused, never rounded by the server.
TEST_F(Tariffs, PercentagesKeepTheirColumnsPrecision) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("DELETE FROM TPARAM_TBL").ok);
    // A percentage box takes two decimals fewer than its column, because dividing by 100 moves the
    // point two places. So 4.755 fits as 0.04755, while 4.75512 would need 0.0475512, seven places
    // in a column of six.
    const std::map<QString, int> places = paramBoxDecimals(c);
    EXPECT_EQ(places.at("BIAYAPENSIUN"), 4);  // decimal(10,6) holds a fraction: four decimals of a percentage
    EXPECT_EQ(places.at("PPHNONNPWP"), 4);    // the factor as stored
    EXPECT_EQ(places.at("TBERAS"), 0);
    const struct {
        const char* column;
        const char* typed;
        const char* stored;  // empty: refused
        int shown;           // decimals the box shows it with
    } cases[] = {
        {"BIAYAPENSIUN", "4.755", "0.047550", 3}, {"TISTRI", "10", "0.100000", 2},     {"PHP1", "5.0025", "0.050025", 4},
        {"PPHNONNPWP", "1.2", "1.2000", 2},       {"PPHNONNPWP", "1.125", "1.1250", 3}, {"BIAYAPENSIUN", "4.75512", "", 0},
        {"PPHNONNPWP", "1.00005", "", 0},
    };
    // Finds the field description for a column name. An unknown name falls back to the first
    // field, so a mistyped column in the cases would have its shown decimals checked against the
    // wrong field.
    const auto field = [](const QString& col) {
        for (const ParamField& f : paramFields())
            if (col == QLatin1String(f.column)) return f;
        return paramFields().front();
    };
    for (const auto& k : cases) {
        // Adds the column and typed value to any failure message in this pass, since the checks
        // below are the same for each case.
        SCOPED_TRACE(std::string(k.column) + " " + k.typed);
        ParamEntry e;
        e.tmt = QDate(2014, 1, 1);
        e.shown[k.column] = dec(k.typed);
        const StoreOutcome out = saveParams(c, e);
        // All cases save under the same date, so after a refusal this reads the row of an earlier
        // accepted case. The value is therefore compared only when the save went through.
        const QString read = c.scalar(QStringLiteral("SELECT %1 FROM TPARAM_TBL WHERE TMTBERLAKU = '2014-01-01'").arg(k.column)).toString();
        if (QString(k.stored).isEmpty()) {
            EXPECT_FALSE(out.ok);
            // The message carries the field's label, not its column name. The choice covers just
            // the two refused columns, so a refused case for another column needs its own label
            // here.
            EXPECT_EQ(out.error, QStringLiteral("NILAI %1 TERLALU BANYAK ANGKA DESIMAL")
                                     .arg(QString(k.column) == "PPHNONNPWP" ? "PINALTI NON.NPWP" : "BIAYA PENSIUN"));
            continue;
        }
        ASSERT_TRUE(out.ok) << out.error.toStdString();
        EXPECT_EQ(read, k.stored);
        const auto back = loadParams(c, e.tmt);
        ASSERT_TRUE(back);
        EXPECT_EQ(back->shown.at(k.column), dec(k.typed));
        // Boxes show at least two decimals and more only when the value needs them: 10 gives 2,
        // 4.755 gives 3 and 5.0025 gives 4.
        EXPECT_EQ(shownDecimals(field(k.column), back->shown.at(k.column)), k.shown);
        // Saves what was just loaded, to show that going from fraction to percentage and back does
        // not drift: 0.04755, 4.755, 0.04755.
        ASSERT_TRUE(saveParams(c, *back).ok);  // a re-save stores the same value
        EXPECT_EQ(c.scalar(QStringLiteral("SELECT %1 FROM TPARAM_TBL WHERE TMTBERLAKU = '2014-01-01'").arg(k.column)).toString(), k.stored);
    }

    // An installation whose column keeps four decimals takes two in the box.
    ASSERT_TRUE(c.exec("ALTER TABLE TPARAM_TBL MODIFY TISTRI decimal(10,4) DEFAULT 0").ok);
    // The destructor puts the column back to six decimals even when an ASSERT leaves the test
    // early, so later tests on the shared database find the usual column.
    struct Back {
        db::Connection& c;
        ~Back() { c.exec("ALTER TABLE TPARAM_TBL MODIFY TISTRI decimal(10,6) DEFAULT 0"); }
    } back{c};
    // Four decimals in the column less two for the percentage. Accordingly 10.125 is refused
    // below, as 0.10125 has five places, and 10.25 is stored as 0.1025.
    EXPECT_EQ(paramBoxDecimals(c).at("TISTRI"), 2);
    ParamEntry e;
    e.tmt = QDate(2014, 2, 1);
    e.shown["TISTRI"] = dec("10.125");
    EXPECT_EQ(saveParams(c, e).error, "NILAI TUNJANGAN ISTRI TERLALU BANYAK ANGKA DESIMAL");
    e.shown["TISTRI"] = dec("10.25");
    ASSERT_TRUE(saveParams(c, e).ok);
    EXPECT_EQ(c.scalar("SELECT TISTRI FROM TPARAM_TBL WHERE TMTBERLAKU = '2014-02-01'").toString(), "0.1025");
}

// A scale row is identified by date, group, grade and years of service. The test checks that
// saving is an insert or an overwrite on that key and that incomplete keys are turned away.
TEST_F(Tariffs, ScaleRowsAndRefusals) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("DELETE FROM GAPOK_TBL").ok);
    const QDate t(2014, 1, 1);
    ASSERT_TRUE(saveScaleRow(c, {t, 1, "3B", 2}, 2000000).ok);
    // Year 0 is saved after year 2, so the check that lines[0] has masker 0 proves that scaleLines
    // sorts by years.
    ASSERT_TRUE(saveScaleRow(c, {t, 1, "3B", 0}, 1900000).ok);
    ASSERT_TRUE(saveScaleRow(c, {t, 1, "3B", 2}, 2100000).ok);  // same key: only the amount
    const auto lines = scaleLines(c, t, 1, "3B");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].masker, 0);
    EXPECT_EQ(lines[1].nilai, 2100000);
    // One amount fills both NILAI_BAWAH and NILAI_ATAS, so an overwrite has to change both
    // columns.
    EXPECT_EQ(c.scalar("SELECT NILAI_ATAS FROM GAPOK_TBL WHERE MASKER = 2").toLongLong(), 2100000);

    // Each key lacks one part: the date, the group or the grade. Zero years of service is not a
    // missing part, as the row saved above with masker 0 shows.
    const ScaleKey unchosen[] = {{QDate(), 1, "3B", 0}, {t, 0, "3B", 0}, {t, 1, "", 0}};
    for (const ScaleKey& k : unchosen) {
        EXPECT_EQ(saveScaleRow(c, k, 5).error, "KELOMPOK, TMT BERLAKU DAN PANGKAT HARUS DIPILIH");
        EXPECT_EQ(deleteScaleRow(c, k).error, "KELOMPOK, TMT BERLAKU DAN PANGKAT HARUS DIPILIH");
    }
    // Still the two rows from above, so none of the refused saves and deletes touched the table.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GAPOK_TBL").toInt(), 2);
    EXPECT_EQ(deleteScaleRow(c, {t, 1, "3B", 0}).rows, 1);
    EXPECT_EQ(deleteScaleRow(c, {t, 1, "3B", 0}).rows, 0);
    EXPECT_EQ(scaleDates(c, 1), QList<QDate>{t});
    // Dates are listed per group, so group 2 has none although group 1 does.
    EXPECT_TRUE(scaleDates(c, 2).isEmpty());
}

// An installation's older scale table without its primary key: saving a key
// twice changes its one row and adds no second.
TEST_F(Tariffs, ScaleRowSaveWithoutThePrimaryKeyKeepsOneRowPerKey) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("DELETE FROM GAPOK_TBL").ok);
    // Without the key the server accepts duplicates, so a save that relied on a duplicate-key
    // error or an upsert would add a second row here.
    ASSERT_TRUE(c.exec("ALTER TABLE GAPOK_TBL DROP PRIMARY KEY").ok);
    struct KeyBack {
        db::Connection& c;
        // Rows are deleted before the key is added, since ADD PRIMARY KEY fails when duplicates
        // exist, as they could after a failed run. Being a destructor, it also runs when an ASSERT
        // ends the test early.
        ~KeyBack() {
            c.exec("DELETE FROM GAPOK_TBL");
            c.exec("ALTER TABLE GAPOK_TBL ADD PRIMARY KEY (TMT_GAPOK, KDKELOMPOK, KDPANGKAT, MASKER)");
        }
    } keyBack{c};
    const QDate t(2014, 1, 1);
    // Five saves over three keys, hence three rows. The repeated 2100000 matters: MySQL can report
    // no affected rows for an update that changes nothing, and a save that took this for a missing
    // row would insert a second one.
    const struct {
        ScaleKey key;
        int64_t nilai;
    } saves[] = {{{t, 1, "3B", 2}, 2000000}, {{t, 1, "3B", 2}, 2100000}, {{t, 1, "3B", 2}, 2100000}, {{t, 2, "3B", 2}, 5000000},
                 {{t, 1, "3B", 4}, 2200000}};
    for (const auto& s : saves) ASSERT_TRUE(saveScaleRow(c, s.key, s.nilai).ok);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GAPOK_TBL").toInt(), 3);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GAPOK_TBL WHERE KDKELOMPOK = 1 AND MASKER = 2").toInt(), 1);
    EXPECT_EQ(c.scalar("SELECT NILAI_BAWAH FROM GAPOK_TBL WHERE KDKELOMPOK = 1 AND MASKER = 2").toLongLong(), 2100000);
    EXPECT_EQ(c.scalar("SELECT NILAI_ATAS FROM GAPOK_TBL WHERE KDKELOMPOK = 2").toLongLong(), 5000000);
}

// Takes the 2012 file through check, load and pivot. Loading fills only keys that are absent, so
// it can be repeated and never overwrites an amount set by hand.
TEST_F(Tariffs, Scale2012FileLoadsOnceAndPivots) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("DELETE FROM GAPOK_TBL").ok);
    const Scale2012Check ok = checkScale2012(rule2012File());
    ASSERT_TRUE(ok.refusal.isEmpty()) << ok.refusal.toStdString();
    EXPECT_TRUE(ok.warnings.isEmpty()) << ok.warnings.join("; ").toStdString();
    EXPECT_EQ(ok.rows(), 527);
    // An amount changed on the scale screen beforehand keeps its value.
    ASSERT_TRUE(saveScaleRow(c, {scale2012Date(), 1, "4E", 32}, 4700000).ok);
    Scale2012Outcome out = loadScale2012(c, ok);
    ASSERT_TRUE(out.ok) << out.error.toStdString();
    // One of the 527 keys was already in the table, so 526 are inserted and the total still comes
    // to 527.
    EXPECT_EQ(out.inserted, 526);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GAPOK_TBL WHERE TMT_GAPOK = '2012-01-01' AND KDKELOMPOK = 1").toInt(), 527);
    EXPECT_EQ(c.scalar("SELECT MIN(NILAI_BAWAH) FROM GAPOK_TBL").toLongLong(), 1260000);
    EXPECT_EQ(c.scalar("SELECT NILAI_BAWAH FROM GAPOK_TBL WHERE KDPANGKAT = '4E' AND MASKER = 32").toLongLong(), 4700000);
    // The amount of 4700000 set by hand must go first, or it would be the largest and the MAX
    // check below would fail.
    ASSERT_TRUE(saveScaleRow(c, {scale2012Date(), 1, "4E", 32}, 4603700).ok);
    EXPECT_EQ(c.scalar("SELECT MAX(NILAI_BAWAH) FROM GAPOK_TBL").toLongLong(), 4603700);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GAPOK_TBL WHERE NILAI_ATAS <> NILAI_BAWAH").toInt(), 0);
    // A second load adds nothing.
    out = loadScale2012(c, ok);
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(out.inserted, 0);
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM GAPOK_TBL").toInt(), 527);

    // The spreadsheet: 34 lines, 0 in 1B-1D and 2B-2D at 0 to 2 years, only group II at 33.
    const db::ResultSet p = scalePivot(c, scale2012Date());
    ASSERT_EQ(p.rowCount(), 34);
    // Grades become columns with Roman group numbers, so 1A is IA and 4E is IVE. The date and the
    // years of service come first.
    EXPECT_EQ(p.columns().mid(0, 3), (QStringList{"TMT_GAPOK", "MASKER", "IA"}));
    EXPECT_EQ(p.columns().last(), "IVE");
    for (int y = 0; y <= 2; ++y) {
        // A grade with no scale row for that year appears as 0 in the pivot, not as a missing
        // line, because other grades do have an amount there.
        for (const char* col : {"IB", "IC", "ID", "IIB", "IIC", "IID"}) EXPECT_EQ(p.money(y, col), 0) << col << " " << y;
        EXPECT_GT(p.money(y, "IIA"), 0);
        EXPECT_GT(p.money(y, "IA"), 0);
    }
    for (const char* col : {"IA", "IB", "ID", "IIIA", "IVE"}) EXPECT_EQ(p.money(33, col), 0) << col;
    for (const char* col : {"IIA", "IIB", "IIC", "IID"}) EXPECT_GT(p.money(33, col), 0) << col;
    EXPECT_EQ(p.money(0, "IA"), 1260000);
    // Amounts change every second year, so 1A has the same value at year 0 and year 1.
    EXPECT_EQ(p.money(1, "IA"), 1260000);
}

// Works on text alone and needs no database, hence a plain TEST. Each case edits the valid amounts
// before the file text is built and expects the message of the one rule it breaks.
TEST(Scale2012, EveryBrokenRuleIsRefused) {
    using Amounts = std::map<QString, std::map<int, int64_t>>;
    // A change must break one rule without tripping another first. That is why amounts are often
    // altered in pairs: 4B gets 50 more at both year 10 and year 11, so the pair stays equal and
    // only the multiple-of-100 rule fails. In the first case eight years of 1A and one of 4E make
    // the nine empty values.
    const struct {
        const char* name;
        std::function<void(Amounts&)> change;
        const char* refusal;  // start of the message
    } cases[] = {
        {"kosong", [](Amounts& a) { for (int y = 20; y <= 27; ++y) a["1A"].erase(y); a["4E"].erase(0); },
         "FILE GAJI POKOK 2012 TIDAK LENGKAP: 9 NILAI KOSONG, PERTAMA 1A MASA KERJA 20"},
        {"masa kerja di luar pangkat", [](Amounts& a) { a["1B"][2] = 1372700; }, "FILE GAJI POKOK 2012 BARIS"},
        {"pangkat tak dikenal", [](Amounts& a) { a["5A"][0] = 1000000; }, "FILE GAJI POKOK 2012 BARIS"},
        {"nilai awal", [](Amounts& a) { a["3A"][0] = a["3A"][1] = 2064000; }, "FILE GAJI POKOK 2012: 3A HARUS MULAI"},
        {"nilai akhir", [](Amounts& a) { a["2D"][33] = 2989700; }, "FILE GAJI POKOK 2012: 2D HARUS MULAI"},
        {"pola ulang", [](Amounts& a) { a["3C"][5] = a["3C"][4] + 100; }, "FILE GAJI POKOK 2012: 3C MASA KERJA 5 HARUS SAMA"},
        {"pola ulang 2A", [](Amounts& a) { a["2A"][2] = a["2A"][1] + 100; }, "FILE GAJI POKOK 2012: 2A MASA KERJA 2 HARUS SAMA"},
        {"kelipatan 100", [](Amounts& a) { a["4B"][10] += 50; a["4B"][11] += 50; }, "FILE GAJI POKOK 2012: 4B MASA KERJA 10 BUKAN KELIPATAN 100"},
        {"tidak naik", [](Amounts& a) { a["1C"][7] = a["1C"][8] = a["1C"][5]; }, "FILE GAJI POKOK 2012: 1C MASA KERJA 7 TIDAK NAIK"},
    };
    for (const auto& k : cases) {
        const Scale2012Check c = checkScale2012(rule2012File(k.change));
        // Only the start of the message is compared, which leaves the rest free, such as the line
        // number after BARIS.
        EXPECT_TRUE(c.refusal.startsWith(k.refusal)) << k.name << ": " << c.refusal.toStdString();
    }
    // A file that only repeats a line, or has a bad amount, is refused as well.
    EXPECT_FALSE(checkScale2012(rule2012File() + "1A,0,1260000\n").refusal.isEmpty());
    EXPECT_FALSE(checkScale2012(rule2012File() + "1A,0,abc\n").refusal.isEmpty());
    EXPECT_FALSE(checkScale2012("").refusal.isEmpty());
    // Saved from a spreadsheet: a byte-order mark, semicolons, quotes and CRLF are read alike.
    QString excel = QString::fromLatin1("\xEF\xBB\xBF") + rule2012File();
    // The order matters: commas turn into semicolons first, because the last replacement looks for
    // 1A followed by a semicolon.
    excel.replace(',', ';').replace("\n", "\r\n").replace("1A;", "\"1A\";");
    EXPECT_TRUE(checkScale2012(excel).refusal.isEmpty()) << checkScale2012(excel).refusal.toStdString();

    // A rise far from 3 % is named for the administrator, not refused.
    const Scale2012Check odd = checkScale2012(rule2012File([](Amounts& a) { a["3B"][2] = a["3B"][3] = a["3B"][0] + 100; }));
    EXPECT_TRUE(odd.refusal.isEmpty()) << odd.refusal.toStdString();
    ASSERT_FALSE(odd.warnings.isEmpty());
    EXPECT_TRUE(odd.warnings.front().startsWith("3B MASA KERJA 2")) << odd.warnings.front().toStdString();
}

// Everyone starts with a base salary of 500 at 80 percent, and the newest group 1 scale offers
// 2000. An expected 500 therefore means the employee was skipped and 2000 that the update reached
// them.
TEST_F(Tariffs, BulkUpdateWritesTheNewestScale) {
    db::Connection& c = db_->conn();
    ASSERT_TRUE(c.exec("DELETE FROM GAPOK_TBL").ok);
    ASSERT_TRUE(c.exec("DELETE FROM MSTPEGAWAI").ok);
    ASSERT_TRUE(c.exec("DELETE FROM FGAJI").ok);
    const QDate t(2015, 1, 1), g(2015, 3, 1);
    ASSERT_TRUE(saveScaleRow(c, {QDate(2014, 1, 1), 1, "3A", 4}, 1000).ok);
    ASSERT_TRUE(saveScaleRow(c, {t, 1, "3A", 4}, 2000).ok);
    ASSERT_TRUE(saveScaleRow(c, {QDate(2016, 1, 1), 2, "3A", 4}, 9999).ok);  // group 2 is not the newest scale
    // The last salary date comes from lines of kinds 1 and 2 only. The later line of kind 3 in
    // September must not count, or STOPG1 would be skipped as well.
    ASSERT_TRUE(c.exec("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, NIP) VALUES ('2015-03-01', 1, 'X'), ('2015-09-01', 3, 'X')").ok);
    const struct {
        const char* nip;
        QVariant stapeg;
        QVariant tmtstop;
        int masker;
        int64_t expected;
    } people[] = {
        {"STOPG", 4, g, 4, 500},                  // stopped on the last salary date: kept
        {"STOPG1", 4, g.addDays(1), 4, 2000},     // a day later: the new amount
        {"BIASA", 3, QVariant(), 4, 2000},
        {"PEJABAT", 1, QVariant(), 4, 500},       // state official
        {"TANPA", QVariant(), QVariant(), 4, 500}, // no status
        {"MASKER", 4, QVariant(), 30, 500},       // years beyond the scale
    };
    // An absent status or stop date is bound as a typed null, so the column really holds NULL and
    // not 0 or an empty date.
    for (const auto& p : people)
        ASSERT_TRUE(c.exec("INSERT INTO MSTPEGAWAI (NIP, KDSTAPEG, TMTSTOP, KDPANGKAT, MASKER, GAPOK, PRSNGAPOK) "
                           "VALUES (?nip, ?st, ?stop, '3A', ?m, 500, 80)",
                           {{"nip", p.nip},
                            {"st", p.stapeg.isValid() ? p.stapeg : QVariant(QMetaType(QMetaType::Int))},
                            {"stop", p.tmtstop.isValid() ? p.tmtstop : QVariant(QMetaType(QMetaType::QDate))},
                            {"m", p.masker}})
                        .ok);
    const BulkPlan plan = planBulkUpdate(c);
    ASSERT_TRUE(plan.ok) << plan.error.toStdString();
    // The scale of 2016 belongs to group 2, so the newest date is 2015-01-01 although a later one
    // is in the table.
    EXPECT_EQ(plan.newest, t);
    EXPECT_EQ(plan.lastSalary, g);
    // Only STOPG1 and BIASA qualify. The others drop out for the stop date, the status or years of
    // service with no scale row.
    EXPECT_EQ(plan.employees, 2);
    EXPECT_EQ(bulkQuestion(plan), "UPDATE GAJI POKOK 2 PEGAWAI DARI TABEL TMT 01-01-2015 ?");
    std::vector<int> seen;
    ASSERT_TRUE(runBulkUpdate(c, plan, [&](int p) { seen.push_back(p); }).ok);
    // Progress must end at 100, and at least one report must have arrived for back() to have
    // something to read.
    EXPECT_EQ(seen.back(), 100);
    for (const auto& p : people) {
        db::ResultSet rs = c.query("SELECT GAPOK, TMTTABEL FROM MSTPEGAWAI WHERE NIP = ?nip", {{"nip", p.nip}});
        // The scale amount is written in full: 2000, not 80 percent of it, which would be 1600.
        EXPECT_EQ(rs.money(0, "GAPOK"), p.expected) << p.nip;
        // TMTTABEL records which scale an amount came from. It is set only for employees who were
        // updated and stays empty for those skipped.
        EXPECT_EQ(rs.date(0, "TMTTABEL"), p.expected == 2000 ? t : QDate()) << p.nip;
    }
    // The percentage is left alone.
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM MSTPEGAWAI WHERE PRSNGAPOK <> 80").toInt(), 0);

    // Without payroll lines of kinds 1 and 2 nobody is skipped for the stop date.
    ASSERT_TRUE(c.exec("DELETE FROM FGAJI WHERE KDJNSTRANS = 1").ok);
    const BulkPlan free = planBulkUpdate(c);
    EXPECT_FALSE(free.lastSalary.isValid());
    // STOPG now joins STOPG1 and BIASA, since there is no salary date left to compare the stop
    // date with. The remaining line of kind 3 does not supply one.
    EXPECT_EQ(free.employees, 3);
}
