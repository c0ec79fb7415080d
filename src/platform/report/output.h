#pragma once
// Sending a rendered report to its reader: the preview window, the printer
// (with the page-setup and print dialogs: printer, page range, copies) or a
// PDF file. Every dialog is opened through the dialog service.
#include <QString>
#include <memory>

#include "platform/report/pagemodel.h"

class QPainter;
class QPrinter;
class QWidget;

namespace vendaro::ui {
class DialogService;
}

namespace vendaro::report {

struct OutputPlan {
    enum class Target { Preview, Printer, Pdf };
    Target target = Target::Preview;
    bool pageSetup = false;        // the page-setup dialog first
    bool printDialog = true;       // printing straight away goes through the print dialog (from the preview it always does)
    int firstPage = 0, lastPage = 0;  // page range of the report, 0 and 0 for all
    QString pdfPath;               // Target::Pdf
    Progress progress;             // told of each page painted (PDF, printer)
};

struct OutputResult {
    bool ok = false;
    bool cancelled = false;  // a dialog was cancelled
    QString error;           // Indonesian, for the operator
};

// Sets the printer's paper and orientation to the document's.
void preparePrinter(QPrinter& printer, const Document& doc);
// The page-setup dialog (objectName "pagesetup"); false when cancelled.
bool runPageSetup(QPrinter& printer, ui::DialogService& dialogs, QWidget* parent);
// The print dialog (objectName "printdialog") offering the page range first..last
// of pageCount pages; false when cancelled.
bool runPrintDialog(QPrinter& printer, ui::DialogService& dialogs, QWidget* parent, int first, int last, int pageCount);
// Prints the pages of the printer's range (all when it has none), as many
// copies as it asks, each page scaled down when the paper is smaller,
// telling `progress` of each page.
bool printPages(const Document& doc, QPrinter& printer, QString* error, const Progress& progress = {});

// Starts painting on the printer for the pages first..last of its range (all
// of pageCount when it has none); false with *error when there is no page to
// print or the printer cannot be used.
bool beginPrinting(QPainter& painter, QPrinter& printer, int pageCount, int* first, int* last, QString* error);

// Checks a page range against the document: "" or the message to show.
QString checkPageRange(const Document& doc, int first, int last);

// Runs the plan: page setup, then the preview, the print dialog and printer,
// or the PDF file.
OutputResult deliver(const Document& doc, const OutputPlan& plan, ui::DialogService& dialogs, QWidget* parent);

}  // namespace vendaro::report
