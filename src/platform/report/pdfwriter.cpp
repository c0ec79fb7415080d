// The page model to a PDF file, written directly: the standard Type 1 fonts
// in WinAnsi encoding (every text the layouts print is Latin-1; nothing
// embedded), one text object per page. The texts are real text, selectable
// and searchable; widths come from the PDF fonts' own metrics (libharu's
// copy of them), so right-aligned amounts end exactly at their box's edge.
// Pages are made and compressed on a few threads and written in order. The
// preview and the printer keep drawing through QPainter (paintPage).
#include <hpdf.h>
#include <zlib.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QThread>
#include <array>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/report/fit.h"
#include "platform/report/painter.h"
#include "platform/common/workers.h"

namespace vendaro::report {

namespace {

constexpr double kPtPerMm = 72.0 / 25.4;

// Unicode to Windows-1252 for the few characters outside Latin-1 it holds;
// control characters print as spaces, anything else it cannot hold as "?".
char winAnsi(char16_t c) {
    if (c < 0x20) return ' ';
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    static const std::pair<char16_t, char> extra[] = {
        {0x20AC, '\x80'}, {0x201A, '\x82'}, {0x0192, '\x83'}, {0x201E, '\x84'}, {0x2026, '\x85'}, {0x2020, '\x86'},
        {0x2021, '\x87'}, {0x02C6, '\x88'}, {0x2030, '\x89'}, {0x0160, '\x8A'}, {0x2039, '\x8B'}, {0x0152, '\x8C'},
        {0x017D, '\x8E'}, {0x2018, '\x91'}, {0x2019, '\x92'}, {0x201C, '\x93'}, {0x201D, '\x94'}, {0x2022, '\x95'},
        {0x2013, '\x96'}, {0x2014, '\x97'}, {0x02DC, '\x98'}, {0x2122, '\x99'}, {0x0161, '\x9A'}, {0x203A, '\x9B'},
        {0x0153, '\x9C'}, {0x017E, '\x9E'}, {0x0178, '\x9F'}};
    for (const auto& [u, b] : extra)
        if (u == c) return b;
    return '?';
}

void toWinAnsi(const QString& s, std::string& out) {
    out.resize(static_cast<size_t>(s.size()));
    const char16_t* d = reinterpret_cast<const char16_t*>(s.utf16());
    for (qsizetype i = 0; i < s.size(); ++i) out[static_cast<size_t>(i)] = winAnsi(d[i]);
}

// The twelve standard faces: Helvetica for Arial and the other sans-serif
// faces (metric-compatible), Times for the serif faces, Courier for the
// fixed-pitch ones; each plain, bold, italic, bold italic.
constexpr int kFonts = 12;
const char* const kFontNames[kFonts] = {
    "Helvetica",   "Helvetica-Bold", "Helvetica-Oblique", "Helvetica-BoldOblique",
    "Times-Roman", "Times-Bold",     "Times-Italic",      "Times-BoldItalic",
    "Courier",     "Courier-Bold",   "Courier-Oblique",   "Courier-BoldOblique",
};

int fontIndex(const FontStyle& f) {
    const QString fam = f.family.toLower();
    int base = 0;
    if (fam.contains(QLatin1String("courier")) || fam.contains(QLatin1String("mono")) ||
        fam.contains(QLatin1String("console")) || fam.contains(QLatin1String("fixed")))
        base = 2;
    else if (fam.contains(QLatin1String("times")) || fam.contains(QLatin1String("roman")) ||
             fam.contains(QLatin1String("georgia")) || fam.contains(QLatin1String("garamond")) ||
             fam.contains(QLatin1String("bookman")) || (fam.contains(QLatin1String("serif")) && !fam.contains(QLatin1String("sans"))))
        base = 1;
    return base * 4 + (f.bold ? 1 : 0) + (f.italic ? 2 : 0);
}

struct FontMetrics {
    std::array<float, 256> width{};  // advance of each byte, 1/1000 of the size
    double ascent = 718, descent = 207;  // 1/1000 of the size, descent positive
};

// The metrics of the standard fonts in WinAnsi encoding, read once.
const std::array<FontMetrics, kFonts>& metrics() {
    static const std::array<FontMetrics, kFonts> table = [] {
        std::array<FontMetrics, kFonts> t{};
        HPDF_Doc pdf = HPDF_New(nullptr, nullptr);
        for (int i = 0; pdf && i < kFonts; ++i) {
            HPDF_Font font = HPDF_GetFont(pdf, kFontNames[i], "WinAnsiEncoding");
            if (!font) continue;
            for (int c = 0; c < 256; ++c) {
                const HPDF_BYTE b = static_cast<HPDF_BYTE>(c);
                t[static_cast<size_t>(i)].width[static_cast<size_t>(c)] = static_cast<float>(HPDF_Font_TextWidth(font, &b, 1).width);
            }
            t[static_cast<size_t>(i)].ascent = HPDF_Font_GetAscent(font);
            t[static_cast<size_t>(i)].descent = -HPDF_Font_GetDescent(font);
        }
        if (pdf) HPDF_Free(pdf);
        return t;
    }();
    return table;
}

double widthOf(const FontMetrics& f, const std::string& s, double size) {
    double w = 0;
    for (unsigned char c : s) w += f.width[c];
    return w * size / 1000.0;
}

// A picture of the document: its number among the file's images and its size in pixels.
struct ImageRef {
    int number = -1;
    double width = 0, height = 0;
};

// One page's content stream.
class PageContent {
public:
    PageContent(double pageH, const QHash<QString, ImageRef>& images) : pageH_(pageH), images_(images) {}

