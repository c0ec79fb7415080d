/*
 * Forms the August 2011 pay lines in a test database and checks which employees get a line, which
 * old lines are replaced and where the columns of a new line come from. Tariffs and master rows go
 * in first, then old lines and a trigger; a single call does the work and the checks read the
 * tables back. Several master values differ from the tariffs and limits, so the result shows
 * whether a column was copied, looked up or computed.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "payroll/older/creategajiinduk.h"
#include "support/testdb.h"

using namespace vendaro;
using namespace vendaro::payroll::older;
using test::insertRow;
using test::Row;

namespace {
const QDate kAug{2011, 8, 1};

// Five children stand against the three that count, GAPOK 900000 against the scale's 2000000, and
// KDSSBP 999 against the 013 of SATKER_TBL.
Row employee(const QString& nip, const QString& skpd) {
    return {{"NIP", nip},          {"NAMA", " NAMA " + nip.right(1)}, {"GLRDEPAN", "Ir."},
            {"KDJENKEL", 1},       {"JISTRI", 1},                     {"JANAK", 5},
            {"KDPANGKAT", "3A"},   {"MASKER", 10},                    {"GAPOK", 900000},
            {"PRSNGAPOK", "100"},  {"KDHITUNG", 1},                   {"KDBERAS", 2},
            {"PSEWA", 50000},      {"KDSKPD", skpd},                  {"KDSATKER", "SAT" + skpd},
            {"KDSSBP", "999"},     {"NPWP", "1"},                     {"CATATAN", "lama"},
            {"KDJNSTRANS", 7},     {"TMTBERLAKU", QDate(2015, 1, 1)}, {"TMTSKMT", QDate(2015, 1, 1)}};
}
}  // namespace

TEST(OlderCreateGajiInduk, FormsAugust2011WithTheMonthlyComputation) {
    test::TestDatabase tdb{"oldercreategaji"};
    db::Connection& c = tdb.conn();
    test::olderPayrollTables(c);
    ui::ScriptedDialogs dialogs;
    AppState state;
    tdb.attach(state);
    state.dialogs = &dialogs;
    state.MKDSKPD = "001";
    c.exec("ALTER TABLE MSTPEGAWAI ADD PSEWA INT DEFAULT 0");  // as the schema migration adds it

    insertRow(c, "TPARAM_TBL", {{"TMTBERLAKU", QDate(2010, 1, 1)}, {"TISTRI", "0.1"}, {"TANAK", "0.02"},
                                {"TBERAS", 56560}, {"TBULOG", 56560}, {"IWP", "0.1"}, {"PASKES", "0.02"},
                                {"PPHNONNPWP", "1"}});
    c.exec("DELETE FROM GAPOK_TBL");
    insertRow(c, "GAPOK_TBL", {{"KDPANGKAT", "3A"}, {"MASKER", 10}, {"KDKELOMPOK", 1}, {"NILAI_BAWAH", 2000000},
                               {"TMT_GAPOK", QDate(2008, 1, 1)}});
    c.exec("DELETE FROM SATKER_TBL");
    insertRow(c, "SATKER_TBL", {{"KDSATKER", "SAT001"}, {"KDSKPD", "001"}, {"KDSSBP", "013"}});

    Row a = employee("19700101000000001A", "001");
    // The new line must carry status 4 in place of the null.
    a["KDSTAPEG"] = QVariant();  // null status: computed as PNS
    insertRow(c, "MSTPEGAWAI", a);
    insertRow(c, "MSTPEGAWAI", employee("19700101000000002B", "002"));  // another SKPD: formed too
    Row stopped = employee("19700101000000003C", "001");
    // A stop date equal to the salary date already keeps the employee out.
    stopped["TMTSTOP"] = kAug;
    insertRow(c, "MSTPEGAWAI", stopped);
    // An empty NIP gets no line.
    insertRow(c, "MSTPEGAWAI", employee("", "001"));

    // The one old line that goes: it matches the month, type 1 and the SKPD in state. OLD002 stays
    // because of its SKPD, though an employee of that SKPD is formed, and OLD003 because of its
    // type.
    insertRow(c, "FGAJI", {{"TGLGAJI", kAug}, {"KDJNSTRANS", 1}, {"NIP", "OLD001"}, {"KDSKPD", "001"}});
    insertRow(c, "FGAJI", {{"TGLGAJI", kAug}, {"KDJNSTRANS", 1}, {"NIP", "OLD002"}, {"KDSKPD", "002"}});
    insertRow(c, "FGAJI", {{"TGLGAJI", kAug}, {"KDJNSTRANS", 3}, {"NIP", "OLD003"}, {"KDSKPD", "001"}});
    // Left in place, this would overwrite CATATAN on insert. The "lama" read back shows that the
    // trigger is gone before the lines are written.
    ASSERT_TRUE(c.exec("CREATE TRIGGER ISIFGAJI BEFORE INSERT ON FGAJI FOR EACH ROW SET NEW.CATATAN = 'trigger'").ok);

    const CreateGajiIndukOutcome o = creategajiinduk(state);
    EXPECT_EQ(o.computed, 2);
    EXPECT_EQ(o.inserted, 2);
    EXPECT_TRUE(dialogs.shown.empty());
    EXPECT_EQ(c.scalar("SELECT COUNT(*) FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = DATABASE() "
                       "AND TRIGGER_NAME = 'ISIFGAJI'").toInt(), 0);

    const db::ResultSet lines = c.query("SELECT NIP, KDJNSTRANS FROM FGAJI WHERE TGLGAJI = ?t ORDER BY KDJNSTRANS, NIP",
                                        {{"t", kAug}});
    QStringList got;
    for (int i = 0; i < lines.rowCount(); ++i) got << lines.text(i, "NIP") + "/" + lines.text(i, "KDJNSTRANS");
    EXPECT_EQ(got, (QStringList{"19700101000000001A/1", "19700101000000002B/1", "OLD002/1", "OLD003/3"}));

    const db::ResultSet l = c.query("SELECT * FROM FGAJI WHERE TGLGAJI = ?t AND NIP = '19700101000000001A'", {{"t", kAug}});
    ASSERT_EQ(l.rowCount(), 1);
    EXPECT_EQ(l.money(0, "GAPOK"), 2000000);  // from the scale, not the stored amount
    EXPECT_EQ(l.date(0, "TMTTABEL"), QDate(2008, 1, 1));
    EXPECT_EQ(l.integer(0, "JANAK"), 3);
    // Three counted children at 2% of 2000000; the stored five would give 200000.
    EXPECT_EQ(l.money(0, "TJANAK"), 120000);
    EXPECT_EQ(l.money(0, "PSEWA"), 0);  // the house rent is not read
    EXPECT_EQ(l.integer(0, "KDSTAPEG"), 4);
    EXPECT_EQ(l.text(0, "KDSSBP"), "013");
    EXPECT_EQ(l.rawText(0, "NAMA"), " NAMA A");  // as stored, no titles
    EXPECT_EQ(l.text(0, "GLRDEPAN"), "Ir.");
    EXPECT_EQ(l.text(0, "CATATAN"), "lama");
    EXPECT_EQ(l.money(0, "BERSIH") % 100, 0);
    // Nothing is written back to the master.
    EXPECT_EQ(c.scalar("SELECT GAPOK FROM MSTPEGAWAI WHERE NIP = '19700101000000001A'").toLongLong(), 900000);
}
