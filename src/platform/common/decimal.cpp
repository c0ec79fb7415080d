/*
 * Reads decimal text, rounds, divides and prints, all on one integer scaled by kScale, so 1.5 is
 * held as 1,500,000,000,000. parse joins a whole and a decimal part into that integer, and
 * toString takes them apart again.
 */
#include "platform/common/decimal.h"

#include <algorithm>

namespace vendaro {

std::optional<Decimal> Decimal::parse(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\0')) s.remove_suffix(1);
    if (s.empty()) return std::nullopt;
    bool neg = false;
    if (s.front() == '-' || s.front() == '+') { neg = s.front() == '-'; s.remove_prefix(1); }
    if (s.empty()) return std::nullopt;
    __int128 whole = 0, frac = 0;
    int fracDigits = 0;
    bool seenDot = false, seenDigit = false;
    for (char c : s) {
        if (c == '.') {
            if (seenDot) return std::nullopt;
            seenDot = true;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        seenDigit = true;
        if (!seenDot) {
            whole = whole * 10 + (c - '0');
            if (whole > (static_cast<__int128>(1) << 100)) return std::nullopt;
        } else if (fracDigits < kScaleDigits) {
            frac = frac * 10 + (c - '0');
            ++fracDigits;
        }
    }
    // A lone "." or "-." ends here, while ".5" and "5." pass, since one digit on either side is
    // enough.
    if (!seenDigit) return std::nullopt;
    // Brings the decimals up to twelve places: "0.0475" gives 475 after four digits, and eight
    // more tens make 47,500,000,000.
    for (int i = fracDigits; i < kScaleDigits; ++i) frac *= 10;
    __int128 v = whole * kScale + frac;
    return fromRaw(neg ? -v : v);
}

Decimal Decimal::parseOrZero(std::string_view text) { return parse(text).value_or(Decimal()); }

int64_t Decimal::rounded() const {
    __int128 half = kScale / 2;
    // Division cuts towards zero, so the half is added away from zero first: -2.5 becomes -3.0 and
    // gives -3.
    __int128 q = v_ >= 0 ? (v_ + half) / kScale : (v_ - half) / kScale;
    return static_cast<int64_t>(q);
}

// Scaling before dividing keeps the decimals: 1 / 3 gives raw 333,333,333,333. b must not be zero.
Decimal operator/(Decimal a, Decimal b) {
    // (a / b) scaled: a.v * S / b.v
    return Decimal::fromRaw(a.v_ * Decimal::kScale / b.v_);
}

std::string Decimal::toString(int decimals) const {
    __int128 v = v_;
    bool neg = v < 0;
    if (neg) v = -v;
    __int128 whole = v / kScale, frac = v % kScale;
    std::string w;
    if (whole == 0) w = "0";
    while (whole > 0) { w.push_back(static_cast<char>('0' + static_cast<int>(whole % 10))); whole /= 10; }
    std::reverse(w.begin(), w.end());
    std::string f(kScaleDigits, '0');
    for (int i = kScaleDigits - 1; i >= 0; --i) { f[i] = static_cast<char>('0' + static_cast<int>(frac % 10)); frac /= 10; }
    if (decimals < 0) {
        while (!f.empty() && f.back() == '0') f.pop_back();
    } else {
        // Cuts without rounding, so 0.999 with two decimals prints "0.99"; decimalText adds its
        // half beforehand for this reason.
        f.resize(static_cast<size_t>(std::min(decimals, kScaleDigits)));
    }
    std::string out = neg ? "-" : "";
    out += w;
    if (!f.empty()) { out += '.'; out += f; }
    return out;
}

}  // namespace vendaro
