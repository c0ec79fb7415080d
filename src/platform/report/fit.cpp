/*
 * Measures texts in a layout's own fonts and lists those that would not print whole. Qt measures
 * against a tiny image set to 600 dots per inch, and the resulting dots are divided back into
 * millimetres, the unit of the boxes. A one-line text is compared by width, while a wrapped one is
 * laid out word by word and its lines are counted.
 */
#include "platform/report/fit.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace vendaro::report {

namespace {

// Measured at the resolution of the PDF files written.
constexpr int kDotsPerInch = 600;
constexpr double kDotsPerMm = kDotsPerInch / 25.4;

// The resolution is set in dots per metre: 600 / 25.4 * 1000 rounds to 23622.
const QImage& device() {
    static const QImage image = [] {
        QImage i(1, 1, QImage::Format_RGB32);
        const int dpm = int(std::lround(kDotsPerMm * 1000));
        i.setDotsPerMeterX(dpm);
        i.setDotsPerMeterY(dpm);
        return i;
    }();
    return image;
}

// The key holds the same five style values that printFont reads; a value added there must join the
// key too, or different fonts would share one entry. Entries sit behind pointers and are not
// removed, so a returned reference stays valid while the cache grows.
const QFontMetricsF& metrics(const FontStyle& f) {
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = QStringLiteral("%1|%2|%3%4%5").arg(f.family).arg(f.size).arg(f.bold).arg(f.italic).arg(f.underline);
    auto it = cache.find(key);
    if (it == cache.end()) {
        it = cache.insert(key, std::make_shared<QFontMetricsF>(printFont(f), const_cast<QImage*>(&device())));
    }
    return **it;
}

}  // namespace

QFont printFont(const FontStyle& f) {
    QFont q(f.family);
    q.setPointSizeF(f.size);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    q.setStyleHint(QFont::SansSerif);
    return q;
}

double textWidthMm(const FontStyle& font, const QString& text) { return metrics(font).horizontalAdvance(text) / kDotsPerMm; }

QStringList textsThatDoNotFit(const Document& doc) {
    QStringList out;
    for (const Page& page : doc.pages)
        for (const PageItem& it : page.items) {
            if (it.kind != PageItem::Kind::Text || it.text.isEmpty() || it.rect.width() <= 0) continue;
            const double width = it.rect.width();
            bool fits = it.font().size >= kSmallestReadablePt;
            if (!it.wrap()) {
                fits = fits && textWidthMm(it.font(), it.text) <= width;
            } else {
                // Words laid in lines as wide as the box.
                const double lineH = metrics(it.font()).height() / kDotsPerMm;
                const double space = textWidthMm(it.font(), QStringLiteral(" "));
                int lines = 0;
                for (const QString& paragraph : it.text.split(QLatin1Char('\n'))) {
                    // -1 marks a line without a word, so the first word is charged no space. With
                    // width 20, a space of 1 and three words of 8, used goes 8, 17, then 26 would
                    // exceed 20 and a second line starts. An empty paragraph still takes one line.
                    double used = -1;
                    ++lines;
                    for (const QString& word : paragraph.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
                        const double w = textWidthMm(it.font(), word);
                        if (w > width) fits = false;
                        if (used < 0) used = w;
                        else if (used + space + w <= width) used += space + w;
                        else {
                            ++lines;
                            used = w;
                        }
                    }
                }
                // A box lower than one line still passes with a single line, and 0.01 mm absorbs
                // rounding.
                if (lines * lineH > std::max(it.rect.height(), lineH) + 0.01) fits = false;
            }
            if (!fits) out << QStringLiteral("page %1, %2: %3").arg(page.number).arg(it.name().isEmpty() ? it.band() : it.name(), it.text);
        }
    return out;
}

}  // namespace vendaro::report
