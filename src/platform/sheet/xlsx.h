#pragma once
// Workbooks in the Office Open XML format (.xlsx) through libxlsxwriter.
#include <QString>

#include "platform/db/resultset.h"

namespace vendaro::sheet {

constexpr int kXlsxMaxRows = 1048576;  // the column names included
constexpr int kXlsxMaxColumns = 16384;

// Writes rs to path: the column names in row 1, each row of the set below in
// its order. False with *error (Indonesian) when the file cannot be written or
// the set does not fit.
bool writeXlsx(const QString& path, const db::ResultSet& rs, const QString& sheetName = QStringLiteral("Sheet1"),
               QString* error = nullptr);

}  // namespace vendaro::sheet
