#pragma once
// Dates, amounts, codes and names as words on salary lists, recaps, payment
// orders and deposit slips. Pure functions: they read and set nothing else.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/common/decimal.h"

namespace vendaro {

// Month name in capitals, 1 "JANUARI" .. 11 "NOPEMBER" .. 12 "DESEMBER"; "" outside 1..12.
QString namabulan(int month);
// The twelve month names in capitals, "JANUARI" first, as month lists show them.
const QStringList& monthNames();

// "NOPEMBER 2011": month name, a blank, the four-digit year. "" for an empty date.
QString tanggal(const QDate& d);
// "07 OKTOBER 2011": two-digit day, a blank, tanggal(d). "" for an empty date.
QString ctanggal(const QDate& d);

// The amount in Indonesian words, rounded to whole cents, every word followed by
// a blank ("Seribu Lima Ratus Rupiah "); 0 gives "". Amounts up to
// 999 trillion are written (trillions as "Triliun "); larger ones give "".
// A negative amount is written as "Minus " and the words of its size.
QString terbilang(const Decimal& amount);
QString terbilang(int64_t rupiah);

// The digits of n, padded with "0" on the left to six characters; longer
// numbers come out whole. A negative number keeps its sign in front ("-00005").
QString strzero(int64_t n);

// Grade-group digit (the first character of c) as a Roman numeral: "1" "I",
// "2" "II", "3" "III", "4" "IV", "6" "VI"; anything else a single blank.
QString konvgol(const QString& c);

// Name with its academic titles: "Drs.NAMA,M.Si", "NAMA,SE, M.Si". Titles
// lose the commas they are stored with ("Drs,", ",M.Si"); several back
// titles keep the commas between them. A name that already holds its titles
// (a monthly run's line, "Drs, NAMA ,M.Si") gets each of them once. A null
// title counts as empty, and so does a null name.
QString gelar(const QString& nama, const QString& gelarDepan, const QString& gelarBelakang);

}  // namespace vendaro
