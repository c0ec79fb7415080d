/*
 * Builds text listings from line and column positions and checks them as pages, as bytes for a
 * printer, as a file for the viewer and as a printed PDF. Text goes to the current page until a
 * smaller line number or an eject begins the next one. The PDF is read back with pdftotext, which
 * must be on the path.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>

#include "platform/textprint/listing.h"
#include "platform/ui/dialogservice.h"

using namespace vendaro;
using namespace vendaro::textprint;

TEST(TextListing, PositionsPagesAndPrinterCodes) {
    Listing l;
    l.control("\x1bM");
    l.say(0, 10, "JUDUL");
    l.say(2, 0, "NIP");
    l.say(2, 20, "GAJI");
    l.say(2, 1, "xx");  // same line, smaller column: written over
    l.say(1, 0, "HAL 2");  // smaller line number: a new page
    l.eject();
    l.say(5, 3, "HAL 3");
    ASSERT_EQ(l.pageCount(), 3);
    // On the last line xx at column 1 replaces the IP of NIP, and GAJI starts at column 20, so the
    // line is 20 + 4 = 24 wide, the width checked below.
    EXPECT_EQ(l.pageLines(0), (QStringList{"          JUDUL", "", "Nxx                 GAJI"}));
    EXPECT_EQ(l.pageLines(1), (QStringList{"", "HAL 2"}));
    EXPECT_EQ(l.pageLines(2).size(), 6);
    EXPECT_EQ(l.width(), 24);
    const QByteArray plain = l.bytes(false);
    EXPECT_FALSE(plain.contains('\x1b'));
    EXPECT_EQ(plain.count('\f'), 2);
    EXPECT_TRUE(plain.startsWith("          JUDUL\r\n\r\nNxx"));
    EXPECT_TRUE(l.bytes(true).startsWith("\x1bM          JUDUL"));
}

TEST(TextListing, ViewerAndPrinter) {
    QTemporaryDir dir;
    Listing l;
    const QString wide = QString("%1").arg("AKHIR", 161);
    l.say(0, 0, "DAFTAR GAJI");
    l.say(1, 0, wide);
    l.say(0, 0, "HALAMAN DUA");

    ui::ScriptedDialogs dialogs;
    const QString path = dir.filePath("CETAKAN.TXT");
    QString err;
    ASSERT_TRUE(showInViewer(l, path, dialogs, &err)) << err.toStdString();
    EXPECT_EQ(dialogs.texts("desktop"), QStringList{path});
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("DAFTAR GAJI\r\n"));
    dialogs.desktopAvailable = false;
    EXPECT_FALSE(showInViewer(l, path, dialogs, &err));
    EXPECT_TRUE(err.contains(path));
    EXPECT_FALSE(showInViewer(l, dir.filePath("no/such/dir.txt"), dialogs, &err));

    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = dir.filePath("listing.pdf");
    printer.setOutputFileName(pdf);
    ASSERT_TRUE(printListing(l, printer, &err)) << err.toStdString();
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    p.waitForFinished(60000);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_TRUE(text.contains("DAFTAR GAJI"));
    EXPECT_TRUE(text.contains("AKHIR"));  // the 161st column still on the paper
    EXPECT_TRUE(text.contains("HALAMAN DUA"));
    // pdftotext ends each page with a form feed, so two of them mean that the wide line spilled
    // onto no third page.
    EXPECT_EQ(text.count('\f'), 2);
}