    std::string make(const Page& p);
    unsigned fontsUsed() const { return used_; }

private:
    void num(double v) {
        char b[32];
        if (std::abs(v) < 5e-4) v = 0;
        auto r = std::to_chars(b, b + sizeof b, v, std::chars_format::fixed, 3);
        char* e = r.ptr;
        if (std::memchr(b, '.', static_cast<size_t>(e - b))) {
            while (e[-1] == '0') --e;
            if (e[-1] == '.') --e;
        }
        out_.append(b, static_cast<size_t>(e - b));
        out_ += ' ';
    }
    void op(const char* s) {
        out_ += s;
        out_ += '\n';
    }
    // y from the top in millimetres to points from the bottom.
    double py(double mm) const { return pageH_ - mm * kPtPerMm; }

    void text(const PageItem& it);
    void wrapped(const PageItem& it, int font);
    void show(int font, double size, double x, double baseline, const std::string& s, double width, bool underline) {
        if (font != font_ || size != size_) {
            out_ += "/F";
            out_ += std::to_string(font + 1);
            out_ += ' ';
            num(size);
            op("Tf");
            font_ = font;
            size_ = size;
            used_ |= 1u << font;
        }
        out_ += "1 0 0 1 ";
        num(x);
        num(baseline);
        op("Tm");
        out_ += '(';
        for (char c : s) {
            if (c == '(' || c == ')' || c == '\\') out_ += '\\';
            out_ += c;
        }
        op(") Tj");
        if (underline) underlines_.push_back({x, x + width, baseline - size * 0.1, size * 0.05});
    }

