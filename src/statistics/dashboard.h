#pragma once
// The executive dashboard's statistics: for one half-year, month by month,
// the head counts and net pay of the stored runs of the whole region, as the
// table set aaa and the chart set SampleData.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro::statistics {

struct Statistic {
    QString entry;         // in the report list
    QString title;         // the chart's title
    int type;              // the chart type each draw starts in
    QStringList headers;   // of the table, from its first column
    QStringList series;    // value columns of aaa charted
    QStringList legends;
    bool highlight;
    bool pay;              // sums of rupiah, charted in whole millions
};
// The nine statistics in report-list order (list positions 2 to 10).
const std::vector<Statistic>& statistics();
// "1 = Grafik Pie" ... "14 = Horiz Stacked Bar".
const QStringList& chartTypes();
// The type a chart is drawn as: the unspecified type 3 draws as a line.
int drawnType(int type);

// The year list: this year and the five before it, newest first.
QStringList yearList(const QDate& today);
// "Semester 2 tahun 2010".
QString subtitle(int semester, int year);
// "Mei ,10": Indonesian month, blank, comma, two-digit year.
QString monthLabel(const QDate& d);
// The stop of a draw: "Tahun Belum di Pilih !!", "Semester Belum di Pilih !!" or "".
QString drawRefusal(bool yearChosen, bool semesterChosen);

struct Drawn {
    db::ResultSet aaa;         // the table
    db::ResultSet sample;      // period, pdesc, series (totals behind where the statistic has one)
    QString subtitle;          // with " ( dalam juta )" for pay
    QString error;             // "DATA GAGAL DIBACA": nothing replaced
};
// statistic: 0..8 of statistics(); semester 1 or 2.
Drawn draw(db::Connection& c, int statistic, int year, int semester);

}  // namespace vendaro::statistics
