/*
 * Renders small JSON layouts over rows made in memory and checks the pages that come out. layoutOf
 * parses a layout, unitRows makes the data, and run passes both to render and expects success;
 * tests that expect a failure fill in the RenderRequest themselves. Finished pages are read by
 * item name, so the names in a layout tie each check to the item it concerns. Page counts follow
 * from millimetres: a change to a band height or margin in a layout can move the expected figures.
 */
#include <gtest/gtest.h>

#include "platform/report/engine.h"

using namespace vendaro;
using namespace vendaro::report;

namespace {

// A layout that does not parse fails the test here and yields an empty one, so no empty optional
// is dereferenced. The name uji.json is what later error messages must show.
Layout layoutOf(const char* json) {
    QString err;
    auto l = parseLayout(QByteArray(json), QStringLiteral("uji.json"), &err);
    EXPECT_TRUE(l) << err.toStdString();
    return l ? *l : Layout{};
}

// Rows of (UNIT, AMT, NAME): `counts` rows per unit, amounts 1000, 2000, ...
db::ResultSet unitRows(const std::vector<std::pair<QString, int>>& counts) {
    db::ResultSet rs({"UNIT", "AMT", "NAME"});
    // k runs on across units, so rows stay distinct: with 13 rows for A and 2 for B, B starts at
    // P14 with 14000.00.
    int k = 0;
    for (const auto& [unit, n] : counts)
        for (int i = 0; i < n; ++i, ++k) rs.appendRow({unit, QString("%1.00").arg((k + 1) * 1000), QString("P%1").arg(k + 1)});
    return rs;
}

// The same sum(AMT) stands in several bands, and the band decides its span: the rows so far in the
// detail, the unit in the group footer, the page in the page footer, everything in the summary.
const char* kGrouped = R"J({
  "page": {"size": "A4", "margins": 10},
  "title": {"height": 0, "items": [{"type": "expr", "name": "judul", "expr": "'DAFTAR ' & BULAN"}]},
  "pageHeader": {"height": 10, "items": [{"type": "expr", "name": "hal", "expr": "'Halaman ' & page() & ' dari ' & pages()"}]},
  "groups": [{"name": "unit", "expression": "UNIT", "newPage": true, "repeatHeader": true,
              "header": {"height": 5, "items": [{"type": "field", "name": "unitkepala", "field": "UNIT"}]},
              "footer": {"height": 5, "items": [
                  {"type": "expr", "name": "unitjumlah", "expr": "sum(AMT)", "format": "n0"},
                  {"type": "expr", "name": "unitcacah", "expr": "count()"}]}}],
  "detail": {"height": 25, "items": [
      {"type": "field", "name": "nama", "field": "NAME"},
      {"type": "expr", "name": "berjalan", "expr": "sum(AMT)"}]},
  "summary": {"height": 5, "items": [{"type": "expr", "name": "total", "expr": "sum(AMT)", "format": "n0"},
                                     {"type": "expr", "name": "cacah", "expr": "count()"}]},
  "pageFooter": {"height": 10, "items": [{"type": "expr", "name": "haljumlah", "expr": "sum(AMT)", "format": "n0"}]}
})J";

RenderResult run(const Layout& l, const db::ResultSet& rs, Progress progress = {}) {
    RenderRequest req;
    // The request holds plain pointers, so layout and rows must live until render returns.
    req.layout = &l;
    req.rows = &rs;
    req.variables[QStringLiteral("BULAN")] = Value::text(QStringLiteral("JANUARI 2012"));
    req.progress = std::move(progress);
    RenderResult r = render(req);
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    return r;
}

}  // namespace

TEST(ReportEngine, GroupsPagesAndTotals) {
    const Layout l = layoutOf(kGrouped);
    // Usable height 277 mm less the 10 mm footer; the header and the group
    // header take 15 mm, so ten 25 mm rows fit on a page.
    const db::ResultSet rs = unitRows({{"A", 13}, {"B", 2}});
    const Document d = run(l, rs).document;
    // Unit A fills page 1 with ten rows (250 of 252 mm) and puts three on page 2; newPage then
    // starts unit B on page 3.
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.pages[0].texts("nama").size(), 10);
    EXPECT_EQ(d.pages[1].texts("nama").size(), 3);
    EXPECT_EQ(d.pages[2].texts("nama"), (QStringList{"P14", "P15"}));
    EXPECT_EQ(d.pages[0].texts("judul"), QStringList{"DAFTAR JANUARI 2012"});
    EXPECT_TRUE(d.pages[1].texts("judul").isEmpty());
    // The unit's header is printed again on its second page.
    EXPECT_EQ(d.pages[1].texts("unitkepala"), QStringList{"A"});
    EXPECT_EQ(d.texts("hal"), (QStringList{"Halaman 1 dari 3", "Halaman 2 dari 3", "Halaman 3 dari 3"}));
    // Page sums: rows 1-10, 11-13, 14-15 (x 1000).
    EXPECT_EQ(d.texts("haljumlah"), (QStringList{"55.000", "36.000", "29.000"}));
    EXPECT_EQ(d.texts("unitjumlah"), (QStringList{"91.000", "29.000"}));
    EXPECT_EQ(d.texts("unitcacah"), (QStringList{"13", "2"}));
    EXPECT_EQ(d.texts("total"), QStringList{"120.000"});
    EXPECT_EQ(d.texts("cacah"), QStringList{"15"});
    // 1000 to 10000 added up; this item has no format, hence no thousands dots.
    EXPECT_EQ(d.pages[0].texts("berjalan").last(), "55000");
    // Positions: the page footer sits at the foot of the page, detail rows 25 mm apart.
    const PageItem* footer = d.pages[0].find("haljumlah");
    ASSERT_TRUE(footer);
    EXPECT_DOUBLE_EQ(footer->rect.y(), 10 + 277 - 10);
    std::vector<double> ys;
    for (const auto& it : d.pages[0].items)
        if (it.name() == "nama") ys.push_back(it.rect.y());
    EXPECT_DOUBLE_EQ(ys[1] - ys[0], 25);
    // Top margin 10, then the page header's 10 and the group header's 5.
    EXPECT_DOUBLE_EQ(ys[0], 10 + 15);
}

