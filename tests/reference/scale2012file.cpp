/*
 * Builds the CSV text of a full scale: for each rank a list of its distinct amounts, spread over
 * its years of service, with the caller's change applied to the finished map just before it is
 * written out.
 */
#include "scale2012file.h"

#include <cmath>

#include "reference/tables/gapok2012.h"

using namespace vendaro::reference;

// A file of the 2012 scale that keeps every rule: the amounts between the
// first and last of a rank rise by equal ratios, rounded to 100.
QString rule2012File(const std::function<void(std::map<QString, std::map<int, int64_t>>&)>& change) {
    std::map<QString, std::map<int, int64_t>> a;
    for (const ScaleRank2012& r : scale2012Ranks()) {
        const QString p = QString::fromLatin1(r.pangkat);
        std::vector<int64_t> fresh;
        int first = 0;
        if (p == "2A") {
            fresh.push_back(r.firstAmount);
            fresh.push_back(1648900);
            first = 1;
        } else {
            fresh.push_back(r.firstAmount);
        }
        // With 5 distinct amounts and first at 0 there are 4 steps: three computed amounts, then
        // the last one as given.
        const int steps = r.distinct - 1 - first;
        const double base = double(fresh.back()), ratio = std::pow(double(r.lastAmount) / base, 1.0 / steps);
        for (int i = 1; i < steps; ++i) fresh.push_back(int64_t(std::llround(base * std::pow(ratio, i) / 100.0)) * 100);
        fresh.push_back(r.lastAmount);
        size_t n = 0;
        int64_t v = 0;
        for (int y = r.firstYear; y <= r.lastYear; ++y) {
            // n advances in a year that brings a new amount; the years between repeat v.
            if (scale2012NewYear(r, y)) v = fresh[n++];
            a[p][y] = v;
        }
    }
    if (change) change(a);
    QString out = "KDPANGKAT,MASKER,NILAI\n";
    for (const auto& [p, years] : a)
        for (const auto& [y, v] : years) out += QStringLiteral("%1,%2,%3\n").arg(p).arg(y).arg(v);
    return out;
}

