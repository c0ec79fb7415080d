#pragma once
// Time between two dates the way the payroll counts it.
#include <QDate>

namespace vendaro {

// Calendar months of a period with both ends counted: 1 Jan .. 31 Jan is 1,
// 15 Nov 2011 .. 2 Feb 2012 is 4. The days play no part. 0 when a date is empty.
int caribulan(const QDate& awal, const QDate& akhir);

// What a date box holds: nothing (blanks and the separators of an input mask
// only), a date typed dd-MM-yyyy, dd/MM/yyyy, d-M-yyyy, d/M/yyyy or
// yyyy-MM-dd, or a text that is no date ("31-02-2012", "29-02-2011").
struct BoxDate {
    QDate date;
    bool empty = true;
    bool invalid() const { return !empty && !date.isValid(); }
};
BoxDate readBoxDate(const QString& text);
// The date of a date box; invalid when it is empty or no date.
QDate typedDate(const QString& text);
// The message for a box holding no date, naming the box and the text:
// "TANGGAL LAHIR 31-02-2012 TIDAK VALID", "TANGGAL TMT BERLAKU 31-02-2012 TIDAK VALID".
QString invalidDateText(const QString& box, const QString& typed);

// Years, remaining months and remaining days between two dates, as carimasa
// hands them back.
struct Masa {
    int TAHUN = 0;
    int BULAN = 0;
    int TANGGAL = 0;
};

// Whole years from tgl1 to tgl2; a remainder of more than 15 days counts as a
// month, and twelve months as a year. The parts go into *masa when given.
// Empty dates give 0 years, months and days.
int carimasa(const QDate& tgl1, const QDate& tgl2, Masa* masa = nullptr);
Masa carimasaParts(const QDate& tgl1, const QDate& tgl2);

}  // namespace vendaro