TEST(ReportEngine, PageNumbersRestartPerGroupWhenAsked) {
    QByteArray json(kGrouped);
    // resetPageNumber replaces newPage here, and the group still starts on a new page; pages()
    // then counts the unit's pages, 2 for A and 1 each for B and C.
    json.replace("\"newPage\": true", "\"resetPageNumber\": true");
    const Layout l = layoutOf(json.constData());
    const Document d = run(l, unitRows({{"A", 13}, {"B", 2}, {"C", 1}})).document;
    EXPECT_EQ(d.texts("hal"), (QStringList{"Halaman 1 dari 2", "Halaman 2 dari 2", "Halaman 1 dari 1", "Halaman 1 dari 1"}));
}

TEST(ReportEngine, EmptyDataGivesOnePageWithTheSummary) {
    const Layout l = layoutOf(kGrouped);
    const Document d = run(l, unitRows({})).document;
    ASSERT_EQ(d.pageCount(), 1);
    // Sums over no rows print as 0, not as blanks; no group was opened, so no group footer
    // appears.
    EXPECT_EQ(d.texts("total"), QStringList{"0"});
    EXPECT_EQ(d.texts("cacah"), QStringList{"0"});
    EXPECT_TRUE(d.texts("unitjumlah").isEmpty());
}

TEST(ReportEngine, ConditionsZeroTextAndBandsThatDoNotFit) {
    const Layout l = layoutOf(R"J({
      "page": {"size": "A5", "margins": 10},
      "detail": {"height": 60, "printWhen": "AMT <> 3000", "items": [
          {"type": "field", "name": "nama", "field": "NAME"},
          {"type": "expr", "name": "nol", "expr": "AMT - AMT", "zero": "-"},
          {"type": "text", "name": "besar", "text": "BESAR", "printWhen": "AMT >= 4000"}]},
      "summary": {"height": 140, "items": [{"type": "expr", "name": "total", "expr": "sum(AMT)"}]}
    })J");
    // A5: 190 mm usable: three 60 mm rows a page; row 3 is left out (still summed).
    const Document d = run(l, unitRows({{"A", 5}})).document;
    // P1, P2 and P4 take 180 of the 190 mm. P5 stands alone on page 2, where 60 + 140 mm would
    // pass 190.
    ASSERT_EQ(d.pageCount(), 3);
    EXPECT_EQ(d.pages[0].texts("nama"), (QStringList{"P1", "P2", "P4"}));
    EXPECT_EQ(d.pages[1].texts("nama"), (QStringList{"P5"}));
    EXPECT_EQ(d.texts("nol"), (QStringList{"-", "-", "-", "-"}));
    EXPECT_EQ(d.texts("besar"), (QStringList{"BESAR", "BESAR"}));
    // The summary does not fit under row 5 and goes to a page of its own.
    EXPECT_EQ(d.pages[2].texts("total"), QStringList{"15000"});
}

TEST(ReportEngine, ProgressIsReportedAndCanStop) {
    const Layout l = layoutOf(kGrouped);
    const db::ResultSet rs = unitRows({{"A", 600}});
    std::vector<int> seen;
    run(l, rs, [&](int done, int total) {
        EXPECT_EQ(total, 600);
        seen.push_back(done);
        return true;
    });
    // Called every 250 rows and once more at the end.
    EXPECT_EQ(seen, (std::vector<int>{250, 500, 600}));

    RenderRequest req;
    req.layout = &l;
    req.rows = &rs;
    req.variables[QStringLiteral("BULAN")] = Value::text(QString());
    // Returning false at row 250 stops the rendering, which is reported as cancelled as well as
    // not ok.
    req.progress = [](int done, int) { return done < 250; };
    const RenderResult r = render(req);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.cancelled);
}

TEST(ReportEngine, LayoutThatDoesNotMatchTheDataIsNamed) {
    const Layout l = layoutOf(R"J({"detail": {"height": 5, "items": [{"type": "field", "name": "gaji", "field": "GAPOKX"}]}})J");
    RenderRequest req;
    const db::ResultSet rs = unitRows({{"A", 1}});
    req.layout = &l;
    req.rows = &rs;
    // GAPOKX is no column of these rows; the message must give the file, the item and the field.
    const RenderResult r = render(req);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("uji.json")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains("gaji")) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains("GAPOKX")) << r.error.toStdString();
}
