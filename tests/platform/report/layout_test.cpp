/*
 * Writes layout files to a temporary folder, loads them and checks the parsed pages, bands and
 * items. The second half feeds broken files one by one and requires a refusal whose message names
 * the file and the cause.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/report/layout.h"

using namespace vendaro::report;

namespace {

// WriteOnly empties an existing file, so a name can be used again for the next case.
QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& text) {
    const QString path = dir.filePath(name);
    QFile f(path);
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return path;
}

}  // namespace

TEST(ReportLayout, ReadsPageBandsAndItems) {
    QTemporaryDir dir;
    writeFile(dir, "DaftarX.json", R"J({
      "caption": "Daftar X",
      "page": {"size": "Folio", "orientation": "landscape", "margins": {"left": 12, "top": 8, "right": 6, "bottom": 7}},
      "font": {"family": "Arial", "size": 7},
      "groups": [{"name": "satker", "expression": "KDSATKER", "newPage": true, "repeatHeader": true,
                  "header": {"height": 6, "items": [{"type": "field", "field": "NMSATKER", "bold": true}]}}],
      "detail": {"height": 5, "items": [
          {"type": "field", "name": "gapok", "field": "GAPOK", "x": 100, "w": 20, "h": 4, "align": "right", "format": "n0", "zero": "-"},
          {"type": "line", "x": 0, "y": 5, "w": 300, "h": 0, "width": 0.3}]}
    })J");
    QString err;
    auto l = loadLayout(dir.path(), "daftarx", &err);  // any letter case
    ASSERT_TRUE(l) << err.toStdString();
    EXPECT_EQ(l->title, "Daftar X");
    EXPECT_TRUE(l->page.landscape);
    // Folio is 215 x 330 mm upright; landscape swaps the sides.
    EXPECT_EQ(l->page.oriented(), QSizeF(330, 215));
    EXPECT_EQ(l->page.left, 12);
    ASSERT_EQ(l->groups.size(), 1u);
    EXPECT_TRUE(l->groups[0].newPage);
    EXPECT_TRUE(l->groups[0].header.items[0].font.bold);
    // The item sets only bold, so its size comes from the layout's own font.
    EXPECT_EQ(l->groups[0].header.items[0].font.size, 7);
    const LayoutItem& g = l->detail.items[0];
    EXPECT_EQ(g.align, Align::Right);
    EXPECT_EQ(g.format, "n0");
    EXPECT_TRUE(g.hasZeroText);
    EXPECT_EQ(l->detail.items[1].kind, LayoutItem::Kind::Line);
    EXPECT_DOUBLE_EQ(l->detail.items[1].lineWidth, 0.3);
}

TEST(ReportLayout, MissingOrBrokenFilesAreNamed) {
    QTemporaryDir dir;
    QString err;
    EXPECT_FALSE(loadLayout(dir.path(), "tidakada", &err));
    EXPECT_TRUE(err.contains("tidak ditemukan")) << err.toStdString();
    EXPECT_TRUE(err.contains("tidakada.json"));

    // The first text lacks a comma on its third line, and the message must give that line.
    // Misspelled keys are refused instead of skipped, the open sum( is found at loading and traced
    // to its item jml, and a 400 mm band is refused because an A4 page is 297 mm high.
    struct Case { const char* text; const char* contains; } cases[] = {
        {"{\n \"detail\": {\"height\": 5,\n  \"items\": [ {\"type\": \"text\" \"x\": 1} ]}}", "baris 3"},
        {R"J({"detail": {"height": 5, "items": [{"type": "circle"}]}})J", "circle"},
        {R"J({"detail": {"heigth": 5}})J", "heigth"},
        {R"J({"page": {"size": "B9"}, "detail": {"height": 5}})J", "B9"},
        {R"J({"detail": {"height": 5, "items": [{"type": "expr", "name": "jml", "expr": "sum(GAPOK"}]}})J", "jml"},
        {R"J({"pageHeader": {"height": 5}})J", "detail"},
        {R"J({"page": {"size": "A4"}, "detail": {"height": 400}})J", "lebih tinggi"},
        {"[1, 2]", "objek"},
    };
    for (const auto& c : cases) {
        const QString path = writeFile(dir, "rusak.json", c.text);
        // Cleared so that a message left by the case before cannot pass for this one.
        err.clear();
        EXPECT_FALSE(loadLayoutFile(path, &err)) << c.text;
        EXPECT_TRUE(err.contains(path)) << err.toStdString();
        EXPECT_TRUE(err.contains(QString::fromLatin1(c.contains))) << c.text << " -> " << err.toStdString();
    }
}
