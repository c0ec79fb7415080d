#pragma once
// GAPOK_TBL as the scale screen keeps it: rows by (date, group, rank, years),
// the group-1 spreadsheet of one date, and the newest scale written into the
// employees' master rows.
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

#include "platform/db/connection.h"
#include "reference/tables/params.h"

namespace vendaro::reference {

struct ScaleKey {
    QDate tmt;
    int kelompok = 0;  // 1 civil servants, 2 state officials; 0 not chosen
    QString pangkat;
    int masker = 0;
};

QList<QDate> scaleDates(db::Connection& conn, int kelompok);
// PANGKAT_TBL codes below "5A" for group 1, from "5A" for group 2, ascending.
QStringList scaleRanks(db::Connection& conn, int kelompok);
struct ScaleLine {
    int masker = 0;
    int64_t nilai = 0;
};
std::vector<ScaleLine> scaleLines(db::Connection& conn, const QDate& tmt, int kelompok, const QString& pangkat);

// "KELOMPOK, TMT BERLAKU DAN PANGKAT HARUS DIPILIH" when one is missing.
QString scaleKeyRefusal(const ScaleKey& k);
// Sets the key's amount (both columns), adding the row when it is new.
StoreOutcome saveScaleRow(db::Connection& conn, const ScaleKey& k, int64_t nilai);
// rows = 0 when the key has no row.
StoreOutcome deleteScaleRow(db::Connection& conn, const ScaleKey& k);

// The group-1 scale of a date, one line per years of service: TMT_GAPOK,
// MASKER, IA .. IVE (0 where the rank has no row at those years).
db::ResultSet scalePivot(db::Connection& conn, const QDate& tmt);

// The newest group-1 scale into MSTPEGAWAI.GAPOK.
struct BulkPlan {
    bool ok = false;
    QString error;
    QDate newest;         // T: latest TMT_GAPOK of group 1 (invalid: none)
    QDate lastSalary;     // G: latest TGLGAJI of kinds 1 and 2 (invalid: none)
    int employees = 0;    // employees that would get the amount
};
BulkPlan planBulkUpdate(db::Connection& conn);
// "UPDATE GAJI POKOK n PEGAWAI DARI TABEL TMT dd-mm-yyyy ?"
QString bulkQuestion(const BulkPlan& p);
// Writes GAPOK and TMTTABEL = T of every employee whose status is set and not
// 1, not stopped on or before G, with a group-1 row at T for his rank and
// years, in one transaction. progress(percent) is told the share done.
StoreOutcome runBulkUpdate(db::Connection& conn, const BulkPlan& p, const std::function<void(int)>& progress = {});

}  // namespace vendaro::reference
