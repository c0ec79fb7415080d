#include <gtest/gtest.h>

#include "core/datearith.h"

using namespace vendaro;

TEST(Caribulan, BothEndsCounted) {
    struct Case { QDate awal, akhir; int months; };
    const Case cases[] = {
        {QDate(2012, 1, 1), QDate(2012, 1, 31), 1},
        {QDate(2012, 1, 31), QDate(2012, 1, 1), 1},   // days play no part
        {QDate(2011, 11, 15), QDate(2012, 2, 2), 4},
        {QDate(2012, 1, 1), QDate(2012, 12, 1), 12},
        {QDate(2011, 12, 1), QDate(2012, 1, 1), 2},
        {QDate(2012, 3, 1), QDate(2012, 2, 28), 0},   // ends the month before it starts
        {QDate(2012, 3, 1), QDate(2011, 12, 31), -2},
        {QDate(), QDate(2012, 1, 1), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(caribulan(c.awal, c.akhir), c.months) << c.awal.toString(Qt::ISODate).toStdString() << " " << c.akhir.toString(Qt::ISODate).toStdString();
}

TEST(Carimasa, YearsMonthsDaysWithTheFifteenDayRule) {
    struct Case { QDate tgl1, tgl2; int tahun, bulan, tanggal; };
    const Case cases[] = {
        {QDate(2000, 1, 1), QDate(2012, 1, 1), 12, 0, 0},
        // borrow 31 days (December) then 12 months; 21 days > 15 counts a month
        {QDate(1980, 3, 20), QDate(2012, 1, 10), 31, 10, 21},
        // 11 years 11 months 17 days: the month makes a year
        {QDate(2000, 6, 15), QDate(2012, 6, 1), 12, 0, 17},
        // borrow February 2011 (28 days): 0 years, 1 month, -2 days
        {QDate(2011, 1, 31), QDate(2011, 3, 1), 0, 1, -2},
        // February of a year divisible by 4: 29 days
        {QDate(2012, 1, 31), QDate(2012, 3, 1), 0, 1, -1},
        // exactly 15 days is no month; 16 is
        {QDate(2010, 1, 1), QDate(2012, 1, 16), 2, 0, 15},
        {QDate(2010, 1, 1), QDate(2012, 1, 17), 2, 1, 16},
        // borrowing the month before May gives 30 days
        {QDate(2011, 4, 20), QDate(2011, 5, 10), 0, 1, 20},
        {QDate(2011, 4, 20), QDate(2011, 5, 5), 0, 0, 15},
        {QDate(1990, 5, 5), QDate(2012, 5, 4), 22, 0, 29},
        {QDate(), QDate(2012, 1, 1), 0, 0, 0},
    };
    for (const Case& c : cases) {
        Masa m{99, 99, 99};
        const int years = carimasa(c.tgl1, c.tgl2, &m);
        const QString label = c.tgl1.toString(Qt::ISODate) + " " + c.tgl2.toString(Qt::ISODate);
        EXPECT_EQ(years, c.tahun) << label.toStdString();
        EXPECT_EQ(m.TAHUN, c.tahun) << label.toStdString();
        EXPECT_EQ(m.BULAN, c.bulan) << label.toStdString();
        EXPECT_EQ(m.TANGGAL, c.tanggal) << label.toStdString();
    }
    EXPECT_EQ(carimasa(QDate(1980, 3, 20), QDate(2012, 1, 10)), 31);
}

// A date box holds nothing, a date, or a text that is no date; only the last
// gets the message naming the box and the text.
TEST(TypedDates, EmptyDateOrNoDate) {
    struct Case {
        QString typed;
        bool empty;
        QDate date;
    };
    const Case cases[] = {
        {"", true, {}},
        {"   ", true, {}},
        {"--", true, {}},  // an input mask's separators only
        {"__-__-____", true, {}},
        {"29-02-2012", false, QDate(2012, 2, 29)},
        {" 1-3-2012 ", false, QDate(2012, 3, 1)},
        {"01/03/2012", false, QDate(2012, 3, 1)},
        {"2012-03-01", false, QDate(2012, 3, 1)},
        {"31-02-2012", false, {}},
        {"29-02-2011", false, {}},
        {"31-04-2012", false, {}},
        {"00-01-2012", false, {}},
        {"12-13-2012", false, {}},
        {"tanggal", false, {}},
    };
    for (const Case& c : cases) {
        const BoxDate d = readBoxDate(c.typed);
        EXPECT_EQ(d.empty, c.empty) << c.typed.toStdString();
        EXPECT_EQ(d.date, c.date) << c.typed.toStdString();
        EXPECT_EQ(d.invalid(), !c.empty && !c.date.isValid()) << c.typed.toStdString();
        EXPECT_EQ(typedDate(c.typed), c.date) << c.typed.toStdString();
    }
    EXPECT_EQ(invalidDateText("Tanggal Lahir", " 31-02-2012 "), "TANGGAL LAHIR 31-02-2012 TIDAK VALID");
    EXPECT_EQ(invalidDateText("TMT BERLAKU", "29-02-2011"), "TANGGAL TMT BERLAKU 29-02-2011 TIDAK VALID");
    EXPECT_EQ(invalidDateText("Tgl Keputusan", "31-02-2012"), "TGL KEPUTUSAN 31-02-2012 TIDAK VALID");
}
