/*
 * Checks the day picker and the two month pickers: which date they highlight, which they answer,
 * and where that answer goes. Dialog tests register a handler with script() under the dialog's
 * name; opening the calendar then runs the handler, which changes the month or year and presses a
 * button. The CalendarModel tests pass in a fixed today, so their dates and year ranges do not
 * depend on the clock. A handler stays registered until it is replaced or cleared, so each
 * script() call has to come before the opening it is meant for.
 */
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>

#include "core/appstate.h"
#include "core/dialogs/calendar.h"
#include "platform/ui/dialogservice.h"

using namespace vendaro;

namespace {

// Scripted handlers drive the dialog by its widgets' object names, as any
// screen's test would.
QComboBox* bulan(QDialog& d) { return d.findChild<QComboBox*>("bulan"); }
// The list counts from 0 and the callers from 1, so June, month 6, is index 5.
void chooseMonth(QDialog& d, int month) { bulan(d)->setCurrentIndex(month - 1); }
// The year widget is a spin box in calendar01 and a list in the other two, under the same object
// name, so both types are looked up. A year missing from the list fails here instead of leaving
// the old year selected.
void chooseYear(QDialog& d, int year) {
    if (auto* box = d.findChild<QSpinBox*>("tahun")) {
        box->setValue(year);
        return;
    }
    auto* list = d.findChild<QComboBox*>("tahun");
    ASSERT_NE(list, nullptr);
    const int i = list->findText(QString::number(year));
    ASSERT_GE(i, 0) << year;
    list->setCurrentIndex(i);
}
// QPushButton::click does nothing on a disabled button, so the dialog would then keep its result.
void click(QDialog& d, const char* name) {
    auto* b = d.findChild<QPushButton*>(name);
    ASSERT_NE(b, nullptr) << name;
    b->click();
}

struct CalendarFixture : ::testing::Test {
    AppState state;
    ui::ScriptedDialogs dialogs;
    void SetUp() override { state.dialogs = &dialogs; }
    // Handler for one dialog name: runs steps, then presses a button.
    void script(const QString& name, std::function<void(QDialog&)> steps, const char* button) {
        // The handler runs after script() has returned, so it captures by value. The button name
        // is kept as a bare pointer and has to be a string literal or something else that lives as
        // long. A null steps just presses the button.
        dialogs.screens[name] = [steps, button](QDialog& d) {
            if (steps) steps(d);
            click(d, button);
            return d.result();
        };
    }
};

}  // namespace

TEST_F(CalendarFixture, DayPickerClampsTheKeptDayToTheMonth) {
    QString captionInFebruary;
    script("calendar", [&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), "31 January 2012");
        chooseMonth(d, 2);
        // Copied out while the dialog is open, since it is gone once calendar() returns.
        captionInFebruary = d.windowTitle();
        // February 2012 starts on a Wednesday: button 4 is the 1st, 32 the 29th.
        auto* dlg = static_cast<CalendarDialog*>(&d);
        // In this month the button index is the day plus 3, so buttons 3 and 33 lie just outside
        // days 1 to 29 and are disabled. Bold marks the highlighted day: the kept 31 shows as 29,
        // on button 32.
        EXPECT_FALSE(dlg->dayButton(3)->isEnabled());
        EXPECT_EQ(dlg->dayButton(4)->text(), "01");
        EXPECT_EQ(dlg->dayButton(32)->text(), "29");
        EXPECT_TRUE(dlg->dayButton(32)->font().bold());
        EXPECT_FALSE(dlg->dayButton(31)->font().bold());
        EXPECT_FALSE(dlg->dayButton(33)->isEnabled());
    }, "oke");
    EXPECT_EQ(calendar(state, QDate(2012, 1, 31)), QDate(2012, 2, 29));
    EXPECT_EQ(captionInFebruary, "29 February 2012");

    // February 2012 first clamps the day to 29, then the change to 2011, not a leap year, clamps
    // it to 28.
    script("calendar", [](QDialog& d) { chooseMonth(d, 2); chooseYear(d, 2011); }, "oke");
    EXPECT_EQ(calendar(state, QDate(2012, 1, 31)), QDate(2011, 2, 28));

    // The clamp leaves the kept day alone: back in a long month it is the 31st again.
    script("calendar", [](QDialog& d) { chooseMonth(d, 2); chooseMonth(d, 3); }, "oke");
    EXPECT_EQ(calendar(state, QDate(2012, 1, 31)), QDate(2012, 3, 31));

    script("calendar", [](QDialog& d) { chooseMonth(d, 4); }, "oke");
    EXPECT_EQ(calendar(state, QDate(2012, 3, 31)), QDate(2012, 4, 30));
}

