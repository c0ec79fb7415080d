// A candidate PDF writer for salarylist_bench --compare: the page model
// through libharu's own page objects (standard Type 1 fonts in WinAnsi
// encoding, one text object per page), placed as the program's writer places
// it, one page after the other.
#include <hpdf.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <array>
#include <cstring>
#include <unordered_map>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "pdf_haru.h"

namespace vendaro::report {

namespace {

// A point is 1/72 inch and an inch 25.4 mm, so 10 mm becomes 28.35 points.
constexpr double kPtPerMm = 72.0 / 25.4;

// Unicode to Windows-1252 for the few characters outside Latin-1 it holds;
// anything else it cannot hold is printed as "?".
char winAnsi(char16_t c) {
    // Control characters, NUL among them, become spaces, so a converted string holds no zero byte
    // and show() can pass it on as a C string.
    if (c < 0x20) return ' ';
    // ASCII and the upper half of Latin-1 have the same codes in Windows-1252. The range 0x80 to
    // 0x9F differs, so it is left to the switch, where the control codes of that range end as "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    switch (c) {
    case 0x20AC: return '\x80';
    case 0x201A: return '\x82';
    case 0x0192: return '\x83';
    case 0x201E: return '\x84';
    case 0x2026: return '\x85';
    case 0x2020: return '\x86';
    case 0x2021: return '\x87';
    case 0x02C6: return '\x88';
    case 0x2030: return '\x89';
    case 0x0160: return '\x8A';
    case 0x2039: return '\x8B';
    case 0x0152: return '\x8C';
    case 0x017D: return '\x8E';
    case 0x2018: return '\x91';
    case 0x2019: return '\x92';
    case 0x201C: return '\x93';
    case 0x201D: return '\x94';
    case 0x2022: return '\x95';
    case 0x2013: return '\x96';
    case 0x2014: return '\x97';
    case 0x02DC: return '\x98';
    case 0x2122: return '\x99';
    case 0x0161: return '\x9A';
    case 0x203A: return '\x9B';
    case 0x0153: return '\x9C';
    case 0x017E: return '\x9E';
    case 0x0178: return '\x9F';
    default: return '?';
    }
}

void toWinAnsi(const QString& s, std::string& out) {
    out.resize(static_cast<size_t>(s.size()));
    const char16_t* d = reinterpret_cast<const char16_t*>(s.utf16());
    for (qsizetype i = 0; i < s.size(); ++i) out[static_cast<size_t>(i)] = winAnsi(d[i]);
}

// The standard font that stands for a layout's family: Helvetica for Arial
// and the other sans-serif faces (metric-compatible), Times for the serif
// faces, Courier for the fixed-pitch ones.
const char* standardFont(const FontStyle& f) {
    const QString fam = f.family.toLower();
    int base = 0;  // 0 Helvetica, 1 Times, 2 Courier
    // The fixed-pitch names are tested first and win over the serif ones. The plain word "serif"
    // counts only without "sans", so "MS Sans Serif" stays with Helvetica while "Times New Roman"
    // goes to Times.
    if (fam.contains(QLatin1String("courier")) || fam.contains(QLatin1String("mono")) ||
        fam.contains(QLatin1String("console")) || fam.contains(QLatin1String("fixed")))
        base = 2;
    else if (fam.contains(QLatin1String("times")) || fam.contains(QLatin1String("roman")) ||
             fam.contains(QLatin1String("georgia")) || fam.contains(QLatin1String("garamond")) ||
             fam.contains(QLatin1String("bookman")) || (fam.contains(QLatin1String("serif")) && !fam.contains(QLatin1String("sans"))))
        base = 1;
    static const char* names[3][4] = {
        {"Helvetica", "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique"},
        {"Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic"},
        {"Courier", "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique"},
    };
    // The columns run plain, bold, italic, bold italic: bold adds 1 and italic 2, so a bold italic
    // Courier New is names[2][3], "Courier-BoldOblique".
    return names[base][(f.bold ? 1 : 0) + (f.italic ? 2 : 0)];
}

// A library font with its measures read once, so that placing a text needs only table look-ups.
struct PdfFont {
    // Null when the library could not supply the font; text() then leaves the item out.
    HPDF_Font font = nullptr;
    std::array<float, 256> width{};  // advance of each byte, 1/1000 of the size
    double ascent = 0, descent = 0;  // 1/1000 of the size, descent positive
};

// Records the failure and returns, so control goes back to the call that failed. Nothing sets the
// flag back to false, and ok() and save() answer for every error since the start.
void onError(HPDF_STATUS, HPDF_STATUS, void* user) { *static_cast<bool*>(user) = true; }

// Owns one libharu document. Call begin() before the first page(), since the page size is set
// there, and save() last. The library keeps the address of failed_, so the object must stay where
// it was built; the map of unique_ptr already rules out copies.
class Writer {
public:
    Writer() : pdf_(HPDF_New(&onError, &failed_)) {}
    ~Writer() {
        if (pdf_) HPDF_Free(pdf_);
    }
    // Both tests are needed: a document that could not be created leaves pdf_ null, and later
    // errors show only in failed_.
    bool ok() const { return pdf_ && !failed_; }

