// The history logic against the database: the editors' checks in their
// order, the upsert of a month, the master copy, the delete, the education
// entries, the edit right and failing statements.
#include <functional>
#include <gtest/gtest.h>

#include "fixture.h"
#include "history/historylogic.h"

using namespace vendaro;
using namespace vendaro::history;
using vendaro::test::historyDb;

namespace {

// January equals the TMTBERLAKU that addEmployee writes, so a save for February or March is
// visible in the master as a later date.
const QDate kJan(2012, 1, 1), kFeb(2012, 2, 1), kMar(2012, 3, 1);

// A rank row that passes the checks. Tests change single fields of it, so a refusal can be traced
// to the changed field. Its rank 3B and pay 2500000 differ from the employee's 3A and 2000000,
// which makes a copy to the master visible.
QVariantMap gapokRow(const QDate& month) {
    return {{"TMTGAJI", month},     {"KDSTAPEG", "4"},      {"KDPANGKAT", "3B"},          {"GAPOK", 2500000},
            {"MASKER", 6},          {"PRSNGAPOK", 100},     {"TMTTABEL", QDate(2011, 1, 1)}, {"TGLSKEP", QDate(2012, 1, 15)},
            {"NOMORSKEP", "SK/1"},  {"PENERBITSKEP", "BKD"}, {"KETERANGAN", "NAIK PANGKAT"}, {"TMT", QDate(2012, 1, 1)}};
}

// Builds a row for the three position histories, which differ only in their code and amount
// columns. The amount is always 100000, not the table's price, so a test can tell whether the
// master took the amount from the row. Leaving out the last argument gives a filled decree date.
QVariantMap positionRow(const QString& codeColumn, const QString& code, const QDate& month, const QDate& decree = QDate(2012, 1, 10)) {
    const QString amount = codeColumn == "KDESELON" ? "TJESELON" : codeColumn == "KDFUNGSI" ? "TJFUNGSI" : "TJKHUSUS";
    return {{"TMTGAJI", month}, {codeColumn, code}, {amount, 100000}, {"TGLSKEP", decree},
            {"NOMORSKEP", "SK"}, {"PENERBITSKEP", "BUPATI"}, {"KETERANGAN", ""}};
}

// Gives the tests direct access to the connection, because the functions under test take it as an
// argument and need no screen.
class HistoryLogic : public test::HistoryTest {
protected:
    db::Connection& c() { return historyDb().conn(); }
    int rowsOf(const QString& table, const QString& nip) {
        return count(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP = ?nip").arg(table), {{"nip", nip}});
    }
};

}  // namespace

// Each row: the editor, what differs from a valid row, the master's facts, and the refusal.
TEST_F(HistoryLogic, ChecksRefuseInTheirOrderAndWriteNothing) {
    // One refused save: the row to store, the columns that differ in the employee's master row,
    // and the exact text and kind of notice expected.
    struct Case {
        const char* label;
        Dated kind;
        QVariantMap row;
        QVariantMap master;
        QString text;
        Notice notice;
    };
    // Breaks nearly every rank rule at once, so the message shows which check comes first: the
    // basic pay.
    const QVariantMap emptyGapok{{"TMTGAJI", QDate()}, {"GAPOK", 0}, {"KDSTAPEG", ""}, {"KDPANGKAT", ""}, {"PRSNGAPOK", 0}};
    // Applies the changes to a copy of the valid February row, replacing existing keys, so the
    // other fields stay acceptable.
    auto gapok = [](QVariantMap changes) {
        QVariantMap r = gapokRow(kFeb);
        for (auto it = changes.cbegin(); it != changes.cend(); ++it) r[it.key()] = it.value();
        return r;
    };
    // Many rows break two rules, and the expected text belongs to the one checked first. For ranks
    // the order is pay, decree date, TMT, month, rank, percentage, status: the row without a month
    // also lacks a rank, yet the month is reported. Changing the order of the checks changes these
    // messages. In the family rows the missing month likewise wins over a widow with a spouse.
    const std::vector<Case> cases = {
        {"rank: everything empty", Dated::Gapok, emptyGapok, {}, "GAJI POKOK HARUS DIISI", Notice::Box},
        {"rank: no decree date", Dated::Gapok, gapok({{"TGLSKEP", QDate()}, {"TMT", QDate()}}), {}, "TGL SKEP HARUS DIISI", Notice::Box},
        {"rank: no TMT", Dated::Gapok, gapok({{"TMT", QDate()}, {"TMTGAJI", QDate()}}), {}, "TMT HARUS DIISI", Notice::Box},
        {"rank: no month", Dated::Gapok, gapok({{"TMTGAJI", QDate()}, {"KDPANGKAT", ""}}), {}, "TMT BERLAKU HARUS DI ISI !", Notice::Toast},
        {"rank: no rank", Dated::Gapok, gapok({{"KDPANGKAT", ""}, {"PRSNGAPOK", 0}}), {}, "PANGKAT HARUS DI ISI !", Notice::Toast},
        {"rank: percentage 0, status 4", Dated::Gapok, gapok({{"PRSNGAPOK", 0}}), {}, "PROSENTASE GAJI HARUS DI ISI !", Notice::Toast},
        {"rank: percentage 0, no status", Dated::Gapok, gapok({{"PRSNGAPOK", 0}, {"KDSTAPEG", QVariant()}}), {},
         "PROSENTASE GAJI HARUS DI ISI !", Notice::Toast},
        {"rank: no status", Dated::Gapok, gapok({{"KDSTAPEG", QVariant()}}), {}, "STATUS PEGAWAI HARUS DI ISI !", Notice::Toast},
        {"functional: no month", Dated::Fungsional, positionRow("KDFUNGSI", "", QDate()), {}, "TMT BERLAKU HARUS DI ISI !", Notice::Toast},
        {"functional: no code", Dated::Fungsional, positionRow("KDFUNGSI", "", kFeb), {}, "KODE TUNJ FUNGSI HARUS DI ISI !", Notice::Toast},
        {"functional: eselon held", Dated::Fungsional, positionRow("KDFUNGSI", "T0058", kFeb), {{"KDESELON", "21"}},
         "YBS MEMILIKI TUNJ ESELON !", Notice::Toast},
        {"functional: unknown code", Dated::Fungsional, positionRow("KDFUNGSI", "X9999", kFeb), {}, "KODE TUNJ FUNGSI TIDAK TERDAFTAR !",
         Notice::Toast},
        {"eselon: no month", Dated::Eselon, positionRow("KDESELON", "", QDate()), {}, "TMT BERLAKU GAJI HARUS DIISI !", Notice::Toast},
        {"eselon: no code", Dated::Eselon, positionRow("KDESELON", "", kFeb), {}, "KODE ESELON HARUS DIISI !\nPENYIMPANAN GAGAL", Notice::Toast},
        {"eselon: functional post before candidate", Dated::Eselon, positionRow("KDESELON", "21", kFeb),
         {{"KDFUNGSI", "T0058"}, {"KDSTAPEG", 3}}, "PEGAWAI MENDAPAT TUNJ. FUNGSIONAL\nPENYIMPANAN GAGAL", Notice::Toast},
        {"eselon: candidate", Dated::Eselon, positionRow("KDESELON", "21", kFeb), {{"KDSTAPEG", 3}},
         "STATUS MASIH CALON PEGAWAI !\nPENYIMPANAN GAGAL", Notice::Toast},
        {"special: no decree date", Dated::FungsiKhusus, positionRow("KDTJKHUSUS", "", kFeb, QDate()), {}, "TANGGAL SKEP HARUS DI ISI !",
         Notice::Toast},
        {"special: no code", Dated::FungsiKhusus, positionRow("KDTJKHUSUS", "", kFeb), {}, "KODE TUNJ FUNGSI HARUS DI ISI !", Notice::Toast},
        {"special: eselon held", Dated::FungsiKhusus, positionRow("KDTJKHUSUS", "K0056", kFeb), {{"KDESELON", "31"}},
         "YBS MEMILIKI TUNJ ESELON !", Notice::Toast},
        {"special: unknown code", Dated::FungsiKhusus, positionRow("KDTJKHUSUS", "K9999", kFeb), {}, "KODE TUNJ FUNGSI TIDAK TERDAFTAR !",
         Notice::Toast},
        {"family: not married, one child, no member", Dated::Jiwa,
         {{"TMTGAJI", kFeb}, {"KDSTAWIN", 1}, {"JISTRI", 0}, {"JANAK", 1}, {"KETERANGAN", ""}}, {}, "STATUS KAWIN SALAH !", Notice::Toast},
        {"family: widow with a spouse", Dated::Jiwa, {{"TMTGAJI", kFeb}, {"KDSTAWIN", 3}, {"JISTRI", 1}, {"JANAK", 0}, {"KETERANGAN", ""}},
         {}, "STATUS KAWIN SALAH !", Notice::Toast},
        {"family: no status", Dated::Jiwa, {{"TMTGAJI", kFeb}, {"KDSTAWIN", 0}, {"JISTRI", 0}, {"JANAK", 0}, {"KETERANGAN", ""}}, {},
         "STATUS KAWIN HARUS DI ISI !", Notice::Toast},
        {"family: no month", Dated::Jiwa, {{"TMTGAJI", QDate()}, {"KDSTAWIN", 3}, {"JISTRI", 1}, {"JANAK", 0}, {"KETERANGAN", ""}}, {},
         "TMT BERLAKU HARUS DI ISI !", Notice::Toast},
    };
    const QString nip = "198001012005011001";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        // Rebuilds the employee for every case, so the master columns and history rows of one case
        // cannot influence the next.
        addEmployee(nip, k.master);
        const Outcome o = saveDated(c(), true, k.kind, nip, k.row);
        EXPECT_EQ(o.kind, Outcome::Kind::Refused);
        EXPECT_EQ(o.text, k.text);
        EXPECT_EQ(o.notice, k.notice);
        // A refusal must come before the first write: no history row exists and the master keeps
        // the date set by addEmployee.
        EXPECT_EQ(rowsOf(datedTable(k.kind), nip), 0);
        EXPECT_EQ(master(nip, "TMTBERLAKU"), "2012-01-01");
    }
}

