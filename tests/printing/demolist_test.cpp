#include <gtest/gtest.h>

#include <QProcess>
#include <algorithm>
#include <QTemporaryDir>

#include "core/migrate/migrate.h"
#include "demolines.h"
#include "fixture.h"
#include "platform/report/painter.h"
#include "printing/salarylist.h"
#include "reference/demo/demoregion.h"

using namespace vendaro;
using namespace vendaro::printing;
using namespace vendaro::test;

namespace {

// The GAJI INDUK list of May 2012 of a demo region of `employees`, as "Cetak"
// makes it; *employeesMade tells how many the region got.
CetakOutcome demoList(TestDatabase& db, int employees, int* employeesMade) {
    reference::DemoOptions opt;
    opt.employees = employees;
    const reference::DemoSummary sum = reference::generateDemoRegion(db.conn(), opt);
    EXPECT_TRUE(sum.ok) << sum.error.toStdString();
    migrateSchema(db.conn());
    QString err;
    EXPECT_TRUE(reference::grantDemoRights(db.conn(), &err)) << err.toStdString();
    EXPECT_EQ(writeDemoLines(db.conn(), QDate(2012, 5, 1), &err), sum.employees) << err.toStdString();
    *employeesMade = sum.employees;

    SalaryState s(db, "operator");
    SalaryListInputs in;
    in.kind = GajiInduk;
    in.month = 5;
    in.year = 2012;
    in.golongan = 1;
    CetakOutcome out = cetak(s.state, in);
    EXPECT_TRUE(out.run.ok) << out.stoppedAt.toStdString() << out.run.error.toStdString();
    return out;
}

// The document as a PDF file, and the file's text as pdftotext extracts it.
QString pdfOf(const report::Document& doc, const QString& pdf, const QStringList& options = {}) {
    QString err;
    EXPECT_TRUE(report::writePdf(doc, pdf, 0, 0, &err)) << err.toStdString();
    QProcess p;
    p.start("pdftotext", QStringList(options) << pdf << "-");
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The characters of a text other than white space, sorted.
QString sortedInk(const QString& text) {
    QString out;
    for (QChar c : text)
        if (!c.isSpace()) out += c;
    std::sort(out.begin(), out.end());
    return out;
}

}  // namespace

TEST(DemoRegionList, PdfHoldsEveryNipAndTheTotals) {
    TestDatabase db("printing_demo");
    int employees = 0;
    const CetakOutcome out = demoList(db, 150, &employees);
    ASSERT_TRUE(out.run.ok);
    const QDate month(2012, 5, 1);

    QTemporaryDir dir;
    const QString text = pdfOf(out.run.document, dir.filePath("daftargaji.pdf"));
    EXPECT_EQ(text.count('\f'), out.run.document.pageCount());

    const db::ResultSet lines = db.conn().query("SELECT NIP FROM FGAJI WHERE TGLGAJI = ?t", {{"t", month}});
    ASSERT_EQ(lines.rowCount(), employees);
    for (int r = 0; r < lines.rowCount(); ++r)
        EXPECT_TRUE(text.contains(lines.text(r, "NIP"))) << lines.text(r, "NIP").toStdString();
    // The grand totals and each work unit's net total.
    for (const char* col : {"GAPOK", "KOTOR", "POTONGAN", "BERSIH"}) {
        const qlonglong total = db.conn().scalar(QString("SELECT SUM(%1) FROM FGAJI WHERE TGLGAJI = ?t").arg(col), {{"t", month}}).toLongLong();
        const QString shown = report::formatNumber(Decimal::fromInt(total), 0);
        EXPECT_TRUE(text.contains(shown)) << col << " " << shown.toStdString();
    }
    const db::ResultSet units =
        db.conn().query("SELECT KDSATKER, SUM(BERSIH) AS B FROM FGAJI WHERE TGLGAJI = ?t GROUP BY KDSATKER", {{"t", month}});
    ASSERT_GT(units.rowCount(), 1);
    for (int r = 0; r < units.rowCount(); ++r)
        EXPECT_TRUE(text.contains(report::formatNumber(Decimal::fromInt(units.money(r, "B")), 0))) << units.text(r, "KDSATKER").toStdString();
}

// Page by page, the PDF's text is the page model's: every text of the page
// is there whole, and nothing else is (the same characters, counted).
TEST(DemoRegionList, PdfTextIsThePageModelsPageByPage) {
    TestDatabase db("printing_demo");
    int employees = 0;
    const CetakOutcome out = demoList(db, 40, &employees);
    ASSERT_TRUE(out.run.ok);
    const report::Document& doc = out.run.document;
    ASSERT_GT(doc.pageCount(), 2);

    QTemporaryDir dir;
    // In the order of the file (the plain order joins a dash ending a line to the next line).
    const QStringList pages = pdfOf(doc, dir.filePath("daftargaji.pdf"), {"-raw"}).split('\f');
    ASSERT_EQ(pages.size(), doc.pageCount() + 1);  // the text after the last page break is empty
    EXPECT_TRUE(pages.last().trimmed().isEmpty());
    for (int p = 0; p < doc.pageCount(); ++p) {
        const QString flat = pages[p].simplified();
        const QStringList texts = doc.pages[static_cast<size_t>(p)].allTexts();
        for (const QString& t : texts)
            EXPECT_TRUE(flat.contains(t.simplified())) << "page " << p + 1 << ": " << t.toStdString();
        EXPECT_EQ(sortedInk(pages[p]), sortedInk(texts.join(' '))) << "page " << p + 1;
    }
}
