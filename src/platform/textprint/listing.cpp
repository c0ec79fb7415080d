/*
 * Collects text by line and column into pages in memory, then puts them out as bytes, a file, a
 * viewer window or print. say, control and eject share line_ and ejectPending_, which decide when
 * the next page begins. Files and prints both read the pages through pageLines, so they agree on
 * the text. sendFileToPrinter stands apart and works on a file already on disk.
 */
#include "platform/textprint/listing.h"

#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>

#include "platform/report/output.h"
#include "platform/ui/dialogservice.h"

namespace vendaro::textprint {

// The reference points into pages_, so it must not be kept across a call that adds a page.
Listing::Page& Listing::current() {
    if (pages_.empty()) pages_.emplace_back();
    return pages_.back();
}

void Listing::say(int line, int column, const QString& text) {
    if (line < 0) line = 0;
    if (column < 0) column = 0;
    if (pages_.empty() || ejectPending_ || line < line_) {
        pages_.emplace_back();
        ejectPending_ = false;
    }
    line_ = line;
    Page& p = current();
    if (static_cast<int>(p.lines.size()) <= line) p.lines.resize(line + 1);
    QString& t = p.lines[line].text;
    // Pads the line up to the end of the new text: "AB" at column 5 of an empty line makes it 7
    // long. The replace then changes columns 5 and 6 only, so text to either side stays.
    if (t.size() < column + text.size()) t = t.leftJustified(column + text.size(), QLatin1Char(' '));
    t.replace(column, text.size(), text);
}

// Only marks the break; the page itself is added by the next say or control. Repeated ejects
// therefore count once, and one at the end leaves no empty page.
void Listing::eject() {
    if (!pages_.empty()) ejectPending_ = true;
    line_ = -1;
}

void Listing::control(const QByteArray& codes) {
    if (pages_.empty() || ejectPending_) {
        pages_.emplace_back();
        ejectPending_ = false;
    }
    Page& p = current();
    const int line = std::max(0, line_);
    if (static_cast<int>(p.lines.size()) <= line) p.lines.resize(line + 1);
    p.lines[line].codes += codes;
}

// A page number out of range gives an empty list. Blank lines stay in as empty strings, which
// keeps each line at its own index.
QStringList Listing::pageLines(int page) const {
    QStringList out;
    if (page < 0 || page >= pageCount()) return out;
    for (const Line& l : pages_[page].lines) {
        QString t = l.text;
        int n = t.size();
        while (n > 0 && t[n - 1] == QLatin1Char(' ')) --n;
        t.truncate(n);
        out << t;
    }
    return out;
}

int Listing::width() const {
    int w = 0;
    for (int p = 0; p < pageCount(); ++p)
        for (const QString& l : pageLines(p)) w = std::max(w, static_cast<int>(l.size()));
    return w;
}

QByteArray Listing::bytes(bool withControlCodes) const {
    QByteArray out;
    for (int p = 0; p < pageCount(); ++p) {
        if (p > 0) out += '\f';
        const QStringList lines = pageLines(p);
        for (int i = 0; i < lines.size(); ++i) {
            // pageLines returns one entry for each stored line, so the same index finds the line's
            // codes.
            if (withControlCodes) out += pages_[p].lines[i].codes;
            out += lines[i].toUtf8();
            out += "\r\n";
        }
    }
    return out;
}

bool Listing::writeFile(const QString& path, bool withControlCodes, QString* error) const {
    QFile f(path);
    // Opened without the Text flag, so the CR LF from bytes is not translated again.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        if (error) *error = QStringLiteral("File %1 tidak dapat ditulis: %2").arg(path, f.errorString());
        return false;
    }
    const QByteArray data = bytes(withControlCodes);
    if (f.write(data) != data.size()) {
        if (error) *error = QStringLiteral("File %1 tidak dapat ditulis: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

bool showInViewer(const Listing& listing, const QString& path, ui::DialogService& dialogs, QString* error) {
    if (!listing.writeFile(path, false, error)) return false;
    if (!dialogs.openWithDesktop(path)) {
        if (error) *error = QStringLiteral("File %1 sudah ditulis, tetapi tidak ada program untuk membukanya").arg(path);
        return false;
    }
    return true;
}

bool printListing(const Listing& listing, QPrinter& printer, QString* error, const QString& family, double pointSize) {
    QPainter painter;
    int first = 0, last = 0;
    if (!report::beginPrinting(painter, printer, listing.pageCount(), &first, &last, error)) return false;
    QFont font(family);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    painter.setFont(font);
    // Measuring against the printer gives widths in its own pixels, the unit of paintRectPixels
    // below.
    const QFontMetricsF fm(font, &printer);
    const QRectF area = printer.pageLayout().paintRectPixels(printer.resolution());
    const double charW = fm.horizontalAdvance(QLatin1Char('M'));
    const double lineH = fm.lineSpacing();
    for (int p = first; p <= last; ++p) {
        if (p > first) printer.newPage();
        // The print range counts pages from 1, pageLines from 0.
        const QStringList lines = listing.pageLines(p - 1);
        // The width is that of the whole listing, the height that of this page alone. The 1.0
        // stops small pages from being enlarged: 100 characters of 60 pixels need 6000, so an area
        // 4800 wide gives a scale of 0.8 if the height allows it.
        const double needW = std::max(1, listing.width()) * charW;
        const double needH = std::max<qsizetype>(1, lines.size()) * lineH;
        const double scale = std::min({1.0, area.width() / needW, area.height() / needH});
        // Without save and restore the shift and scale of each page would pile up on the next.
        painter.save();
        painter.translate(area.topLeft());
        painter.scale(scale, scale);
        // drawText places the baseline, so the ascent is added to keep the first line inside the
        // area.
        for (int i = 0; i < lines.size(); ++i) painter.drawText(QPointF(0, i * lineH + fm.ascent()), lines[i]);
        painter.restore();
    }
    painter.end();
    return true;
}

bool sendFileToPrinter(const QString& path, const QString& printerName, QString* error) {
    if (!QFileInfo::exists(path)) {
        if (error) *error = QStringLiteral("File %1 tidak ada").arg(path);
        return false;
    }
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) {
        if (error) *error = QStringLiteral("Perintah cetak sistem (lp) tidak ada");
        return false;
    }
    // Arguments go to the command as they are, never through a shell.
    QStringList args{QStringLiteral("-o"), QStringLiteral("raw")};
    if (!printerName.isEmpty()) args << QStringLiteral("-d") << printerName;
    // The "--" ends the options, so a path starting with a dash is still taken as a file.
    args << QStringLiteral("--") << path;
    QProcess proc;
    proc.start(lp, args);
    // Waits up to 30 seconds. An exit code of 0 means lp accepted the job, not that the paper is
    // printed.
    if (!proc.waitForFinished(30000) || proc.exitStatus() != QProcess::NormalExit || proc.exitCode() != 0) {
        if (error)
            *error = QStringLiteral("File %1 tidak terkirim ke printer: %2")
                         .arg(path, QString::fromLocal8Bit(proc.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

}  // namespace vendaro::textprint