TEST_F(HistoryLogic, PercentageMayStayEmptyOnlyForStatusesFiveToNine) {
    const QString nip = "198001012005011002";
    // Status 56 is accepted although it is outside 5 to 9 as a number. As text it lies between "5"
    // and "9", so a numeric comparison would change this result.
    for (const auto& [status, saved] : std::vector<std::pair<QString, bool>>{{"5", true}, {"9", true}, {"4", false}, {"3", false}, {"56", true}}) {
        SCOPED_TRACE(status.toStdString());
        addEmployee(nip);
        QVariantMap row = gapokRow(kFeb);
        // Zero counts as an empty percentage, the same value that is refused for status 4 in the
        // table of refusals.
        row["PRSNGAPOK"] = 0;
        row["KDSTAPEG"] = status;
        EXPECT_EQ(saveDated(c(), true, Dated::Gapok, nip, row).ok(), saved);
    }
}

TEST_F(HistoryLogic, SavingAMonthTwiceLeavesOneRowAndTheMasterFollows) {
    const QString nip = "198001012005011003";
    addEmployee(nip);
    QVariantMap row = gapokRow(kFeb);
    ASSERT_TRUE(saveDated(c(), true, Dated::Gapok, nip, row).ok());
    // The second save has the same NIP and month with other values, so it must replace the first
    // row and not add one.
    row["GAPOK"] = 2600000;
    row["KETERANGAN"] = "KOREKSI";
    const Outcome o = saveDated(c(), true, Dated::Gapok, nip, row);
    EXPECT_EQ(o.text, "DATA TELAH DISIMPAN !");
    EXPECT_TRUE(o.masterChanged);
    // One row with the second remark proves the replacement; two rows would mean that the month
    // was inserted again.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_GAPOK WHERE NIP = ?nip", {{"nip", nip}}), 1);
    EXPECT_EQ(scalar("SELECT KETERANGAN FROM HISTORIS_GAPOK WHERE NIP = ?nip", {{"nip", nip}}).toString(), "KOREKSI");
    // The master must hold the values of the second save, with the pay at 2600000 and TMTBERLAKU
    // moved to the saved month.
    const std::vector<std::pair<QString, QString>> expected = {{"KDSTAPEG", "4"},    {"KDPANGKAT", "3B"},       {"GAPOK", "2600000"},
                                                               {"MASKER", "6"},      {"TMTTABEL", "2011-01-01"}, {"TMTBERLAKU", "2012-02-01"}};
    for (const auto& [col, value] : expected) EXPECT_EQ(master(nip, col), value) << col.toStdString();
    // Compared as a number, so it does not matter whether the column's text form carries decimals.
    EXPECT_EQ(master(nip, "PRSNGAPOK").toDouble(), 100);
}

