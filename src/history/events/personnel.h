#pragma once
// Personnel lists and views over the employee master and the payroll lines:
// retirement-age list, work-unit list, stop-date list, birthdays, an
// employee's stored payroll lines, the income letter's facts and the list of
// masters that differ from the last monthly line.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/db/connection.h"
#include "core/runkind.h"

namespace vendaro::history {

// Month lists "JANUARI" .. "DESEMBER" and the years 2010 to 2020, reaching
// five years past the current one when that is later.
QStringList monthEntries();
QStringList yearEntries(const QDate& today);
// First day of month m (1..12) of year y; empty when either is not chosen.
QDate payrollMonth(int month, int year);

// Name of a functional position (JABATAN_TBL) or eselon (ESELON_TBL) by code,
// from the row in force at the date (the newest row when none is in force yet);
// empty when the code has no row.
QString positionName(db::Connection& c, const QString& kdjabatan, const QDate& at);
QString eselonName(db::Connection& c, const QString& kdeselon, const QDate& at);

// bup: employees whose birth date plus BUP years falls in the month; an
// employee without a functional post is listed too (NMJABATAN empty).
db::ResultSet bupList(db::Connection& c, int month, int year, db::ExecResult* st = nullptr);

// listpegawaipersatker: every employee of one work unit.
db::ResultSet satkerList(db::Connection& c, const QString& kdsatker, db::ExecResult* st = nullptr);

// daftarpegawaistop: employees whose salary stops, within the user's SKPDs.
// Kinds 1, 3 and 7 take the stop dates within the month; the other kinds the
// planned date exactly.
struct StopListQuery {
    int kind = 1;
    QDate month;    // first day of the chosen month (kinds 1, 3, 7)
    QDate planned;  // "Tanggal Rencana Bayar" (kinds 2, 4, 5, 6)
    QString user;
};
// The date the list compares (MTGLGAJI); empty when it is not given.
QDate stopListDate(const StopListQuery& q);
db::ResultSet stopList(db::Connection& c, const StopListQuery& q, db::ExecResult* st = nullptr);

// ultah: one line per employee born on the day and month of `day`, oldest first.
QStringList birthdayLines(db::Connection& c, const QDate& day, db::ExecResult* st = nullptr);
// A line: the name padded to 50, " ", dd-MM-yyyy, "  (", the age in 2, " thn)".
QString birthdayLine(const QString& nama, const QDate& born, const QDate& day);

// formdisplaydata: the master's facts and the employee's payroll lines.
struct SalaryHistory {
    QString nama;
    QDate tgllhr, tmtcapeg;
    db::ResultSet lines;  // NIP, TGLGAJI, NMGAJI, KDJNSTRANS
};
SalaryHistory salaryHistory(db::Connection& c, const QString& nip);
db::ResultSet salaryLine(db::Connection& c, const QString& nip, const QDate& tglgaji, int kind);

// formpenghasilan: the latest monthly line and the titles the letter prints.
struct IncomeLetter {
    db::ResultSet line;  // every column of the latest kind-1 line; at most one row
    QString jabatan;     // MJABATAN
    QString golongan;    // MNMGOLONGAN
};
// "Staff" with both allowances 0, "Eselon <code>" with an eselon allowance,
// the position's name with a functional allowance (it wins over the eselon).
QString letterTitle(int64_t tjeselon, int64_t tjfungsi, const QString& kdeselon, const QString& nmjabatan);
IncomeLetter incomeLetter(db::Connection& c, const QString& nip);

// daftarmutasi: masters that differ from their line of the last monthly run
// before `month`. kind 1 base salary / rank, 2 family count, 3 position
// allowances, 4 work unit. Returns the comparison month in *compared.
QString mutationLayout(int kind);
db::ResultSet masterChanges(db::Connection& c, const QDate& month, int kind, QDate* compared = nullptr,
                            db::ExecResult* st = nullptr);

}  // namespace vendaro::history
