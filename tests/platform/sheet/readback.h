#pragma once
// Reads spreadsheet files back with readers of their own, outside the program:
// Excel 5 files with Python's xlrd, .xlsx workbooks with Python's zipfile and XML.
#include <QJsonValue>
#include <QString>
#include <QStringList>
#include <QVector>
#include <ostream>

// Readable QString values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vendaro::test {

struct SheetCell {
    QString type;  // "text", "number", "date", "empty"
    QJsonValue value;  // text, number, or for xlrd dates [y, m, d, h, mi, s]
    QString format;    // number format of an .xlsx cell
};

struct SheetReadBack {
    bool ok = false;
    QString error;
    int biffVersion = 0;     // xlrd: 50 for Excel 5
    QStringList streams;     // names in the compound file
    QString sheetName;
    int sheetCount = 0;      // worksheets in the workbook (Excel 5)
    QString log;             // the reader's complaints about the file
    QVector<QVector<SheetCell>> rows;
    const SheetCell& at(int r, int c) const;
};

SheetReadBack readXls(const QString& path);
// The worksheet of that index (from 0).
SheetReadBack readXls(const QString& path, int sheet);
SheetReadBack readXlsx(const QString& path);

}  // namespace vendaro::test
