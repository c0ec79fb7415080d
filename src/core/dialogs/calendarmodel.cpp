/*
 * Holds the calendar's state and works out the grid, caption and answer from it. open() fixes the
 * year range and the starting date, and has to come before the setters, which clamp to that range.
 * Year, month and day changes then pass through redraw(), which recomputes the highlighted date
 * that the grid and caption are drawn from.
 */
#include "core/dialogs/calendarmodel.h"

#include <QLocale>
#include <algorithm>

namespace vendaro {

QString calendarName(CalendarKind kind) {
    switch (kind) {
    case CalendarKind::Day: return QStringLiteral("calendar");
    case CalendarKind::Month01: return QStringLiteral("calendar01");
    case CalendarKind::Month02: return QStringLiteral("calendar02");
    }
    return {};
}

int daysInMonth(int year, int month) {
    switch (month) {
    case 2: return QDate::isLeapYear(year) ? 29 : 28;
    case 4:
    case 6:
    case 9:
    case 11: return 30;
    default: return 31;
    }
}

QStringList calendarMonthNames() {
    return {QStringLiteral("JANUARI"), QStringLiteral("FEBRUARI"), QStringLiteral("MARET"),     QStringLiteral("APRIL"),
            QStringLiteral("M E I"),   QStringLiteral("JUNI"),     QStringLiteral("JULI"),      QStringLiteral("AGUSTUS"),
            QStringLiteral("SEPTEMBER"), QStringLiteral("OKTOBER"), QStringLiteral("NOPEMBER"), QStringLiteral("DESEMBER")};
}

CalendarModel::CalendarModel(CalendarKind kind, const QDate& today)
    : kind_(kind), today_(today.isValid() ? today : QDate::currentDate()) {}

void CalendarModel::open(const QDate& start) {
    const QDate s = start.isValid() ? start : today_;
    const int current = today_.year();
    if (kind_ == CalendarKind::Month01) {
        // Typed years from 1900; at least five years past the current one.
        firstYear_ = 1900;
        // With today in 2012 this gives 1900 to 2020, while the other kinds get 1937 to 2017.
        lastYear_ = std::max(2020, current + 5);
    } else {
        firstYear_ = current - 75;
        lastYear_ = current + 5;
    }
    // A starting date outside the range widens it, so the control can show it.
    firstYear_ = std::min(firstYear_, s.year());
    lastYear_ = std::max(lastYear_, s.year());
    year_ = s.year();
    month_ = s.month();
    // Only a day picker opened at a real date keeps that day. In the other cases redraw() falls
    // back to today's day number.
    if (kind_ == CalendarKind::Day && start.isValid())
        keptDay_ = start.day();
    else
        keptDay_.reset();
    draw(s);
}

void CalendarModel::setYear(int year) {
    year_ = std::clamp(year, firstYear_, lastYear_);
    redraw();
}

void CalendarModel::setMonth(int month) {
    month_ = std::clamp(month, 1, 12);
    redraw();
}

void CalendarModel::pressDay(int day) {
    keptDay_ = day;
    redraw();
}

// The day is cut to the month's length, but keptDay_ itself is not changed: a kept 31 shows as 30
// in April and as 31 again in May.
void CalendarModel::redraw() {
    const int day = std::min(keptDay_.value_or(today_.day()), daysInMonth(year_, month_));
    draw(QDate(year_, month_, std::max(day, 1)));
}

void CalendarModel::draw(const QDate& d) { highlighted_ = d; }

// The month pickers ignore the highlighted day, even after a day button was pressed.
QDate CalendarModel::answer() const {
    if (kind_ == CalendarKind::Day) return highlighted_;
    return QDate(year_, month_, 1);
}

QStringList CalendarModel::yearList() const {
    QStringList out;
    for (int y = firstYear_; y <= lastYear_; ++y) out << QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0'));
    return out;
}

int CalendarModel::firstWeekday() const {
    const QDate first(highlighted_.year(), highlighted_.month(), 1);
    // The remainder turns Sunday's 7 into 0, so Sunday becomes 1 and Monday 2, matching the column
    // order of the grid.
    return first.dayOfWeek() % 7 + 1;  // Qt: Monday 1 .. Sunday 7
}

std::array<CalendarCell, 42> CalendarModel::grid() const {
    std::array<CalendarCell, 42> cells{};
    const int w = firstWeekday();
    const int len = daysInMonth(highlighted_.year(), highlighted_.month());
    // February 2012 starts on a Wednesday, so w=4 and len=29: buttons 4 to 32 show days 1 to 29.
    // The longest reach is w=7 with 31 days, ending at button 37, so 42 cells suffice.
    for (int i = 1; i <= 42; ++i) {
        CalendarCell& c = cells[static_cast<size_t>(i - 1)];
        c.shown = w <= i && i < w + len;
        c.day = c.shown ? i - w + 1 : 0;
    }
    return cells;
}

// The locale is fixed so that the caption does not follow the workstation's language.
QString CalendarModel::caption() const {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(highlighted_, QStringLiteral("d MMMM yyyy"));
}

}  // namespace vendaro
