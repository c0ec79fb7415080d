/*
 * Writes a result set as a workbook of one worksheet through libxlsxwriter. The size check comes
 * before the workbook is created, so a set that does not fit leaves a file already at the path
 * untouched. After that the first library error ends both loops through ok, and control still
 * reaches workbook_close, which puts the file together and frees the workbook.
 */
#include "platform/sheet/xlsx.h"

#include <QDir>
#include <QFile>
#include <xlsxwriter.h>

#include "platform/sheet/cells.h"

namespace vendaro::sheet {

bool writeXlsx(const QString& path, const db::ResultSet& rs, const QString& sheetName, QString* error) {
    if (!fitsSheet(rs, kXlsxMaxRows, kXlsxMaxColumns, QStringLiteral("SATU LEMBAR KERJA"), error)) return false;
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };

    const QByteArray native = QFile::encodeName(QDir::toNativeSeparators(path));
    lxw_workbook* wb = workbook_new(native.constData());
    if (!wb) return fail(QStringLiteral("FILE %1 TIDAK DAPAT DITULIS").arg(path));
    // Excel allows at most 31 characters in a worksheet name.
    const QByteArray name = sheetName.left(31).toUtf8();
    lxw_worksheet* ws = workbook_add_worksheet(wb, name.constData());
    lxw_format* dateFmt = workbook_add_format(wb);
    format_set_num_format(dateFmt, kDateFormat);
    lxw_format* dateTimeFmt = workbook_add_format(wb);
    format_set_num_format(dateTimeFmt, kDateTimeFormat);

    bool ok = ws != nullptr;
    for (int c = 0; ok && c < rs.columnCount(); ++c)
        ok = worksheet_write_string(ws, 0, static_cast<lxw_col_t>(c), rs.columns().at(c).toUtf8().constData(), nullptr) ==
             LXW_NO_ERROR;
    for (int r = 0; ok && r < rs.rowCount(); ++r) {
        // Sheet row 0 holds the column names, so row 0 of the set lands in sheet row 1.
        const auto row = static_cast<lxw_row_t>(r + 1);
        for (int c = 0; ok && c < rs.columnCount(); ++c) {
            const Cell cell = cellAt(rs, r, c);
            const auto col = static_cast<lxw_col_t>(c);
            lxw_error e = LXW_NO_ERROR;
            switch (cell.kind) {
            case Cell::Blank:
                break;
            case Cell::Text:
                // 32767 characters is the most an Excel cell holds; empty text leaves the cell
                // unwritten.
                if (!cell.text.isEmpty())
                    e = worksheet_write_string(ws, row, col, cell.text.left(32767).toUtf8().constData(), nullptr);
                break;
            case Cell::Number:
                e = worksheet_write_number(ws, row, col, cell.number, nullptr);
                break;
            case Cell::Date:
                // A date is stored as a plain number, and only the cell format makes it show as a
                // date.
                e = worksheet_write_number(ws, row, col, cell.number, dateFmt);
                break;
            case Cell::DateTime:
                e = worksheet_write_number(ws, row, col, cell.number, dateTimeFmt);
                break;
            }
            ok = e == LXW_NO_ERROR;
        }
    }
    const lxw_error closed = workbook_close(wb);
    if (!ok || closed != LXW_NO_ERROR) {
        // Takes away what a failed run may have left, so no partial workbook stays at the path.
        QFile::remove(path);
        return fail(QStringLiteral("FILE %1 TIDAK DAPAT DITULIS").arg(path));
    }
    return true;
}

}  // namespace vendaro::sheet
