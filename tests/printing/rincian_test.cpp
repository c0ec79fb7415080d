// The income detail slip: which stored line it finds, and its layout.
#include <QComboBox>
#include <QFileInfo>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

#include "fixture.h"
#include "printing/form_rincian_gaji.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

namespace {
class RincianTest : public SalaryDbTest {};
const QString kNip = "197001011990011001";
}  // namespace

TEST_F(RincianTest, FindsTheLineOfTheKindAndPrintsIt) {
    const QDate planned(2011, 4, 15);
    // The two lines share NIP and date and differ in kind and base, so GAPOK tells whether the
    // kind was used: 700000 for kind 4, 900000 for kind 5.
    addLine(conn(), planned, 4, kNip, "001", kUnitA, "3B", 700000);
    addLine(conn(), planned, 5, kNip, "001", kUnitA, "3B", 900000);
    addLine(conn(), QDate(2011, 1, 1), 1, kNip, "001", "D09999999999999", "3B", 3000000);  // unit not in SATKER_TBL
    addLine(conn(), QDate(2011, 1, 1), 1, "197001011990011002", "002", "D01001002000001", "2B", 2000000);
    SalaryState s(db());
    struct Case {
        const char* what;
        QDate date;
        QString nip;
        int kindPosition;  // 1 to 4 as listed
        const char* message;
        int64_t gapok;
        const char* gapokText;
        const char* unitName;
    };
    // A line is found by exact date, NIP and kind within the user's SKPDs. The third case asks for
    // 1 April while the line is dated 15 April, so the same month is not enough.
    const Case cases[] = {
        {"Gaji Rapel is kind 4", planned, kNip, 4, "", 700000, "700.000", "SMP NEGERI 1"},
        {"unit missing from SATKER_TBL", QDate(2011, 1, 1), kNip, 1, "", 3000000, "3.000.000", ""},
        {"the date must match exactly", QDate(2011, 4, 1), kNip, 4, "DATA YANG DIMAKSUD TIDAK ADA", 0, "", ""},
        {"another SKPD than the user's", QDate(2011, 1, 1), "197001011990011002", 1, "DATA YANG DIMAKSUD TIDAK ADA", 0,
         "", ""},
        {"unknown NIP", planned, "1999", 4, "DATA YANG DIMAKSUD TIDAK ADA", 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The state is shared by the cases, so recorded dialogs are cleared; otherwise a message
        // from an earlier case would be compared too.
        s.dialogs.shown.clear();
        form_rincian_gaji f(s.state);
        f.findChild<QLineEdit*>("tglgaji")->setText(c.date.toString("dd-MM-yyyy"));
        f.findChild<QLineEdit*>("nip")->setText(c.nip);
        // The combo box counts from 0 and the kinds from 1.
        f.findChild<QComboBox*>("jenisgaji")->setCurrentIndex(c.kindPosition - 1);
        f.findChild<QPushButton*>("cetak")->click();
        const RincianOutcome& out = f.lastOutcome();
        EXPECT_EQ(out.stoppedAt, c.message);
        // An empty message marks a case that must print; with a message, no slip is expected and
        // the name field stays blank.
        if (*c.message) {
            EXPECT_EQ(s.dialogs.texts("message"), QStringList{c.message});
            EXPECT_EQ(f.findChild<QLineEdit*>("nama")->text(), "");
            continue;
        }
        ASSERT_EQ(out.rows.rowCount(), 1);
        EXPECT_EQ(out.rows.money(0, "GAPOK"), c.gapok);
        // A unit missing from SATKER_TBL leaves the name empty but must not drop the line, as the
        // row count above confirms.
        EXPECT_EQ(out.rows.text(0, "NMSATKER"), c.unitName);
        EXPECT_EQ(f.findChild<QLineEdit*>("nama")->text(), out.rows.text(0, "NAMA"));
        ASSERT_TRUE(out.run.ok) << out.run.error.toStdString();
        EXPECT_EQ(out.run.document.texts("a_GAPOK"), QStringList{c.gapokText});
        EXPECT_EQ(out.run.document.texts("id_nip"), QStringList{kNip});
        // value(0) gives an empty text when the slip has no such field, so the check fails without
        // reading past the list.
        EXPECT_TRUE(out.run.document.texts("terbilang").value(0).contains("Rupiah"));
        // The first case leaves 4 here and the second must change it to 1, so a value left over
        // would be noticed.
        EXPECT_EQ(s.state.MKDJNSTRANS, c.kindPosition);
    }
    EXPECT_EQ(rincianKinds(), (QStringList{"Gaji Induk", "Gaji Susulan", "Gaji 13", "Gaji Rapel"}));
}

// "Cetak..." in the slip's preview asks through the print dialog before
// anything is printed: the printer chosen there receives the slip, and a
// cancelled dialog prints nothing.
TEST_F(RincianTest, PrintingFromThePreviewAsksThePrintDialogFirst) {
    addLine(conn(), QDate(2011, 1, 1), 1, kNip, "001", kUnitA, "3B", 3000000);
    QTemporaryDir dir;
    for (const bool accept : {true, false}) {
        SCOPED_TRACE(accept ? "printer chosen" : "dialog cancelled");
        const QString pdf = dir.filePath(accept ? "chosen.pdf" : "cancelled.pdf");
        // A new state for each pass keeps the dialogs recorded in the first out of the second.
        SalaryState s(db());
        s.dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Accepted); };
        // Clicks print while the preview is still open, so the print dialog runs inside this
        // script.
        s.dialogs.screens["reportpreview"] = [](QDialog& d) {
            d.findChild<QPushButton*>("cetak")->click();
            return int(QDialog::Accepted);
        };
        s.dialogs.screens["printdialog"] = [&](QDialog& d) {
            // Sends the output to a file, also when the dialog is then cancelled: a print that
            // ignored the refusal would leave cancelled.pdf behind.
            QPrinter* printer = dynamic_cast<QPrintDialog&>(d).printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return int(accept ? QDialog::Accepted : QDialog::Rejected);
        };
        form_rincian_gaji f(s.state);
        f.findChild<QLineEdit*>("tglgaji")->setText("01-01-2011");
        f.findChild<QLineEdit*>("nip")->setText(kNip);
        f.findChild<QPushButton*>("cetak")->click();
        // Cancelling the print dialog does not count as a failed run, so this holds in both
        // passes.
        ASSERT_TRUE(f.lastOutcome().run.ok) << f.lastOutcome().run.error.toStdString();
        const QStringList shown = s.dialogs.texts("exec");
        ASSERT_TRUE(shown.contains("printdialog")) << shown.join(' ').toStdString();
        EXPECT_GT(shown.indexOf("printdialog"), shown.indexOf("reportpreview"));
        // QFileInfo gives size 0 for a file that does not exist, which is what the cancelled pass
        // expects.
        EXPECT_EQ(QFileInfo(pdf).size() > 0, accept);
    }
}
