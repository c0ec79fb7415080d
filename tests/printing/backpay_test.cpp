/*
 * Fills a test database with employees, posted lines, staged months and shortfall segments, prints
 * the back pay lists through cetak, and checks both the rows behind a list and the texts on the
 * printed document. The rapel tests store rows of kind 5 and compare staged new pay with old; the
 * shortfall test stores rows of kind 4 with the differences already worked out. Lines, months and
 * segments all carry the payment date kBayar, which the inputs also ask for, so the two must stay
 * the same.
 */
#include <gtest/gtest.h>

#include "fixture.h"
#include "printing/salarylist.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

namespace {

const QDate kBayar(2012, 4, 10);

class BackPayListTest : public SalaryDbTest {
protected:
    // The name ends in the last three digits of the NIP, as in PEGAWAI 001. MASKER is 10 here,
    // unlike the years staged in the shortfall test, so a value taken from the master would show.
    static void addEmployee(const QString& nip, const QString& kdsatker, const QString& kdpangkat) {
        insertRow(conn(), "MSTPEGAWAI", {{"NIP", nip}, {"NAMA", "PEGAWAI " + nip.right(3)}, {"KDSKPD", "001"},
                                         {"KDSATKER", kdsatker}, {"KDPANGKAT", kdpangkat}, {"MASKER", 10},
                                         {"TJESELON", 0}, {"TJFUNGSI", 0}});
    }
    // A staged month of kind 5 (or 4) with its net pay.
    static void addStaged(const QString& table, const QString& nip, const QDate& month, int kind, qlonglong bersih,
                          int masker = 10) {
        // The unit is kUnitA for everyone, whatever the master or the posted line says, so a list
        // showing kUnitB cannot have it from these rows.
        insertRow(conn(), table, {{"TGLGAJI", month}, {"KDJNSTRANS", kind}, {"NIP", nip}, {"TGLBAYAR", kBayar},
                                  {"NORUT", 1}, {"GAPOK", bersih}, {"BERSIH", bersih}, {"MASKER", masker},
                                  {"KDSKPD", "001"}, {"KDSATKER", kUnitA}});
    }
    static SalaryListInputs kind(int k) {
        SalaryListInputs in;
        in.kind = k;
        in.plannedDate = kBayar;
        // With 1 the list takes ranks 3A and 2B alike, as the three rows of the shortfall test
        // show.
        in.golongan = 1;
        return in;
    }
};

}  // namespace

TEST_F(BackPayListTest, RapelPairsTheLastMonthOfNewAndOldPay) {
    const QString a = "100000000000000001", b = "100000000000000002";
    addEmployee(a, kUnitA, "3A");
    addEmployee(b, kUnitA, "3B");
    for (const QString& nip : {a, b})
        addLine(conn(), kBayar, 5, nip, "001", kUnitA, "3A", 150000,
                {{"GAPOK", 150000}, {"KOTOR", 150000}, {"POTONGAN", 0}, {"BERSIH", 150000}});
    // The new pay rises by 1 each month while the old stays level, so the amounts tell which month
    // was taken: March gives 2050003 - 2000000 = 50003.
    for (int m = 1; m <= 3; ++m) {
        addStaged("FGAJI_BARU", a, QDate(2012, m, 1), 5, 2050000 + m);
        addStaged("FGAJI_LAMA", a, QDate(2012, m, 1), 5, 2000000);
        addStaged("FGAJI_BARU", b, QDate(2012, m, 1), 5, 2100000);  // no old pay: not listed
    }
    SalaryState s(db());
    const CetakOutcome out = cetak(s.state, kind(Rapel));
    ASSERT_TRUE(out.run.ok) << out.stoppedAt.toStdString() << out.run.error.toStdString();
    const db::ResultSet& r = out.list->rows;
    ASSERT_EQ(r.rowCount(), 1);
    EXPECT_EQ(r.text(0, "NIP"), a);
    EXPECT_EQ(r.date(0, "tglawal"), QDate(2012, 1, 1));
    EXPECT_EQ(r.date(0, "tglakhir"), QDate(2012, 3, 1));
    EXPECT_EQ(r.text(0, "jmlbulan"), "3");
    EXPECT_EQ(r.money(0, "BERSIHB"), 2050003);
    EXPECT_EQ(r.money(0, "BERSIHL"), 2000000);
    EXPECT_EQ(r.text(0, "BERSIHS"), "50003");
    // The net amount is that of the posted line; three months of the difference would have made
    // 150009.
    EXPECT_EQ(r.money(0, "BERSIH"), 150000);
    EXPECT_EQ(r.text(0, "nmskpd"), "DINAS PENDIDIKAN");
    EXPECT_EQ(r.text(0, "KOTA"), "BANDUNG");  // as stored, no date
    const report::Document& d = out.run.document;
    EXPECT_EQ(d.texts("bersihs"), QStringList{"Selisih 50.003"});
    EXPECT_EQ(d.texts("s_BERSIH"), QStringList{"150.000"});
    EXPECT_EQ(d.texts("judul2"), QStringList{"BULAN APRIL 2012"});
}