TEST_F(HistoryLogic, AnOlderRowIsSavedButLeavesTheMasterOfTheLaterOne) {
    const QString nip = "198001012005011004";
    addEmployee(nip);
    // March is saved first, so the February row that follows is older than the month the master
    // already reflects.
    QVariantMap march = gapokRow(kMar);
    march["GAPOK"] = 2700000;
    ASSERT_TRUE(saveDated(c(), true, Dated::Gapok, nip, march).ok());
    QVariantMap feb = gapokRow(kFeb);
    feb["GAPOK"] = 2100000;
    const Outcome o = saveDated(c(), true, Dated::Gapok, nip, feb);
    EXPECT_TRUE(o.ok());
    // The save itself succeeds; only the copy to the master is skipped, and the second line of the
    // text tells the user so.
    EXPECT_FALSE(o.masterChanged);
    EXPECT_EQ(o.text, "DATA TELAH DISIMPAN !\nDATA INDUK TIDAK DIRUBAH");
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_GAPOK WHERE NIP = ?nip", {{"nip", nip}}), 2);
    // The pay is still March's 2700000, not February's 2100000, and the date also stays in March.
    // Both rows remain in the history.
    EXPECT_EQ(master(nip, "GAPOK"), "2700000");
    EXPECT_EQ(master(nip, "TMTBERLAKU"), "2012-03-01");
}

