#pragma once
// The demo region's random source: one seeded generator whose draws depend
// only on the seed and their order, so a seed always gives the same region.
#include <QStringList>
#include <cstdint>
#include <random>

namespace vendaro::reference::demo {

class DemoRandom {
public:
    explicit DemoRandom(uint64_t seed) : gen_(seed) {}
    // 0 .. n-1 (0 when n < 1).
    int below(int n) {
        if (n < 1) return 0;
        return static_cast<int>(gen_() % static_cast<uint64_t>(n));
    }
    // lo .. hi, both included.
    int between(int lo, int hi) { return hi <= lo ? lo : lo + below(hi - lo + 1); }
    // True in perMille of a thousand draws.
    bool chance(int perMille) { return below(1000) < perMille; }
    template <class List>
    const auto& pick(const List& l) { return l[below(static_cast<int>(l.size()))]; }
    // Index into weights (relative, positive), drawn by weight.
    int weighted(std::initializer_list<int> weights) {
        int total = 0;
        for (int w : weights) total += w;
        int x = below(total), i = 0;
        for (int w : weights) {
            if (x < w) return i;
            x -= w;
            ++i;
        }
        return i - 1;
    }
    QString digits(int n) {
        QString s;
        s.reserve(n);
        for (int i = 0; i < n; ++i) s.append(QChar(u'0' + below(10)));
        return s;
    }

private:
    std::mt19937_64 gen_;
};

}  // namespace vendaro::reference::demo
