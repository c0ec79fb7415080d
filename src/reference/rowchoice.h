#pragma once
// Which rows of a dated reference table a reader takes. One rule per mode,
// asked either of the database (an SQL condition) or of rows held in memory;
// both give the same rows.
//
//   InForce(d)  per code, the rows of the latest date not after d
//   Newest      per code, the rows of the latest date of all (future ones too)
//   EveryRow    every row of every date
//   Undated     every row; the table has no date (a reader wanting one takes the first)
//   ScaleNewest GAPOK_TBL: per rank, the rows of groups 1 and 2 at the latest
//               TMT_GAPOK among that rank's rows of groups 1 and 2
//
// Rows without a date are never chosen by a dated mode; a zero date is a
// date below every other. Ties (several rows of the chosen date) are all chosen.
#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro::reference {

enum class RowMode { InForce, Newest, EveryRow, Undated, ScaleNewest };

// A dated table as the choice sees it.
struct DatedColumns {
    QString table;        // e.g. "ESELON_TBL"
    QStringList key;      // the code columns, e.g. {"KDESELON"}; none: one row set per date (TPARAM_TBL)
    QString date;         // the effective-date column; empty for an undated table
    QString filter = {};  // rows the table's readers consider at all, as a condition on
                          // unqualified columns, e.g. "KDKELOMPOK IN (1, 2)" or "KDFUNGSI = ?kel"
                          // (the caller binds its own parameters); the latest date is
                          // taken among these rows only. Empty: all rows
};

class RowChoice {
public:
    static RowChoice inForce(const QDate& d) { return RowChoice(RowMode::InForce, d); }
    static RowChoice newest() { return RowChoice(RowMode::Newest); }
    static RowChoice everyRow() { return RowChoice(RowMode::EveryRow); }
    static RowChoice undated() { return RowChoice(RowMode::Undated); }
    static RowChoice scaleNewest() { return RowChoice(RowMode::ScaleNewest); }

    RowMode mode() const { return mode_; }
    const QDate& date() const { return date_; }

    // SQL condition choosing the rows of `alias` (the table as named in the
    // caller's FROM), e.g. "T.TMTESELON = (SELECT MAX(...) ...)"; "1 = 1" for
    // EveryRow and Undated. An InForce choice binds ?rc_tgl: add params().
    // InForce without a valid date chooses nothing ("1 = 0").
    // Two forms of one rule: WholeTable for readers of many codes at once,
    // PerCode (a correlated subquery) for a reader that fixes the code itself.
    enum class Form { WholeTable, PerCode };
    QString condition(const DatedColumns& c, const QString& alias = QStringLiteral("T"),
                      Form form = Form::WholeTable) const;
    db::Params params() const;

    // The same rule over the rows of one code held in memory, given their
    // dates as day numbers (dayNumber): the indexes of the chosen rows in their
    // given order. For ScaleNewest the caller passes the rank's rows of groups
    // 1 and 2 only.
    static constexpr int64_t kNoDay = INT64_MIN;
    // yyyymmdd of a date read as text from the server (CAST(... AS CHAR)),
    // 0 for a zero date, kNoDay without a date.
    static int64_t dayNumber(const QVariant& serverText);
    static int64_t dayNumber(const QDate& d);
    std::vector<size_t> pickDays(const std::vector<int64_t>& days) const;

private:
    explicit RowChoice(RowMode m, const QDate& d = QDate()) : mode_(m), date_(d) {}
    RowMode mode_;
    QDate date_;
};

// The scale's columns.
DatedColumns scaleColumns();

}  // namespace vendaro::reference
