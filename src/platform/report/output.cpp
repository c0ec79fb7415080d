/*
 * Takes a rendered document to a preview window, a printer or a PDF file, as the plan asks. The
 * entry point is deliver: it checks the page range, then builds one QPrinter that goes through
 * page setup and on to the preview or the print dialog. Paper, page range and copies travel inside
 * that printer, and printPages reads them back from it. Changes to the printer must therefore be
 * finished before printPages starts painting.
 */
#include "platform/report/output.h"

#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/report/painter.h"
#include "platform/report/preview.h"
#include "platform/ui/dialogservice.h"

namespace vendaro::report {

void preparePrinter(QPrinter& printer, const Document& doc) {
    // Full page and zero margins put the painter's origin at the paper's corner, from which the
    // page model measures. The size goes in upright and the orientation turns it: landscape A4 is
    // still passed as 210 x 297.
    printer.setFullPage(true);
    printer.setDocName(doc.title);
    printer.setPageSize(QPageSize(doc.page.size, QPageSize::Millimeter, doc.page.sizeName));
    printer.setPageOrientation(doc.page.landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

bool runPageSetup(QPrinter& printer, ui::DialogService& dialogs, QWidget* parent) {
    QPageSetupDialog dlg(&printer, parent);
    dlg.setObjectName(QStringLiteral("pagesetup"));
    // Shown also without a printer of the system (for the paper of the
    // preview and the PDF); "Batal" there ends the output as well.
    return dialogs.exec(dlg) == QDialog::Accepted;
}

bool runPrintDialog(QPrinter& printer, ui::DialogService& dialogs, QWidget* parent, int first, int last, int pageCount) {
    QPrintDialog dlg(&printer, parent);
    dlg.setObjectName(QStringLiteral("printdialog"));
    // An empty document still gets the valid limits 1..1.
    dlg.setMinMax(1, std::max(1, pageCount));
    dlg.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dlg.setOption(QAbstractPrintDialog::PrintToFile, true);
    if (first > 0) {
        printer.setPrintRange(QPrinter::PageRange);
        // A last page below the first becomes the first: 3 and 0 preset the range 3..3.
        printer.setFromTo(first, std::max(first, last));
    } else {
        // Clears a range that an earlier use of the same printer may have left.
        printer.setPrintRange(QPrinter::AllPages);
        printer.setFromTo(0, 0);
    }
    return dialogs.exec(dlg) == QDialog::Accepted;
}

bool beginPrinting(QPainter& painter, QPrinter& printer, int pageCount, int* first, int* last, QString* error) {
    *first = 1;
    *last = pageCount;
    // The end is cut to the document, the start is not. With 10 pages, 8..20 prints 8..10, while
    // 12..15 becomes 12..10 and is refused below, before a print job is begun.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        *first = printer.fromPage();
        *last = printer.toPage() > 0 ? std::min(printer.toPage(), pageCount) : pageCount;
    }
    if (pageCount == 0 || *first > *last) {
        if (error) *error = QStringLiteral("TIDAK ADA HALAMAN YANG DICETAK");
        return false;
    }
    if (!painter.begin(&printer)) {
        if (error) *error = QStringLiteral("PRINTER TIDAK DAPAT DIGUNAKAN");
        return false;
    }
    return true;
}

bool printPages(const Document& doc, QPrinter& printer, QString* error, const Progress& progress) {
    QPainter painter;
    int first = 0, last = 0;
    // Copies the printer system does not make itself are printed one by one.
    const int copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    if (!beginPrinting(painter, printer, doc.pageCount(), &first, &last, error)) return false;
    // Dots per millimetre: 600 dpi gives about 23.6.
    const double dpm = printer.resolution() / 25.4;
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const QSizeF page = doc.page.oriented();
    // The tighter side decides, and 1.0 keeps pages from being enlarged. A4 on A5 paper:
    // min(148/210, 210/297) = 0.705.
    const double scale = std::min({1.0, paper.width() / page.width(), paper.height() / page.height()});
    bool firstSheet = true;
    const int sheets = copies * (last - first + 1);
    int done = 0;
    for (int c = 0; c < copies; ++c) {
        for (int p = first; p <= last; ++p) {
            // The first sheet is already open once the painter has begun; a newPage there would
            // put out a blank one.
            if (!firstSheet) printer.newPage();
            firstSheet = false;
            // Without save and restore the scale would multiply from sheet to sheet.
            painter.save();
            painter.scale(scale, scale);
            paintPage(painter, doc.pages[p - 1], dpm);
            painter.restore();
            // Progress counts sheets over all copies made here: two copies of pages 3..5 make 6.
            if (progress && !progress(++done, sheets)) {
                printer.abort();
                painter.end();
                if (error) *error = QStringLiteral("Pencetakan dibatalkan");
                return false;
            }
        }
    }
    painter.end();
    return true;
}

QString checkPageRange(const Document& doc, int first, int last) {
    if (first <= 0 && last <= 0) return {};
    // Only the start is checked, as an end past the last page is cut later. With 5 pages, 4..9
    // passes and 6..8 gets the message.
    if (first > doc.pageCount())
        return QStringLiteral("LAPORAN HANYA %1 HALAMAN, HALAMAN %2 TIDAK ADA").arg(doc.pageCount()).arg(first);
    return {};
}

OutputResult deliver(const Document& doc, const OutputPlan& plan, ui::DialogService& dialogs, QWidget* parent) {
    OutputResult out;
    const QString range = checkPageRange(doc, plan.firstPage, plan.lastPage);
    if (!range.isEmpty()) {
        out.error = range;
        return out;
    }
    // A PDF needs no printer, so this path opens no dialog and ignores pageSetup.
    if (plan.target == OutputPlan::Target::Pdf) {
        out.ok = writePdf(doc, plan.pdfPath, plan.firstPage, plan.lastPage, &out.error, plan.progress);
        return out;
    }
    auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
    preparePrinter(*printer, doc);
    if (plan.pageSetup && !runPageSetup(*printer, dialogs, parent)) {
        out.cancelled = true;
        return out;
    }
    if (plan.target == OutputPlan::Target::Preview) {
        ReportPreview preview(doc, plan.firstPage, plan.lastPage, printer, dialogs, parent);
        preview.setProgress(plan.progress);
        dialogs.exec(preview);
        // Closing the preview counts as success, whatever was done in it.
        out.ok = true;
        return out;
    }
    if (plan.printDialog) {
        if (!runPrintDialog(*printer, dialogs, parent, plan.firstPage, plan.lastPage, doc.pageCount())) {
            out.cancelled = true;
            return out;
        }
    } else if (plan.firstPage > 0) {
        printer->setPrintRange(QPrinter::PageRange);
        printer->setFromTo(plan.firstPage, std::max(plan.firstPage, plan.lastPage));
    }
    // A stop through progress comes back as ok = false with an error text; cancelled stays false,
    // as it reports dialogs only.
    out.ok = printPages(doc, *printer, &out.error, plan.progress);
    return out;
}

}  // namespace vendaro::report