    struct Underline {
        double x1, x2, y, thickness;
    };
    double pageH_;
    const QHash<QString, ImageRef>& images_;
    std::string out_, buf_;
    int font_ = -1;
    double size_ = 0;
    unsigned used_ = 0;
    std::vector<Underline> underlines_;
};

std::string PageContent::make(const Page& p) {
    out_.clear();
    out_.reserve(p.items.size() * 40);
    underlines_.clear();
    font_ = -1;
    // Lines, boxes and pictures first, the texts over them in one text object.
    bool anyText = false;
    double lineWidth = -1;
    auto setLineWidth = [&](double w) {
        if (w == lineWidth) return;
        num(w);
        op("w");
        lineWidth = w;
    };
    for (const PageItem& it : p.items) {
        const double x = it.rect.x() * kPtPerMm, w = it.rect.width() * kPtPerMm, h = it.rect.height() * kPtPerMm;
        switch (it.kind) {
        case PageItem::Kind::Text:
            anyText = anyText || !it.text.isEmpty();
            break;
        case PageItem::Kind::Line:
            setLineWidth(it.lineWidth() * kPtPerMm);
            num(x);
            num(py(it.rect.y()));
            op("m");
            num(x + w);
            num(py(it.rect.y() + it.rect.height()));
            op("l S");
            break;
        case PageItem::Kind::Box:
            setLineWidth(it.lineWidth() * kPtPerMm);
            if (it.fill()) op("0.882 g");
            num(x);
            num(py(it.rect.y()) - h);
            num(w);
            num(h);
            op(it.fill() ? "re B 0 g" : "re S");
            break;
        case PageItem::Kind::Picture: {
            // Scaled to fit its box, keeping its proportions, centred.
            auto img = images_.constFind(it.picture());
            if (img == images_.constEnd() || img->number < 0 || w <= 0 || h <= 0) break;
            const double scale = std::min(w / img->width, h / img->height);
            const double dw = img->width * scale, dh = img->height * scale;
            op("q");
            num(dw);
            out_ += "0 0 ";
            num(dh);
            num(x + (w - dw) / 2);
            num(py(it.rect.y()) - (h - dh) / 2 - dh);
            out_ += "cm /Im";
            out_ += std::to_string(img->number);
            op(" Do Q");
            break;
        }
        }
    }
    if (anyText) {
        op("BT");
        for (const PageItem& it : p.items)
            if (it.kind == PageItem::Kind::Text && !it.text.isEmpty()) text(it);
        op("ET");
    }
    for (const Underline& u : underlines_) {
        setLineWidth(u.thickness);
        num(u.x1);
        num(u.y);
        op("m");
        num(u.x2);
        num(u.y);
        op("l S");
    }
    return std::move(out_);
}

// As paintPage places a text: vertically centred in its box (a box lower
// than half a line gets a line's height), aligned left, centred or right,
// and drawn smaller when wider than its box rather than cut, not below the
// smallest readable size.
void PageContent::text(const PageItem& it) {
    const int font = fontIndex(it.font());
    if (it.wrap()) {
        wrapped(it, font);
        return;
    }
    const FontMetrics& f = metrics()[static_cast<size_t>(font)];
    toWinAnsi(it.text, buf_);
    double size = it.font().size;
    const double boxX = it.rect.x() * kPtPerMm, boxW = it.rect.width() * kPtPerMm;
    double boxH = it.rect.height() * kPtPerMm;
    const double lineH = (f.ascent + f.descent) * size / 1000.0;
    if (boxH < lineH * 0.5) boxH = lineH;
    double width = widthOf(f, buf_, size);
    if (boxW > 0 && width > boxW) {
        size = std::max(std::min(kSmallestReadablePt, size), size * boxW / width * 0.98);
        width = widthOf(f, buf_, size);
    }
    double x = boxX;
    if (it.align() == Align::Right) x = boxX + boxW - width;
    else if (it.align() == Align::Center) x = boxX + (boxW - width) / 2;
    const double ascent = f.ascent * size / 1000.0, descent = f.descent * size / 1000.0;
    const double baseline = py(it.rect.y()) - (boxH + ascent - descent) / 2;
    show(font, size, x, baseline, buf_, width, it.font().underline);
}

// Word-wrapped text: paragraphs at line breaks, lines broken at spaces to the
// box's width (a word wider than the box stands alone on its line), the block
// centred vertically, each line aligned.
void PageContent::wrapped(const PageItem& it, int font) {
    const FontMetrics& f = metrics()[static_cast<size_t>(font)];
    const double size = it.font().size;
    const double boxX = it.rect.x() * kPtPerMm, boxW = it.rect.width() * kPtPerMm, boxH = it.rect.height() * kPtPerMm;
    const double space = f.width[' '] * size / 1000.0;
    std::vector<std::string> lines;
    for (const QString& para : it.text.split(QLatin1Char('\n'))) {
        std::string p;
        toWinAnsi(para, p);
        std::string line;
        double lineW = 0;
        bool any = false;
        for (size_t i = 0; i <= p.size();) {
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
    double y = py(it.rect.y()) - (boxH - lineStep * static_cast<double>(lines.size())) / 2;  // top of the first line
    for (const std::string& line : lines) {
        const double w = widthOf(f, line, size);
        double x = boxX;
        if (it.align() == Align::Right) x = boxX + boxW - w;
        else if (it.align() == Align::Center) x = boxX + (boxW - w) / 2;
        if (!line.empty()) show(font, size, x, y - (lineStep + ascent - descent) / 2, line, w, it.font().underline);
        y -= lineStep;
    }
}

QByteArray deflated(const char* data, size_t size) {
    uLongf n = compressBound(static_cast<uLong>(size));
    QByteArray out(static_cast<qsizetype>(n), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(out.data()), &n, reinterpret_cast<const Bytef*>(data), static_cast<uLong>(size), 6) != Z_OK)
        return {};
    out.resize(static_cast<qsizetype>(n));
    return out;
}

// The pictures the pages show, read once: RGB over white paper, deflated.
struct Picture {
    QByteArray data;
    int width = 0, height = 0;
};

// Writes the objects of the file in order, keeping their offsets for the
// cross-reference table.
class PdfFile {
public:
    explicit PdfFile(QFile& f) : f_(f) {}
    void raw(const QByteArray& b) {
        if (f_.write(b) != b.size()) failed_ = true;
        pos_ += b.size();
    }
    void raw(const char* s) { raw(QByteArray(s)); }
    void begin(int number) {
        if (static_cast<int>(offsets_.size()) <= number) offsets_.resize(static_cast<size_t>(number) + 1, -1);
        offsets_[static_cast<size_t>(number)] = pos_;
        raw(QByteArray::number(number) + " 0 obj\n");
    }
    void object(int number, const QByteArray& body) {
        begin(number);
        raw(body);
        raw("\nendobj\n");
    }
    void stream(int number, const QByteArray& dict, const QByteArray& data) {
        begin(number);
        raw("<<" + dict + " /Length " + QByteArray::number(data.size()) + ">>\nstream\n");
        raw(data);
        raw("\nendstream\nendobj\n");
    }
    void finish(int infoObject) {
        const qint64 xref = pos_;
        QByteArray t = "xref\n0 " + QByteArray::number(offsets_.size()) + "\n0000000000 65535 f \n";
        for (size_t i = 1; i < offsets_.size(); ++i)
            t += offsets_[i] < 0 ? QByteArray("0000000000 65535 f \n")
                                 : QByteArray::number(offsets_[i]).rightJustified(10, '0') + " 00000 n \n";
        t += "trailer\n<< /Size " + QByteArray::number(offsets_.size()) + " /Root 1 0 R /Info " + QByteArray::number(infoObject) +
             " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
        raw(t);
    }
    bool failed() const { return failed_; }

private:
    QFile& f_;
    qint64 pos_ = 0;
    std::vector<qint64> offsets_;
    bool failed_ = false;
};

// A text for the document information: a literal string in PDFDocEncoding,
// which agrees with Latin-1 where the titles live.
QByteArray pdfString(const QString& s) {
    std::string b;
    toWinAnsi(s, b);
    QByteArray out = "(";
    for (char c : b) {
        if (c == '(' || c == ')' || c == '\\') out += '\\';
        out += c;
    }
    return out + ")";
}

}  // namespace

bool writePdf(const Document& doc, const QString& path, int first, int last, QString* error, const Progress& progress) {
    const int n = doc.pageCount();
    if (first <= 0) first = 1;
    if (last <= 0 || last > n) last = n;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = QStringLiteral("File PDF %1 tidak dapat ditulis: %2").arg(path, file.errorString());
        return false;
    }
    // The paper as Qt names it for the preview and the printer (a size a hair
    // from a standard one is that standard size).
    QSizeF paper = QPageSize(doc.page.size, QPageSize::Millimeter, doc.page.sizeName).sizePoints();
    if (doc.page.landscape) paper.transpose();

