#pragma once
// The civil servants' base-salary scales of the demo region (2010, 2011 and
// 2012), laid out as the regulation lays them out: per rank a new amount every
// second year of service, about 3 % above the one before.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace vendaro::reference::demo {

// Ranks 1A .. 4E in ladder order (index 0 .. 16).
const QStringList& rankCodes();
constexpr int kRankCount = 17;
int rankIndex(const QString& code);  // -1 when not a civil-servant rank
QString rankName(int index);         // "PENATA MUDA"
QString gradeName(int index);        // "III/a"

// Years of service that the regulation's scale of a rank covers.
int firstScaleYear(int rank);
int lastScaleYear(int rank);
// The scale rows are written for every rank and every year 0 .. kMaxScaleYear;
// outside its own years a rank repeats its first or last amount.
constexpr int kMaxScaleYear = 33;

// The scale dates, oldest first, and the amount of a rank at a year of service.
const QList<QDate>& scaleDates();
int64_t scaleAmount(int rank, int masker, const QDate& scaleDate);

}  // namespace vendaro::reference::demo
