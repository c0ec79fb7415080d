#pragma once
// Exact decimal numbers for rates and intermediate amounts.
// A Decimal holds a value scaled by 10^12 in a 128-bit integer, so rates such as
// 0.0475 and products such as 2,662,500 x 0.0928 are exact; nothing goes through
// binary floating point.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vendaro {

class Decimal {
public:
    static constexpr int kScaleDigits = 12;
    static constexpr __int128 kScale = 1000000000000LL;

    constexpr Decimal() = default;
    static constexpr Decimal fromInt(int64_t v) { Decimal d; d.v_ = static_cast<__int128>(v) * kScale; return d; }
    static constexpr Decimal fromRaw(__int128 raw) { Decimal d; d.v_ = raw; return d; }
    // Parses "12", "-0.0475", "1.5e3" is not accepted. Digits past the 12th decimal are cut.
    static std::optional<Decimal> parse(std::string_view text);
    // Parses, giving zero for empty or malformed text.
    static Decimal parseOrZero(std::string_view text);

    constexpr __int128 raw() const { return v_; }
    // Towards zero, as amounts are truncated to whole rupiah.
    constexpr int64_t truncated() const { return static_cast<int64_t>(v_ / kScale); }
    // Largest whole number not above the value.
    constexpr int64_t floor() const {
        __int128 q = v_ / kScale;
        if (v_ % kScale != 0 && v_ < 0) --q;
        return static_cast<int64_t>(q);
    }
    // Half away from zero.
    int64_t rounded() const;
    constexpr bool isWhole() const { return v_ % kScale == 0; }
    constexpr bool isZero() const { return v_ == 0; }
    std::string toString(int decimals = -1) const;  // -1: as many as needed
    double toDouble() const { return static_cast<double>(v_) / static_cast<double>(kScale); }

    friend constexpr Decimal operator+(Decimal a, Decimal b) { return fromRaw(a.v_ + b.v_); }
    friend constexpr Decimal operator-(Decimal a, Decimal b) { return fromRaw(a.v_ - b.v_); }
    friend constexpr Decimal operator-(Decimal a) { return fromRaw(-a.v_); }
    // Product cut to 12 decimals (towards zero); exact for the rates and amounts of payroll.
    friend constexpr Decimal operator*(Decimal a, Decimal b) { return fromRaw(a.v_ * b.v_ / kScale); }
    friend constexpr Decimal operator*(Decimal a, int64_t b) { return fromRaw(a.v_ * b); }
    friend constexpr Decimal operator*(int64_t a, Decimal b) { return fromRaw(b.v_ * a); }
    // Quotient cut to 12 decimals (towards zero).
    friend constexpr Decimal operator/(Decimal a, int64_t b) { return fromRaw(a.v_ / b); }
    friend Decimal operator/(Decimal a, Decimal b);
    Decimal& operator+=(Decimal o) { v_ += o.v_; return *this; }
    Decimal& operator-=(Decimal o) { v_ -= o.v_; return *this; }
    friend constexpr auto operator<=>(Decimal a, Decimal b) = default;
    friend constexpr bool operator==(Decimal a, Decimal b) = default;

private:
    __int128 v_ = 0;
};

// amount x rate, truncated towards zero to whole rupiah.
inline int64_t mulTrunc(int64_t amount, Decimal rate) { return (Decimal::fromInt(amount) * rate).truncated(); }

// Remainder of a by b taken between 0 and b-1, also for negative a (-150 mod 100 = 50).
constexpr int64_t floorMod(int64_t a, int64_t b) { int64_t r = a % b; return r < 0 ? r + b : r; }

}  // namespace vendaro
