#pragma once
// Reads of the employees' histories shared by the editors and the guest's
// views: the rows each grid lists and the names of codes. Everything here
// only queries, through a read-only handle.
#include <QDate>
#include <QString>

#include "history/readonlydb.h"

namespace vendaro::history {

// The five histories keyed by employee and payroll month.
enum class Dated { Gapok, Fungsional, Eselon, FungsiKhusus, Jiwa };

// The history table of a kind (HISTORIS_GAPOK ...).
QString datedTable(Dated kind);

// The grid rows of an employee, newest payroll month first: rank rows whose
// status and rank are known, position rows whose code is in its tariff table
// (once each, with the name of the code's latest tariff row, column NAMA),
// family-count rows all, with the status name NMSTAWIN (empty when unknown).
db::ResultSet datedRows(const ReadOnlyDb& ro, Dated kind, const QString& nip);

// The education rows that have a level name (column PENDIDIKAN), latest end
// date first, rows without an end date last.
db::ResultSet educationRows(const ReadOnlyDb& ro, const QString& nip);

// The employee's NAMA, empty when there is no master row.
QString employeeName(const ReadOnlyDb& ro, const QString& nip);

// Names of codes: the status, the rank ("NAME  / GRADE" as the rank picker
// gives it), the latest tariff row's name of a position code, an education level.
QString statusName(const ReadOnlyDb& ro, const QVariant& kdstapeg);
QString rankName(const ReadOnlyDb& ro, const QString& kdpangkat);
QString rankPickerName(const ReadOnlyDb& ro, const QString& kdpangkat);
QString positionName(const ReadOnlyDb& ro, Dated kind, const QString& code);
QString educationName(const ReadOnlyDb& ro, int jnsdidik, int kddidik);

// The marital statuses of STAWIN_TBL in code order.
QStringList maritalStatuses(const ReadOnlyDb& ro);

}  // namespace vendaro::history
