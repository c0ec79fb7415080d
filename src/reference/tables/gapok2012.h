#pragma once
// The civil servants' base-salary scale of 1 January 2012 loaded from a CSV
// file the administrator chooses (KDPANGKAT,MASKER,NILAI). The file is checked
// whole before anything is written: every rank's years, the repeat pattern,
// first and last amounts, multiples of 100 and rising amounts. Steps far from
// the usual rise are named for the administrator to confirm.
#include <QDate>
#include <QString>
#include <QStringList>
#include <map>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro::reference {

struct ScaleRank2012 {
    const char* pangkat;
    int firstYear, lastYear;
    int64_t firstAmount, lastAmount;
    int distinct;
};
const std::vector<ScaleRank2012>& scale2012Ranks();
inline QDate scale2012Date() { return QDate(2012, 1, 1); }
// True when the amount of these years is a new one (not a repeat of the year before).
bool scale2012NewYear(const ScaleRank2012& r, int masker);

struct Scale2012Check {
    QString refusal;          // empty when the file may be loaded
    QStringList warnings;     // steps outside the usual rise, to confirm
    std::map<QString, std::map<int, int64_t>> amounts;  // rank -> years -> amount
    int rows() const;
};
Scale2012Check checkScale2012(const QString& csvText);

struct Scale2012Outcome {
    bool ok = false;
    QString error;
    int inserted = 0;
};
// Inserts the rows whose key is not stored yet, in one transaction; stored
// rows keep their amounts.
Scale2012Outcome loadScale2012(db::Connection& conn, const Scale2012Check& checked);

}  // namespace vendaro::reference