    // The pictures of the pages in range.
    QHash<QString, ImageRef> images;
    std::vector<Picture> pictures;
    for (int p = first; p <= last; ++p)
        for (const PageItem& it : doc.pages[static_cast<size_t>(p - 1)].items) {
            if (it.kind != PageItem::Kind::Picture || images.contains(it.picture())) continue;
            ImageRef ref;
            const QString f = it.picture();
            QImage q = f.isEmpty() || !QFileInfo::exists(f) ? QImage() : QImage(f);
            if (!q.isNull()) {
                QImage rgb(q.size(), QImage::Format_RGB888);
                rgb.fill(Qt::white);
                {
                    QPainter painter(&rgb);
                    painter.drawImage(0, 0, q);
                }
                QByteArray raw;
                raw.reserve(static_cast<qsizetype>(rgb.width()) * rgb.height() * 3);
                for (int y = 0; y < rgb.height(); ++y)
                    raw.append(reinterpret_cast<const char*>(rgb.constScanLine(y)), static_cast<qsizetype>(rgb.width()) * 3);
                pictures.push_back({deflated(raw.constData(), static_cast<size_t>(raw.size())), rgb.width(), rgb.height()});
                ref.number = static_cast<int>(pictures.size());
                ref.width = rgb.width();
                ref.height = rgb.height();
            }
            images.insert(f, ref);
        }

    // Object numbers: 1 catalogue, 2 page tree, 3 information, 4 resources,
    // 5..16 fonts, then the pictures, then each page and its contents.
    const int firstPicture = 5 + kFonts;
    const int firstPage = firstPicture + static_cast<int>(pictures.size());
    const int pages = std::max(0, last - first + 1);
    const int infoObject = 3;

    PdfFile out(file);
    out.raw("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n");

