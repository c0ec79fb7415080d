#pragma once
// Excel 5 workbooks: BIFF5 records in the "Book" stream of an OLE2 compound
// file, worksheets holding a result set with the column names in row 1.
#include <QString>

#include "platform/db/resultset.h"

namespace vendaro::sheet {

// Limits of the Excel 5 format.
constexpr int kExcel5MaxRows = 16384;    // the column names included
constexpr int kExcel5MaxColumns = 256;
constexpr int kExcel5MaxText = 255;      // characters of one text cell

// Writes rs to path (replacing a file there). Text is stored in the Windows
// Western code page; characters it lacks become "?" and longer texts are cut
// to 255 characters. False with *error (Indonesian) when the file cannot be
// written or the set does not fit the format.
bool writeExcel5(const QString& path, const db::ResultSet& rs, const QString& sheetName = QStringLiteral("Sheet1"),
                 QString* error = nullptr);

// Writes rs as writeExcel5 does, continuing the rows that do not fit one
// worksheet on further worksheets of the same workbook, each with the column
// names in its first row and at most rowsPerSheet rows below them; the sheets
// are named sheetPrefix with 1, 2, ... ("Sheet1", "Sheet2").
bool writeExcel5Sheets(const QString& path, const db::ResultSet& rs, const QString& sheetPrefix = QStringLiteral("Sheet"),
                       QString* error = nullptr, int rowsPerSheet = kExcel5MaxRows - 1);

// The BIFF5 record stream alone (what goes into the "Book" stream).
QByteArray excel5Book(const db::ResultSet& rs, const QString& sheetName = QStringLiteral("Sheet1"));

// Text in the Windows Western code page (1252).
QByteArray toCp1252(const QString& s);

}  // namespace vendaro::sheet
