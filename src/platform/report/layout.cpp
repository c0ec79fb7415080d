/*
 * Turns the JSON text of a report layout into a Layout, or into one message that says what is
 * wrong and where. loadLayout finds the file by name, loadLayoutFile reads it and parseLayout
 * checks and converts its content. A Reader shared by the whole parse notes the first fault while
 * its methods carry on with defaults, so what they return counts only once the fault is known to
 * be empty. Fonts pass down from layout to band to item, which is why the layout's font has to be
 * read before the bands.
 */
#include "platform/report/layout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include "platform/report/expression.h"

namespace vendaro::report {

// Gives the upright sheet in millimetres, width first. Blanks around the name and letter case do
// not matter, and an unknown name gives nullopt so that the caller can report it.
std::optional<QSizeF> pageSizeByName(const QString& name) {
    const QString n = name.trimmed().toLower();
    if (n == QLatin1String("a4")) return QSizeF(210, 297);
    if (n == QLatin1String("a3")) return QSizeF(297, 420);
    if (n == QLatin1String("a5")) return QSizeF(148, 210);
    if (n == QLatin1String("letter")) return QSizeF(215.9, 279.4);
    if (n == QLatin1String("legal")) return QSizeF(215.9, 355.6);
    if (n == QLatin1String("folio") || n == QLatin1String("f4")) return QSizeF(215, 330);
    return std::nullopt;
}

namespace {

// Collects the first fault found while reading, with where it is.
struct Reader {
    // Empty means no fault so far, so a message handed to fail must not be empty.
    QString fault;

    bool failed() const { return !fault.isEmpty(); }
    // Later faults are dropped, because they may merely follow from the first one. Callers may
    // therefore go on reading after a failure without spoiling the message.
    void fail(const QString& where, const QString& what) {
        if (fault.isEmpty()) fault = where.isEmpty() ? what : where + QStringLiteral(": ") + what;
    }

    // An unknown key is a fault, so a misspelt "heigth" is reported instead of quietly leaving the
    // height at its default.
    bool onlyKeys(const QJsonObject& o, const QStringList& keys, const QString& where) {
        for (auto it = o.begin(); it != o.end(); ++it) {
            if (!keys.contains(it.key())) {
                fail(where, QStringLiteral("kunci \"%1\" tidak dikenal").arg(it.key()));
                return false;
            }
        }
        return true;
    }
    // An absent key gives the default, but an explicit null is not undefined and counts as a
    // fault, as any other non-number does. The text and flag readers follow the same rule.
    double number(const QJsonObject& o, const char* key, double dflt, const QString& where) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return dflt;
        if (!v.isDouble()) {
            fail(where, QStringLiteral("\"%1\" harus angka").arg(QLatin1String(key)));
            return dflt;
        }
        return v.toDouble();
    }
    QString text(const QJsonObject& o, const char* key, const QString& where) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return {};
        if (!v.isString()) {
            fail(where, QStringLiteral("\"%1\" harus teks").arg(QLatin1String(key)));
            return {};
        }
        return v.toString();
    }
    bool flag(const QJsonObject& o, const char* key, bool dflt, const QString& where) {
        const QJsonValue v = o.value(QLatin1String(key));
        if (v.isUndefined()) return dflt;
        if (!v.isBool()) {
            fail(where, QStringLiteral("\"%1\" harus true atau false").arg(QLatin1String(key)));
            return dflt;
        }
        return v.toBool();
    }
    // Empty source passes, so optional expressions need no test before the call; callers that
    // require one test for emptiness themselves. This is a syntax check, so an unknown column or
    // function name is not noticed here.
    void checkExpression(const QString& src, const QString& where) {
        if (src.isEmpty()) return;
        QString err;
        if (!Expression::parse(src, &err)) fail(where, QStringLiteral("ungkapan \"%1\": %2").arg(src, err));
    }

