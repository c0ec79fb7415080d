/*
 * Turns dates, amounts, grade codes and names into the wording used on printed papers. An amount
 * is rounded to cents, cut into groups of three digits from trillions down to units, and each
 * group is worded by groupWords; centWords adds the rest. The word pieces carry their own trailing
 * blank, so they can be joined without separators. ctanggal builds on tanggal, which builds on
 * namabulan.
 */
#include "core/wording.h"

#include <array>

namespace vendaro {

namespace {

const std::array<const char*, 12> kMonths = {"JANUARI", "FEBRUARI", "MARET",   "APRIL",   "MEI",      "JUNI",
                                             "JULI",    "AGUSTUS",  "SEPTEMBER", "OKTOBER", "NOPEMBER", "DESEMBER"};

// Digit words with their trailing blank; 0 has none.
const std::array<const char*, 10> kDigits = {"", "Satu ", "Dua ", "Tiga ", "Empat ", "Lima ", "Enam ", "Tujuh ", "Delapan ", "Sembilan "};

// The digit is used as an index unchecked, so callers must pass 0 to 9.
QString word(int digit) { return QString::fromLatin1(kDigits[static_cast<size_t>(digit)]); }
QString wordNoBlank(int digit) { return word(digit).trimmed(); }

// Words of a group of three digits (hundreds, tens, units). In the thousands
// group a value of 1 is "Seribu " and takes no group name.
QString groupWords(int value, const char* name, bool thousands) {
    // value must be 0 to 999; 345 splits into 3, 4 and 5.
    const int h = value / 100, t = value / 10 % 10, u = value % 10;
    QString out;
    if (h == 1)
        out += QStringLiteral("Seratus ");
    else if (h > 1)
        out += word(h) + QStringLiteral("Ratus ");
    // Ten and eleven have words of their own; 12 to 19 join the digit to "belas" without a blank,
    // so 12 gives "Duabelas ".
    if (t == 1) {
        if (u == 0)
            out += QStringLiteral("Sepuluh ");
        else if (u == 1)
            out += QStringLiteral("Sebelas ");
        else
            out += wordNoBlank(u) + QStringLiteral("belas ");
    } else if (t > 1) {
        // For a round ten word(0) adds nothing: 20 gives "Dua Puluh ".
        out += word(t) + QStringLiteral("Puluh ") + word(u);
    } else if (u > 0) {
        out += (thousands && value == 1) ? QStringLiteral("Seribu ") : word(u);
    }
    // An empty group leaves out its name, so 1000000 reads "Satu Juta " with no "Ribu " after it.
    if (value != 0 && !(thousands && value == 1)) out += QString::fromLatin1(name);
    return out;
}

QString centWords(int c1, int c2) {
    // c1 holds the tens and c2 the units of the cents; 5 cents arrive as 0 and 5 and give "Lima
    // Sen".
    if (c1 == 0) return c2 == 0 ? QString() : word(c2) + QStringLiteral("Sen");
    if (c1 == 1) {
        if (c2 == 0) return QStringLiteral("Sepuluh Sen");
        if (c2 == 1) return QStringLiteral("Sebelas Sen");
        return wordNoBlank(c2) + QStringLiteral("belas Sen");
    }
    return word(c1) + QStringLiteral("Puluh ") + word(c2) + QStringLiteral("Sen ");
}

}  // namespace

QString namabulan(int month) {
    if (month < 1 || month > 12) return {};
    return QString::fromLatin1(kMonths[static_cast<size_t>(month - 1)]);
}

const QStringList& monthNames() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QStringList names = [] {
        QStringList l;
        for (const char* m : kMonths) l << QString::fromLatin1(m);
        return l;
    }();
    return names;
}

