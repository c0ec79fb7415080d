#pragma once
// Free-standing dBase III tables (.dbf): a writer through shapelib that takes a
// result set and the fields to give its columns, and a reader of the file's own
// bytes (a damaged header is refused, never read as another table) that gives
// the records back as a result set. Text is in the Windows Western code page,
// marked by the language-driver byte 0x57; no sidecar file is written.
#include <QDate>
#include <QString>
#include <functional>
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

// What a table's header says of itself: the 32-byte head, then one 32-byte
// descriptor per field up to the terminator 0x0D.
struct Header {
    std::vector<Field> fields;
    qint64 records = 0;       // the count of records the header holds
    int headerLength = 0;     // where the first record starts
    int recordLength = 0;     // bytes of one record, its deletion flag first
    int languageDriver = 0;
    QDate written;            // the day of the last update the header holds
    qint64 fileSize = 0;
    int lastByte = -1;        // the file's last byte, for the end byte 0x1A
};
// Reads the header bytes themselves (a damaged header is not read as another
// table). False with *error (Indonesian, saying what is wrong) when the file
// cannot be opened or its head and descriptors are no dBase III header.
bool readHeader(const QString& path, Header* out, QString* error = nullptr);
// Why the records cannot be taken as the header describes them: the field
// widths and the deletion flag do not add up to the record length, or the
// file's size is not header + records x record length (+ the end byte 0x1A).
// Empty when they can.
QString layoutRefusal(const Header& h);

// A table read back: fields as stored, and the records with column names as
// in the file (found in any letter case). Text loses its trailing blanks;
// numbers come as their text; dates as QDate (a value that is no date as its
// text). A blank value, a number filled with "*" and the date "00000000" read
// as null.
struct Table {
    std::vector<Field> fields;
    db::ResultSet rows;
    int languageDriver = 0;
    QDate written;  // the day of the last update the header holds
};
// What a reader asks of a table beyond a sound header and size.
struct ReadRules {
    // Why the fields are not the ones the reader wants (empty: they are);
    // asked before anything else is read.
    std::function<QString(const Header&)> fields;
    // A record flagged deleted refuses the file (else it is left out).
    bool deletedRefused = false;
    // More records than this in the header refuse the file before any is
    // read, so that what is held stays bounded (0: no bound).
    qint64 maxRecords = 0;
};
// Checks the header, the file's size and the count of records before any
// record is read, then reads the records in blocks. False with *error when
// the file cannot be opened, its header or size is not sound, rules refuse
// it, or a record's flag is neither blank nor "*" (the record named).
bool readTable(const QString& path, Table* out, QString* error = nullptr, const ReadRules& rules = {});

}  // namespace vendaro::dbf