    // Font keys may stand in a "font" object or directly on the band or item.
    void font(const QJsonObject& o, FontStyle& f, const QString& where) {
        // f comes in holding the inherited font, and each absent key keeps the value already
        // there. The family needs the contains test because text() gives an empty string for an
        // absent key, which would wipe out the inherited family.
        auto apply = [&](const QJsonObject& s) {
            if (s.contains(QLatin1String("family"))) f.family = text(s, "family", where);
            f.size = number(s, "size", f.size, where);
            f.bold = flag(s, "bold", f.bold, where);
            f.italic = flag(s, "italic", f.italic, where);
            f.underline = flag(s, "underline", f.underline, where);
        };
        const QJsonValue v = o.value(QLatin1String("font"));
        if (v.isObject()) {
            const QJsonObject fo = v.toObject();
            if (!onlyKeys(fo, {"family", "size", "bold", "italic", "underline"}, where + QStringLiteral(", font"))) return;
            apply(fo);
        } else if (!v.isUndefined()) {
            fail(where, QStringLiteral("\"font\" harus objek"));
        }
        // Applied after the "font" object, so keys standing directly on the band or item win:
        // "font": {"size": 8} beside "size": 10 gives 10.
        apply(o);
        if (f.size <= 0) fail(where, QStringLiteral("ukuran huruf harus lebih dari 0"));
    }

    // Reads one item, starting from its band's font. The early returns hand back a half-filled
    // item, which is harmless because the fault noted with them makes parseLayout reject the
    // layout.
    LayoutItem item(const QJsonObject& o, const FontStyle& bandFont, const QString& where) {
        LayoutItem it;
        it.font = bandFont;
        if (!onlyKeys(o, {"type", "name", "x", "y", "w", "h", "text", "field", "expr", "file", "format", "zero",
                          "printWhen", "font", "family", "size", "bold", "italic", "underline", "align", "wrap",
                          "width", "fill"},
                      where))
            return it;
        const QString type = text(o, "type", where).toLower();
        static const QHash<QString, LayoutItem::Kind> kinds = {
            {QStringLiteral("text"), LayoutItem::Kind::Text},   {QStringLiteral("field"), LayoutItem::Kind::Field},
            {QStringLiteral("expr"), LayoutItem::Kind::Expr},   {QStringLiteral("line"), LayoutItem::Kind::Line},
            {QStringLiteral("box"), LayoutItem::Kind::Box},     {QStringLiteral("picture"), LayoutItem::Kind::Picture}};
        // A missing "type" reads as empty text, which is not in the table, so it is refused here
        // as well.
        if (!kinds.contains(type)) {
            fail(where, QStringLiteral("jenis butir \"%1\" tidak dikenal (text, field, expr, line, box, picture)").arg(type));
            return it;
        }
        it.kind = kinds.value(type);
        it.name = text(o, "name", where);
        it.x = number(o, "x", 0, where);
        it.y = number(o, "y", 0, where);
        it.w = number(o, "w", 0, where);
        it.h = number(o, "h", 0, where);
        it.text = text(o, "text", where);
        it.format = text(o, "format", where);
        it.printWhen = text(o, "printWhen", where);
        // The flag keeps "zero": "" apart from an absent key, since both leave zeroText empty.
        if (o.contains(QLatin1String("zero"))) {
            it.hasZeroText = true;
            it.zeroText = text(o, "zero", where);
        }
        it.wrap = flag(o, "wrap", false, where);
        // "width" is the thickness of the stroke; the width of the item's box is "w".
        it.lineWidth = number(o, "width", 0.2, where);
        it.fill = flag(o, "fill", false, where);
        const QString align = text(o, "align", where).toLower();
        if (align.isEmpty() || align == QLatin1String("left")) it.align = Align::Left;
        else if (align == QLatin1String("center") || align == QLatin1String("centre")) it.align = Align::Center;
        else if (align == QLatin1String("right")) it.align = Align::Right;
        else fail(where, QStringLiteral("perataan \"%1\" tidak dikenal (left, center, right)").arg(align));
        font(o, it.font, where);
        switch (it.kind) {
        case LayoutItem::Kind::Field:
            // The field goes through the expression parser like an "expr" item, so its text has to
            // be valid expression syntax.
            it.expression = text(o, "field", where).trimmed();
            if (it.expression.isEmpty()) fail(where, QStringLiteral("butir field tanpa \"field\""));
            else checkExpression(it.expression, where);
            break;
        case LayoutItem::Kind::Expr:
            it.expression = text(o, "expr", where);
            if (it.expression.trimmed().isEmpty()) fail(where, QStringLiteral("butir expr tanpa \"expr\""));
            else checkExpression(it.expression, where);
            break;
        case LayoutItem::Kind::Picture:
            it.file = text(o, "file", where);
            it.expression = text(o, "expr", where);
            // Either source is enough and both may be given; the check below lets an empty
            // expression pass.
            if (it.file.isEmpty() && it.expression.isEmpty()) fail(where, QStringLiteral("butir picture tanpa \"file\" atau \"expr\""));
            checkExpression(it.expression, where);
            break;
        default:
            break;
        }
        // Just the formats that begin with a lower-case n are held to isNumberFormat; other texts
        // are stored without a check here.
        if (it.format.size() && !isNumberFormat(it.format) && it.format.startsWith(QLatin1Char('n')))
            fail(where, QStringLiteral("format angka \"%1\" tidak dikenal (n0 sampai n6)").arg(it.format));
        checkExpression(it.printWhen, where);
        return it;
    }

