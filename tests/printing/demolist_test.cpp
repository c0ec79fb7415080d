#include <gtest/gtest.h>

#include <QProcess>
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

TEST(DemoRegionList, PdfHoldsEveryNipAndTheTotals) {
    TestDatabase db("printing_demo");
    reference::DemoOptions opt;
    opt.employees = 150;
    const reference::DemoSummary sum = reference::generateDemoRegion(db.conn(), opt);
    ASSERT_TRUE(sum.ok) << sum.error.toStdString();
    migrateSchema(db.conn());
    QString err;
    ASSERT_TRUE(reference::grantDemoRights(db.conn(), &err)) << err.toStdString();
    const QDate month(2012, 5, 1);
    ASSERT_EQ(writeDemoLines(db.conn(), month, &err), sum.employees) << err.toStdString();

    SalaryState s(db, "operator");
    SalaryListInputs in;
    in.kind = GajiInduk;
    in.month = 5;
    in.year = 2012;
    in.golongan = 1;
    const CetakOutcome out = cetak(s.state, in);
    ASSERT_TRUE(out.run.ok) << out.stoppedAt.toStdString() << out.run.error.toStdString();

    QTemporaryDir dir;
    const QString pdf = dir.filePath("daftargaji.pdf");
    ASSERT_TRUE(report::writePdf(out.run.document, pdf, 0, 0, &err)) << err.toStdString();
    QProcess p;
    p.start("pdftotext", {pdf, "-"});
    ASSERT_TRUE(p.waitForFinished(120000));
    ASSERT_EQ(p.exitCode(), 0);
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(text.count('\f'), out.run.document.pageCount());

    const db::ResultSet lines = db.conn().query("SELECT NIP FROM FGAJI WHERE TGLGAJI = ?t", {{"t", month}});
    ASSERT_EQ(lines.rowCount(), sum.employees);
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
