/*
 * Turns a result set into a spreadsheet file and hands that file to the desktop. Both formats run
 * through writeAndOpen, which takes the writer as a function pointer and tries to open the file
 * only after the write succeeded, so opened is never true while written is false. goexcel and
 * testexcel first pick a temporary name in the folder; exportExcel5 and exportXlsx use the
 * caller's path.
 */
#include "platform/sheet/export.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include "platform/sheet/excel5.h"
#include "platform/sheet/xlsx.h"

namespace vendaro::sheet {

QString tempSheetName(const QString& folder, const QString& suffix) {
    QDir().mkpath(folder);
    const QDir dir(folder);
    QString name;
    for (int attempt = 0; attempt < 1000; ++attempt) {
        // bounded leaves out its upper limit, so the number runs from 0 to 9999999 and fits seven
        // digits; 42 is padded to TEMP0000042.
        const quint32 digits = QRandomGenerator::global()->bounded(10000000u);
        name = QStringLiteral("TEMP%1%2").arg(digits, 7, 10, QLatin1Char('0')).arg(suffix);
        if (!dir.exists(name)) break;
    }
    return dir.absoluteFilePath(name);
}

QString crtfile(const QString& folder) { return tempSheetName(folder, QStringLiteral(".XLS")); }

QString noSpreadsheetProgramMessage(const QString& path) {
    return QStringLiteral("PROGRAM SPREADSHEET TIDAK DITEMUKAN, FILE TIDAK DAPAT DIBUKA.\nFILE TELAH DISIMPAN DI %1")
        .arg(QDir::toNativeSeparators(path));
}

namespace {

using Writer = bool (*)(const QString&, const db::ResultSet&, const QString&, QString*);

ExportResult writeAndOpen(const db::ResultSet& rs, const QString& path, Writer write, ui::DialogService& dialogs,
                          QWidget* parent) {
    ExportResult out;
    out.path = path;
    QString error;
    // Default arguments do not carry over to a function pointer, so the sheet name must be given
    // here.
    if (!write(path, rs, QStringLiteral("Sheet1"), &error)) {
        out.message = QStringLiteral("FILE EXCEL GAGAL DIBUAT\n%1").arg(error);
        dialogs.message(parent, out.message, QStringLiteral("Perhatian"), ui::Icon::Error);
        return out;
    }
    out.written = true;
    out.opened = dialogs.openWithDesktop(path);
    // written stays true here: the file is kept, and the message names its path so that the user
    // can find it.
    if (!out.opened) {
        out.message = noSpreadsheetProgramMessage(path);
        dialogs.message(parent, out.message, QStringLiteral("Perhatian"), ui::Icon::Warning);
    }
    return out;
}

}  // namespace

ExportResult exportExcel5(const db::ResultSet& rs, const QString& path, ui::DialogService& dialogs, QWidget* parent) {
    return writeAndOpen(rs, path, &writeExcel5, dialogs, parent);
}

ExportResult exportXlsx(const db::ResultSet& rs, const QString& path, ui::DialogService& dialogs, QWidget* parent) {
    return writeAndOpen(rs, path, &writeXlsx, dialogs, parent);
}

ExportResult goexcel(const db::ResultSet& rs, const QString& folder, ui::DialogService& dialogs, QWidget* parent) {
    return exportExcel5(rs, crtfile(folder), dialogs, parent);
}

ExportResult testexcel(const db::ResultSet& rs, const QString& folder, ui::DialogService& dialogs, QWidget* parent) {
    // The new workbook heads its columns in capitals, over a copy of the rows.
    QStringList header;
    for (const QString& c : rs.columns()) header << c.toUpper();
    db::ResultSet capitals(header);
    QVector<int> types;
    for (int c = 0; c < rs.columnCount(); ++c) types << rs.columnType(c);
    // The new set was built from names alone, so the column types are carried over separately,
    // before the rows.
    capitals.setColumnTypes(types);
    for (int r = 0; r < rs.rowCount(); ++r) capitals.appendRow(rs.row(r));
    return exportXlsx(capitals, tempSheetName(folder, QStringLiteral(".xlsx")), dialogs, parent);
}

}  // namespace vendaro::sheet