    // Reads one band. An absent or null band is no fault: it comes back without present being set,
    // which parseLayout relies on to notice a missing detail band.
    LayoutBand band(const QJsonValue& v, const FontStyle& layoutFont, const QString& where) {
        LayoutBand b;
        if (v.isUndefined() || v.isNull()) return b;
        if (!v.isObject()) {
            fail(where, QStringLiteral("pita harus objek"));
            return b;
        }
        const QJsonObject o = v.toObject();
        if (!onlyKeys(o, {"height", "newPage", "printWhen", "items", "font", "family", "size", "bold", "italic", "underline"}, where))
            return b;
        b.present = true;
        b.height = number(o, "height", 0, where);
        if (b.height < 0) fail(where, QStringLiteral("tinggi pita tidak boleh negatif"));
        b.newPage = flag(o, "newPage", false, where);
        b.printWhen = text(o, "printWhen", where);
        checkExpression(b.printWhen, where);
        // Works on a copy, so font keys of this band reach its own items but not the bands read
        // after it.
        FontStyle f = layoutFont;
        font(o, f, where);
        const QJsonValue items = o.value(QLatin1String("items"));
        if (!items.isUndefined() && !items.isArray()) {
            fail(where, QStringLiteral("\"items\" harus daftar"));
            return b;
        }
        const QJsonArray arr = items.toArray();
        // Stops at the first fault, as later ones would not be kept.
        for (int i = 0; i < arr.size() && !failed(); ++i) {
            const QString iw = QStringLiteral("%1, butir %2").arg(where).arg(i + 1);
            if (!arr[i].isObject()) {
                fail(iw, QStringLiteral("butir harus objek"));
                break;
            }
            const QJsonObject io = arr[i].toObject();
            // Read here without a type check, just to make messages clearer; item() reads the key
            // again and faults a name that is not text. For the third item of the detail band,
            // named TOTAL, the place reads "pita detail, butir 3 (TOTAL)".
            const QString nm = io.value(QLatin1String("name")).toString();
            b.items.push_back(item(io, f, nm.isEmpty() ? iw : iw + QStringLiteral(" (") + nm + QLatin1Char(')')));
        }
        return b;
    }
};

int lineOfOffset(const QByteArray& text, int offset, int* column) {
    int line = 1, col = 1;
    for (int i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') { ++line; col = 1; } else { ++col; }
    }
    *column = col;
    return line;
}

}  // namespace

