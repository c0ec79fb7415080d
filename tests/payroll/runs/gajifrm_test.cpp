/*
 * Drives the payroll run form through its own widgets and checks what it lists, what a run stores
 * in FGAJI and what the user is told. Two tests build the form directly with 9 May 2012 as the
 * current date; the other two reach it through the screen registry and through the operator
 * screen. Dialogs are answered by scripts kept by screen name in env.dialogs.screens, so a script
 * has to be in place before the click or call that opens its dialog.
 */
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include "access/layaroperator.h"
#include "core/dialogs/calendar.h"
#include "core/register.h"
#include "payroll/register.h"
#include "payroll/screens/gajifrm.h"
#include "runenv.h"

using namespace runtest;

namespace {
// Keeps the list order, so a comparison with a QStringList checks the order of the entries as well
// as their texts.
QStringList entries(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}
}  // namespace

TEST(GajiFrm, ListsAndThePlannedDate) {
    RunEnv env("frm_lists");
    registerCoreScreens(env.registry);
    // The date passed in preselects MEI and 2012 and ends the year list at 2012 + 5 = 2017.
    payroll::GajiFrm frm(env.state, nullptr, payroll::payrollRuns(), QDate(2012, 5, 9));
    EXPECT_EQ(frm.objectName(), "gajifrm");
    EXPECT_EQ(frm.windowTitle(), "Pembentukan Daftar Gaji");
    EXPECT_EQ(entries(frm.monthList()).size(), 12);
    EXPECT_EQ(frm.monthList()->itemText(10), "NOPEMBER");
    EXPECT_EQ(frm.monthList()->currentText(), "MEI");
    EXPECT_EQ(frm.yearList()->itemText(0), "2005");
    EXPECT_EQ(frm.yearList()->itemText(frm.yearList()->count() - 1), "2017");
    EXPECT_EQ(frm.yearList()->currentText(), "2012");
    EXPECT_EQ(entries(frm.kindList()),
              (QStringList{"1 GAJI INDUK", "2 GAJI SUSULAN", "3 GAJI 13", "4 KEKURANGAN GAJI", "5 RAPEL",
                           "6 UANG DUKA", "7 GAJI TERUSAN"}));
    EXPECT_EQ(frm.kindList()->currentIndex(), 0);
    // op holds 001 and 003: 002 is not offered.
    EXPECT_EQ(entries(frm.skpdList()), (QStringList{"SELURUH SKPD", "001 DINAS 001", "003 DINAS 003"}));
    EXPECT_EQ(frm.skpdList()->currentIndex(), 0);
    EXPECT_TRUE(frm.statusLabel()->isHidden());
    EXPECT_EQ(frm.progressBar()->value(), 0);

    // The planned payment date belongs to kinds 2, 4, 5 and 6.
    EXPECT_TRUE(frm.rencanaLabel()->isHidden());
    // List positions count from 0, so a kind sits at its number less one: index 1 is kind 2, index
    // 2 is kind 3 and index 5 is kind 6.
    frm.kindList()->setCurrentIndex(1);
    // The test never shows the form, so isVisible() would be false even for a widget that is
    // switched on. isHidden() reads the widget's own state.
    EXPECT_FALSE(frm.rencanaLabel()->isHidden());
    EXPECT_FALSE(frm.rencanaBox()->isHidden());
    EXPECT_FALSE(frm.calendarButton()->isHidden());
    EXPECT_TRUE(frm.rencanaBox()->text().isEmpty());
    frm.kindList()->setCurrentIndex(2);
    EXPECT_TRUE(frm.rencanaLabel()->isHidden());
    EXPECT_TRUE(frm.calendarButton()->isHidden());
    frm.kindList()->setCurrentIndex(5);

    // The day picker opens at today; its answer goes into the box, "Batal" keeps it.
    QDate shownAt;
    // The month is read before the clicks, to record what the picker opened with. Day 15 exists in
    // every month, so the expected date is valid whenever the test runs.
    env.dialogs.screens["calendar"] = [&](QDialog& d) {
        auto& cal = static_cast<CalendarDialog&>(d);
        shownAt = QDate(cal.yearList()->currentText().toInt(), cal.monthList()->currentIndex() + 1, 1);
        QTest::mouseClick(cal.buttonOfDay(15), Qt::LeftButton);
        QTest::mouseClick(cal.okeButton(), Qt::LeftButton);
        return d.result();
    };
    QTest::mouseClick(frm.calendarButton(), Qt::LeftButton);
    const QDate today = QDate::currentDate();
    EXPECT_EQ(shownAt, QDate(today.year(), today.month(), 1));
    EXPECT_EQ(frm.rencanaBox()->text(), QDate(today.year(), today.month(), 15).toString("dd-MM-yyyy"));
    // The box still holds the 15th from the first pick, so an unchanged text shows that cancelling
    // neither clears nor replaces it.
    env.dialogs.screens["calendar"] = clicking("batal");
    QTest::mouseClick(frm.calendarButton(), Qt::LeftButton);
    EXPECT_EQ(frm.rencanaBox()->text(), QDate(today.year(), today.month(), 15).toString("dd-MM-yyyy"));
    EXPECT_EQ(frm.choice().rencana, QDate(today.year(), today.month(), 15));
}

