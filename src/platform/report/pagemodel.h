#pragma once
// The page model: what a rendered report is, page by page, item by item, in
// millimetres from the page's top-left corner. Painters draw it; tests read it.
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "platform/report/layout.h"

namespace vendaro::report {

// Called as work goes on: units done (rows, pages), units in all. Returning
// false stops the work.
using Progress = std::function<bool(int done, int total)>;

// What the items of one layout item share on every page: placed a million
// times in a long list, each item holds only its place, its text and this.
struct ItemStyle {
    QString name;      // the layout item's name
    QString band;      // "title", "pageHeader", "detail", "summary", "pageFooter", "<group>.header", "<group>.footer"
    FontStyle font;
    Align align = Align::Left;
    bool wrap = false;
    double lineWidth = 0.2;
    bool fill = false;
    QString picture;   // picture file path
};

struct PageItem {
    enum class Kind : unsigned char { Text, Line, Box, Picture };
    Kind kind = Kind::Text;
    int row = -1;      // result-set row of the band, -1 for none
    QRectF rect;       // a line runs from rect.topLeft() to rect.bottomRight()
    QString text;
    std::shared_ptr<const ItemStyle> style;  // null: the defaults

    const ItemStyle& styled() const { return style ? *style : defaultStyle(); }
    const QString& name() const { return styled().name; }
    const QString& band() const { return styled().band; }
    const FontStyle& font() const { return styled().font; }
    Align align() const { return styled().align; }
    bool wrap() const { return styled().wrap; }
    double lineWidth() const { return styled().lineWidth; }
    bool fill() const { return styled().fill; }
    const QString& picture() const { return styled().picture; }

    static const ItemStyle& defaultStyle();
};

struct Page {
    int number = 0;    // 1-based position in the document
    std::vector<PageItem> items;

    // Texts of the items of a name, top to bottom as placed.
    QStringList texts(const QString& itemName) const;
    // The first item of a name, or nullptr.
    const PageItem* find(const QString& itemName) const;
    // Every text of the page, for searching.
    QStringList allTexts() const;
};

struct Document {
    QString name;      // layout name
    QString title;
    PageSetup page;
    std::vector<Page> pages;

    int pageCount() const { return static_cast<int>(pages.size()); }
    // Texts of the items of a name over all pages.
    QStringList texts(const QString& itemName) const;
};

}  // namespace vendaro::report
