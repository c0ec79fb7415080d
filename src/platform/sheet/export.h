#pragma once
// Result sets out to the workstation's spreadsheet program: goexcel writes an
// Excel 5 file, testexcel an .xlsx workbook; both open it with the desktop's
// program for it. The files go to the given folder (the workstation's temp
// folder) under names the program makes, and stay there for the user.
#include <QString>

#include "platform/db/resultset.h"
#include "platform/ui/dialogservice.h"

class QWidget;

namespace vendaro::sheet {

// A new file name in folder: "TEMP", seven random digits and suffix, not yet
// taken by a file there. The folder is created when missing.
QString tempSheetName(const QString& folder, const QString& suffix);
// The Excel 5 temporary file: <folder>/TEMPnnnnnnn.XLS.
QString crtfile(const QString& folder);

struct ExportResult {
    bool written = false;  // the file is complete on disk
    bool opened = false;   // the spreadsheet program was started on it
    QString path;
    QString message;       // what the user was told, when something went wrong
};

// Message when no program opens the file; the file stays where it is.
QString noSpreadsheetProgramMessage(const QString& path);

// Writes rs to path as an Excel 5 file (column names in row 1) and opens it.
ExportResult exportExcel5(const db::ResultSet& rs, const QString& path, ui::DialogService& dialogs, QWidget* parent = nullptr);
// The same as an .xlsx workbook.
ExportResult exportXlsx(const db::ResultSet& rs, const QString& path, ui::DialogService& dialogs, QWidget* parent = nullptr);

// Writes rs as an Excel 5 file with the column names in row 1 and opens it.
// A failure to write or to open is told to the user through dialogs.
ExportResult goexcel(const db::ResultSet& rs, const QString& folder, ui::DialogService& dialogs, QWidget* parent = nullptr);
// The same as an .xlsx workbook (any number of rows a sheet holds), the
// column names in capitals.
ExportResult testexcel(const db::ResultSet& rs, const QString& folder, ui::DialogService& dialogs, QWidget* parent = nullptr);

}  // namespace vendaro::sheet
