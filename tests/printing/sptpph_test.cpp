// The annual tax slip: the figures of the year's lines, one request row per
// employee and year, and the checks that write nothing.
#include <QComboBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/screens.h"
#include "fixture.h"
#include "printing/register.h"
#include "printing/sptpph.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

namespace {

// An employee of SKPD 001, which the default user may print.
const QString kNip = "197001011990011001";

// Starts each test with an empty request table and a full year of lines for one employee, so
// rows() counts just what the test itself has written.
class TaxSlipTest : public SalaryDbTest {
protected:
    void SetUp() override {
        SalaryDbTest::SetUp();
        ASSERT_TRUE(conn().exec("DELETE FROM SPTPPHPS21").ok);
        insertRow(conn(), "MSTPEGAWAI", {{"NIP", kNip}, {"NAMA", "PEGAWAI STANDAR"}, {"KDSKPD", "001"}, {"KDJENKEL", 1}});
        // Works in an SKPD the default user has no right to; ChecksWriteNothing needs the refusal.
        insertRow(conn(), "MSTPEGAWAI",
                  {{"NIP", "197001011990012002"}, {"NAMA", "PEGAWAI LAIN"}, {"KDSKPD", "002"}, {"KDJENKEL", 1}});
        // The engine's standard employee, twelve months of 2011.
        const QVariantMap standard = {{"GAPOK", 2500000}, {"TJISTRI", 250000}, {"TJANAK", 100000},
                                      {"TJUMUM", 185000}, {"TJBERAS", 226240}, {"TJASKES", 57000},
                                      {"TJPAJAK", 65637}, {"TBULAT", 60},      {"KOTOR", 3383937},
                                      {"PPAJAK", 65637},  {"PIWP", 285000},    {"PASKES", 57000},
                                      {"PTAPERUM", 5000}, {"POTONGAN", 412637}, {"BERSIH", 2971300}};
        // The figures agree with each other. The eight parts from GAPOK to TBULAT add up to KOTOR
        // 3383937, the four deductions 65637 + 285000 + 57000 + 5000 to POTONGAN 412637, and the
        // difference is BERSIH 2971300.
        for (int m = 1; m <= 12; ++m)
            addLine(conn(), QDate(2011, m, 1), 1, kNip, "001", kUnitA, "3A", 2500000, standard);
        // Not income of 2011: the death benefit, and a line of 2012.
        addLine(conn(), QDate(2011, 6, 20), 6, kNip, "001", kUnitA, "3A", 5000000);
        // If this line were counted, the year's gross would be 43991181 instead of 40607244.
        addLine(conn(), QDate(2012, 1, 1), 1, kNip, "001", kUnitA, "3A", 2500000, standard);
    }
    // Counts over all years, so a row written for a wrong year would show too.
    int rows(const QString& nip) {
        return int(conn().query("SELECT COUNT(*) AS N FROM SPTPPHPS21 WHERE NIP = ?n", {{"n", nip}}).integer(0, "N"));
    }
};

}  // namespace

TEST_F(TaxSlipTest, YearOfTheStandardEmployee) {
    SalaryState s(db());
    // With true as its second argument the form takes its NIP from the state; with false the box
    // starts empty.
    s.state.MNIP = kNip;
    s.state.MNAMA = "PEGAWAI STANDAR";
    sptpphps21 f(s.state, true, nullptr, QDate(2013, 2, 1));
    EXPECT_EQ(f.windowTitle(), "Cetak SPT PPh-ps.21");
    EXPECT_EQ(f.findChild<QLineEdit*>("nip")->text(), kNip);
    auto* tahun = f.findChild<QComboBox*>("tahun");
    EXPECT_EQ(tahun->itemText(0), "2011");
    EXPECT_EQ(tahun->itemText(tahun->count() - 1), "2013");
    EXPECT_EQ(tahun->currentText(), "");
    tahun->setEditText("2011");
    // The second preview meets the request row of the first and must not add another, hence the
    // count of 1 below.
    for (int print = 0; print < 2; ++print) {
        f.findChild<QPushButton*>("preview")->click();
        ASSERT_EQ(f.lastOutcome().stoppedAt, "");
        ASSERT_TRUE(f.lastOutcome().run.ok) << f.lastOutcome().run.error.toStdString();
    }
    EXPECT_EQ(rows(kNip), 1);
    // Refers into the form's last outcome, so it is read before anything else is printed.
    const db::ResultSet& spt = f.lastOutcome().spt;
    ASSERT_EQ(spt.rowCount(), 1);
    // 12 x 3383937; the death benefit of June is left out.
    EXPECT_EQ(spt.money(0, "KOTOR"), 40607244);
    EXPECT_EQ(spt.money(0, "GAPOK"), 30000000);
    // TJUMUM has no term here. Its 12 x 185000 = 2220000 has to arrive in TJLAIN for the parts to
    // reach the gross.
    EXPECT_EQ(spt.money(0, "GAPOK") + spt.money(0, "TJISTRI") + spt.money(0, "TJANAK") + spt.money(0, "TJLAIN") +
                  spt.money(0, "TJBERAS") + spt.money(0, "TJPAJAK") + spt.money(0, "TJASKES") + spt.money(0, "TBULAT"),
              40607244);
    // 12 x 65637, the tax already withheld month by month.
    EXPECT_EQ(spt.money(0, "PPHDIPOTONG"), 787644);
    EXPECT_EQ(spt.money(0, "PIWP"), 12 * 285000);
    EXPECT_EQ(spt.integer(0, "JMLBULAN"), 12);
    EXPECT_EQ(spt.integer(0, "MASAAWAL"), 1);
    EXPECT_EQ(spt.integer(0, "MASAAKHIR"), 12);
    // The tax for the year may exceed the twelve withheld amounts by the fractions of a rupiah
    // dropped in them. Each is under 1, so together they stay under 12: hence 0 to 11.
    const int64_t due = spt.money(0, "PPHTERUTANG");
    EXPECT_GE(due, 787644);
    EXPECT_LE(due, 787644 + 11);
    EXPECT_EQ(spt.money(0, "NETTO"), spt.money(0, "BRUTO") - spt.money(0, "BIAYAJAB") - spt.money(0, "PENSIUN"));
    // Taxable income is in whole thousands.
    EXPECT_EQ(spt.money(0, "PKP") % 1000, 0);
    EXPECT_EQ(f.lastOutcome().run.document.texts("a_KOTOR"), QStringList{"40.607.244"});
}