// Nothing is read from disk here: file serves for the messages and for the layout's name. error
// may be null, and it is written only on failure.
std::optional<Layout> parseLayout(const QByteArray& json, const QString& file, QString* error) {
    QJsonParseError pe;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &pe);
    if (pe.error != QJsonParseError::NoError) {
        int col = 0;
        const int line = lineOfOffset(json, pe.offset, &col);
        if (error)
            *error = QStringLiteral("Tata letak laporan %1 rusak pada baris %2 kolom %3: %4")
                         .arg(file).arg(line).arg(col).arg(pe.errorString());
        return std::nullopt;
    }
    if (!doc.isObject()) {
        if (error) *error = QStringLiteral("Tata letak laporan %1 rusak: isinya harus satu objek { ... }").arg(file);
        return std::nullopt;
    }
    const QJsonObject o = doc.object();
    Reader r;
    Layout l;
    l.file = file;
    // Cuts the directory and the last suffix, so "x/rekap.v2.json" gives "rekap.v2". The name also
    // stands in as the title when there is no caption.
    l.name = QFileInfo(file).completeBaseName();
    r.onlyKeys(o, {"caption", "page", "font", "title", "pageHeader", "groups", "detail", "summary", "pageFooter"}, {});
    l.title = r.text(o, "caption", {});
    if (l.title.isEmpty()) l.title = l.name;

    const QJsonValue pv = o.value(QLatin1String("page"));
    if (pv.isObject()) {
        const QJsonObject p = pv.toObject();
        const QString w = QStringLiteral("page");
        r.onlyKeys(p, {"size", "width", "height", "orientation", "margins"}, w);
        const QString sizeName = r.text(p, "size", w);
        if (!sizeName.isEmpty()) {
            auto s = pageSizeByName(sizeName);
            if (!s) r.fail(w, QStringLiteral("ukuran kertas \"%1\" tidak dikenal (A4, A3, A5, Letter, Legal, Folio)").arg(sizeName));
            else { l.page.size = *s; l.page.sizeName = sizeName; }
        }
        // Comes after the named size so that one measure can override it alone: "A4" with "width":
        // 100 gives 100 x 297.
        if (p.contains(QLatin1String("width")) || p.contains(QLatin1String("height"))) {
            l.page.size = QSizeF(r.number(p, "width", l.page.size.width(), w), r.number(p, "height", l.page.size.height(), w));
            l.page.sizeName = QStringLiteral("custom");
            // The size is stored upright and turning the sheet is left to the landscape flag, so a
            // width of 300 and a height of 200 are kept as 200 x 300 until "orientation" asks for
            // landscape.
            if (l.page.size.width() > l.page.size.height()) l.page.size.transpose();
        }
        const QString orient = r.text(p, "orientation", w).toLower();
        if (orient == QLatin1String("landscape")) l.page.landscape = true;
        else if (!orient.isEmpty() && orient != QLatin1String("portrait"))
            r.fail(w, QStringLiteral("orientasi \"%1\" tidak dikenal (portrait, landscape)").arg(orient));
        const QJsonValue mv = p.value(QLatin1String("margins"));
        // A single number sets the four margins alike; an object changes the sides it names and
        // leaves the others at their defaults.
        if (mv.isDouble()) {
            l.page.left = l.page.top = l.page.right = l.page.bottom = mv.toDouble();
        } else if (mv.isObject()) {
            const QJsonObject m = mv.toObject();
            r.onlyKeys(m, {"left", "top", "right", "bottom"}, w + QStringLiteral(", margins"));
            l.page.left = r.number(m, "left", l.page.left, w);
            l.page.top = r.number(m, "top", l.page.top, w);
            l.page.right = r.number(m, "right", l.page.right, w);
            l.page.bottom = r.number(m, "bottom", l.page.bottom, w);
        } else if (!mv.isUndefined()) {
            r.fail(w, QStringLiteral("\"margins\" harus angka atau objek"));
        }
        // Needs the final size, orientation and margins, so it has to follow them. Margins that
        // exactly use up the sheet fail too: 105 left and 105 right on upright A4 leave nothing of
        // its 210 mm.
        const QSizeF ps = l.page.oriented();
        if (l.page.left + l.page.right >= ps.width() || l.page.top + l.page.bottom >= ps.height())
            r.fail(w, QStringLiteral("batas tepi lebih besar dari kertas"));
    } else if (!pv.isUndefined()) {
        r.fail(QStringLiteral("page"), QStringLiteral("harus objek"));
    }
    // Must run before the bands, which copy l.font. At this level the font can be given only as a
    // "font" object, because the key check above refuses "size" or "family" standing directly in
    // the layout.
    r.font(o, l.font, QStringLiteral("font"));

    l.titleBand = r.band(o.value(QLatin1String("title")), l.font, QStringLiteral("pita title"));
    l.pageHeader = r.band(o.value(QLatin1String("pageHeader")), l.font, QStringLiteral("pita pageHeader"));
    l.detail = r.band(o.value(QLatin1String("detail")), l.font, QStringLiteral("pita detail"));
    l.summary = r.band(o.value(QLatin1String("summary")), l.font, QStringLiteral("pita summary"));
    l.pageFooter = r.band(o.value(QLatin1String("pageFooter")), l.font, QStringLiteral("pita pageFooter"));
    // The order of the list is kept in l.groups. Unlike a band, "groups": null is a fault, since
    // null is neither an array nor undefined.
    const QJsonValue gv = o.value(QLatin1String("groups"));
    if (gv.isArray()) {
        const QJsonArray groups = gv.toArray();
        for (int i = 0; i < groups.size() && !r.failed(); ++i) {
            const QJsonObject g = groups[i].toObject();
            LayoutGroup gs;
            gs.name = g.value(QLatin1String("name")).toString();
            if (gs.name.isEmpty()) gs.name = QStringLiteral("group%1").arg(i + 1);
            const QString w = QStringLiteral("kelompok %1").arg(gs.name);
            // Tested after the name is made up so that the message can say which entry is meant.
            // toObject() gives an empty object for anything else, so a bad second entry is
            // reported as "kelompok group2".
            if (!groups[i].isObject()) { r.fail(w, QStringLiteral("harus objek")); break; }
            r.onlyKeys(g, {"name", "expression", "newPage", "resetPageNumber", "repeatHeader", "header", "footer"}, w);
            gs.expression = r.text(g, "expression", w);
            if (gs.expression.trimmed().isEmpty()) r.fail(w, QStringLiteral("tanpa \"expression\""));
            r.checkExpression(gs.expression, w);
            gs.newPage = r.flag(g, "newPage", false, w);
            gs.resetPageNumber = r.flag(g, "resetPageNumber", false, w);
            gs.repeatHeader = r.flag(g, "repeatHeader", false, w);
            // Header and footer start from the layout's font; a group has no font of its own.
            gs.header = r.band(g.value(QLatin1String("header")), l.font, w + QStringLiteral(", header"));
            gs.footer = r.band(g.value(QLatin1String("footer")), l.font, w + QStringLiteral(", footer"));
            // Runs before the group is added, so it is not compared with itself. Made-up names
            // take part: an unnamed second group clashes with a first one called "Group2".
            for (const auto& other : l.groups)
                if (other.name.compare(gs.name, Qt::CaseInsensitive) == 0) r.fail(w, QStringLiteral("nama kelompok ganda"));
            l.groups.push_back(std::move(gs));
        }
    } else if (!gv.isUndefined()) {
        r.fail(QStringLiteral("groups"), QStringLiteral("harus daftar"));
    }
    // An empty object is enough for a detail band, as present is set as soon as its keys pass.
    if (!r.failed() && !l.detail.present) r.fail({}, QStringLiteral("pita detail tidak ada"));
    if (!r.failed()) {
        // At least one detail row has to fit between page header and footer. Upright A4 with
        // margins of 10 leaves 277 mm, so 20 + 10 + 250 = 280 is refused, while exactly 277
        // passes. Title, summary and group bands are not counted.
        const double usable = l.page.oriented().height() - l.page.top - l.page.bottom;
        if (l.pageHeader.height + l.pageFooter.height + l.detail.height > usable)
            r.fail({}, QStringLiteral("pita pageHeader, detail dan pageFooter lebih tinggi dari halaman"));
    }
    // Faults noted by the Reader anywhere above surface here, so code that adds a check just calls
    // r.fail and needs no return of its own.
    if (r.failed()) {
        if (error) *error = QStringLiteral("Tata letak laporan %1 rusak: %2").arg(file, r.fault);
        return std::nullopt;
    }
    return l;
}

