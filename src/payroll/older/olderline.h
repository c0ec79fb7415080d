#pragma once
// Writing a payroll line (FGAJI) of the older programs: the master's columns
// copied from MSTPEGAWAI in the same statement, the computed values bound.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro::payroll::older {

// The 30 amounts of a payroll line, GAPOK to BERSIH, in column order.
inline constexpr std::array<const char*, 30> kLineAmounts = {
    "GAPOK",  "TJISTRI", "TJANAK",   "TJTPP",    "TJESELON", "TJFUNGSI", "TJSTRUK",   "TJGURU",
    "TJLANGKA", "TJTKD", "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES",   "TJUMUM",
    "TBULAT", "KOTOR",   "PIWP",     "PASKES",   "PPAJAK",   "PBULOG",   "PTAPERUM",  "PSEWA",
    "PHUTANG", "PKORPRI", "PIRDHATA", "PKOPERASI", "POTONGAN", "BERSIH"};

// Columns 1 to 69 of a payroll line, TGLGAJI to CATATAN, in column order.
inline constexpr std::array<const char*, 69> kPayrollColumns = {
    "TGLGAJI", "KDJNSTRANS", "NIP", "NAMA", "GLRDEPAN", "GLRBELAKANG", "KDJENKEL", "TGLLHR", "KDSTAWIN", "JISTRI",
    "JANAK", "KDSTAPEG", "TMTSTOP", "KDPANGKAT", "MASKER", "PRSNGAPOK", "TMTTABEL", "KDESELON", "KDFUNGSI", "KDGURU",
    "KDSTRUK", "KDBERAS", "KDLANGKA", "KDTERPENCIL", "KDTKD", "KDTJKHUSUS", "KDKORPRI", "KDKOPERASI", "KDIRDHATA",
    "GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU", "TJLANGKA", "TJTKD",
    "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM", "TBULAT", "KOTOR", "PIWP", "PASKES",
    "PPAJAK", "PBULOG", "PTAPERUM", "PSEWA", "PHUTANG", "PKORPRI", "PIRDHATA", "PKOPERASI", "POTONGAN", "BERSIH",
    "NODOSIR", "KDSSBP", "KDSKPD", "KDSATKER", "NPWP", "NIPLAMA", "KDHITUNG", "KODEBYR", "NOREK", "CATATAN"};

using Values = std::vector<std::pair<QString, QVariant>>;

// INSERT INTO FGAJI (given columns, master columns) SELECT the bound values and
// the master's columns of the employee. Column names are the program's own.
db::ExecResult insertLineFromMaster(db::Connection& conn, const QString& nip, const Values& values,
                                    const QStringList& masterColumns);

// " 1234": a count right-aligned in five characters.
QString count5(qint64 n);

}  // namespace vendaro::payroll::older