QString tanggal(const QDate& d) {
    if (!d.isValid()) return {};
    return namabulan(d.month()) + QLatin1Char(' ') + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString ctanggal(const QDate& d) {
    if (!d.isValid()) return {};
    // strzero pads to six characters and the last two are kept: 7 becomes "000007", then "07".
    return strzero(d.day()).right(2) + QLatin1Char(' ') + tanggal(d);
}

QString terbilang(const Decimal& amount) {
    // Whole cents, half away from zero.
    constexpr __int128 kCentScale = Decimal::kScale / 100;
    // Rounding works on the size without its sign, so half a cent goes up to one cent for negative
    // amounts too.
    __int128 raw = amount.raw();
    const bool negative = raw < 0;
    if (negative) raw = -raw;
    const __int128 cents = (raw + kCentScale / 2) / kCentScale;
    constexpr __int128 kLimit = static_cast<__int128>(1000000000000000LL) * 100;  // 1000 trillion rupiah in cents
    // Tested after rounding, so an amount that only rounds up to the limit is refused as well.
    // Below it the trillions stay within the three digits groupWords takes.
    if (cents >= kLimit) return {};
    // Also catches a negative amount that rounds to nothing, which would otherwise print as "Minus
    // " alone.
    if (cents == 0) return {};

    int64_t whole = static_cast<int64_t>(cents / 100);
    const int c = static_cast<int>(cents % 100);
    struct Group { int64_t divisor; const char* name; bool thousands; };
    const Group groups[] = {{1000000000000LL, "Triliun ", false},
                            {1000000000LL, "Milyar ", false},
                            {1000000LL, "Juta ", false},
                            {1000LL, "Ribu ", true},
                            {1LL, "", false}};
    QString out;
    for (const Group& g : groups) {
        // Dividing drops the lower groups and the remainder drops the higher ones: for 1500000 the
        // millions give 1 and the thousands 1500 % 1000 = 500.
        const int value = static_cast<int>(whole / g.divisor % 1000);
        out += groupWords(value, g.name, g.thousands);
    }
    // Below one rupiah no group has written anything, so 0.25 reads "Dua Puluh Lima Sen " without
    // "Rupiah ".
    if (!out.isEmpty()) out += QStringLiteral("Rupiah ");
    out += centWords(c / 10, c % 10);
    if (negative) out.prepend(QStringLiteral("Minus "));
    return out;
}

QString terbilang(int64_t rupiah) { return terbilang(Decimal::fromInt(rupiah)); }

QString strzero(int64_t n) {
    if (n < 0) {
        // Magnitude of the most negative value does not fit; go through unsigned.
        const uint64_t mag = static_cast<uint64_t>(-(n + 1)) + 1;
        return QLatin1Char('-') + QString::number(mag).rightJustified(5, QLatin1Char('0'));
    }
    return QString::number(n).rightJustified(6, QLatin1Char('0'));
}

QString konvgol(const QString& c) {
    if (c.isEmpty()) return QStringLiteral(" ");
    switch (c.at(0).unicode()) {
    case '1': return QStringLiteral("I");
    case '2': return QStringLiteral("II");
    case '3': return QStringLiteral("III");
    case '4': return QStringLiteral("IV");
    case '6': return QStringLiteral("VI");
    default: return QStringLiteral(" ");
    }
}

// Traced for "Drs, BUDI ,M.Si" with "Drs," and ",M.Si": the bare titles are "Drs" and "M.Si", the
// name shrinks to "BUDI ,M.Si" and then "BUDI", and the result is "Drs.BUDI,M.Si".
QString gelar(const QString& nama, const QString& gelarDepan, const QString& gelarBelakang) {
    // A title as stored: the monthly run keeps "Drs," and ",M.Si".
    auto bare = [](const QString& t) {
        QString b = t.trimmed();
        while (!b.isEmpty() && (b.front() == QLatin1Char(',') || b.front().isSpace())) b.remove(0, 1);
        while (!b.isEmpty() && (b.back() == QLatin1Char(',') || b.back().isSpace())) b.chop(1);
        return b;
    };
    const QString depanStored = bare(gelarDepan), belakangStored = bare(gelarBelakang);
    // The line of a monthly run already holds the titles in its name
    // ("Drs, BUDI ,M.Si"): each is taken out so that it prints once.
    QString name = nama.trimmed();
    auto isSeparator = [](QChar ch) { return ch == QLatin1Char(',') || ch.isSpace(); };
    // The separator test keeps a title from cutting into a name: "Dr" is not taken off "Drajat".
    // The size test comes first so that at() stays in range.
    if (!depanStored.isEmpty() && name.startsWith(depanStored, Qt::CaseInsensitive) && name.size() > depanStored.size() &&
        isSeparator(name.at(depanStored.size()))) {
        const QString rest = bare(name.mid(depanStored.size()));
        // A name made of nothing but the title is kept, so the name never becomes empty here.
        if (!rest.isEmpty()) name = rest;
    }
    if (!belakangStored.isEmpty() && name.endsWith(belakangStored, Qt::CaseInsensitive) && name.size() > belakangStored.size() &&
        isSeparator(name.at(name.size() - belakangStored.size() - 1))) {
        const QString rest = bare(name.left(name.size() - belakangStored.size()));
        if (!rest.isEmpty()) name = rest;
    }
    const QString depan = QString(depanStored).remove(QLatin1Char(','));
    // Several back titles keep the commas between them: "SE, M.Si".
    QStringList titles;
    for (const QString& t : belakangStored.split(QLatin1Char(','), Qt::SkipEmptyParts))
        if (!t.trimmed().isEmpty()) titles << t.trimmed();
    const QString belakang = titles.join(QStringLiteral(", "));
    QString out = depan.isEmpty() ? name : depan + QLatin1Char('.') + name;
    if (!belakang.isEmpty()) out += QLatin1Char(',') + belakang;
    return out.trimmed();
}

}  // namespace vendaro