TEST_F(CalendarFixture, DayButtonSetsTheKeptDay) {
    // Clicking a day replaces the kept 31 with 15, and 15 then survives the change to June because
    // it fits there.
    script("calendar", [](QDialog& d) {
        auto* dlg = static_cast<CalendarDialog*>(&d);
        dlg->buttonOfDay(15)->click();
        EXPECT_EQ(d.windowTitle(), "15 January 2012");
        chooseMonth(d, 6);
    }, "oke");
    EXPECT_EQ(calendar(state, QDate(2012, 1, 31)), QDate(2012, 6, 15));
}

TEST_F(CalendarFixture, MonthPickersAnswerTheFirstOfTheMonth) {
    for (const QString name : {"calendar01", "calendar02"}) {
        const CalendarKind kind = name == "calendar01" ? CalendarKind::Month01 : CalendarKind::Month02;
        script(name, nullptr, "oke");
        // Even with nothing changed the answer is the first of the month, not the starting date:
        // 15 March gives 1 March.
        EXPECT_EQ(calendarAnswer(state, kind, QDate(2012, 3, 15)), QDate(2012, 3, 1)) << name.toStdString();
        script(name, [](QDialog& d) { chooseMonth(d, 6); }, "oke");
        EXPECT_EQ(calendarAnswer(state, kind, QDate(2012, 3, 15)), QDate(2012, 6, 1)) << name.toStdString();
        script(name, [](QDialog& d) { chooseYear(d, 2009); chooseMonth(d, 2); }, "oke");
        EXPECT_EQ(calendarAnswer(state, kind, QDate(2012, 3, 31)), QDate(2009, 2, 1)) << name.toStdString();
    }
    // One entry is logged for each opening, and the loop opens each picker three times.
    EXPECT_EQ(dialogs.texts("exec").count("calendar01"), 3);
}

TEST(CalendarModel, MonthPickerHighlightsTodaysDayAfterTheFirstChange) {
    const QDate today(2012, 5, 31);
    CalendarModel m(CalendarKind::Month01, today);
    m.open(QDate(2012, 3, 15));
    // On opening the starting date itself is highlighted; from the first change on, the day comes
    // from today, here 31, because a month picker keeps no day of its own.
    EXPECT_EQ(m.highlighted(), QDate(2012, 3, 15));
    EXPECT_FALSE(m.keptDay().has_value());
    m.setMonth(7);
    EXPECT_EQ(m.highlighted(), QDate(2012, 7, 31));
    m.setMonth(6);
    EXPECT_EQ(m.highlighted(), QDate(2012, 6, 30));  // today's day, clamped
    EXPECT_EQ(m.answer(), QDate(2012, 6, 1));

    CalendarModel day(CalendarKind::Day, today);
    // A null date opens the day picker on today without keeping a day. The later change to
    // February still uses today's 31, clamped to 29.
    day.open(QDate());
    EXPECT_EQ(day.highlighted(), today);
    EXPECT_FALSE(day.keptDay().has_value());
    day.setMonth(2);
    EXPECT_EQ(day.answer(), QDate(2012, 2, 29));
}

TEST(CalendarModel, YearListsReachFiveYearsPastToday) {
    CalendarModel list(CalendarKind::Day, QDate(2012, 5, 9));
    list.open(QDate(2012, 5, 9));
    // The list runs from 75 years before today to 5 after: 1937 to 2017 is 81 entries with both
    // ends counted.
    EXPECT_EQ(list.yearList().size(), 81);
    EXPECT_EQ(list.yearList().first(), "1937");
    EXPECT_EQ(list.yearList().last(), "2017");

    // The year box starts at 1900 and no longer stops at 2020.
    CalendarModel box(CalendarKind::Month01, QDate(2030, 1, 2));
    // Without a starting date the box opens on today, January 2030, which is why setting 2035
    // answers 1 January 2035.
    box.open(QDate());
    EXPECT_EQ(box.firstYear(), 1900);
    EXPECT_EQ(box.lastYear(), 2035);
    box.setYear(2035);
    EXPECT_EQ(box.answer(), QDate(2035, 1, 1));
    box.setYear(2100);  // past the range: held at its end
    EXPECT_EQ(box.year(), 2035);

    // A starting date outside the list widens it, so "Oke" answers that date.
    CalendarModel old(CalendarKind::Month02, QDate(2012, 5, 9));
    // 1920 lies before the usual first year, 1937, so the list is extended down to it.
    old.open(QDate(1920, 8, 17));
    EXPECT_EQ(old.yearList().first(), "1920");
    EXPECT_EQ(old.answer(), QDate(1920, 8, 1));
}