// A past year's slip takes the parameter row in force at the end of that
// year: a row dated after it changes nothing, one dated within it counts.
TEST_F(TaxSlipTest, ParametersInForceAtTheEndOfTheYear) {
    SalaryState s(db());
    QString error;
    // The figures to compare with, taken before any parameter row is added.
    const std::optional<TaxSlip> before = computeTaxSlip(s.state, kNip, 2011, &error);
    ASSERT_TRUE(before) << error.toStdString();
    // 1 January 2012 is the first day past the tax year. 1 July 2011 lies within it, and its row
    // then holds for the whole year, not just from July: the tax-free amount doubles exactly.
    const struct {
        QDate tmt;
        bool counts;
    } cases[] = {{QDate(2012, 1, 1), false}, {QDate(2011, 7, 1), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tmt.toString(Qt::ISODate).toStdString());
        // Higher tax-free amounts, a lower cost cap and no pension cost.
        ASSERT_TRUE(conn().exec("CREATE TEMPORARY TABLE LATER AS SELECT * FROM TPARAM_TBL ORDER BY TMTBERLAKU DESC LIMIT 1").ok);
        // Works on a copy of the newest row, so columns not named here keep valid values, and the
        // original stays in the table beside it.
        ASSERT_TRUE(conn().exec("UPDATE LATER SET TMTBERLAKU = ?t, PTKP1 = PTKP1 * 2, PTKP2 = PTKP2 * 2, PTKP3 = PTKP3 * 2, "
                                "PTKP4 = PTKP4 * 2, PTKP5 = PTKP5 * 2, BIAYAJABMAX = 100000, BIAYAPENSIUN = 0",
                                {{"t", c.tmt}})
                        .ok);
        ASSERT_TRUE(conn().exec("INSERT INTO TPARAM_TBL SELECT * FROM LATER").ok);
        ASSERT_TRUE(conn().exec("DROP TEMPORARY TABLE LATER").ok);
        // Lets go of what the state holds from the earlier computation, so that the next one reads
        // the table with the new row.
        s.state.releaseAll();
        const std::optional<TaxSlip> after = computeTaxSlip(s.state, kNip, 2011, &error);
        ASSERT_TRUE(after) << error.toStdString();
        // The withheld tax is a sum of stored lines and does not depend on the parameters.
        EXPECT_EQ(after->pphDipotong, before->pphDipotong);
        // One comparison serves both cases: equal to the earlier figure when the row must not
        // count, different when it must.
        EXPECT_EQ(after->ptkp == before->ptkp, !c.counts);
        EXPECT_EQ(after->pensiun == before->pensiun, !c.counts);
        EXPECT_EQ(after->biayajab == before->biayajab, !c.counts);
        EXPECT_EQ(after->pphTerutang == before->pphTerutang, !c.counts);
        if (c.counts) EXPECT_EQ(after->ptkp, 2 * before->ptkp);
        // Takes the row out again, so the next case starts from the original parameters.
        ASSERT_TRUE(conn().exec("DELETE FROM TPARAM_TBL WHERE TMTBERLAKU = ?t", {{"t", c.tmt}}).ok);
    }
}