TEST_F(HistoryLogic, DeleteLeavesTheMasterAndTellsAMissingRow) {
    const QString nip = "198001012005011005";
    addEmployee(nip);
    ASSERT_TRUE(saveDated(c(), true, Dated::Gapok, nip, gapokRow(kFeb)).ok());
    const Outcome o = deleteDated(c(), true, Dated::Gapok, nip, kFeb);
    EXPECT_EQ(o.text, "DATA TELAH DIHAPUS !!\nDATA INDUK TIDAK DIRUBAH");
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_GAPOK WHERE NIP = ?nip", {{"nip", nip}}), 0);
    // The master keeps the deleted row's 2500000; it does not return to the 2000000 the employee
    // had before the save.
    EXPECT_EQ(master(nip, "GAPOK"), "2500000");
    EXPECT_EQ(master(nip, "TMTBERLAKU"), "2012-02-01");

    // The row is already gone, so deleting it again is a refusal with its own text and not a
    // failed statement.
    const Outcome again = deleteDated(c(), true, Dated::Gapok, nip, kFeb);
    EXPECT_EQ(again.kind, Outcome::Kind::Refused);
    EXPECT_EQ(again.text, "DATA TIDAK DITEMUKAN !");
    // An invalid month has a third result: nothing is done, which differs from both a refusal and
    // a failure.
    EXPECT_EQ(deleteDated(c(), true, Dated::Gapok, nip, QDate()).kind, Outcome::Kind::Nothing);
}

// Deleting the only row of a history leaves the master's values, and the toast
// says so, for every dated history.
TEST_F(HistoryLogic, DeletingTheOnlyRowSaysTheMasterIsKept) {
    const QString nip = "198001012005011015";
    // The column is one that the save copies to the master, and kept is the value it must still
    // have after the delete.
    struct Case {
        Dated kind;
        QVariantMap row;
        const char* column;
        QString kept;
    };
    // The kept values differ from what addEmployee writes, for example 1 child against 2 and pay
    // 2500000 against 2000000. They therefore show that the save reached the master and that the
    // delete did not undo it.
    const std::vector<Case> cases = {
        {Dated::Gapok, gapokRow(kFeb), "GAPOK", "2500000"},
        {Dated::Fungsional, positionRow("KDFUNGSI", "T0058", kFeb), "TJFUNGSI", "100000"},
        {Dated::Jiwa, {{"TMTGAJI", kFeb}, {"KDSTAWIN", 2}, {"JISTRI", 1}, {"JANAK", 1}, {"KETERANGAN", ""}}, "JANAK", "1"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.column);
        addEmployee(nip);
        ASSERT_TRUE(saveDated(c(), true, k.kind, nip, k.row).ok());
        const Outcome o = deleteDated(c(), true, k.kind, nip, kFeb);
        EXPECT_TRUE(o.ok());
        EXPECT_EQ(o.text, "DATA TELAH DIHAPUS !!\nDATA INDUK TIDAK DIRUBAH");
        EXPECT_FALSE(o.masterChanged);
        EXPECT_EQ(rowsOf(datedTable(k.kind), nip), 0);
        EXPECT_EQ(master(nip, k.column), k.kept);
    }
}

