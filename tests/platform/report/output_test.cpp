/*
 * Takes rendered documents to their destinations (PDF file, printer, preview) and checks the
 * result from outside, with the Poppler tools pdftotext, pdffonts and pdftoppm, which must be
 * installed. fourPages supplies a document with one numbered line a page, so a page range can be
 * told from the words in the output. The placement tests build their pages by hand with textItem
 * and compare word boxes in points. Dialogs do not wait for a user: a handler stored under a
 * dialog's name in ScriptedDialogs stands in for the answer, and a dialog without one is rejected.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "platform/report/engine.h"
#include "platform/report/fit.h"
#include "platform/report/output.h"
#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/ui/dialogservice.h"

using namespace vendaro;
using namespace vendaro::report;

namespace {

// Four pages of one line each: "Halaman N" and an amount.
Document fourPages() {
    QString err;
    // Grouping on N with newPage puts each row on a page of its own. Row i carries i x 1234567,
    // from 1.234.567 on page 1 to 4.938.268 on page 4.
    auto l = parseLayout(R"J({
      "caption": "Uji Cetak",
      "page": {"size": "Folio", "orientation": "landscape", "margins": 10},
      "groups": [{"name": "hal", "expression": "N", "newPage": true}],
      "detail": {"height": 10, "items": [
          {"type": "expr", "name": "teks", "expr": "'Halaman ' & N", "w": 60, "h": 5},
          {"type": "field", "name": "jml", "field": "AMT", "format": "n0", "x": 100, "w": 30, "h": 5, "align": "right"},
          {"type": "box", "x": 0, "y": 0, "w": 140, "h": 6},
          {"type": "picture", "file": "tidakada.png", "x": 150, "w": 10, "h": 10}]}
    })J", QStringLiteral("uji.json"), &err);
    EXPECT_TRUE(l) << err.toStdString();
    db::ResultSet rs({"N", "AMT"});
    for (int i = 1; i <= 4; ++i) rs.appendRow({i, QString("%1.00").arg(i * 1234567)});
    RenderRequest req;
    req.layout = &*l;
    req.rows = &rs;
    RenderResult r = render(req);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return r.document;
}

// The last "-" sends the text to standard output. If the tool cannot be started the result is
// empty, and the checks that look for a word fail.
QString pdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

TEST(ReportOutput, PdfHoldsThePagesOfItsRange) {
    const Document d = fourPages();
    QTemporaryDir dir;
    const QString all = dir.filePath("semua.pdf");
    ASSERT_TRUE(writePdf(d, all));
    const QString text = pdfText(all);
    for (const char* s : {"Halaman 1", "Halaman 4", "1.234.567", "4.938.268"}) EXPECT_TRUE(text.contains(s)) << s;
    // pdftotext ends each page with a form feed, so this counts pages.
    EXPECT_EQ(text.count(QChar('\f')), 4);

    const QString part = dir.filePath("sebagian.pdf");
    ASSERT_TRUE(writePdf(d, part, 2, 3));
    const QString t2 = pdfText(part);
    EXPECT_FALSE(t2.contains("Halaman 1"));
    EXPECT_TRUE(t2.contains("Halaman 2"));
    EXPECT_TRUE(t2.contains("Halaman 3"));
    EXPECT_FALSE(t2.contains("Halaman 4"));

    QString err;
    EXPECT_FALSE(writePdf(d, dir.filePath("tidak/ada/folder.pdf"), 0, 0, &err));
    EXPECT_TRUE(err.contains("folder.pdf"));
}

namespace {

// The item gets no name, which is why the fit check's messages further down show nothing before
// the colon.
PageItem textItem(const QString& text, double x, double y, double w, Align align, const FontStyle& font = {}) {
    PageItem it;
    it.text = text;
    it.rect = QRectF(x, y, w, 5);
    auto style = std::make_shared<ItemStyle>();
    style->align = align;
    style->font = font;
    it.style = std::move(style);
    return it;
}

// pdftotext's word boxes of a file, in points: text -> (xMin, xMax).
QMultiHash<QString, std::pair<double, double>> wordBoxes(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    p.waitForFinished(60000);
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QMultiHash<QString, std::pair<double, double>> out;
    // Captures xMin, xMax and the word; the y values are matched but not kept. pdftotext splits at
    // blanks, so a text looked up as one word must not contain any.
    static const QRegularExpression word(R"RX(<word xMin="([\d.]+)" yMin="[\d.]+" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)RX");
    for (auto m = word.globalMatch(html); m.hasNext();) {
        const auto w = m.next();
        out.insert(w.captured(3), {w.captured(1).toDouble(), w.captured(2).toDouble()});
    }
    return out;
}

QString fontsOf(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdffonts"), {path});
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// Amounts end exactly at their box's right edge whatever their width and
// weight; centred and left texts sit where their boxes say; a text wider
// than its box is drawn smaller inside it; the layout's faces come out as
// the standard PDF fonts of the same metrics.
TEST(ReportOutput, PdfPlacesTextsByThePdfFontsMetrics) {
    // Layouts measure in millimetres, pdftotext in points: the right edge of a box at 100 mm, 30
    // wide, is 130 x 72 / 25.4 = 368.50 pt.
    constexpr double pt = 72.0 / 25.4;
    FontStyle bold;
    bold.bold = true;
    FontStyle times;
    times.family = QStringLiteral("Times New Roman");
    times.size = 10;
    FontStyle courier;
    courier.family = QStringLiteral("Courier New");
    courier.italic = true;
    Document d;
    d.page.sizeName = QStringLiteral("A4");
    Page page;
    page.number = 1;
    struct Case {
        QString text;
        double x, w;
        Align align;
        FontStyle font;
    };
    const std::vector<Case> cases = {
        {"1.234.567", 100, 30, Align::Right, {}},
        {"7", 100, 30, Align::Right, {}},
        {"98.765.432.100", 100, 30, Align::Right, bold},
        {"111.111", 60, 25.5, Align::Right, times},
        {"Tengah", 20, 40, Align::Center, bold},
        {"Kiri", 20, 40, Align::Left, courier},
        {"TERLALU-PANJANG-UNTUK-KOTAKNYA", 140, 35, Align::Right, {}},
    };
    double y = 20;
    for (const Case& c : cases) {
        page.items.push_back(textItem(c.text, c.x, y, c.w, c.align, c.font));
        y += 8;
    }
    d.pages.push_back(page);
    QTemporaryDir dir;
    const QString path = dir.filePath("rata.pdf");
    ASSERT_TRUE(writePdf(d, path));
    const auto boxes = wordBoxes(path);
    for (const Case& c : cases) {
        // Exactly one hit is needed, or value() would give a default pair or just the latest of
        // several.
        ASSERT_EQ(boxes.count(c.text), 1) << c.text.toStdString();
        const auto [x0, x1] = boxes.value(c.text);
        const double left = c.x * pt, right = (c.x + c.w) * pt;
        // 0.02 pt is about 0.007 mm, so the edges have to come from the real width of the glyphs
        // and not from an estimate.
        switch (c.align) {
        case Align::Right: EXPECT_NEAR(x1, right, 0.02) << c.text.toStdString(); break;
        case Align::Center: EXPECT_NEAR((x0 + x1) / 2, (left + right) / 2, 0.02) << c.text.toStdString(); break;
        case Align::Left: EXPECT_NEAR(x0, left, 0.02) << c.text.toStdString(); break;
        }
        // Checked for every alignment: a right-aligned text too wide for its box would pass the
        // edge test above and stick out on the left.
        EXPECT_GE(x0, left - 0.02) << c.text.toStdString();
    }
    // An underlined text gets a line under it, as wide as the text.
    {
        Document u;
        Page up;
        FontStyle under;
        under.size = 12;
        under.underline = true;
        up.items.push_back(textItem("GARIS BAWAH", 20, 20, 80, Align::Left, under));
        u.pages.push_back(up);
        const QString upath = dir.filePath("garis.pdf");
        ASSERT_TRUE(writePdf(u, upath));
        const auto ub = wordBoxes(upath);
        ASSERT_EQ(ub.count("GARIS"), 1);
        ASSERT_EQ(ub.count("BAWAH"), 1);
        const double from = ub.value("GARIS").first, to = ub.value("BAWAH").second;
        // 144 dpi gives two pixels a point, which is the factor 2 in the scan below.
        ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "144", "-gray", "-png", "-singlefile", upath, dir.filePath("garis")}), 0);
        const QImage img(dir.filePath("garis.png"));
        ASSERT_FALSE(img.isNull());
        auto dark = [&](int x, int y) { return qGray(img.pixel(x, y)) < 128; };
        bool found = false;
        // Rows 113 to 149: from the box's top at 20 mm to 8 pixels below its foot at 25 mm, as the
        // line may sit under the letters.
        for (int y = qRound(20 * pt * 2); y < qRound(25 * pt * 2) + 8 && !found; ++y) {
            bool all = true;
            // A row is the underline when every pixel from the first word to the end of the second
            // is dark; letters leave gaps. Two pixels at each end are spared for soft edges.
            for (int x = qRound(from * 2) + 2; x < qRound(to * 2) - 2 && all; ++x) all = dark(x, y);
            found = all;
        }
        EXPECT_TRUE(found);
    }

    const QString fonts = fontsOf(path);
    // The blank after Helvetica keeps Helvetica-Bold from passing for the plain face.
    for (const char* f : {"Helvetica ", "Helvetica-Bold", "Times-Roman", "Courier-Oblique"}) EXPECT_TRUE(fonts.contains(f)) << f;
    EXPECT_FALSE(fonts.contains(" yes ")) << fonts.toStdString();  // nothing embedded
}

// A text far wider than its box is drawn smaller, but not below the smallest
// readable size; the fit check names it, and names a text set in type
// below that size, while a text that fits in a readable size passes.
TEST(ReportOutput, TextIsNeverDrawnBelowTheReadableSize) {
    constexpr double pt = 72.0 / 25.4;
    FontStyle tiny;
    tiny.size = kSmallestReadablePt - 1;
    Document d;
    d.page.sizeName = QStringLiteral("A4");
    Page page;
    page.number = 1;
    page.items.push_back(textItem("1.234.567.890.123", 100, 20, 5, Align::Right));  // 8 pt needs a 3 pt font here
    page.items.push_back(textItem("KECIL", 20, 30, 40, Align::Left, tiny));
    page.items.push_back(textItem("CUKUP", 20, 40, 40, Align::Left));
    d.pages.push_back(page);
    EXPECT_EQ(textsThatDoNotFit(d), (QStringList{"page 1, : 1.234.567.890.123", "page 1, : KECIL"}));
    QTemporaryDir dir;
    const QString path = dir.filePath("kecil.pdf");
    ASSERT_TRUE(writePdf(d, path));
    const auto boxes = wordBoxes(path);
    ASSERT_EQ(boxes.count("1.234.567.890.123"), 1);
    // The text is 13 x 0.556 + 4 x 0.278 = 8.34 em wide; the check below allows 3 % less.
    const auto [x0, x1] = boxes.value("1.234.567.890.123");
    // Helvetica: 13 digits of 0.556 em and 4 stops of 0.278 em, at the smallest size.
    EXPECT_GE(x1 - x0, (13 * 0.556 + 4 * 0.278) * kSmallestReadablePt * 0.97);
    // Only the right edge is held, at 100 + 5 mm: what does not fit runs out to the left.
    EXPECT_NEAR(x1, 105 * pt, 0.05);
}

TEST(ReportOutput, PreviewAfterPageSetupShowsTheRange) {
    const Document d = fourPages();
    ui::ScriptedDialogs dialogs;
    dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Accepted); };
    int shown = 0, firstShown = 0;
    dialogs.screens["reportpreview"] = [&](QDialog& dlg) {
        auto& p = dynamic_cast<ReportPreview&>(dlg);
        shown = p.shownPages();
        // Pages keep the document's numbers inside a range: the preview opens on 2, and its last
        // page is 3, although it shows only two.
        firstShown = p.currentPage();
        p.showPage(5);  // past the end: stays on the last
        EXPECT_EQ(p.currentPage(), 3);
        return int(QDialog::Accepted);
    };
    OutputPlan plan;
    plan.pageSetup = true;
    plan.firstPage = 2;
    plan.lastPage = 3;
    const OutputResult r = deliver(d, plan, dialogs, nullptr);
    EXPECT_TRUE(r.ok);
    // The log gives the order: page setup first, the preview only after it was accepted.
    EXPECT_EQ(dialogs.texts("exec"), (QStringList{"pagesetup", "reportpreview"}));
    EXPECT_EQ(shown, 2);
    EXPECT_EQ(firstShown, 2);

    // Cancelling the page setup ends there, with a printer of the system or
    // without one: no preview opens.
    dialogs.shown.clear();
    dialogs.screens["pagesetup"] = [](QDialog&) { return int(QDialog::Rejected); };
    for (OutputPlan::Target target : {OutputPlan::Target::Preview, OutputPlan::Target::Printer}) {
        dialogs.shown.clear();
        OutputPlan cancelled = plan;
        cancelled.target = target;
        const OutputResult r = deliver(d, cancelled, dialogs, nullptr);
        EXPECT_TRUE(r.cancelled);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(dialogs.texts("exec"), QStringList{"pagesetup"});
    }

    // Page 7 of a four-page document is an error with a message, not an empty preview.
    plan.firstPage = plan.lastPage = 7;
    EXPECT_TRUE(deliver(d, plan, dialogs, nullptr).error.contains("HANYA 4 HALAMAN"));
}

TEST(ReportOutput, PrinterGetsTheRangeOfThePrintDialog) {
    const Document d = fourPages();
    QTemporaryDir dir;
    const QString out = dir.filePath("printer.pdf");
    ui::ScriptedDialogs dialogs;
    int from = -1, to = -1;
    // The handler plays the user. It receives the printer with the plan's range already set and
    // turns it to a PDF file before accepting, so the printing that follows can be read back
    // without a device.
    dialogs.screens["printdialog"] = [&](QDialog& dlg) {
        QPrinter* pr = dynamic_cast<QPrintDialog&>(dlg).printer();
        from = pr->fromPage();
        to = pr->toPage();
        pr->setOutputFormat(QPrinter::PdfFormat);
        pr->setOutputFileName(out);
        return int(QDialog::Accepted);
    };
    OutputPlan plan;
    plan.target = OutputPlan::Target::Printer;
    plan.firstPage = 3;
    plan.lastPage = 4;
    const OutputResult r = deliver(d, plan, dialogs, nullptr);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 4);
    const QString text = pdfText(out);
    EXPECT_FALSE(text.contains("Halaman 2"));
    EXPECT_TRUE(text.contains("Halaman 3"));
    EXPECT_TRUE(text.contains("Halaman 4"));

    // Cancelled print dialog: nothing printed.
    dialogs.screens.erase("printdialog");
    // With its handler gone the print dialog is rejected, and deliver reports that as cancelled.
    EXPECT_TRUE(deliver(d, plan, dialogs, nullptr).cancelled);
}

TEST(ReportOutput, PagesAreCountedAndPrintingCanStop) {
    const Document d = fourPages();
    QTemporaryDir dir;
    const QString path = dir.filePath("hitung.pdf");
    std::vector<int> seen;
    // The counts are those of the range: pages 2 to 4 are 1, 2 and 3 of 3.
    ASSERT_TRUE(writePdf(d, path, 2, 4, nullptr, [&](int done, int total) {
        EXPECT_EQ(total, 3);
        seen.push_back(done);
        return true;
    }));
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
    QString err;
    // Returning false after the second page stops the writing. The file of the first write stood
    // at the same path, so the check below also shows that a stopped run leaves neither the old
    // file nor a partial one.
    EXPECT_FALSE(writePdf(d, path, 0, 0, &err, [](int done, int) { return done < 2; }));
    EXPECT_EQ(err, "Pencetakan dibatalkan");
    EXPECT_FALSE(QFile::exists(path));
}

TEST(ReportOutput, PicturesComeFromTheLayoutsFolder) {
    QTemporaryDir dir;
    QImage logo(40, 40, QImage::Format_RGB32);
    logo.fill(Qt::darkBlue);
    ASSERT_TRUE(logo.save(dir.filePath("logo.png")));
    QFile f(dir.filePath("logo.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"J({"detail": {"height": 20, "items": [
        {"type": "picture", "name": "logo", "file": "logo.png", "w": 15, "h": 15},
        {"type": "picture", "name": "foto", "expr": "FOTO", "x": 20, "w": 15, "h": 15}]}})J");
    // Closed before loading, as the text may still sit in the file's buffer.
    f.close();
    QString err;
    auto l = loadLayoutFile(dir.filePath("logo.json"), &err);
    ASSERT_TRUE(l) << err.toStdString();
    db::ResultSet rs({"FOTO"});
    rs.appendRow({QString("tidakada.png")});
    RenderRequest req;
    req.layout = &*l;
    req.rows = &rs;
    const RenderResult r = render(req);
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // Both a fixed name and one from a column are taken relative to the folder of logo.json,
    // whether or not the file exists.
    EXPECT_EQ(r.document.pages[0].find("logo")->picture(), dir.filePath("logo.png"));
    EXPECT_EQ(r.document.pages[0].find("foto")->picture(), dir.filePath("tidakada.png"));
    // The one that is there is drawn; the missing one is left out.
    const QImage page = pageImage(r.document, 0, 4);
    // The layout sets no page, so the default margins of 10 mm apply: the logo's middle lies at 10
    // + 7.5 = 17.5 mm, pixel 70 at 4 a millimetre, and the other picture's at 37.5 mm, pixel 150.
    EXPECT_EQ(page.pixelColor(qRound((10 + 7.5) * 4), qRound((10 + 7.5) * 4)), QColor(Qt::darkBlue));
    EXPECT_EQ(page.pixelColor(qRound((30 + 7.5) * 4), qRound((10 + 7.5) * 4)), QColor(Qt::white));
    // And so in the PDF file, as a reader shows it at 4 dots a millimetre.
    const QString pdf = dir.filePath("logo.pdf");
    ASSERT_TRUE(writePdf(r.document, pdf));
    // 101.6 dpi is 4 x 25.4, so the same pixel positions serve for the PDF.
    ASSERT_EQ(QProcess::execute("pdftoppm", {"-r", "101.6", "-png", "-singlefile", pdf, dir.filePath("logo-pdf")}), 0);
    const QImage shown(dir.filePath("logo-pdf.png"));
    ASSERT_FALSE(shown.isNull());
    EXPECT_EQ(shown.pixelColor(qRound((10 + 7.5) * 4), qRound((10 + 7.5) * 4)), QColor(Qt::darkBlue));
    EXPECT_EQ(shown.pixelColor(qRound((30 + 7.5) * 4), qRound((10 + 7.5) * 4)), QColor(Qt::white));
}

// "Simpan PDF..." proposes the user's documents folder (never the program's
// folder), home when there is none, then the folder last chosen, and says
// where the file was written.
TEST(ReportOutput, SavePdfProposesTheDocumentsFolderAndSaysWhere) {
    QTemporaryDir home;
    // Both variables must be set before the lookup below, so that the folder comes from the empty
    // temporary home and not from the settings of whoever runs the test.
    qputenv("HOME", QFile::encodeName(home.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(".config")));
    const QString docs = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(QDir(docs).exists());
    const Document d = fourPages();
    ui::ScriptedDialogs dialogs;
    QTemporaryDir out;
    const QString target = out.filePath("daftar.pdf");
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    ReportPreview preview(d, 0, 0, printer, dialogs, nullptr);
    preview.findChild<QPushButton*>("simpanpdf")->click();  // no documents folder: home; cancelled
    ASSERT_EQ(dialogs.count("save"), 1);
    // For a save dialog the log's title holds the proposed path.
    EXPECT_EQ(QFileInfo(dialogs.shown[0].title).absolutePath(), QDir(home.path()).absolutePath());
    dialogs.shown.clear();

    ASSERT_TRUE(QDir().mkpath(docs));
    // files holds the answers to save dialogs; with none left the dialog counts as cancelled, as
    // on the click before and the one at the end.
    dialogs.files.push_back(target);
    preview.findChild<QPushButton*>("simpanpdf")->click();
    ASSERT_EQ(dialogs.count("save"), 1);
    const QString proposed = dialogs.shown[0].title;
    EXPECT_EQ(QFileInfo(proposed).absolutePath(), QDir(docs).absolutePath()) << proposed.toStdString();
    EXPECT_TRUE(proposed.endsWith(".pdf"));
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_EQ(dialogs.texts("message"), QStringList{"FILE PDF TELAH DISIMPAN DI :\n" + QDir::toNativeSeparators(target)});

    // Cancelled: nothing written, nothing said. The folder chosen last is proposed.
    dialogs.shown.clear();
    preview.findChild<QPushButton*>("simpanpdf")->click();
    EXPECT_TRUE(dialogs.texts("message").isEmpty());
    ASSERT_EQ(dialogs.count("save"), 1);
    // The preview remembers the folder of the file just saved, and this goes before the documents
    // folder.
    EXPECT_EQ(QFileInfo(dialogs.shown[0].title).absolutePath(), QDir(out.path()).absolutePath());
}
