#pragma once
// Fixed-pitch character listings: text placed at a line and a column counted
// from 0, page by page, written to a text file and opened in the desktop's
// text viewer, or printed on the printer in a fixed-pitch font.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QPrinter;
class QWidget;

namespace vendaro::ui {
class DialogService;
}

namespace vendaro::textprint {

class Listing {
public:
    // Writes text at (line, column) of the current page. A line number
    // smaller than the current one starts a new page; on the current line a
    // smaller column writes over what is there.
    void say(int line, int column, const QString& text);
    // Starts a new page whatever the next line number.
    void eject();
    // Printer control codes (ESC "M", ESC "G" ...) sent before the text of
    // the current line; written to files meant for the printer only.
    void control(const QByteArray& codes);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    // Lines of a page (0-based), trailing blanks removed.
    QStringList pageLines(int page) const;
    // Widest line of the listing, in characters.
    int width() const;
    // The whole listing: lines ended by CR LF, pages parted by a form feed.
    QByteArray bytes(bool withControlCodes) const;
    // Writes the listing to a file; false with *error (Indonesian) when it cannot.
    bool writeFile(const QString& path, bool withControlCodes, QString* error) const;

private:
    struct Line {
        QString text;
        QByteArray codes;
    };
    struct Page {
        std::vector<Line> lines;
    };
    Page& current();
    std::vector<Page> pages_;
    int line_ = -1;
    bool ejectPending_ = false;
};

// Writes the listing to `path` (without printer codes) and opens it in the
// desktop's text viewer. False with *error when the file cannot be written
// or no viewer starts.
bool showInViewer(const Listing& listing, const QString& path, ui::DialogService& dialogs, QString* error);

// Prints the listing: one printed page per listing page in the fixed-pitch
// font (Courier New, 10 points unless told), made smaller where the paper is
// too narrow or too short for it. The printer's page range is honoured.
bool printListing(const Listing& listing, QPrinter& printer, QString* error, const QString& family = QStringLiteral("Courier New"),
                  double pointSize = 10);

// Hands a text file unchanged (printer codes included) to the system's print
// command for the named printer ("" for the default one).
bool sendFileToPrinter(const QString& path, const QString& printerName, QString* error);

}  // namespace vendaro::textprint
