#pragma once
// Payment orders of a stored run: numbering every work unit (SPM) or SKPD
// (SP2D) of the run, the listings of the stored numbers, and the SPM print
// set with its account labels.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/connection.h"
#include "recaps/recaps.h"
#include "reference/ordernumbers.h"
#include "core/runkind.h"

namespace vendaro::treasury {

using recaps::Recap;
using recaps::Run;

// The run of the selection (month 1-12, year, 0 for none; kind 1-based):
// "" or the message that stops the work.
QString runRefusal(int kind, int month, int year, const QDate& planned, Run* run);

using Shown = std::function<void(const QString&)>;
// Numbers every work unit of the run in code order.
reference::OrderNumbering createSpmNumbers(db::Connection& c, const Run& run, const QDate& today, const Shown& shown = {});
// Numbers every SKPD of the run (skpd empty) or the one SKPD, in code order.
reference::OrderNumbering createSp2dNumbers(db::Connection& c, const Run& run, const QString& skpd, const QDate& today,
                                            const Shown& shown = {});
// Numbers the SKPD of the monthly run of October 2011 that have none.
reference::OrderNumbering setnomorsp2d(db::Connection& c, const QDate& today);

// The stored numbers of the run for the spreadsheet: SPM by SKPD and work
// unit (units lacking their table rows left out), SP2D by the number's text.
db::ResultSet spmListing(db::Connection& c, const Run& run, QString* error = nullptr);
db::ResultSet sp2dListing(db::Connection& c, const Run& run, QString* error = nullptr);

// The SPM of a range of units: numbers the units that have none, then the
// print set SPM for the layout SPMBARU.
enum class SpmMode { Skpd = 1, Satker = 2, SubSkpd = 3 };
Recap spmPrint(db::Connection& c, const Run& run, SpmMode mode, const QString& from, const QString& to, bool showNumber,
               const QDate& today);

// The SP2D of a range of SKPD (PER SKPD or PER SUB SKPD): numbers every SKPD
// of the run that has none, then the print set RKP for the layout SP2D, each
// SKPD with its own account labels (MKDAKUN101 ...) over those of AKUN_TBL.
Recap sp2dPrint(db::Connection& c, const Run& run, SpmMode mode, const QString& from, const QString& to, bool showNumber,
                const QDate& today);

// The older screens, which draw no number. form_spm: the run's sums of every
// SKPD (mode 1), of the SKPD (2) or of the work unit (3; every work unit of
// the SKPD when empty), for the layout SPM.
Recap olderSpm(db::Connection& c, const Run& run, int mode, const QString& skpd, const QString& satker);
// sp2d: REKAP_KULIT_SKPD of one SKPD with its stored number, for the layout SP2D.
Recap olderSp2d(db::Connection& c, const Run& run, const QString& skpd);
// form_sp2d: VW_REKAP_GOLONGAN summed for the region (scope 1), the work
// unit (2) or the SKPD (3), for the layout ctk_sp2d.
Recap ctkSp2d(db::Connection& c, const Run& run, int scope, const QString& code);

// "KDAKUN (NMAKUN)" labels of the 18 components per SKPD: MAKUN101 ...
// MAKUN206, the greatest text per component, one blank where none.
extern const int kAccountCodes[18];
QString accountLabel(const QString& kdakun, const QString& nmakun);

}  // namespace vendaro::treasury
