#pragma once
// The verification sheet of one employee's back pay for a planned payment
// date: the staged old (FGAJI_LAMA) and new (FGAJI_BARU) months, paired by
// month and line number, grouped into stretches of consecutive months of one
// line number whose old and new net pay stay the same. Each stretch shows its
// first month's old and new amounts, their difference, the months and the
// difference times the months, so the sum of BERSIHR is the new minus the old
// net pay of every staged month.
#include <QDate>
#include <QString>

#include "platform/db/connection.h"

namespace vendaro::backpay {

// The amount stems of MVAL (TUNKEL = TJISTRI + TJANAK).
const QStringList& validationStems();

// MVAL: NIP, AWAL, AKHIR, JIWA, the new amounts, JIWAL and the old ones (L),
// the differences (S), JUMBULAN and the differences times the months (R).
db::ResultSet validationRows(db::Connection& c, const QString& nip, const QDate& rencana);

}  // namespace vendaro::backpay