TEST(GajiFrm, CreateFormsTheChosenRunAndReports) {
    RunEnv env("frm_create");
    payroll::GajiFrm frm(env.state, nullptr, payroll::payrollRuns(), QDate(2012, 5, 9));
    frm.skpdList()->setCurrentIndex(2);  // 003
    QTest::mouseClick(frm.createButton(), Qt::LeftButton);
    // Of employees 8 to 11 in SKPD 003, 8 belongs to the continued-pay run and 11 takes effect
    // only in June, which leaves 9 and 10.
    EXPECT_EQ(env.nips(1), (QStringList{"09", "10"}));
    // One message only: employee 5, who would be named as left out, belongs to SKPD 001 and is
    // outside this scope.
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{payroll::closingMessage(2)});
    EXPECT_TRUE(frm.statusLabel()->isHidden());
    EXPECT_EQ(frm.statusLabel()->text(), "Proses :      2");
    EXPECT_EQ(frm.progressBar()->value(), frm.progressBar()->maximum());
    EXPECT_TRUE(frm.isEnabled());

    // The selections stay: kind 7 for the same month and scope.
    frm.kindList()->setCurrentIndex(6);
    // Employee 8's continued pay stops on 1 June, so May still gives a line.
    QTest::mouseClick(frm.createButton(), Qt::LeftButton);
    EXPECT_EQ(env.nips(7), QStringList{"08"});

    // A posting without a planned payment date is told so and posts nothing.
    env.dialogs.shown.clear();
    // Index 3 is kind 4, which needs the planned date; nothing has filled that box in this form.
    frm.kindList()->setCurrentIndex(3);
    QTest::mouseClick(frm.createButton(), Qt::LeftButton);
    EXPECT_EQ(env.dialogs.texts("message"), QStringList{"TANGGAL RENCANA BAYAR TIDAK VALID\nISI DENGAN FORMAT dd-mm-yyyy"});
    EXPECT_TRUE(env.nips(4).isEmpty());

    QTest::mouseClick(frm.exitButton(), Qt::LeftButton);
    EXPECT_EQ(frm.result(), QDialog::Rejected);
}

// No date is passed here, so the year list follows the real clock and the expected last year is
// worked out from it.
TEST(GajiFrm, OpenedByNameWithTheYearsAheadOfToday) {
    RunEnv env("frm_name");
    registerPayrollScreens(env.registry);
    QStringList years;
    env.dialogs.screens["gajifrm"] = [&](QDialog& d) {
        years = entries(d.findChild<QComboBox*>("tahun"));
        return clicking("exit")(d);
    };
    EXPECT_TRUE(env.registry.open("gajifrm", env.state));
    // Has to be an ASSERT: back() on an empty list is undefined, and the list stays empty if the
    // script never ran.
    ASSERT_FALSE(years.isEmpty());
    EXPECT_EQ(years.back(), QString::number(QDate::currentDate().year() + 5));
}

TEST(GajiFrm, TheOperatorItemOpensIt) {
    RunEnv env("frm_operator");
    registerPayrollScreens(env.registry);
    insert(env.conn(), "HAK_AKSES", {{"PEMAKAI", "op"}, {"KODEAKSES", "21"}});
    bool opened = false;
    // The flag turns true only if a dialog ran under this name and carried the form's title, so it
    // covers both.
    env.dialogs.screens["gajifrm"] = [&](QDialog& d) {
        opened = d.windowTitle() == "Pembentukan Daftar Gaji";
        return clicking("exit")(d);
    };
    Layaroperator screen(env.state);
    screen.openItem("21");
    EXPECT_TRUE(opened);
}
