/*
 * Adds the retirement age and one more month to the birth date, then takes that month's first day.
 */
#include "employees/pension.h"

namespace vendaro::employees {

int pensionAge(std::optional<int> bup) { return bup && *bup > 0 ? *bup : 56; }

QDate pensionDate(const QDate& born, std::optional<int> bup) {
    if (!born.isValid()) return {};
    // Born 15-03-1970 without bup: 56 * 12 + 1 = 673 months give 15-04-2026, so the result is
    // 01-04-2026.
    const QDate d = born.addMonths(pensionAge(bup) * 12 + 1);
    return QDate(d.year(), d.month(), 1);
}

}  // namespace vendaro::employees
