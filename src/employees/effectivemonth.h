#pragma once
// The month from which a pay change counts, by the region's cut-off day.
#include <QDate>
#include <QString>

namespace vendaro {
namespace db { class Connection; }
}

namespace vendaro::employees {

// TGLBATAS of PEMDA; 20 when it is NULL, 0 or missing.
int cutOffDay(db::Connection& conn);
// First day of next month when today's day is at most the cut-off, else the month after.
QDate effectiveMonth(const QDate& today, int cutOff);
// The month a new employee's data count from: the first day of next month.
QDate firstOfNextMonth(const QDate& today);
// The refusal of a pay save without an effective month (no run would ever
// take the employee), naming the box that holds it; empty when there is one.
QString effectiveMonthRefusal(const QDate& month, const QString& box);
// First day of the date's month.
inline QDate firstOfMonth(const QDate& d) { return d.isValid() ? QDate(d.year(), d.month(), 1) : QDate(); }

}  // namespace vendaro::employees
