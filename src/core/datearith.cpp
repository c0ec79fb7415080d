/*
 * Turns typed text into dates and measures the span between two dates. readBoxDate is the one
 * parser, and typedDate and its callers differ only in what they do with an empty or unreadable
 * text. The spans are counted in two ways: caribulan looks at months alone, while carimasaParts
 * subtracts day, month and year with borrowing and then rounds. carimasa is a wrapper that returns
 * just the years.
 */
#include "core/datearith.h"

namespace vendaro {

BoxDate readBoxDate(const QString& text) {
    BoxDate out;
    const QString t = text.trimmed();
    for (const QChar c : t)
        if (!c.isSpace() && c != QLatin1Char('-') && c != QLatin1Char('/') && c != QLatin1Char('_')) out.empty = false;
    if (out.empty) return out;
    // The first layout that parses wins. When none fits, date stays invalid while empty is already
    // false, which is what invalid() reports.
    for (const char* f : {"dd-MM-yyyy", "dd/MM/yyyy", "d-M-yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            out.date = d;
            break;
        }
    }
    return out;
}

QDate typedDate(const QString& text) { return readBoxDate(text).date; }

QString invalidDateText(const QString& box, const QString& typed) {
    QString name = box.trimmed().toUpper();
    if (!name.startsWith(QLatin1String("TANGGAL")) && !name.startsWith(QLatin1String("TGL")))
        name.prepend(QLatin1String("TANGGAL "));
    return QStringLiteral("%1 %2 TIDAK VALID").arg(name, typed.trimmed());
}

int caribulan(const QDate& awal, const QDate& akhir) {
    if (!awal.isValid() || !akhir.isValid()) return 0;
    return 12 * (akhir.year() - awal.year()) + (akhir.month() - awal.month()) + 1;
}

Masa carimasaParts(const QDate& tgl1, const QDate& tgl2) {
    Masa m;
    if (!tgl1.isValid() || !tgl2.isValid()) return m;
    const int d1 = tgl1.day(), m1 = tgl1.month(), y1 = tgl1.year();
    int d2 = tgl2.day(), m2 = tgl2.month(), y2 = tgl2.year();
    if (d1 > d2) {
        // Borrow the length of the month before m2 (February by the year of tgl2).
        int borrowed = 31;
        if (m2 == 5 || m2 == 7 || m2 == 10 || m2 == 12)
            borrowed = 30;
        else if (m2 == 3)
            borrowed = (tgl2.year() % 4 == 0) ? 29 : 28;
        d2 += borrowed;
        m2 -= 1;
    }
    // Must come after the day borrow, which can lower m2 to 0 for a January date. 20 Nov 2011 to 5
    // Feb 2012: days 5+31=36, m2=1, then m2=13 and y2=2011, giving 0 years, 2 months, 16 days,
    // rounded to 3 months.
    if (m1 > m2) {
        m2 += 12;
        y2 -= 1;
    }
    m.TAHUN = y2 - y1;
    m.BULAN = m2 - m1;
    m.TANGGAL = d2 - d1;
    if (m.TANGGAL > 15) m.BULAN += 1;
    // Rounding can lift 11 months to 12: 1 Jan to 20 Dec 2011 becomes 1 year, 0 months, with
    // TANGGAL still 19.
    if (m.BULAN > 11) {
        m.BULAN -= 12;
        m.TAHUN += 1;
    }
    return m;
}

int carimasa(const QDate& tgl1, const QDate& tgl2, Masa* masa) {
    const Masa m = carimasaParts(tgl1, tgl2);
    if (masa) *masa = m;
    return m.TAHUN;
}

}  // namespace vendaro
