#pragma once
// The spreadsheet routines as the screens call them, over the application
// state: files go to the workstation's temp folder, messages through its
// dialog service.
#include <QString>

#include "core/appstate.h"
#include "platform/sheet/export.h"

class QWidget;

namespace vendaro {

// A new temporary spreadsheet file name, <temp>/TEMPnnnnnnn.XLS. Also leaves
// the one-row result set CFILE (column CFILE: "TEMPnnnnnnn").
QString crtfile(AppState& state);

// The result set as an Excel 5 file opened in the spreadsheet program.
sheet::ExportResult goexcel(AppState& state, const db::ResultSet& rs, QWidget* parent = nullptr);
// The same for a named result set of the state.
sheet::ExportResult goexcel(AppState& state, const QString& cursor, QWidget* parent = nullptr);

// The result set in a new workbook (.xlsx) opened in the spreadsheet program.
sheet::ExportResult testexcel(AppState& state, const db::ResultSet& rs, QWidget* parent = nullptr);
sheet::ExportResult testexcel(AppState& state, const QString& cursor, QWidget* parent = nullptr);

}  // namespace vendaro
