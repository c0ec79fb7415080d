#pragma once
// How a result set's values land in spreadsheet cells: text, numbers, dates
// (as day numbers with a date format) or blank for nulls.
#include <QDate>
#include <QDateTime>
#include <QString>

#include "platform/db/resultset.h"

namespace vendaro::sheet {

struct Cell {
    enum Kind { Blank, Text, Number, Date, DateTime };
    Kind kind = Blank;
    QString text;       // Text
    double number = 0;  // Number; Date and DateTime as the day number (see serialOf)
    bool whole = false; // a Number that is a whole number
    qint64 integer = 0; // its value when whole
};

// The cell for row r, column c. The column's declared type decides (a DECIMAL
// read as text is still a number); sets built in code go by the values' types.
// Text loses its trailing blanks; empty text and zero dates are blank. Whole numbers too large
// to be held exactly in a spreadsheet number stay text, so no digit is lost;
// so do dates before 1900, which spreadsheets cannot number.
Cell cellAt(const db::ResultSet& rs, int r, int c);

// True when rs with its header row fits maxRows rows and maxColumns columns;
// otherwise false with *error naming the limit ("... UNTUK <what> ...").
bool fitsSheet(const db::ResultSet& rs, int maxRows, int maxColumns, const QString& what, QString* error);

// Spreadsheet day number of the 1900 date system (1 January 1900 is 1,
// 1 March 1900 is 61, as spreadsheet programs count). Needs a date from 1900 on.
double serialOf(const QDate& d);
double serialOf(const QDateTime& dt);

inline constexpr const char* kDateFormat = "dd-mm-yyyy";
inline constexpr const char* kDateTimeFormat = "dd-mm-yyyy hh:mm:ss";

}  // namespace vendaro::sheet
