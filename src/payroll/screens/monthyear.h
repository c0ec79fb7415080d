#pragma once
// The salary month and year lists of the run screens: "JANUARI" to
// "DESEMBER" with today's month chosen, and the years 2005 to five years past
// today's with today's year chosen (2006 when today's year is earlier).
#include <QDate>

class QComboBox;

namespace vendaro::payroll {

void fillMonthList(QComboBox* box, const QDate& today);
void fillYearList(QComboBox* box, const QDate& today);
// The first day of the chosen month and year; empty when a list is empty.
QDate chosenMonth(const QComboBox* months, const QComboBox* years);

}  // namespace vendaro::payroll
