/*
 * Draws the page model with QPainter, turning millimetres into device dots. paintPage walks a
 * page's items in stored order, so later ones cover earlier ones, and pageImage wraps it to give a
 * single page as a picture. Fonts, text widths and pictures come from static caches that outlive a
 * call. The caches have no lock, so pages must not be painted from several threads at once.
 */
#include "platform/report/painter.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>

#include "platform/report/fit.h"

namespace vendaro::report {

namespace {

QFont qfont(const FontStyle& f) { return printFont(f); }

// Fonts and their metrics per device resolution, kept while a document is painted.
struct FontCache {
    struct Entry {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;  // texts met before: dashes, labels, counts
        double width(const QString& text) {
            auto w = widths.constFind(text);
            if (w != widths.constEnd()) return *w;
            const double v = metrics.horizontalAdvance(text);
            // Past 20000 texts, new ones are measured each time instead of stored, which bounds
            // the memory a long list can take.
            if (widths.size() < 20000) widths.insert(text, v);
            return v;
        }
    };
    // Held by pointer so that an Entry stays at its address when the hash grows; paintPage
    // compares font addresses between items.
    QHash<QString, std::shared_ptr<Entry>> entries;
    const QPaintDevice* device = nullptr;

    Entry& get(const FontStyle& f, QPaintDevice* dev) {
        if (dev != device) {
            entries.clear();
            device = dev;
        }
        // Every FontStyle field is in the key, and a new field must join it or different fonts
        // would share an entry. Arial 8 bold gives "Arial|8|100".
        const QString key = QStringLiteral("%1|%2|%3%4%5").arg(f.family).arg(f.size).arg(f.bold).arg(f.italic).arg(f.underline);
        auto it = entries.find(key);
        if (it == entries.end()) {
            QFont q = qfont(f);
            auto e = std::make_shared<Entry>(Entry{q, QFontMetricsF(q, dev), {}});
            it = entries.insert(key, e);
        }
        return **it;
    }
};

FontCache& fontCache() {
    static FontCache cache;
    return cache;
}

QHash<QString, QImage>& pictureCache() {
    static QHash<QString, QImage> cache;
    return cache;
}

// A missing or unreadable file is cached as a null image, so it is tried once and not on each
// page. A file changed later is not read again. The pointer leads into the cache: use it before
// the next call, which may insert and move entries.
const QImage* picture(const QString& path) {
    if (path.isEmpty()) return nullptr;
    auto& cache = pictureCache();
    auto it = cache.find(path);
    if (it == cache.end()) it = cache.insert(path, QFileInfo::exists(path) ? QImage(path) : QImage());
    return it->isNull() ? nullptr : &*it;
}

}  // namespace

void paintPage(QPainter& painter, const Page& page, double dpm) {
    QPaintDevice* dev = painter.device();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    // The cached font the painter holds now, to skip needless setFont calls. It goes back to null
    // wherever another path sets the font, so that the next plain text sets its own.
    const QFont* current = nullptr;
    for (const PageItem& it : page.items) {
        const QRectF r(it.rect.x() * dpm, it.rect.y() * dpm, it.rect.width() * dpm, it.rect.height() * dpm);
        switch (it.kind) {
        case PageItem::Kind::Text: {
            if (it.text.isEmpty()) break;
            FontCache::Entry& fe = fontCache().get(it.font(), dev);
            QRectF box = r;
            const double lineH = fe.metrics.height();
            // An item of little or no height still gets a full line, growing downwards from its
            // top.
            if (box.height() < lineH * 0.5) box.setHeight(lineH);
            // Wrapped text is broken to the box's width by Qt and is not shrunk.
            if (it.wrap()) {
                int flags = Qt::AlignVCenter | Qt::TextWordWrap;
                flags |= it.align() == Align::Right ? Qt::AlignRight : it.align() == Align::Center ? Qt::AlignHCenter : Qt::AlignLeft;
                painter.setFont(fe.font);
                current = nullptr;
                painter.drawText(box, flags, it.text);
                break;
            }
            // A text wider than its box is drawn smaller rather than cut (a
            // clipped amount would read as another amount), but not below
            // the smallest readable size.
            double width = fe.width(it.text);
            double ascent = fe.metrics.ascent(), descent = fe.metrics.descent();
            // A box without width sets no limit. Otherwise a text 200 wide in a box of 100 gets
            // the factor 0.49, so 8 pt becomes 3.92 pt unless the readable limit is higher. The
            // inner min keeps a font already below that limit from being enlarged.
            if (box.width() > 0 && width > box.width()) {
                QFont small = fe.font;
                const double factor = box.width() / width * 0.98;
                small.setPointSizeF(std::max(std::min(kSmallestReadablePt, it.font().size), it.font().size * factor));
                painter.setFont(small);
                current = nullptr;
                const QFontMetricsF sm(small, dev);
                // Measured again because the alignment below needs the width really drawn; at the
                // size limit it may still exceed the box.
                width = sm.horizontalAdvance(it.text);
                ascent = sm.ascent();
                descent = sm.descent();
            } else if (current != &fe.font) {
                painter.setFont(fe.font);
                current = &fe.font;
            }
            double x = box.x();
            if (it.align() == Align::Right) x = box.right() - width;
            else if (it.align() == Align::Center) x = box.x() + (box.width() - width) / 2;
            // Centres ascent plus descent in the box: height 20, ascent 10 and descent 4 put the
            // baseline at 13, leaving 3 above and below.
            const double baseline = box.y() + (box.height() + ascent - descent) / 2;
            painter.drawText(QPointF(x, baseline), it.text);
            break;
        }
        case PageItem::Kind::Line: {
            // At least half a dot, so thin lines stay visible at low resolution.
            painter.setPen(QPen(Qt::black, std::max(0.5, it.lineWidth() * dpm)));
            painter.drawLine(r.topLeft(), r.bottomRight());
            break;
        }
        case PageItem::Kind::Box: {
            painter.setPen(QPen(Qt::black, std::max(0.5, it.lineWidth() * dpm)));
            painter.setBrush(it.fill() ? QBrush(QColor(225, 225, 225)) : Qt::NoBrush);
            painter.drawRect(r);
            painter.setBrush(Qt::NoBrush);
            break;
        }
        case PageItem::Kind::Picture: {
            if (const QImage* img = picture(it.picture())) {
                QSizeF s = img->size();
                s.scale(r.size(), Qt::KeepAspectRatio);
                // The spare space is split evenly: a 200 x 100 picture in a 50 x 50 box is drawn
                // 50 x 25, 12.5 down.
                const QRectF target(r.x() + (r.width() - s.width()) / 2, r.y() + (r.height() - s.height()) / 2, s.width(), s.height());
                painter.drawImage(target, *img);
            }
            break;
        }
        }
        // Text is drawn with the current pen, so the line or box pen must not stay behind.
        if (it.kind != PageItem::Kind::Text) painter.setPen(Qt::black);
    }
}

// The index counts from 0, and one outside the document gives blank white paper.
QImage pageImage(const Document& doc, int index, double dpm) {
    const QSizeF mm = doc.page.oriented();
    QImage img(QSize(qRound(mm.width() * dpm), qRound(mm.height() * dpm)), QImage::Format_RGB32);
    // Set before painting because point sizes follow the image's resolution: 4 dots per millimetre
    // is 4000 per metre, or 101.6 dpi.
    img.setDotsPerMeterX(qRound(dpm * 1000));
    img.setDotsPerMeterY(qRound(dpm * 1000));
    img.fill(Qt::white);
    if (index >= 0 && index < doc.pageCount()) {
        QPainter painter(&img);
        paintPage(painter, doc.pages[index], dpm);
    }
    return img;
}

}  // namespace vendaro::report