TEST_F(BackPayListTest, ShortfallSegmentsInTimeOrderWithYearsOfService) {
    const QString a = "100000000000000001", b = "100000000000000002";
    addEmployee(a, kUnitA, "3A");
    addEmployee(b, kUnitB, "2B");
    // total is the difference of 100000 times the months from from to to, both included: January
    // to February gives 200000.
    auto segment = [&](const QString& nip, int norut, const QDate& from, const QDate& to, const QString& rank, qlonglong total) {
        insertRow(conn(), "FGAJI_KEKURANGAN",
                  {{"TGLBAYAR", kBayar}, {"KDJNSTRANS", 4}, {"NIP", nip}, {"NORUT", norut}, {"TGLGAJI", from},
                   {"TGLAKHIR", to}, {"KDPANGKATBARU", rank}, {"KDPANGKATLAMA", rank}, {"GAPOKBARU", 2100000},
                   {"GAPOKLAMA", 2000000}, {"GAPOKSELISIH", 100000}, {"GAPOKTOTAL", total}, {"BERSIHTOTAL", total},
                   {"TJISTRILAM", 200000}, {"PIWPSELISIIH", 10000}});
    };
    // Stored before the earlier segment of the same employee, so the order of insertion cannot
    // produce the expected order by itself.
    segment(a, 2, QDate(2012, 3, 1), QDate(2012, 4, 1), "3A", 200000);
    segment(a, 1, QDate(2012, 1, 1), QDate(2012, 2, 1), "3A", 200000);
    segment(b, 1, QDate(2012, 1, 1), QDate(2012, 1, 1), "2B", 100000);
    addStaged("FGAJI_BARU", a, QDate(2012, 1, 1), 4, 2100000, 12);
    addStaged("FGAJI_BARU", a, QDate(2012, 2, 1), 4, 2100000, 13);
    addStaged("FGAJI_LAMA", a, QDate(2012, 1, 1), 4, 2000000, 11);

    SalaryState s(db());
    const CetakOutcome out = cetak(s.state, kind(Kekurangan));
    ASSERT_TRUE(out.run.ok) << out.stoppedAt.toStdString() << out.run.error.toStdString();
    EXPECT_EQ(s.dialogs.texts("message").first(), "GUNAKAN KERTAS UKURAN A4 Landscape ");
    const db::ResultSet& r = out.list->rows;
    ASSERT_EQ(r.rowCount(), 3);
    EXPECT_EQ(r.text(0, "NIP"), a);
    EXPECT_EQ(r.date(0, "TGLGAJI"), QDate(2012, 1, 1));
    EXPECT_EQ(r.date(1, "TGLGAJI"), QDate(2012, 3, 1));
    // The January to February segment has 12 years staged for its first month and 13 for its
    // second; the later month counts. The old side has January alone, hence 11.
    EXPECT_EQ(r.text(0, "MASKERBARU"), "13");
    EXPECT_EQ(r.text(0, "MASKERLAMA"), "11");
    // Employee b has no staged months at all, which gives 0 and not the 10 of his master row.
    EXPECT_EQ(r.text(2, "MASKERBARU"), "0");
    EXPECT_EQ(r.text(2, "XSATKER"), "SMP NEGERI 2");
    EXPECT_EQ(r.money(0, "PIWPSELISIIH"), 10000);
    EXPECT_TRUE(s.state.hasCursor("PMD"));
    const report::Document& d = out.run.document;
    // One subtotal per work unit: both segments of a make 200000 + 200000 in kUnitA, and b has
    // 100000 in kUnitB.
    EXPECT_EQ(d.texts("s_GAPOK"), (QStringList{"400.000", "100.000"}));
    EXPECT_EQ(d.texts("t_BERSIH"), QStringList{"500.000"});
    EXPECT_EQ(d.texts("pemda").first(), "PEMERINTAH KABUPATEN CONTOH");

    // The grade group of a shortfall is that of the new rank.
    SalaryListInputs in = kind(Kekurangan);
    in.golongan = 3;
    // Of the three rows one is left. It must be the 2B segment of b, since a has two segments of
    // the same rank.
    EXPECT_EQ(buildSalaryList(s.state, in)->rows.rowCount(), 1);
}

// An employee who moved to another work unit after his back pay was posted
// is listed under the unit of the posted line: each unit prints once, with
// the totals of its lines.
TEST_F(BackPayListTest, RapelListGroupsByThePostedLinesWorkUnit) {
    const QString a = "100000000000000011", b = "100000000000000012", d = "100000000000000013";
    struct Case {
        QString nip, master, posted;  // work unit in the master now, and of the posted line
    };
    // The first employee stayed put, the other two have crossed units in opposite directions.
    for (const Case& c : {Case{a, kUnitA, kUnitA}, Case{b, kUnitB, kUnitA}, Case{d, kUnitA, kUnitB}}) {
        addEmployee(c.nip, c.master, "3A");
        addLine(conn(), kBayar, 5, c.nip, "001", c.posted, "3A", 100000,
                {{"GAPOK", 100000}, {"KOTOR", 100000}, {"POTONGAN", 0}, {"BERSIH", 100000}});
        addStaged("FGAJI_BARU", c.nip, QDate(2012, 1, 1), 5, 2100000);
        addStaged("FGAJI_LAMA", c.nip, QDate(2012, 1, 1), 5, 2000000);
    }
    SalaryState s(db());
    const CetakOutcome out = cetak(s.state, kind(Rapel));
    ASSERT_TRUE(out.run.ok) << out.stoppedAt.toStdString() << out.run.error.toStdString();
    QStringList units;
    for (int r = 0; r < out.list->rows.rowCount(); ++r) units << out.list->rows.text(r, "KDSATKER");
    // Within kUnitA come a and b, then d in kUnitB. Sorting by the master's unit while showing the
    // posted one would give A, B, A, and kUnitA would print twice.
    EXPECT_EQ(units, (QStringList{kUnitA, kUnitA, kUnitB}));
    // Each unit once, with the totals of its posted lines.
    EXPECT_EQ(out.run.document.texts("s_BERSIH"), (QStringList{"200.000", "100.000"}));
}
