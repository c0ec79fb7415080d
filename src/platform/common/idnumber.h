#pragma once
// Numbers typed by a clerk the Indonesian way: "." between thousands, ","
// before the decimals ("1.500.000,00"). One reader for every amount and rate
// box, so "1.500.000,00" is never read as 150,000,000 and "12abc" never as 0.
#include <cstdint>
#include <optional>

#include <QString>
#include <QStringList>

#include "platform/common/decimal.h"

namespace vendaro::idnum {

enum class Problem { None, Empty, NotANumber, Fraction, TooLarge };

struct ReadAmount {
    std::optional<int64_t> value;
    Problem problem = Problem::None;
    bool empty() const { return problem == Problem::Empty; }
    bool ok() const { return value.has_value(); }
};

struct ReadRate {
    std::optional<Decimal> value;
    Problem problem = Problem::None;
    bool empty() const { return problem == Problem::Empty; }
    bool ok() const { return value.has_value(); }
};

// Whole rupiah: "1.500.000", "1500000", "1.500.000,00", "-25.000", blanks
// around it ignored. "." only between groups of three digits; ",00" (or ",0")
// allowed, any other decimals give Fraction; letters or stray signs give
// NotANumber; more than 15 digits give TooLarge.
ReadAmount rupiah(const QString& text);

// A decimal such as a percentage: "87,50" or "87.50", "-1,5"; one "," or "."
// before at most `decimals` decimals (more give Fraction); no thousands
// separators.
ReadRate decimal(const QString& text, int decimals);

// "1.500.000", "-25.000".
QString rupiahText(int64_t v);
// "87,50" with exactly `decimals` decimals (rounded half away from zero);
// decimals 0 gives "88".
QString decimalText(Decimal v, int decimals);

// The message for a box whose text was refused, naming the box:
// "<BOX> HARUS DIISI", "<BOX> HARUS DIISI ANGKA", "<BOX> HARUS DALAM RUPIAH PENUH"
// (or "... TERLALU BANYAK ANGKA DESIMAL" for a rate), "<BOX> TERLALU BESAR".
QString refusal(const QString& box, Problem p, bool rate = false);

}  // namespace vendaro::idnum
