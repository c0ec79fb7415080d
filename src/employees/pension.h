#pragma once
// The retirement rule every screen shares: the retirement age BUP (empty or
// 0: 56) and the pension date, the first day of the month after the month
// the age is reached; empty without a birth date.
#include <QDate>
#include <optional>

namespace vendaro::employees {

int pensionAge(std::optional<int> bup);
QDate pensionDate(const QDate& born, std::optional<int> bup);

}  // namespace vendaro::employees
