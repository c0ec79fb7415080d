/*
 * Reads amounts and rates typed with Indonesian separators, writes them back the same way and
 * words the refusal of unreadable text. Both readers trim, take off a sign and check the
 * characters before computing, and they return either a value with Problem::None or no value with
 * the reason. rupiah builds its integer itself, while decimal rewrites the text with a point and
 * hands it to Decimal::parse. The reason can then go to refusal, which makes the message.
 */
#include "platform/common/idnumber.h"

namespace vendaro::idnum {

namespace {

// Fifteen digits fit an int64_t with room to spare, and still fit a Decimal once scaled by 10^12
// (about 10^27 in 128 bits).
constexpr int kMaxDigits = 15;

// Takes ASCII digits only, because rupiah subtracts '0' from each character to get its value.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// Splits off a leading sign; returns false for a sign with nothing after it.
bool takeSign(QString& s, bool* negative) {
    *negative = false;
    if (s.startsWith(QLatin1Char('-')) || s.startsWith(QLatin1Char('+'))) {
        *negative = s.front() == QLatin1Char('-');
        s.remove(0, 1);
        // Trimming again lets "- 25" read as -25.
        s = s.trimmed();
    }
    return !s.isEmpty();
}

}  // namespace

ReadAmount rupiah(const QString& text) {
    QString s = text.trimmed();
    if (s.isEmpty()) return {std::nullopt, Problem::Empty};
    bool negative = false;
    if (!takeSign(s, &negative)) return {std::nullopt, Problem::NotANumber};
    QString whole = s, frac;
    const qsizetype comma = s.indexOf(QLatin1Char(','));
    if (comma >= 0) {
        whole = s.left(comma);
        frac = s.mid(comma + 1);
        if (frac.isEmpty()) return {std::nullopt, Problem::NotANumber};
        for (QChar c : frac)
            if (!isDigit(c)) return {std::nullopt, Problem::NotANumber};
    }
    if (whole.isEmpty()) return {std::nullopt, Problem::NotANumber};
    QString digits;
    if (whole.contains(QLatin1Char('.'))) {
        const QStringList groups = whole.split(QLatin1Char('.'));
        for (qsizetype i = 0; i < groups.size(); ++i) {
            const QString& g = groups[i];
            // The first group may be short but the rest need three digits: "1.500" passes, while
            // "1.50" and "1500.000" are refused.
            const bool sized = i == 0 ? (g.size() >= 1 && g.size() <= 3) : g.size() == 3;
            if (!sized) return {std::nullopt, Problem::NotANumber};
            for (QChar c : g)
                if (!isDigit(c)) return {std::nullopt, Problem::NotANumber};
            digits += g;
        }
    } else {
        for (QChar c : whole)
            if (!isDigit(c)) return {std::nullopt, Problem::NotANumber};
        digits = whole;
    }
    // Runs after the whole part is checked, so "12a,50" is reported as NotANumber and only a
    // well-formed "12,50" as Fraction.
    for (QChar c : frac)
        if (c != QLatin1Char('0')) return {std::nullopt, Problem::Fraction};
    while (digits.size() > 1 && digits.front() == QLatin1Char('0')) digits.remove(0, 1);
    // Leading zeros are gone by now, so they don't count towards the limit.
    if (digits.size() > kMaxDigits) return {std::nullopt, Problem::TooLarge};
    int64_t v = 0;
    for (QChar c : digits) v = v * 10 + (c.unicode() - '0');
    return {negative ? -v : v, Problem::None};
}

ReadRate decimal(const QString& text, int decimals) {
    QString s = text.trimmed();
    if (s.isEmpty()) return {std::nullopt, Problem::Empty};
    bool negative = false;
    if (!takeSign(s, &negative)) return {std::nullopt, Problem::NotANumber};
    qsizetype sep = -1;
    for (qsizetype i = 0; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c == QLatin1Char(',') || c == QLatin1Char('.')) {
            // A second separator of either kind is refused, so "1.500,00" is no rate, and "1.500"
            // reads as one and a half.
            if (sep >= 0) return {std::nullopt, Problem::NotANumber};
            sep = i;
        } else if (!isDigit(c)) {
            return {std::nullopt, Problem::NotANumber};
        }
    }
    QString whole = sep >= 0 ? s.left(sep) : s;
    QString frac = sep >= 0 ? s.mid(sep + 1) : QString();
    if (whole.isEmpty() && frac.isEmpty()) return {std::nullopt, Problem::NotANumber};
    if (sep >= 0 && frac.isEmpty()) return {std::nullopt, Problem::NotANumber};
    while (frac.size() > decimals && frac.endsWith(QLatin1Char('0'))) frac.chop(1);
    // Surplus zeros were dropped first: with two decimals "87,500" passes as 87,50, but "87,505"
    // is refused rather than rounded.
    if (frac.size() > decimals) return {std::nullopt, Problem::Fraction};
    while (whole.size() > 1 && whole.front() == QLatin1Char('0')) whole.remove(0, 1);
    if (whole.size() > kMaxDigits) return {std::nullopt, Problem::TooLarge};
    // Decimal::parse gets a point and at least one whole digit, so ",5" becomes "0.5".
    QString plain = (negative ? QStringLiteral("-") : QString()) + (whole.isEmpty() ? QStringLiteral("0") : whole);
    if (!frac.isEmpty()) plain += QLatin1Char('.') + frac;
    const auto d = Decimal::parse(plain.toStdString());
    if (!d) return {std::nullopt, Problem::NotANumber};
    return {*d, Problem::None};
}

QString rupiahText(int64_t v) {
    const bool negative = v < 0;
    // Through unsigned so the smallest int64 has a magnitude too.
    uint64_t m = negative ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
    QString digits = QString::number(m);
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // A dot goes where the digits left are a multiple of three: for 1500000 that is before
        // positions 1 and 4, giving 1.500.000.
        if (i > 0 && (n - i) % 3 == 0) out += QLatin1Char('.');
        out += digits[i];
    }
    return negative ? QStringLiteral("-") + out : out;
}

QString decimalText(Decimal v, int decimals) {
    if (decimals < 0) decimals = 0;
    if (decimals < Decimal::kScaleDigits) {
        __int128 half = 5;
        for (int i = decimals + 1; i < Decimal::kScaleDigits; ++i) half *= 10;
        // toString only cuts, so half a unit of the last kept place is added away from zero. For
        // two decimals it is 5,000,000,000 raw, or 0.005: 87.495 becomes 87.5 and prints "87,50".
        v = Decimal::fromRaw(v.raw() < 0 ? v.raw() - half : v.raw() + half);
    }
    QString s = QString::fromStdString(v.toString(decimals));
    return s.replace(QLatin1Char('.'), QLatin1Char(','));
}

QString refusal(const QString& box, Problem p, bool rate) {
    switch (p) {
    case Problem::None: return {};
    case Problem::Empty: return box + QStringLiteral(" HARUS DIISI");
    case Problem::NotANumber: return box + QStringLiteral(" HARUS DIISI ANGKA");
    case Problem::Fraction:
        return rate ? box + QStringLiteral(" TERLALU BANYAK ANGKA DESIMAL")
                    : box + QStringLiteral(" HARUS DALAM RUPIAH PENUH");
    case Problem::TooLarge: return box + QStringLiteral(" TERLALU BESAR");
    }
    return {};
}

}  // namespace vendaro::idnum
