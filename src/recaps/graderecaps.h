#pragma once
// The recaps of a run by grade group and by deduction: the salary recap per
// grade group (RKg), the head count by rank (rkppeg), the contribution (iwp),
// housing-savings (TPR), income-tax (rpajak) and health-insurance (repaskes)
// recaps. Each sums the run on the server through the recap builder, with
// its own grade-group IV rule and sub-unit fold.
#include <QDate>
#include <QString>
#include <QStringList>

#include "recaps/recaps.h"

namespace vendaro::recaps {

// Salary recap by grade group: per SKPD (sub-units folded to their top
// parent), per work unit, or the whole region per SSBP code.
enum class GradeMode { Skpd = 1, Satker = 2, Seluruh = 3 };
// "CPNS" KDSTAPEG 3, "PNS" any other status, "SELURUH" every line.
enum class Status { Cpns = 1, Pns = 2, Seluruh = 3 };

// The blank SSBP codes of the payroll lines and the employees' master rows
// take the first SSBP_TBL code, both in one transaction; nothing when no
// line is blank or the first code is blank or missing.
struct SsbpFill {
    qint64 lines = 0, masters = 0;
    QString error;
};
SsbpFill fillBlankSsbp(db::Connection& c);

// The "code name" entries of the range lists: per SKPD the run's SKPD after
// the fold, per work unit those of the picked SKPD (code padded to 15).
QStringList gradeUnits(db::Connection& c, const Run& run, GradeMode mode, const QString& pickedSkpd, QString* error = nullptr);

// RKg; from/to are the unit codes of the range (ignored for Seluruh). The
// whole-region mode fills the blank SSBP codes first.
Recap rekapGajiGolongan(db::Connection& c, const Run& run, GradeMode mode, Status status, const QString& from, const QString& to);
QString statusTitle(Status status);

// rkppeg: every rank of groups I-IV with its counts of the month's monthly
// run, of every SKPD (skpd empty) or one.
Recap rekapPegawaiGol(db::Connection& c, const QDate& month, const QString& skpd, const QString& skpdName);

// iwp: per SKPD, sub-units folded to their top parent. shownSkpd is the
// code of the SKPD list (for the layout only).
Recap rekapIwp(db::Connection& c, const Run& run, const QString& shownSkpd);

// TPR: lines with a housing-savings deduction; every SKPD (skpd empty),
// the work units of one SKPD, or one work unit (satker given).
Recap rekapTaperum(db::Connection& c, const Run& run, const QString& skpd, const QString& satker);

enum class Scope { Seluruh = 1, Skpd = 2, Satker = 3 };

// cetakan: the landscape recap by grade group of the whole region (one row
// per SSBP code), one SKPD (with its direct sub-units when withSubUnits, each
// line once) or one work unit; signatures and unit name as variables.
Recap rekapGajiBaru(db::Connection& c, const Run& run, Scope scope, const QString& skpd, const QString& satker, bool withSubUnits);
// rpajak: head counts and income tax per grade group.
Recap rekapPajak(db::Connection& c, const Run& run, Scope scope);

// The health-insurance amount of a line `g`: 0 without a contribution, the
// stored deduction, else 2% of the contribution base rounded half up.
QString askesAmountSql();
// repaskes; from/to: the SKPD range (Per SKPD) or work-unit range (Per Satker).
Recap rekapAskes(db::Connection& c, const Run& run, Scope scope, const QString& from, const QString& to);

// rkp: the salary recap read from the recap views: the whole region, every
// SKPD (skpd empty) or one, or one work unit (scope Satker with a satker;
// without one it prints as per SKPD).
Recap rekapGajiViews(db::Connection& c, const Run& run, Scope scope, const QString& skpd, const QString& satker);

// The rice delivery order over the lines with rice in kind (PBULOG > 0):
// DOBERAS per SSBP code, SKPD or work unit (from..to for the last two).
Recap doBeras(db::Connection& c, const Run& run, Scope scope, const QString& from, const QString& to);
// NOMINATIF: a line per employee of the range, rank order within the work
// unit; a rank missing from PANGKAT_TBL keeps its line with a blank NMGOL.
Recap nominatifBeras(db::Connection& c, const Run& run, Scope scope, const QString& from, const QString& to);
// rek: kilograms per grade group per SKPD or work unit of the range.
Recap berasPerUnit(db::Connection& c, const Run& run, Scope scope, const QString& from, const QString& to);

}  // namespace vendaro::recaps