    void begin(const Document& doc) {
        HPDF_SetCompressionMode(pdf_, HPDF_COMP_ALL);
        std::string t;
        toWinAnsi(doc.title, t);
        if (!t.empty()) HPDF_SetInfoAttr(pdf_, HPDF_INFO_TITLE, t.c_str());
        HPDF_SetInfoAttr(pdf_, HPDF_INFO_CREATOR, "Vendaro");
        // The paper as Qt names it for the preview and the printer (a size a
        // hair from a standard one is that standard size).
        QSizeF pt = QPageSize(doc.page.size, QPageSize::Millimeter, doc.page.sizeName).sizePoints();
        // Landscape swaps the two sides: A4 of 595 x 842 points becomes 842 x 595. Every page of
        // the document gets this one size.
        if (doc.page.landscape) pt.transpose();
        pageW_ = pt.width();
        pageH_ = pt.height();
    }

    void page(const Page& p);

    // The document is built in memory and reaches the disk only here. An error on any earlier page
    // also gives false, even when the write itself would succeed.
    bool save(const QString& path) {
        if (!ok()) return false;
        return HPDF_SaveToFile(pdf_, QFile::encodeName(path).constData()) == HPDF_OK && !failed_;
    }

private:
    // An underline waiting to be drawn, in points from the bottom left. PDF allows no path drawing
    // inside a text object, so show() collects these and page() strokes them after the text object
    // has ended.
    struct Underline {
        double x1, x2, y, thickness;
    };

    PdfFont& fontOf(const FontStyle& f) {
        const char* name = standardFont(f);
        // The key is the standard font's name, not the layout's family, so Arial and Verdana share
        // one entry and are measured once.
        auto it = fonts_.find(name);
        if (it != fonts_.end()) return *it->second;
        auto pf = std::make_unique<PdfFont>();
        pf->font = HPDF_GetFont(pdf_, name, "WinAnsiEncoding");
        if (pf->font) {
            for (int c = 0; c < 256; ++c) {
                const HPDF_BYTE b = static_cast<HPDF_BYTE>(c);
                // Each byte is measured alone in WinAnsi encoding, so the table is indexed by the
                // very bytes that toWinAnsi() produces.
                pf->width[static_cast<size_t>(c)] = static_cast<float>(HPDF_Font_TextWidth(pf->font, &b, 1).width);
            }
            pf->ascent = HPDF_Font_GetAscent(pf->font);
            // The library gives the descent as a negative number below the baseline; the sign is
            // turned so the placing formulas can add and subtract plain heights.
            pf->descent = -HPDF_Font_GetDescent(pf->font);
        }
        return *fonts_.emplace(name, std::move(pf)).first->second;
    }

    static double widthOf(const PdfFont& f, const std::string& s, double size) {
        double w = 0;
        // The loop variable must be unsigned: a byte such as 0xE9 in a signed char would be a
        // negative index into the table. Widths adding up to 2500 at size 10 give 25 points.
        for (unsigned char c : s) w += f.width[c];
        return w * size / 1000.0;
    }

    // y from the top in millimetres to PDF points from the bottom.
    double py(double mm) const { return pageH_ - mm * kPtPerMm; }

    void setFont(PdfFont& f, double size) {
        // Repeated settings would only swell the page's content. The remembered font holds for the
        // current page alone, which is why page() clears it.
        if (current_ == f.font && currentSize_ == size) return;
        HPDF_Page_SetFontAndSize(page_, f.font, static_cast<HPDF_REAL>(size));
        current_ = f.font;
        currentSize_ = size;
    }