// A functional position ends with "00000" also where the position table has no
// row for it: no allowance, and the retirement age of no position (the special
// position's when one is held).
TEST_F(HistoryLogic, AFunctionalPositionEndsWithoutATableRowForNoPosition) {
    const QString nip = "198001012005011016";
    // Removes the row for no position from the shared table, so the save can no longer find 00000
    // there.
    exec("DELETE FROM JABATAN_TBL WHERE KDJABATAN = '00000'");
    // The destructor puts the row back on every way out, including the return made by a failed
    // ASSERT_TRUE. Without it the later tests would run on a table that lacks the row.
    struct Restore {
        std::function<void()> f;
        ~Restore() { f(); }
    } restore{[this] {
        // Must match the row that the fixture inserts, because other tests expect the table in
        // that state.
        exec("INSERT INTO JABATAN_TBL (TMTJABATAN, KDJABATAN, NMJABATAN, JML, PENSIUN, KDFUNGSI) "
             "VALUES ('2008-01-01', '00000', 'TANPA JABATAN FUNGSIONAL', 0, 56, '00')");
    }};
    struct Case {
        const char* khusus;
        const char* bup;
    };
    // Both employees first get T0058 and with it age 58. When the position ends, the one without a
    // special position drops to 56, while K0058 keeps the other at 58.
    for (const Case& k : {Case{"00000", "56"}, Case{"K0058", "58"}}) {
        SCOPED_TRACE(k.khusus);
        addEmployee(nip, {{"KDTJKHUSUS", k.khusus}});
        ASSERT_TRUE(saveDated(c(), true, Dated::Fungsional, nip, positionRow("KDFUNGSI", "T0058", kJan)).ok());
        EXPECT_EQ(master(nip, "BUP"), "58");
        QVariantMap none = positionRow("KDFUNGSI", "00000", kFeb);
        // positionRow always fills in 100000, so the amount has to be cleared for a row that ends
        // the position.
        none["TJFUNGSI"] = 0;
        const Outcome o = saveDated(c(), true, Dated::Fungsional, nip, none);
        ASSERT_TRUE(o.ok()) << o.text.toStdString();
        EXPECT_EQ(o.text, "DATA TELAH DISIMPAN !");
        EXPECT_EQ(master(nip, "KDFUNGSI"), "00000");
        EXPECT_EQ(master(nip, "TJFUNGSI"), "0");
        EXPECT_EQ(master(nip, "BUP"), k.bup);
        // Ending a position is an ordinary dated save, so the master's date moves from January to
        // February.
        EXPECT_EQ(master(nip, "TMTBERLAKU"), "2012-02-01");
    }
    // Another code missing from the table is still refused.
    const Outcome unknown = saveDated(c(), true, Dated::Fungsional, nip, positionRow("KDFUNGSI", "T9999", kMar));
    // The exception holds for 00000 alone; a code that merely lacks a table row must not pass as
    // no position.
    EXPECT_EQ(unknown.text, "KODE TUNJ FUNGSI TIDAK TERDAFTAR !");
}

TEST_F(HistoryLogic, WithoutTheEditingRightNothingIsWritten) {
    const QString nip = "198001012005011006";
    addEmployee(nip);
    // Saved with the right, so that the refused delete below has a real row it could have removed.
    ASSERT_TRUE(saveDated(c(), true, Dated::Gapok, nip, gapokRow(kJan)).ok());
    const Outcome s = saveDated(c(), false, Dated::Gapok, nip, gapokRow(kFeb));
    EXPECT_EQ(s.kind, Outcome::Kind::Refused);
    EXPECT_EQ(deleteDated(c(), false, Dated::Gapok, nip, kJan).kind, Outcome::Kind::Refused);
    // Kind 1 and level 3 are filled in, so the refusal does not come from the check for a missing
    // education.
    EXPECT_EQ(saveEducation(c(), false, nip, {1, 3, {}, {}, {}, {}, {}, {}}).kind, Outcome::Kind::Refused);
    // The January row is still there and no February row was added, which covers the refused
    // delete and the refused save together.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_GAPOK WHERE NIP = ?nip", {{"nip", nip}}), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_PENDIDIKAN WHERE NIP = ?nip", {{"nip", nip}}), 0);
    EXPECT_EQ(master(nip, "TMTBERLAKU"), "2012-01-01");
}

TEST_F(HistoryLogic, AFailingStatementShowsTheFailureAndLeavesTheMaster) {
    const QString nip = "198001012005011007";
    addEmployee(nip);
    // With the table renamed, both statements fail in the database itself, although the row passes
    // the editor's checks.
    exec("RENAME TABLE HISTORIS_ESELON TO HISTORIS_ESELON_AWAY");
    const Outcome s = saveDated(c(), true, Dated::Eselon, nip, positionRow("KDESELON", "21", kFeb));
    const Outcome d = deleteDated(c(), true, Dated::Eselon, nip, kFeb);
    // The name is restored before any expectation is checked, because the other tests share this
    // table.
    exec("RENAME TABLE HISTORIS_ESELON_AWAY TO HISTORIS_ESELON");
    EXPECT_EQ(s.kind, Outcome::Kind::Failed);
    EXPECT_EQ(s.text, "DATA GAGAL DISIMPAN !");
    EXPECT_EQ(d.kind, Outcome::Kind::Failed);
    EXPECT_EQ(d.text, "DATA GAGAL DIHAPUS !");
    // A failed write of the history must not be followed by the copy to the master, so the code
    // stays 00 and the date stays in January.
    EXPECT_EQ(master(nip, "KDESELON"), "00");
    EXPECT_EQ(master(nip, "TMTBERLAKU"), "2012-01-01");
}