TEST_F(TaxSlipTest, ChecksWriteNothing) {
    SalaryState s(db());
    struct Case {
        const char* what;
        QString nip;
        QString year;
        const char* message;
        bool refusedByTheBox = false;  // the year box itself refuses: the slip's checks are not reached
    };
    // A year is refused in three ways: left empty, not made of digits, or digits that are no
    // usable year, as 0, 11 and 20111. The two NIP cases have a good year, so they get as far as
    // the employee checks.
    const Case cases[] = {
        {"no year", kNip, "", "TAHUN PAJAK HARUS DI ISI"},
        {"year not a number", kNip, "dua", "TAHUN PAJAK HARUS DIISI ANGKA", true},
        {"letter O for a nought", kNip, "2O11", "TAHUN PAJAK HARUS DIISI ANGKA", true},
        {"five digits", kNip, "20111", "TAHUN PAJAK 20111 TIDAK VALID", true},
        {"year nought", kNip, "0", "TAHUN PAJAK 0 TIDAK VALID", true},
        {"two digits", kNip, "11", "TAHUN PAJAK 11 TIDAK VALID", true},
        {"NIP not an employee", "199901011990011099", "2011", "DATA TIDAK DITEMUKAN"},
        {"employee of another SKPD", "197001011990012002", "2011", "ANDA TIDAK BERWENANG MENCETAK DATA INI"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s.dialogs.shown.clear();
        // A new form for each case, so lastOutcome() holds nothing from the case before.
        sptpphps21 f(s.state, false);
        EXPECT_EQ(f.findChild<QLineEdit*>("nip")->text(), "");
        f.findChild<QLineEdit*>("nip")->setText(c.nip);
        f.findChild<QComboBox*>("tahun")->setEditText("");
        // Typed key by key, as the year box checks what is entered by itself.
        QTest::keyClicks(f.findChild<QComboBox*>("tahun")->lineEdit(), c.year);
        f.findChild<QPushButton*>("cetak")->click();
        // When the box refuses, the outcome stays empty although the user gets the message;
        // otherwise the outcome carries the same text.
        EXPECT_EQ(f.lastOutcome().stoppedAt, c.refusedByTheBox ? QString() : QString(c.message));
        EXPECT_EQ(s.dialogs.texts("message"), QStringList{c.message});
        // The checks come before the print dialog, which cetak would otherwise open.
        EXPECT_EQ(s.dialogs.count("exec"), 0);  // no print dialog either
        EXPECT_EQ(rows(c.nip), 0);
    }
    // "Cari": an unknown NIP keeps the name box, a known one fills it, an empty box does nothing.
    s.dialogs.shown.clear();
    // cari() looks up the name only and is called directly, with no year set.
    sptpphps21 f(s.state, false);
    f.findChild<QLineEdit*>("nama")->setText("LAMA");
    f.cari();
    EXPECT_EQ(s.dialogs.count("message"), 0);
    f.findChild<QLineEdit*>("nip")->setText("199901011990011099");
    f.cari();
    EXPECT_EQ(s.dialogs.texts("message"), QStringList{"DATA TIDAK DITEMUKAN"});
    EXPECT_EQ(f.findChild<QLineEdit*>("nama")->text(), "LAMA");
    f.findChild<QLineEdit*>("nip")->setText(kNip);
    f.cari();
    EXPECT_EQ(f.findChild<QLineEdit*>("nama")->text(), "PEGAWAI STANDAR");
}

TEST_F(TaxSlipTest, PrinterDialogFirst) {
    SalaryState s(db());
    QTemporaryDir dir;
    // Declared before the form that is given its address, so it outlives the form.
    QPrinter printer;
    sptpphps21 f(s.state, false);
    f.setPrinter(&printer);
    f.findChild<QLineEdit*>("nip")->setText(kNip);
    f.findChild<QComboBox*>("tahun")->setEditText("2011");
    // Cancelled: nothing written, nothing said.
    f.findChild<QPushButton*>("cetak")->click();
    // With no handler for the print dialog it counts as cancelled. The request row is written only
    // after the dialog has been accepted.
    EXPECT_TRUE(f.lastOutcome().cancelled);
    EXPECT_EQ(rows(kNip), 0);
    EXPECT_EQ(s.dialogs.count("message"), 0);
    // Accepted: the row, printed to the chosen (PDF) printer.
    const QString pdf = dir.filePath("spt.pdf");
    // Changes the dialog's printer before accepting, as a user picking a PDF file would; the slip
    // then has to go to that file.
    s.dialogs.screens["printdialog"] = [&](QDialog& d) {
        static_cast<QPrintDialog&>(d).printer()->setOutputFormat(QPrinter::PdfFormat);
        static_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    f.findChild<QPushButton*>("cetak")->click();
    EXPECT_EQ(f.lastOutcome().stoppedAt, "");
    EXPECT_EQ(rows(kNip), 1);
    EXPECT_TRUE(QFile::exists(pdf));
    // Both screens are registered by name.
    ScreenRegistry registry;
    registerPrintingScreens(registry);
    for (const char* name : {"sptpphps21", "form1", "form_rincian_gaji", "preview_rapel", "cetakgajifrm"})
        EXPECT_TRUE(registry.has(name)) << name;
}