    void text(const PageItem& it);
    void wrapped(const PageItem& it, PdfFont& f);
    // Expects an open text object, and a width measured at the same size, since the underline
    // takes its length from it. At size 10 the underline lies 1 point below the baseline and is
    // 0.5 thick.
    void show(PdfFont& f, double size, double x, double baseline, const std::string& s, double width, bool underline) {
        setFont(f, size);
        HPDF_Page_TextOut(page_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(baseline), s.c_str());
        if (underline) underlines_.push_back({x, x + width, baseline - size * 0.1, size * 0.05});
    }
    HPDF_Image image(const QString& path);

    HPDF_Doc pdf_;
    bool failed_ = false;
    double pageW_ = 0, pageH_ = 0;
    HPDF_Page page_ = nullptr;
    HPDF_Font current_ = nullptr;
    double currentSize_ = 0;
    std::unordered_map<std::string, std::unique_ptr<PdfFont>> fonts_;
    // Handles by file path, null for a picture that could not be loaded. The images belong to pdf_
    // and go with it, so nothing here frees them.
    QHash<QString, HPDF_Image> images_;
    std::vector<Underline> underlines_;
    // Working space of text(), kept between items to save allocations; its content lasts only
    // until the next unwrapped text.
    std::string buf_;
};

HPDF_Image Writer::image(const QString& path) {
    auto it = images_.constFind(path);
    // A null handle counts as found too, so a missing or unreadable picture is tried once and not
    // again on every page. A picture repeated on many pages is embedded once.
    if (it != images_.constEnd()) return *it;
    HPDF_Image img = nullptr;
    if (!path.isEmpty() && QFileInfo::exists(path)) {
        QImage q(path);
        if (!q.isNull()) {
            // Transparent parts over white paper.
            QImage rgb(q.size(), QImage::Format_RGB888);
            rgb.fill(Qt::white);
            {
                // The painter has its own block because it must be finished before the pixels are
                // read below.
                QPainter p(&rgb);
                p.drawImage(0, 0, q);
            }
            // QImage pads each row to a multiple of four bytes while the library expects rows
            // without gaps: 5 pixels take 15 bytes here but 16 in the image. Hence the copy row by
            // row.
            std::vector<HPDF_BYTE> raw(static_cast<size_t>(rgb.width()) * rgb.height() * 3);
            for (int y = 0; y < rgb.height(); ++y)
                std::memcpy(raw.data() + static_cast<size_t>(y) * rgb.width() * 3, rgb.constScanLine(y), static_cast<size_t>(rgb.width()) * 3);
            img = HPDF_LoadRawImageFromMem(pdf_, raw.data(), static_cast<HPDF_UINT>(rgb.width()), static_cast<HPDF_UINT>(rgb.height()),
                                           HPDF_CS_DEVICE_RGB, 8);
        }
    }
    images_.insert(path, img);
    return img;
}

void Writer::page(const Page& p) {
    page_ = HPDF_AddPage(pdf_);
    if (!page_) return;
    HPDF_Page_SetWidth(page_, static_cast<HPDF_REAL>(pageW_));
    HPDF_Page_SetHeight(page_, static_cast<HPDF_REAL>(pageH_));
    // A new page starts with no font selected, so the first text must set one even if it is the
    // font the last page ended with.
    current_ = nullptr;
    underlines_.clear();

    // Lines, boxes and pictures first, the texts over them in one text object.
    bool anyText = false;
    for (const PageItem& it : p.items) {
        const double x = it.rect.x() * kPtPerMm, w = it.rect.width() * kPtPerMm, h = it.rect.height() * kPtPerMm;
        switch (it.kind) {
        case PageItem::Kind::Text:
            // An item with an empty string does not count, so a page without any real text gets no
            // text object.
            anyText = anyText || !it.text.isEmpty();
            break;
        case PageItem::Kind::Line:
            HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(it.lineWidth() * kPtPerMm));
            HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(py(it.rect.y())));
            // The end point uses both width and height, so one case serves horizontal, vertical
            // and slanting lines.
            HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(x + w), static_cast<HPDF_REAL>(py(it.rect.y() + it.rect.height())));
            HPDF_Page_Stroke(page_);
            break;
        case PageItem::Kind::Box:
            HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(it.lineWidth() * kPtPerMm));
            // PDF wants the lower left corner, hence the top minus the height. On a page 842
            // points high, a box 20 mm down and 10 mm tall has its top at 785.3 and its corner at
            // 757.0.
            HPDF_Page_Rectangle(page_, static_cast<HPDF_REAL>(x), static_cast<HPDF_REAL>(py(it.rect.y()) - h), static_cast<HPDF_REAL>(w),
                                static_cast<HPDF_REAL>(h));
            if (it.fill()) {
                HPDF_Page_SetRGBFill(page_, 225 / 255.f, 225 / 255.f, 225 / 255.f);
                HPDF_Page_FillStroke(page_);
                // Text is painted with the fill colour as well, so without the return to black the
                // texts drawn later would come out grey.
                HPDF_Page_SetRGBFill(page_, 0, 0, 0);
            } else {
                HPDF_Page_Stroke(page_);
            }
            break;
        case PageItem::Kind::Picture:
            if (HPDF_Image img = image(it.picture())) {
                const double iw = HPDF_Image_GetWidth(img), ih = HPDF_Image_GetHeight(img);
                if (iw > 0 && ih > 0 && w > 0 && h > 0) {
                    // The smaller ratio keeps the proportions and fits both ways: 400 x 200 pixels
                    // in a box of 100 x 100 points gives 0.25, a picture of 100 x 50 with 25
                    // points free above and below.
                    const double s = std::min(w / iw, h / ih);
                    const double dw = iw * s, dh = ih * s;
                    const double dx = x + (w - dw) / 2, top = py(it.rect.y()) - (h - dh) / 2;
                    HPDF_Page_DrawImage(page_, img, static_cast<HPDF_REAL>(dx), static_cast<HPDF_REAL>(top - dh), static_cast<HPDF_REAL>(dw),
                                        static_cast<HPDF_REAL>(dh));
                }
            }
            break;
        }
    }
    if (anyText) {
        HPDF_Page_BeginText(page_);
        for (const PageItem& it : p.items)
            if (it.kind == PageItem::Kind::Text && !it.text.isEmpty()) text(it);
        HPDF_Page_EndText(page_);
    }
    // The underlines come after EndText, when paths may be drawn again.
    for (const Underline& u : underlines_) {
        HPDF_Page_SetLineWidth(page_, static_cast<HPDF_REAL>(u.thickness));
        HPDF_Page_MoveTo(page_, static_cast<HPDF_REAL>(u.x1), static_cast<HPDF_REAL>(u.y));
        HPDF_Page_LineTo(page_, static_cast<HPDF_REAL>(u.x2), static_cast<HPDF_REAL>(u.y));
        HPDF_Page_Stroke(page_);
    }
}

