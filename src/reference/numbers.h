#pragma once
// Number templates of MEMFILE and the allocator every numbered document draws
// from: one row per (year, kind) holding the prefix, the next running number,
// the text after it and whether month and year follow.
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/db/connection.h"

namespace vendaro::reference {

struct NumberTemplate {
    int tahun = 0;
    QString kode;        // "SPM", "SP2D", "SKPP"
    QString teksawal;    // written before the running number
    int64_t nomor = 0;   // the next number to give
    QString teks;        // written after it
    bool nmonth = true;  // the month of the document's date follows
    bool nyear = true;   // then its year
};

// The document number: prefix trimmed, the counter padded to four digits
// (more digits written whole), text trimmed, month as two digits, year as four.
QString formatNomor(const NumberTemplate& t, int64_t counter, const QDate& date);

struct DrawnNumber {
    bool ok = false;
    QString text;         // the number, when ok
    int64_t counter = 0;  // the running number it carries
    QString error;        // the server's text otherwise
    bool connectionLost = false;
};

// Draws the next number of (year of mtglgaji, mjenis): creates the year's row
// with the defaults when it is missing, then advances the counter in one
// statement that also hands back the value it had, so two workstations never
// get the same number. Runs on the caller's connection, inside the caller's
// transaction when one is open (the row stays locked until it ends).
DrawnNumber getnomor(db::Connection& conn, const QDate& mtglgaji, const QString& mjenis);

// The stored template of (year, kind), if any.
std::optional<NumberTemplate> readTemplate(db::Connection& conn, int tahun, const QString& kode, db::ExecResult* status = nullptr);
// Inserts or overwrites the template's five values.
db::ExecResult saveTemplate(db::Connection& conn, const NumberTemplate& t);

// Years the template screen offers: 2011 to next year.
QList<int> templateYears(const QDate& today);
// Empty when the template may be saved, else the message (texts too wide,
// a year that is not a year, a negative counter).
QString templateRefusal(const NumberTemplate& t);

}  // namespace vendaro::reference
