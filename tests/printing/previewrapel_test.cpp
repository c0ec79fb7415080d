// The one-employee back-pay listing: its four blocks against a golden file,
// where the arrears, months and period come from, and the empty case.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/screens.h"
#include "fixture.h"
#include "printing/previewrapel.h"
#include "printing/register.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

namespace {

const char* const kBlockAmounts[24] = {"GAPOK",   "TJESELON", "TJTERPENCIL", "TJPAJAK", "PPAJAK", "PHUTANG",
                                       "BERSIH",  "TJISTRI",  "TJUMUM",      "TJTKD",   "TJASKES", "PASKES",
                                       "PBULOG",  "TJANAK",   "TJFUNGSI",    "TJGURU",  "TBULAT", "PIWP",
                                       "TJTPP",   "TJKHUSUS", "TJBERAS",     "KOTOR",   "PTAPERUM", "POTONGAN"};

// Takes the map by value and adds the 24 amounts to it, replacing entries of the same name. Each
// amount is the base plus its position: with base 3000000, BERSIH is 3000006 and POTONGAN 3000023.
db::ResultSet oneRow(int64_t base, QVariantMap extra) {
    for (int k = 0; k < 24; ++k) extra[kBlockAmounts[k]] = qlonglong(base + k);
    db::ResultSet rs(extra.keys());
    QVector<QVariant> row;
    // QVariantMap iterates in key order, the same order keys() gave the column names, so values
    // and columns line up.
    for (const QVariant& v : extra) row << v;
    rs.appendRow(row);
    return rs;
}

QByteArray golden(const QString& name) {
    QFile f(qEnvironmentVariable("VENDARO_HOME") + "/tests/printing/golden/" + name);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

class RapelListingTest : public SalaryDbTest {
protected:
    void SetUp() override {
        SalaryDbTest::SetUp();
        for (const char* t : {"F_RAPEL"}) {
            // Copies the columns of FGAJI when the table is missing. Emptying it matters, because
            // PostedLineWithoutPreparedRow must find no prepared row left by the other test.
            const db::ExecResult made = conn().exec(QString("CREATE TABLE IF NOT EXISTS %1 LIKE FGAJI").arg(t));
            ASSERT_TRUE(made.ok) << made.error.toStdString();
            ASSERT_TRUE(conn().exec(QString("DELETE FROM %1").arg(t)).ok);
        }
    }
    // The new and old pay of January to March, for the planned date.
    void threeMonths(int kind) {
        // The month number is added to GAPOK, so the amount tells which month was read: 3000001 to
        // 3000003 for the new pay and 2800001 to 2800003 for the old.
        for (int m = 1; m <= 3; ++m) {
            const QVariantMap common = {{"NIP", kNip},     {"TGLBAYAR", kPlanned}, {"TGLGAJI", QDate(2011, m, 1)},
                                        {"KDJNSTRANS", kind}, {"NAMA", "PEGAWAI RAPEL"}, {"TGLLHR", QDate(1970, 1, 1)},
                                        {"KDSTAPEG", 2},    {"KDPANGKAT", "3B"},      {"JISTRI", 1},
                                        {"JANAK", 2},       {"KDSATKER", kUnitA},     {"KDSKPD", "001"}};
            QVariantMap baru = common, lama = common;
            baru["GAPOK"] = 3000000 + m;
            lama["GAPOK"] = 2800000 + m;
            insertRow(conn(), "FGAJI_BARU", baru);
            insertRow(conn(), "FGAJI_LAMA", lama);
        }
    }
    const QString kNip = "197001011990011001";
    const QDate kPlanned = QDate(2011, 4, 15);
};

}  // namespace

TEST(RapelListing, FourBlocksGolden) {
    RapelData d;
    // The three bases are far apart, so a printed figure shows which row it came from. GAPOK fits
    // the three months: (3000000 - 2800000) * 3 = 600000. The other columns do not, as the arrears
    // row adds its own position to each.
    d.baru = oneRow(3000000, {{"NIP", "197001011990011001"}, {"NAMA", "PEGAWAI RAPEL"}, {"TGLLHR", QDate(1970, 1, 1)},
                              {"JISTRI", 1}, {"JANAK", 2}, {"KDSTAPEG", 2}, {"KDPANGKAT", "3B"}, {"KDJNSTRANS", 5}});
    d.lama = oneRow(2800000, {{"JISTRI", 1}, {"JANAK", 1}});
    d.rapel = oneRow(600000, {{"JISTRI", 1}, {"JANAK", 2}, {"TGLGAJI", QDate(2011, 4, 15)}});
    d.bulan = 3;
    d.awal = QDate(2011, 1, 1);
    d.akhir = QDate(2011, 3, 1);
    d.heading.pemda = "KABUPATEN CONTOH";
    d.heading.nmskpd = "DINAS PENDIDIKAN";
    d.heading.nmsatker = "SD NEGERI 1";
    d.heading.nmkepala = "DRS. KEPALA SEKOLAH";
    d.heading.nipkepala = "195001011980011001";
    d.heading.nmbendahara = "BENDAHARA SATU";
    d.heading.nipbendahara = "196001011985011002";
    d.heading.nmpembuat = d.heading.nippembuat = ".........";
    d.heading.kota = "BANDUNG";
    const QByteArray got = rapelListing(d, QDate(2011, 11, 7)).bytes(false);
    EXPECT_TRUE(got == golden("preview_rapel_four_blocks.txt")) << got.toStdString();

    // Titles by the new pay's kind.
    const std::pair<int, const char*> titles[] = {{1, "DAFTAR PEMBAYARAN KEKURANGAN GAJI PEGAWAI"},
                                                  {2, "DAFTAR PEMBAYARAN GAJI SUSULAN PEGAWAI"},
                                                  {4, "DAFTAR PEMBAYARAN GAJI RAPEL PEGAWAI"},
                                                  {5, "DAFTAR PEMBAYARAN RAPEL PEGAWAI"}};
    // Kind 3 has no case here. loadRapel() is not involved; the title depends on the number alone.
    for (const auto& [kind, title] : titles) EXPECT_EQ(judulRapel(kind), title);
}

TEST_F(RapelListingTest, PostedLineWithoutPreparedRow) {
    // F_RAPEL stays empty here, so the arrears must come from the posted line in FGAJI, and the
    // number of months and the period from the three monthly rows, January to March.
    threeMonths(5);
    addLine(conn(), kPlanned, 5, kNip, "001", kUnitA, "3B", 600000, {{"JISTRI", 1}, {"JANAK", 2}});
    SalaryState s(db());
    QTemporaryDir work;
    s.state.folders.workstation = work.path();
    QString message;
    const auto d = loadRapel(s.state, kNip, kPlanned, &message);
    // Must be fatal, because the lines below dereference the result; the message says why nothing
    // was loaded.
    ASSERT_TRUE(d) << message.toStdString();
    EXPECT_EQ(d->bulan, 3);
    EXPECT_EQ(d->awal, QDate(2011, 1, 1));
    EXPECT_EQ(d->akhir, QDate(2011, 3, 1));
    EXPECT_EQ(d->baru.money(0, "GAPOK"), 3000003);  // the newest month
    EXPECT_EQ(d->lama.money(0, "GAPOK"), 2800003);
    EXPECT_EQ(d->rapel.money(0, "GAPOK"), 600000);
    EXPECT_EQ(d->heading.nmsatker, "SMP NEGERI 1");

    // Through the registry by name, over MNIP and MTGLBAYAR.
    ScreenRegistry registry;
    registerPrintingScreens(registry);
    s.state.screens = &registry;
    s.state.MNIP = kNip;
    s.state.globals["MTGLBAYAR"] = kPlanned;
    ASSERT_TRUE(registry.open("preview_rapel", s.state, nullptr));
    // The message dialog is for the case without data, so none may have been shown when the
    // listing was made.
    EXPECT_EQ(s.dialogs.count("message"), 0);
    QFile f(work.filePath("CETAKAN.TXT"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray text = f.readAll();
    // The month in the heading is that of the planned date, 15 April, while the period line gives
    // the months the arrears cover.
    for (const char* want : {"|YANG TELAH DIBAYAR", "|JUMLAH KEKURANGAN", "|SELAMA   3 BULAN",
                             "|DARI:01-01-2011 S/D 01-03-2011", "|  T O T A L", "DAFTAR PEMBAYARAN RAPEL PEGAWAI",
                             "BULAN : APRIL 2011", "KEPALA "})
        EXPECT_TRUE(text.contains(want)) << want;
    // The dialogs are scripted, so the request to open the file on the desktop is recorded with
    // its path and can be compared.
    EXPECT_EQ(s.dialogs.texts("desktop"), QStringList{work.filePath("CETAKAN.TXT")});
}

TEST_F(RapelListingTest, PreparedRowAndNoData) {
    threeMonths(4);
    // Differs from the monthly rows wherever the source can be told: NU is 2 against three months,
    // the unit is B against A, and the kind is 5 against 4. It shows that months, arrears and unit
    // name come from this row.
    QVariantMap prepared = {{"NIP", kNip}, {"TGLGAJI", kPlanned}, {"KDJNSTRANS", 5}, {"KDSATKER", kUnitB},
                            {"KDSKPD", "001"}, {"NU", 2}, {"GAPOK", 400000}, {"JISTRI", 0}, {"JANAK", 0}};
    insertRow(conn(), "F_RAPEL", prepared);
    SalaryState s(db());
    QTemporaryDir work;
    s.state.folders.workstation = work.path();
    QString message;
    const auto d = loadRapel(s.state, kNip, kPlanned, &message);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->bulan, 2);  // the prepared row's months
    EXPECT_EQ(d->rapel.money(0, "GAPOK"), 400000);
    EXPECT_EQ(d->heading.nmsatker, "SMP NEGERI 2");
    // The title is that of kind 4, the new pay's kind, and not of the prepared row's 5.
    EXPECT_TRUE(rapelListing(*d, QDate(2011, 11, 7)).bytes(false).contains("DAFTAR PEMBAYARAN GAJI RAPEL PEGAWAI"));

    // Another date: nothing to list, a message and no file.
    s.state.MNIP = kNip;
    s.state.globals["MTGLBAYAR"] = QDate(2011, 5, 15);
    // The text shown in the dialog is also the return value, so a caller can tell that nothing was
    // listed.
    EXPECT_EQ(preview_rapel(s.state), kRapelTidakAda);
    EXPECT_EQ(s.dialogs.texts("message"), QStringList{kRapelTidakAda});
    // Holds after the listing above too, since rapelListing() builds its bytes in memory and
    // writes no file.
    EXPECT_FALSE(QFile::exists(work.filePath("CETAKAN.TXT")));
}
