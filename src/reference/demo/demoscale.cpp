#include "reference/demo/demoscale.h"

#include <algorithm>
#include <cmath>

namespace vendaro::reference::demo {

namespace {

struct RankScale {
    const char* code;
    const char* name;
    const char* grade;
    int firstYear;
    int lastYear;
    int64_t firstAmount;  // the 2012 scale: at the first year of the rank
    int64_t lastAmount;   // and at its last year
};

// 2012 end points of each rank; the steps between are interpolated.
const RankScale kRanks[kRankCount] = {
    {"1A", "JURU MUDA", "I/a", 0, 27, 1260000, 1847000},
    {"1B", "JURU MUDA TINGKAT I", "I/b", 3, 27, 1372700, 1953900},
    {"1C", "JURU", "I/c", 3, 27, 1430800, 2036600},
    {"1D", "JURU TINGKAT I", "I/d", 3, 27, 1491300, 2122700},
    {"2A", "PENGATUR MUDA", "II/a", 0, 33, 1648900, 2640200},
    {"2B", "PENGATUR MUDA TINGKAT I", "II/b", 3, 33, 1770000, 2751900},
    {"2C", "PENGATUR", "II/c", 3, 33, 1844900, 2868300},
    {"2D", "PENGATUR TINGKAT I", "II/d", 3, 33, 1922900, 2989600},
    {"3A", "PENATA MUDA", "III/a", 0, 32, 2064100, 3305000},
    {"3B", "PENATA MUDA TINGKAT I", "III/b", 0, 32, 2151400, 3444800},
    {"3C", "PENATA", "III/c", 0, 32, 2242400, 3590500},
    {"3D", "PENATA TINGKAT I", "III/d", 0, 32, 2337300, 3742300},
    {"4A", "PEMBINA", "IV/a", 0, 32, 2436100, 3900600},
    {"4B", "PEMBINA TINGKAT I", "IV/b", 0, 32, 2539200, 4065600},
    {"4C", "PEMBINA UTAMA MUDA", "IV/c", 0, 32, 2646600, 4237600},
    {"4D", "PEMBINA UTAMA MADYA", "IV/d", 0, 32, 2758500, 4416900},
    {"4E", "PEMBINA UTAMA", "IV/e", 0, 32, 2875200, 4603700},
};
constexpr int64_t k2A0Amount = 1624700;  // 2A at 0 years has an amount of its own

int64_t roundTo100(double v) { return static_cast<int64_t>(std::llround(v / 100.0)) * 100; }

// Step (0-based) of the regulation's layout for a year within the rank's range,
// and the number of steps of the rank.
void stepOf(int rank, int year, int* step, int* steps) {
    const RankScale& r = kRanks[rank];
    if (r.code[0] == '2' && r.code[1] == 'A') {  // 0 alone, then odd years from 1
        *steps = 17;
        *step = (year - 1) / 2;
        return;
    }
    if (r.firstYear == 3) {  // odd years from 3
        *steps = (r.lastYear - 3) / 2 + 1;
        *step = (year - 3) / 2;
        return;
    }
    *steps = r.lastYear / 2 + 1;  // even years from 0
    *step = year / 2;
}

int64_t amount2012(int rank, int year) {
    const RankScale& r = kRanks[rank];
    year = std::clamp(year, r.firstYear, r.lastYear);
    if (rank == 4 && year == 0) return k2A0Amount;
    int step = 0, steps = 1;
    stepOf(rank, year, &step, &steps);
    if (step <= 0) return r.firstAmount;
    if (step >= steps - 1) return r.lastAmount;
    const double ratio = static_cast<double>(r.lastAmount) / static_cast<double>(r.firstAmount);
    return roundTo100(static_cast<double>(r.firstAmount) * std::pow(ratio, double(step) / double(steps - 1)));
}

}  // namespace

const QStringList& rankCodes() {
    static const QStringList codes = [] {
        QStringList l;
        for (const RankScale& r : kRanks) l << QString::fromLatin1(r.code);
        return l;
    }();
    return codes;
}

int rankIndex(const QString& code) { return static_cast<int>(rankCodes().indexOf(code)); }
QString rankName(int index) { return QString::fromLatin1(kRanks[index].name); }
QString gradeName(int index) { return QString::fromLatin1(kRanks[index].grade); }
int firstScaleYear(int rank) { return kRanks[rank].firstYear; }
int lastScaleYear(int rank) { return kRanks[rank].lastYear; }

const QList<QDate>& scaleDates() {
    static const QList<QDate> d = {QDate(2010, 1, 1), QDate(2011, 1, 1), QDate(2012, 1, 1)};
    return d;
}

int64_t scaleAmount(int rank, int masker, const QDate& scaleDate) {
    const int64_t a = amount2012(rank, masker);
    // The 2012 scale raised the 2011 one by about 7 %, which had raised 2010 by 10 %.
    if (scaleDate.year() >= 2012) return a;
    const double a2011 = static_cast<double>(a) / 1.072;
    if (scaleDate.year() == 2011) return roundTo100(a2011);
    return roundTo100(a2011 / 1.10);
}

}  // namespace vendaro::reference::demo