// Eselon I and II set the retirement age to 60; leaving them gives 56, or the special position's age.
TEST_F(HistoryLogic, EselonSetsTheRetirementAge) {
    // One save in a sequence: the eselon code to store and the retirement age the master must show
    // afterwards.
    struct Step {
        QString code;
        QString bup;
    };
    struct Case {
        const char* label;
        QVariantMap master;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"II then none", {{"BUP", 58}}, {{"21", "60"}, {"00", "56"}}},
        {"III keeps", {{"BUP", 58}}, {{"31", "58"}}},
        {"code beginning with 0 keeps", {{"BUP", 57}}, {{"01", "57"}}},
        {"II then III with a special position", {{"BUP", 58}, {"KDTJKHUSUS", "K0058"}}, {{"21", "60"}, {"31", "58"}}},
        {"none after none keeps", {{"BUP", 58}}, {{"00", "58"}}},
    };
    const QString nip = "198001012005011008";
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        addEmployee(nip, k.master);
        QDate month = kFeb;
        for (const Step& s : k.steps) {
            ASSERT_TRUE(saveDated(c(), true, Dated::Eselon, nip, positionRow("KDESELON", s.code, month)).ok());
            EXPECT_EQ(master(nip, "BUP"), s.bup) << s.code.toStdString();
            EXPECT_EQ(master(nip, "KDESELON"), s.code);
            EXPECT_EQ(master(nip, "TMTBERLAKU"), month.toString(Qt::ISODate));
            // Each step needs a later month: the same month would replace the previous row, and an
            // earlier one would not reach the master.
            month = month.addMonths(1);
        }
    }
}

TEST_F(HistoryLogic, FunctionalAndSpecialPositionsTakeTheLatestRetirementAge) {
    const QString nip = "198001012005011009";
    // An employee with eselon 21 may not take T0058, but 00000 means no functional position and is
    // therefore accepted.
    addEmployee(nip, {{"KDESELON", "21"}});
    EXPECT_TRUE(saveDated(c(), true, Dated::Fungsional, nip, positionRow("KDFUNGSI", "00000", kFeb)).ok());
    EXPECT_EQ(master(nip, "BUP"), "56");

    addEmployee(nip);
    ASSERT_TRUE(saveDated(c(), true, Dated::Fungsional, nip, positionRow("KDFUNGSI", "T0058", kFeb)).ok());
    // Age 58 comes from the 2011 row of T0058; the 2005 row would give 55.
    EXPECT_EQ(master(nip, "BUP"), "58");
    EXPECT_EQ(master(nip, "KDFUNGSI"), "T0058");
    // The allowance is the 100000 of the saved row, not the 300000 of the position table.
    EXPECT_EQ(master(nip, "TJFUNGSI"), "100000");
    EXPECT_EQ(master(nip, "TMTBERLAKU"), "2012-02-01");
    // With a functional post the special position leaves the functional age.
    ASSERT_TRUE(saveDated(c(), true, Dated::FungsiKhusus, nip, positionRow("KDTJKHUSUS", "K0056", kMar)).ok());
    // K0056 alone would give 56, so the unchanged 58 shows that the functional position takes
    // precedence.
    EXPECT_EQ(master(nip, "BUP"), "58");
    EXPECT_EQ(master(nip, "KDTJKHUSUS"), "K0056");
    EXPECT_EQ(master(nip, "TMTBERLAKU"), "2012-03-01");

    // The new employee has no functional position and starts at 58, so the same special position
    // now does lower the age to 56.
    addEmployee(nip, {{"BUP", 58}});
    ASSERT_TRUE(saveDated(c(), true, Dated::FungsiKhusus, nip, positionRow("KDTJKHUSUS", "K0056", kFeb)).ok());
    EXPECT_EQ(master(nip, "BUP"), "56");
}

