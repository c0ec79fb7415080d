// Enter in "Tgl Rencana Bayar" of the salary-list screen: the checks of
// "Cetak", one CETAKAN.TXT for every unit the user may see, the printer path.
#include <QComboBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/screens.h"
#include "fixture.h"
#include "printing/cetakgajifrm.h"
#include "printing/charlist.h"
#include "printing/register.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

namespace {

// Each test gets its own temporary workstation folder, so a CETAKAN.TXT found there can only come
// from that test. The base SetUp runs first to reset the shared database before the session is
// opened on it.
class CharacterScreenTest : public SalaryDbTest {
protected:
    void SetUp() override {
        SalaryDbTest::SetUp();
        ASSERT_TRUE(work.isValid());
        s = std::make_unique<SalaryState>(db());
        s->state.folders.workstation = work.path();
        registerPrintingScreens(registry);
        s->state.screens = &registry;
    }
    static void choose(QComboBox* c, int i) {
        // Setting the index from code doesn't emit activated, which Qt reserves for a user's
        // choice, so the signal is sent by hand to run the form's handlers.
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
    // Kind 2 of the date, golongan "-- Semua Golongan", the date typed and Enter pressed.
    void enter(cetakgajifrm& f, const QString& date, bool withGolongan = true) {
        // Widgets are looked up by object name. Renaming one on the form makes findChild return
        // null and the test crash here.
        choose(f.findChild<QComboBox*>("jenisdaftar"), 1);
        // Skipping this choice leaves the box as the form opened it, which is how the
        // missing-golongan case is produced.
        if (withGolongan) choose(f.findChild<QComboBox*>("golongan"), 0);
        auto* tgl = f.findChild<QLineEdit*>("tglrencana");
        tgl->setText(date);
        QTest::keyClick(tgl, Qt::Key_Return);
    }
    QTemporaryDir work;
    std::unique_ptr<SalaryState> s;
    ScreenRegistry registry;
};

// The tests type this date by hand as 15-03-2011, so both have to change together.
const QDate kPlanned(2011, 3, 15);

}  // namespace

TEST_F(CharacterScreenTest, EnterWritesOneFileOfEveryUnit) {
    // Two units of SKPD 001 (the user's), one of 002 (not the user's), and a kind-1 line of the same date.
    for (int i = 1; i <= 10; ++i)
        addLine(conn(), kPlanned, 2, QString("19700101199001%1").arg(1000 + i), "001", kUnitA, "3A", 2000000 + i);
    addLine(conn(), kPlanned, 2, "197001011990012001", "001", kUnitB, "2B", 1500000);
    addLine(conn(), kPlanned, 2, "197001011990013001", "002", "D01001002000001", "2B", 1500000);
    addLine(conn(), kPlanned, 1, "197001011990014001", "001", kUnitB, "2B", 1500000);
    cetakgajifrm f(s->state, nullptr, QDate(2011, 11, 7));
    enter(f, "15-03-2011");
    const CharacterListOutcome& out = f.lastCharacterOutcome();
    ASSERT_EQ(out.stoppedAt, "");
    EXPECT_EQ(out.units, 2);
    EXPECT_EQ(out.file, work.filePath("CETAKAN.TXT"));
    EXPECT_EQ(s->dialogs.texts("desktop"), QStringList{work.filePath("CETAKAN.TXT")});
    QFile file(out.file);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes, out.listing.bytes(false));
    // Unit A on pages 1-2, unit B from a new page 3; nothing of SKPD 002, nor of kind 1.
    ASSERT_EQ(out.listing.pageCount(), 3);
    EXPECT_TRUE(out.listing.pageLines(0).join("\n").contains("SMP NEGERI 1"));
    EXPECT_TRUE(out.listing.pageLines(2).join("\n").contains("SMP NEGERI 2"));
    // Page numbers restart with each unit: the third page of the listing is page 1 of unit B.
    EXPECT_TRUE(out.listing.pageLines(2).join("\n").contains("HALAMAN :   1"));
    EXPECT_TRUE(out.listing.pageLines(0).value(2).contains("DAFTAR PEMBAYARAN GAJI SUSULAN PEGAWAI"));
    // Index 5, since the SKPD and unit names differ here and take a heading line each.
    EXPECT_TRUE(out.listing.pageLines(0).value(5).contains("BULAN : MARET 2011"));
    EXPECT_FALSE(bytes.contains("197001011990013001"));
    EXPECT_FALSE(bytes.contains("197001011990014001"));
    // Form feeds stand between pages and none follows the last, so three pages give two.
    EXPECT_EQ(bytes.count('\f'), 2);
    // Progress per unit, cleared at the end.
    EXPECT_GE(s->dialogs.count("tunggu"), 2);
    EXPECT_EQ(s->dialogs.currentTunggu, "");
}

