#pragma once
// What the calendar dialogs show and answer, without widgets: the shown year
// and month, the kept day, the highlighted date and the 42-button grid.
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace vendaro {

enum class CalendarKind {
    Day,      // calendar: answers a full date
    Month01,  // calendar01: month picker with a year box
    Month02,  // calendar02: month picker with a year list
};

// "calendar", "calendar01", "calendar02": the dialog's object name.
QString calendarName(CalendarKind kind);
// Days of month m in year y.
int daysInMonth(int year, int month);
// Month names of the month list, "JANUARI" .. "M E I" .. "DESEMBER".
QStringList calendarMonthNames();

struct CalendarCell {
    bool shown = false;
    int day = 0;  // day number on a shown button
};

class CalendarModel {
public:
    // today: the workstation's date (its year bounds the year lists).
    CalendarModel(CalendarKind kind, const QDate& today);

    // Opens at start; an empty or null date opens at today.
    void open(const QDate& start);

    void setYear(int year);    // a year chosen in the list or typed in the box
    void setMonth(int month);  // 1..12
    void pressDay(int day);    // a day button

    CalendarKind kind() const { return kind_; }
    int year() const { return year_; }
    int month() const { return month_; }
    std::optional<int> keptDay() const { return keptDay_; }
    QDate highlighted() const { return highlighted_; }
    // What "Oke" answers: the highlighted date, or day 1 of the shown month.
    QDate answer() const;

    // Years of the drop-down list (calendar, calendar02) or the range of the
    // year box (calendar01), rising; always including the starting year.
    int firstYear() const { return firstYear_; }
    int lastYear() const { return lastYear_; }
    QStringList yearList() const;

    // Buttons 1..42 (index 0..41) for the highlighted date.
    std::array<CalendarCell, 42> grid() const;
    // Weekday of the first of the shown month, Sunday 1 .. Saturday 7.
    int firstWeekday() const;
    // Window caption: the highlighted date written out, "16 February 2012".
    QString caption() const;

private:
    void redraw();
    void draw(const QDate& d);

    CalendarKind kind_;
    QDate today_;
    int year_ = 0, month_ = 1;
    std::optional<int> keptDay_;
    QDate highlighted_;
    int firstYear_ = 0, lastYear_ = 0;
};

}  // namespace vendaro