TEST_F(HistoryLogic, FamilyCountChecksAndCopy) {
    const QString nip = "198001012005011010";
    // The member flag decides whether a family row is written before the save; saved is the
    // expected result.
    struct Case {
        const char* label;
        int status, spouses, children;
        bool member;
        bool saved;
    };
    // An unmarried employee with a child is accepted only when a family member is recorded. For a
    // widow the member makes no difference: a spouse is refused even with one, and two children
    // pass without one. Status 2 with no spouse is accepted.
    const std::vector<Case> cases = {
        {"not married, a child, no member", 1, 0, 1, false, false},
        {"not married, a child, a member", 1, 0, 1, true, true},
        {"widow, a spouse", 3, 1, 0, true, false},
        {"widow, two children", 3, 0, 2, false, true},
        {"married, no spouse", 2, 0, 0, false, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.label);
        addEmployee(nip);
        // addEmployee has just emptied the family table for this NIP, so this row is the only
        // member.
        if (k.member) exec("INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL, KDTUNJANG) VALUES (?nip, '11', 'ANAK', 2)", {{"nip", nip}});
        const Outcome o = saveDated(c(), true, Dated::Jiwa, nip,
                                    {{"TMTGAJI", kFeb}, {"KDSTAWIN", k.status}, {"JISTRI", k.spouses}, {"JANAK", k.children}, {"KETERANGAN", ""}});
        EXPECT_EQ(o.ok(), k.saved) << o.text.toStdString();
        if (k.saved) {
            // All three counts and the date are copied, so the master must match the saved row in
            // full.
            EXPECT_EQ(master(nip, "KDSTAWIN"), QString::number(k.status));
            EXPECT_EQ(master(nip, "JISTRI"), QString::number(k.spouses));
            EXPECT_EQ(master(nip, "JANAK"), QString::number(k.children));
            EXPECT_EQ(master(nip, "TMTBERLAKU"), "2012-02-01");
        } else {
            EXPECT_EQ(o.text, "STATUS KAWIN SALAH !");
        }
    }
}

TEST_F(HistoryLogic, EducationEntriesByTheirIdentity) {
    const QString nip = "198001012005011011";
    // SD differs from the levels saved next, so a later value in PENDIDIKAN must have come from
    // the saves.
    addEmployee(nip, {{"PENDIDIKAN", "SD"}});
    // Sets the fields these checks need and leaves the remaining ones at their defaults.
    auto entry = [](int jns, int kd, const QDate& ijazah, const QString& school) {
        EducationEntry e;
        e.jnsdidik = jns;
        e.kddidik = kd;
        e.tglijazah = ijazah;
        e.penerbit = school;
        return e;
    };
    // Runs the count anew at every call, so it gives the current number of rows after each save.
    auto rows = [&] { return count("SELECT COUNT(*) FROM HISTORIS_PENDIDIKAN WHERE NIP = ?nip", {{"nip", nip}}); };
    ASSERT_TRUE(saveEducation(c(), true, nip, entry(1, 7, QDate(2004, 9, 1), "UNIVERSITAS")).ok());
    ASSERT_TRUE(saveEducation(c(), true, nip, entry(1, 3, QDate(1999, 6, 1), "SMA 1")).ok());
    // The school entry of 1999 was saved after the degree of 2004, yet the degree remains: the
    // order of saving does not decide the level.
    EXPECT_EQ(master(nip, "PENDIDIKAN"), "SARJANA (S1)");
    ASSERT_TRUE(saveEducation(c(), true, nip, entry(2, 1, QDate(2010, 1, 1), "KURSUS KOMPUTER")).ok());
    // The course of 2010 is newer than the degree but non-formal, so it must not change the
    // master.
    EXPECT_EQ(master(nip, "PENDIDIKAN"), "SARJANA (S1)");
    EXPECT_EQ(rows(), 3);

    // The same identity twice, dated and undated, leaves one row with the second values.
    ASSERT_TRUE(saveEducation(c(), true, nip, entry(1, 3, QDate(1999, 6, 1), "SMA 2")).ok());
    // In SQL a comparison with NULL by the equals sign is never true, so entries without a date
    // are the case where finding the earlier row can go wrong.
    ASSERT_TRUE(saveEducation(c(), true, nip, entry(2, 2, QDate(), "SEMINAR A")).ok());
    ASSERT_TRUE(saveEducation(c(), true, nip, entry(2, 2, QDate(), "SEMINAR B")).ok());
    // Three rows before, one replaced and one new undated identity saved twice, which makes four.
    EXPECT_EQ(rows(), 4);
    EXPECT_EQ(scalar("SELECT PENERBIT FROM HISTORIS_PENDIDIKAN WHERE NIP = ?nip AND JNSDIDIK = 1 AND KDDIDIK = 3", {{"nip", nip}}).toString(), "SMA 2");
    EXPECT_EQ(scalar("SELECT PENERBIT FROM HISTORIS_PENDIDIKAN WHERE NIP = ?nip AND JNSDIDIK = 2 AND KDDIDIK = 2", {{"nip", nip}}).toString(),
              "SEMINAR B");

    // Formal 1 and non-formal 1 on the same date are two entries.
    ASSERT_TRUE(saveEducation(c(), true, nip, entry(1, 1, QDate(1993, 6, 1), "SD 1")).ok());
    ASSERT_TRUE(saveEducation(c(), true, nip, entry(2, 1, QDate(1993, 6, 1), "KURSUS")).ok());
    ASSERT_TRUE(deleteEducation(c(), true, nip, 2, 1, QDate(1993, 6, 1)).ok());
    // The query leaves out the kind on purpose: both entries had level 1 and this date, so one
    // remaining row means that the delete also compared the kind.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_PENDIDIKAN WHERE NIP = ?nip AND KDDIDIK = 1 AND TGLIJAZAH = '1993-06-01'", {{"nip", nip}}), 1);

    // Deleting the latest formal level sets the one before it.
    ASSERT_TRUE(deleteEducation(c(), true, nip, 1, 7, QDate(2004, 9, 1)).ok());
    // Formal entries left are level 3 of 1999 and level 1 of 1993; the later one supplies SMA.
    EXPECT_EQ(master(nip, "PENDIDIKAN"), "SMA");

    // Kind 0 and level 0 stand for nothing chosen, which is refused even though a school is given.
    const Outcome none = saveEducation(c(), true, nip, entry(0, 0, QDate(), "X"));
    EXPECT_EQ(none.kind, Outcome::Kind::Refused);
    EXPECT_EQ(none.text, "PENDIDIKAN HARUS DI ISI !");
}

