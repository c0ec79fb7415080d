#pragma once
// Free-standing dBase III tables (.dbf) through shapelib: a writer that takes a
// result set and the fields to give its columns, and a reader that gives the
// records back as a result set. Text is in the Windows Western code page,
// marked by the language-driver byte 0x57; no sidecar file is written.
#include <QDate>
#include <QString>
#include <vector>

#include "platform/db/resultset.h"

namespace vendaro::dbf {

struct Field {
    QString name;      // cut to 10 characters and put in capitals when written
    char type = 'C';   // 'C' text, 'N' number, 'D' date (YYYYMMDD)
    int width = 10;    // characters; a date field is always 8
    int decimals = 0;  // 'N' only
};

// The name a column gets in a table: capitals, at most 10 characters.
QString fieldName(const QString& column);

// Writes rs to path: field i takes column i of rs. Null values, empty text and
// null dates are written as blanks. The table goes to a temporary file beside
// path and replaces path only when complete, so a failed write keeps an earlier
// file. False with *error (Indonesian) when a name repeats after the cut, a
// value does not fit its field, or the file cannot be written.
bool writeTable(const QString& path, const std::vector<Field>& fields, const db::ResultSet& rs, QString* error = nullptr);

// A table read back: fields as stored, and the records (deleted ones left out)
// with column names as in the file (found in any letter case). Text loses its
// trailing blanks; numbers come as their text; dates as QDate (a value that
// is no date as its text). A blank value,
// a number filled with "*" and the date "00000000" read as null.
struct Table {
    std::vector<Field> fields;
    db::ResultSet rows;
    int languageDriver = 0;
    QDate written;  // the day of the last update the header holds
};
// False with *error when shapelib cannot open or read the file.
bool readTable(const QString& path, Table* out, QString* error = nullptr);

}  // namespace vendaro::dbf