TEST_F(CharacterScreenTest, BadInputsStopWithoutFile) {
    // One valid line is stored so that the first two cases fail on their input and not for lack of
    // data. The third asks for the day after it.
    addLine(conn(), kPlanned, 2, "197001011990011001", "001", kUnitA, "3A", 2000000);
    struct Case {
        const char* what;
        QString date;
        bool golongan;
        const char* message;
    };
    // Messages are compared exactly, including the blank that ends the golongan text.
    const Case cases[] = {
        {"no date", "", true, "TANGGAL RENCANA BAYAR HARUS DI ISI"},
        {"no golongan", "15-03-2011", false, "KODE PILIHAN GOLONGAN HARUS DIISI "},
        {"no lines of the date", "16-03-2011", true, "DATA GAJI TIDAK ADA"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        s->dialogs.shown.clear();
        // A new form per case keeps the golongan chosen in one case from satisfying the check in
        // the next.
        cetakgajifrm f(s->state, nullptr);
        enter(f, c.date, c.golongan);
        EXPECT_EQ(f.lastCharacterOutcome().stoppedAt, c.message);
        EXPECT_EQ(s->dialogs.texts("message"), QStringList{c.message});
        EXPECT_FALSE(QFile::exists(work.filePath("CETAKAN.TXT")));
        EXPECT_EQ(s->dialogs.count("desktop"), 0);
    }
}

TEST_F(CharacterScreenTest, PrinterGetsOnePagePerListingPage) {
    for (int i = 1; i <= 10; ++i)
        addLine(conn(), kPlanned, 2, QString("19700101199001%1").arg(1000 + i), "001", kUnitA, "3A", 2000000 + i);
    const QString pdf = work.filePath("list.pdf");
    int dialogs = 0;
    // The hook stands in for the user at the print dialog and sends the output to a PDF file, so
    // no real printer is needed. The counter shows that the dialog is asked once for the whole
    // job.
    s->dialogs.screens["printdialog"] = [&](QDialog& d) {
        ++dialogs;
        static_cast<QPrintDialog&>(d).printer()->setOutputFormat(QPrinter::PdfFormat);
        static_cast<QPrintDialog&>(d).printer()->setOutputFileName(pdf);
        return int(QDialog::Accepted);
    };
    cetakgajifrm f(s->state, nullptr);
    f.findChild<QRadioButton*>("toprinter")->click();
    enter(f, "15-03-2011");
    EXPECT_EQ(f.lastCharacterOutcome().stoppedAt, "");
    EXPECT_TRUE(f.lastCharacterOutcome().printed);
    EXPECT_EQ(dialogs, 1);
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray data = file.readAll();
    // The character after "/Page" is part of each pattern so that the "/Type /Pages" tree node
    // isn't counted. Ten lines of one unit fill two pages, as in the file test.
    EXPECT_EQ(data.count("/Type /Page\n") + data.count("/Type /Page\r") + data.count("/Type /Page "), 2) ;
    EXPECT_FALSE(QFile::exists(work.filePath("CETAKAN.TXT")));

    // A cancelled print dialog prints and writes nothing, silently.
    QFile::remove(pdf);
    s->dialogs.shown.clear();
    s->dialogs.screens["printdialog"] = [](QDialog&) { return int(QDialog::Rejected); };
    // The same form is used again, so the printer choice made above still holds.
    enter(f, "15-03-2011");
    EXPECT_TRUE(f.lastCharacterOutcome().cancelled);
    EXPECT_FALSE(f.lastCharacterOutcome().printed);
    EXPECT_EQ(s->dialogs.count("message"), 0);
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(CharacterScreenTest, FigureTooWideIsWarnedAfterTheFile) {
    // A line holds at most ten digits; the grand total of 48 such lines needs twelve.
    for (int i = 1; i <= 48; ++i)
        addLine(conn(), kPlanned, 2, QString("19700101199001%1").arg(1000 + i), "001", kUnitA, "3A", 2000000,
                {{"BERSIH", qlonglong(2100000000)}});
    // Each line's 2,100,000,000 takes 13 characters with dots and fits. The total is 48 *
    // 2,100,000,000 = 100,800,000,000, which needs 15. With 47 lines it would be 98,700,000,000,
    // exactly 14 wide, and nothing would overflow.
    cetakgajifrm f(s->state, nullptr);
    enter(f, "15-03-2011");
    // Overflow is a warning and not a stop: the outcome carries no stop message, and the file is
    // written with stars in the cell.
    EXPECT_EQ(f.lastCharacterOutcome().stoppedAt, "");
    EXPECT_TRUE(f.lastCharacterOutcome().overflow);
    EXPECT_EQ(s->dialogs.texts("message"), QStringList{kTidakMuat});
    QFile file(work.filePath("CETAKAN.TXT"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains("|**************"));
}