TEST_F(HistoryLogic, TooLongTextIsRefusedBeforeWriting) {
    const QString nip = "198001012005011012";
    addEmployee(nip);
    QVariantMap row = gapokRow(kFeb);
    // 51 characters are too many for this column. The refusal names the field in readable form, so
    // the user knows which box to shorten.
    row["PENERBITSKEP"] = QString(51, 'A');
    const Outcome o = saveDated(c(), true, Dated::Gapok, nip, row);
    EXPECT_EQ(o.kind, Outcome::Kind::Refused);
    EXPECT_TRUE(o.text.contains("Penerbit Skep")) << o.text.toStdString();
    // This text is short, so the refusal is caused by the euro sign and not by the length.
    row["PENERBITSKEP"] = QStringLiteral("BKD \u20ac");
    EXPECT_EQ(saveDated(c(), true, Dated::Gapok, nip, row).kind, Outcome::Kind::Refused);
    // Neither refused save left a row, so the text is checked before the statement is sent.
    EXPECT_EQ(count("SELECT COUNT(*) FROM HISTORIS_GAPOK WHERE NIP = ?nip", {{"nip", nip}}), 0);
}

// Uses no fixture, because isQuery judges the text alone and needs no database.
TEST(ReadOnlyHandle, LetsOnlyASingleSelectThrough) {
    // Leading blanks, lower case and one closing semicolon are accepted. Starting with SELECT is
    // not enough: a second statement, INTO OUTFILE, which writes a file on the server, and FOR
    // UPDATE, which locks rows, are all turned down.
    const std::vector<std::pair<QString, bool>> cases = {
        {"SELECT NIP FROM MSTPEGAWAI", true},
        {"  select 1", true},
        {"SELECT 1;", true},
        {"UPDATE MSTPEGAWAI SET NAMA = 'X'", false},
        {"DELETE FROM KELUARGA", false},
        {"INSERT INTO FGAJI (NIP) VALUES ('1')", false},
        {"SELECT 1; DELETE FROM KELUARGA", false},
        {"SELECT * FROM MSTPEGAWAI INTO OUTFILE '/tmp/x'", false},
        {"SELECT * FROM MSTPEGAWAI FOR UPDATE", false},
        {"CALL something()", false},
        {"REPLACE INTO PEMDA VALUES (1)", false},
    };
    for (const auto& [sql, ok] : cases) EXPECT_EQ(ReadOnlyDb::isQuery(sql), ok) << sql.toStdString();
}
