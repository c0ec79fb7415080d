/*
 * Finds the month a pay change counts from, using the region's cut-off day or 20 when none is set.
 */
#include "employees/effectivemonth.h"

#include "platform/db/connection.h"

namespace vendaro::employees {

int cutOffDay(db::Connection& conn) {
    const int v = conn.scalar(QStringLiteral("SELECT TGLBATAS FROM PEMDA LIMIT 1")).toInt();
    return v > 0 ? v : 20;
}

QDate effectiveMonth(const QDate& today, int cutOff) {
    if (cutOff <= 0) cutOff = 20;
    // The cut-off day itself still counts: with 20, 20 March gives 1 April and 21 March gives 1
    // May.
    return firstOfMonth(today).addMonths(today.day() <= cutOff ? 1 : 2);
}

QString effectiveMonthRefusal(const QDate& month, const QString& box) {
    return month.isValid() ? QString() : box + QStringLiteral(" HARUS DIISI");
}

QDate firstOfNextMonth(const QDate& today) { return firstOfMonth(today).addMonths(1); }

}  // namespace vendaro::employees