// Existence is tested first to give a missing file its own message, apart from one that is there
// but cannot be opened.
std::optional<Layout> loadLayoutFile(const QString& path, QString* error) {
    QFile f(path);
    if (!f.exists()) {
        if (error) *error = QStringLiteral("Tata letak laporan tidak ditemukan: %1").arg(path);
        return std::nullopt;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("Tata letak laporan %1 tidak dapat dibaca: %2").arg(path, f.errorString());
        return std::nullopt;
    }
    return parseLayout(f.readAll(), path, error);
}

// Tries the exact file name first, then looks through the directory ignoring letter case, so
// "Rekap" finds rekap.json where file names are case-sensitive. Without a match the path stays as
// first built, and loadLayoutFile reports that path as not found.
std::optional<Layout> loadLayout(const QString& reportingDir, const QString& name, QString* error) {
    const QString wanted = name + QStringLiteral(".json");
    QDir dir(reportingDir);
    QString path = dir.filePath(wanted);
    if (!QFileInfo::exists(path)) {
        const QStringList files = dir.entryList(QDir::Files);
        for (const QString& f : files)
            if (f.compare(wanted, Qt::CaseInsensitive) == 0) { path = dir.filePath(f); break; }
    }
    return loadLayoutFile(path, error);
}

}  // namespace vendaro::report