    // Page contents made and deflated on a few threads, written in order here.
    const int threads = workerThreads();
    std::vector<QByteArray> made(static_cast<size_t>(pages));
    std::vector<char> ready(static_cast<size_t>(pages), 0);
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    std::atomic<unsigned> fontsUsed{0};
    std::mutex m;
    std::condition_variable cv;
    std::vector<std::thread> workers;
    const double pageH = paper.height();
    for (int t = 0; t < std::min(threads, std::max(pages, 1)); ++t)
        workers.emplace_back([&] {
            PageContent content(pageH, images);
            for (int i = next++; i < pages && !stop; i = next++) {
                const std::string c = content.make(doc.pages[static_cast<size_t>(first - 1 + i)]);
                QByteArray z = deflated(c.data(), c.size());
                std::lock_guard<std::mutex> lock(m);
                made[static_cast<size_t>(i)] = std::move(z);
                ready[static_cast<size_t>(i)] = 1;
                cv.notify_all();
            }
            fontsUsed |= content.fontsUsed();
        });
    bool cancelled = false;
    for (int i = 0; i < pages; ++i) {
        QByteArray z;
        {
            std::unique_lock<std::mutex> lock(m);
            cv.wait(lock, [&] { return ready[static_cast<size_t>(i)] != 0; });
            z = std::move(made[static_cast<size_t>(i)]);
        }
        const int pageObject = firstPage + 2 * i;
        out.object(pageObject, "<< /Type /Page /Parent 2 0 R /Resources 4 0 R /Contents " + QByteArray::number(pageObject + 1) +
                                   " 0 R >>");
        out.stream(pageObject + 1, " /Filter /FlateDecode", z);
        if (out.failed()) break;
        if (progress && !progress(i + 1, pages)) {
            cancelled = true;
            break;
        }
    }
    stop = true;
    for (auto& w : workers) w.join();
    if (cancelled || out.failed()) {
        file.close();
        QFile::remove(path);
        if (error) *error = cancelled ? QStringLiteral("Pencetakan dibatalkan") : QStringLiteral("File PDF %1 tidak dapat ditulis").arg(path);
        return false;
    }
    // A document of no page still gets one blank page, as a PDF needs one.
    int pageObjects = pages;
    if (pages == 0) {
        out.object(firstPage, "<< /Type /Page /Parent 2 0 R /Resources 4 0 R /Contents " + QByteArray::number(firstPage + 1) + " 0 R >>");
        out.stream(firstPage + 1, "", QByteArray());
        pageObjects = 1;
    }
    QByteArray kids;
    for (int i = 0; i < pageObjects; ++i) kids += QByteArray::number(firstPage + 2 * i) + " 0 R ";
    out.object(1, "<< /Type /Catalog /Pages 2 0 R >>");
    const QByteArray box = "[0 0 " + QByteArray::number(paper.width(), 'f', 3) + " " + QByteArray::number(paper.height(), 'f', 3) + "]";
    out.object(2, "<< /Type /Pages /MediaBox " + box + " /Count " + QByteArray::number(pageObjects) + " /Kids [" + kids + "] >>");
    QByteArray info = "<< /Creator (Vendaro) /Producer (Vendaro)";
    if (!doc.title.isEmpty()) info += " /Title " + pdfString(doc.title);
    out.object(infoObject, info + " >>");
    QByteArray res = "<< /ProcSet [/PDF /Text /ImageC] /Font <<";
    for (int f = 0; f < kFonts; ++f)
        if (fontsUsed & (1u << f)) res += " /F" + QByteArray::number(f + 1) + " " + QByteArray::number(5 + f) + " 0 R";
    res += " >>";
    if (!pictures.empty()) {
        res += " /XObject <<";
        for (size_t i = 0; i < pictures.size(); ++i)
            res += " /Im" + QByteArray::number(static_cast<int>(i) + 1) + " " + QByteArray::number(firstPicture + static_cast<int>(i)) + " 0 R";
        res += " >>";
    }
    out.object(4, res + " >>");
    for (int f = 0; f < kFonts; ++f)
        out.object(5 + f, QByteArray("<< /Type /Font /Subtype /Type1 /BaseFont /") + kFontNames[f] + " /Encoding /WinAnsiEncoding >>");
    for (size_t i = 0; i < pictures.size(); ++i)
        out.stream(firstPicture + static_cast<int>(i),
                   " /Type /XObject /Subtype /Image /Width " + QByteArray::number(pictures[i].width) + " /Height " +
                       QByteArray::number(pictures[i].height) + " /ColorSpace /DeviceRGB /BitsPerComponent 8 /Filter /FlateDecode",
                   pictures[i].data);
    out.finish(infoObject);
    file.close();
    if (out.failed() || file.error() != QFile::NoError) {
        QFile::remove(path);
        if (error) *error = QStringLiteral("File PDF %1 tidak dapat ditulis").arg(path);
        return false;
    }
    return true;
}

}  // namespace vendaro::report
