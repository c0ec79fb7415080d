#pragma once
// Report layouts: the files of the installation's reporting/ folder, one per
// layout name, in our own JSON format (reporting/README.md describes it).
// Lengths are millimetres, font sizes points.
#include <QSizeF>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

namespace vendaro::report {

class Expression;

struct FontStyle {
    QString family = QStringLiteral("Arial");
    double size = 8;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const FontStyle&) const = default;
};

enum class Align { Left, Center, Right };

struct LayoutItem {
    enum class Kind { Text, Field, Expr, Line, Box, Picture };
    Kind kind = Kind::Text;
    QString name;          // for finding the item on a page (tests, painters ignore it)
    double x = 0, y = 0, w = 0, h = 0;  // a line runs from (x, y) to (x + w, y + h)
    QString text;          // static text
    QString expression;    // field name or expression source; picture file expression
    QString file;          // picture file, relative to the layout's folder
    QString format;        // number or date pattern
    QString zeroText;      // shown instead of a zero number, when set ("" shows nothing)
    bool hasZeroText = false;
    QString printWhen;     // expression; the item is left out when false
    FontStyle font;
    Align align = Align::Left;
    bool wrap = false;
    double lineWidth = 0.2;
    bool fill = false;
};

struct LayoutBand {
    bool present = false;
    double height = 0;
    bool newPage = false;          // title and summary: a page of their own
    QString printWhen;             // expression; the band is left out when false
    std::vector<LayoutItem> items;
};

struct LayoutGroup {
    QString name;
    QString expression;            // a new group starts where its value changes
    bool newPage = false;          // each group starts on a new page
    bool resetPageNumber = false;  // page() and pages() count within the group
    bool repeatHeader = false;     // the header is printed again on each new page of the group
    LayoutBand header, footer;
};

struct PageSetup {
    QString sizeName = QStringLiteral("A4");
    QSizeF size{210, 297};         // portrait width x height
    bool landscape = false;
    double left = 10, top = 10, right = 10, bottom = 10;
    // Width x height as printed (turned for landscape).
    QSizeF oriented() const { return landscape ? QSizeF(size.height(), size.width()) : size; }
};

struct Layout {
    QString name;   // layout name (the file's base name)
    QString file;   // path it was read from
    QString title;  // document title for PDF and preview
    PageSetup page;
    FontStyle font;
    LayoutBand titleBand, pageHeader, detail, summary, pageFooter;
    std::vector<LayoutGroup> groups;
};

// Page sizes by name (portrait, millimetres): A4, A3, A5, Letter, Legal, Folio / F4.
std::optional<QSizeF> pageSizeByName(const QString& name);

// Reads a layout file. A missing or broken file gives nothing and *error a
// message in Indonesian naming the file (and where it is broken).
std::optional<Layout> loadLayoutFile(const QString& path, QString* error);
// Finds the layout of a name in a folder: <name>.json, any letter case.
std::optional<Layout> loadLayout(const QString& reportingDir, const QString& name, QString* error);
// Parses layout text (the file name only goes into messages).
std::optional<Layout> parseLayout(const QByteArray& json, const QString& file, QString* error);

}  // namespace vendaro::report