TEST_F(CalendarFixture, RealDialogsOfferYearsUpToFivePastTheCurrentYear) {
    // These dialogs use the real clock, so the expected last year is computed; the count stays at
    // 81 because both ends move together.
    const int last = QDate::currentDate().year() + 5;
    CalendarDialog day(CalendarKind::Day);
    EXPECT_EQ(day.objectName(), "calendar");
    EXPECT_EQ(day.yearList()->itemText(day.yearList()->count() - 1), QString::number(last));
    EXPECT_EQ(day.yearList()->count(), 81);
    CalendarDialog box(CalendarKind::Month01);
    EXPECT_EQ(box.objectName(), "calendar01");
    EXPECT_GE(box.yearBox()->maximum(), last);
    EXPECT_EQ(box.yearBox()->minimum(), 1900);
    CalendarDialog list(CalendarKind::Month02);
    EXPECT_EQ(list.objectName(), "calendar02");
    // Index 4 is May and index 10 November; the texts are compared exactly, spaces included.
    EXPECT_EQ(list.monthList()->itemText(4), "M E I");
    EXPECT_EQ(list.monthList()->itemText(10), "NOPEMBER");
}

TEST_F(CalendarFixture, OpenedDirectlyTheAnswerGoesIntoGtanggal) {
    const QDate today = QDate::currentDate();
    state.GTANGGAL = QDate(2012, 5, 9);
    // Opened without a starting date it shows today, whatever the box held.
    QDate shown;
    // The highlighted date is read inside the handler, while the dialog is still open and before
    // the button is pressed.
    script("calendar", [&](QDialog& d) { shown = static_cast<CalendarDialog&>(d).model().highlighted(); }, "oke");
    openCalendar(state, CalendarKind::Day);
    EXPECT_EQ(shown, today);
    EXPECT_EQ(state.GTANGGAL, today);

    state.GTANGGAL = QDate(2012, 5, 9);
    // Cancelling leaves GTANGGAL as it was, even though the dialog opened on today and not on that
    // value.
    script("calendar", nullptr, "batal");
    openCalendar(state, CalendarKind::Day);
    EXPECT_EQ(state.GTANGGAL, QDate(2012, 5, 9));

    dialogs.screens.clear();  // closed without a button: as "Batal"
    openCalendar(state, CalendarKind::Month01);
    EXPECT_EQ(state.GTANGGAL, QDate(2012, 5, 9));

    // Reset is an answer, unlike cancel: it stores a null date.
    script("calendar02", nullptr, "reset");
    openCalendar(state, CalendarKind::Month02);
    EXPECT_TRUE(state.GTANGGAL.isNull());

    state.GTANGGAL = QDate(2012, 5, 9);
    script("calendar01", [](QDialog& d) { chooseYear(d, 2011); chooseMonth(d, 11); }, "oke");
    openCalendar(state, CalendarKind::Month01);
    EXPECT_EQ(state.GTANGGAL, QDate(2011, 11, 1));
}

TEST_F(CalendarFixture, FunctionFormsLeaveGtanggalAlone) {
    state.GTANGGAL = QDate(2000, 1, 1);
    script("calendar", nullptr, "reset");
    auto reset = calendar(state, QDate(2012, 1, 31));
    // Reset gives an optional that holds a null date, while cancelling without a starting date
    // gives an empty optional. Callers have to tell the two apart, so presence is checked before
    // the date is read.
    ASSERT_TRUE(reset.has_value());
    EXPECT_TRUE(reset->isNull());
    script("calendar01", nullptr, "reset");
    auto reset01 = calendar01(state);
    ASSERT_TRUE(reset01.has_value());
    EXPECT_TRUE(reset01->isNull());

    // Cancelling hands back the date passed in, so the caller can assign the result without
    // testing it.
    script("calendar", nullptr, "batal");
    EXPECT_EQ(calendar(state, QDate(2012, 1, 31)), QDate(2012, 1, 31));
    EXPECT_FALSE(calendar(state).has_value());  // no date given: a false value
    script("calendar02", nullptr, "batal");
    EXPECT_FALSE(calendar02(state).has_value());
    EXPECT_EQ(state.GTANGGAL, QDate(2000, 1, 1));

    // The procedure form updates the caller's own variable.
    QDate box(2012, 1, 31);
    // This form takes the variable by reference: choosing February turns 31 January into 29
    // February, cancel then leaves that value, and reset makes it null.
    script("calendar", [](QDialog& d) { chooseMonth(d, 2); }, "oke");
    calendar(state, box);
    EXPECT_EQ(box, QDate(2012, 2, 29));
    script("calendar", nullptr, "batal");
    calendar(state, box);
    EXPECT_EQ(box, QDate(2012, 2, 29));
    script("calendar", nullptr, "reset");
    calendar(state, box);
    EXPECT_TRUE(box.isNull());
    EXPECT_EQ(state.GTANGGAL, QDate(2000, 1, 1));
}