// As paintPage places a text: vertically centred in its box (a box lower
// than half a line gets a line's height), aligned left, centred or right,
// and drawn smaller when wider than its box rather than cut.
void Writer::text(const PageItem& it) {
    PdfFont& f = fontOf(it.font());
    if (!f.font) return;
    if (it.wrap()) {
        wrapped(it, f);
        return;
    }
    toWinAnsi(it.text, buf_);
    double size = it.font().size;
    const double boxX = it.rect.x() * kPtPerMm, boxW = it.rect.width() * kPtPerMm;
    double boxH = it.rect.height() * kPtPerMm;
    // Taken at the layout's size, before any shrinking, so the height given to a very low box does
    // not depend on the text's width.
    const double lineH = (f.ascent + f.descent) * size / 1000.0;
    if (boxH < lineH * 0.5) boxH = lineH;
    double width = widthOf(f, buf_, size);
    if (boxW > 0 && width > boxW) {
        // The extra 2 percent keeps the text just inside: size 10 and width 120 in a box of 100
        // give 8.17 and a width of 98. The size never drops below 3 points, so a very long text
        // may still stick out. A box of no width shrinks nothing.
        size = std::max(3.0, size * boxW / width * 0.98);
        width = widthOf(f, buf_, size);
    }
    double x = boxX;
    if (it.align() == Align::Right) x = boxX + boxW - width;
    else if (it.align() == Align::Center) x = boxX + (boxW - width) / 2;
    const double ascent = f.ascent * size / 1000.0, descent = f.descent * size / 1000.0;
    const double top = py(it.rect.y());
    // The middle between ascent and descent is put on the middle of the box. With a box of 20,
    // ascent 7 and descent 2 the baseline lies 12.5 below the top, leaving 5.5 free above and
    // below the glyphs.
    const double baseline = top - (boxH + ascent - descent) / 2;
    show(f, size, x, baseline, buf_, width, it.font().underline);
}

// Word-wrapped text: lines broken at spaces to the box's width, the block
// centred vertically, each line aligned.
void Writer::wrapped(const PageItem& it, PdfFont& f) {
    const double size = it.font().size;
    const double boxX = it.rect.x() * kPtPerMm, boxW = it.rect.width() * kPtPerMm, boxH = it.rect.height() * kPtPerMm;
    std::vector<std::string> lines;
    const double space = f.width[' '] * size / 1000.0;
    const QStringList paragraphs = it.text.split(QLatin1Char('\n'));
    for (const QString& para : paragraphs) {
        std::string p;
        toWinAnsi(para, p);
        std::string line;
        double lineW = 0;
        size_t i = 0;
        bool any = false;
        // The bound includes p.size() so that an empty paragraph still makes one round and yields
        // a blank line. Two spaces in a row give an empty word of no width, which keeps the second
        // space within the line.
        while (i <= p.size()) {
            size_t j = p.find(' ', i);
            if (j == std::string::npos) j = p.size();
            const std::string word = p.substr(i, j - i);
            const double ww = widthOf(f, word, size);
            if (!any) {
                line = word;
                lineW = ww;
                any = true;
            } else if (lineW + space + ww <= boxW + 0.01) {
                line += ' ';
                line += word;
                lineW += space + ww;
            } else {
                // With a box of 100, a space of 3 and words of 40, 30 and 35, the first two make
                // 73; the third would make 111, so the line is closed and the third word starts
                // the next.
                lines.push_back(line);
                line = word;
                lineW = ww;
            }
            i = j + 1;
        }
        lines.push_back(line);
    }
    const double ascent = f.ascent * size / 1000.0, descent = f.descent * size / 1000.0;
    const double lineStep = size * 1.15;
    const double blockH = lineStep * static_cast<double>(lines.size());
    // At size 10 the step is 11.5, so three lines take 34.5 and start 12.75 below the top of a box
    // of 60.
    double y = py(it.rect.y()) - (boxH - blockH) / 2;  // top of the first line
    for (const std::string& line : lines) {
        const double w = widthOf(f, line, size);
        double x = boxX;
        if (it.align() == Align::Right) x = boxX + boxW - w;
        else if (it.align() == Align::Center) x = boxX + (boxW - w) / 2;
        // The same centring as in text(), with the line step in place of the box height.
        const double baseline = y - (lineStep + ascent - descent) / 2;
        // A blank line draws nothing but still moves y down below.
        if (!line.empty()) show(f, size, x, baseline, line, w, it.font().underline);
        y -= lineStep;
    }
}

}  // namespace

bool writePdfHaru(const Document& doc, const QString& path, int first, int last, QString* error, const Progress& progress) {
    const int n = doc.pageCount();
    // Pages count from 1 and both ends are included. Zero or less means from the first page or to
    // the last, so 0 and 0 on three pages prints 1 to 3.
    if (first <= 0) first = 1;
    if (last <= 0 || last > n) last = n;
    {
        // Opening the file first gives the system's own reason for a failure, before any page is
        // drawn. It also creates or empties the file, so the later ways out with an error remove
        // it. The block closes it before the library writes.
        QFile probe(path);
        if (!probe.open(QIODevice::WriteOnly)) {
            if (error) *error = QStringLiteral("File PDF %1 tidak dapat ditulis: %2").arg(path, probe.errorString());
            return false;
        }
    }
    Writer w;
    if (!w.ok()) {
        if (error) *error = QStringLiteral("File PDF %1 tidak dapat ditulis").arg(path);
        return false;
    }
    w.begin(doc);
    for (int p = first; p <= last; ++p) {
        w.page(doc.pages[p - 1]);
        // The count is relative to the chosen range: pages 3 to 5 report 1 of 3, 2 of 3, 3 of 3.
        // An answer of false cancels, and as nothing is saved yet only the empty file has to go.
        if (progress && !progress(p - first + 1, last - first + 1)) {
            QFile::remove(path);
            if (error) *error = QStringLiteral("Pencetakan dibatalkan");
            return false;
        }
    }
    // A document of no page still gets one blank page, as a PDF needs one.
    if (first > last) w.page(Page{});
    if (!w.save(path)) {
        QFile::remove(path);
        if (error) *error = QStringLiteral("File PDF %1 tidak dapat ditulis").arg(path);
        return false;
    }
    return true;
}

}  // namespace vendaro::report
