/*
 * Compares an employee's old and new pay for one payment date and condenses the months into
 * stretches. Both tables are read into one map keyed by line number and month, with the old month
 * first and the new one second. Walking the map in key order, consecutive months with the same net
 * pay on both sides become one row holding the new, old and difference amounts, and the difference
 * times the number of months.
 */
#include "backpay/susulan/validation.h"

#include <map>
#include <tuple>

#include "backpay/monthcompute.h"

namespace vendaro::backpay {

namespace {

struct Month {
    // Stays false when a table has no row for the month; that side then counts as 0 and its jiwa()
    // is empty.
    bool present = false;
    int jistri = 0, janak = 0;
    std::map<QString, int64_t> amounts;
};

// These names go into the SELECT and become the keys of Month::amounts. A stem missing here would
// read as 0 in stem(); TUNKEL is the exception, being computed.
const QStringList& readColumns() {
    static const QStringList cols = {"GAPOK", "TJISTRI", "TJANAK", "TJESELON", "TJFUNGSI", "TJUMUM", "TJBERAS",
                                     "TJTKD", "TJTERPENCIL", "TJASKES", "TJPAJAK", "TBULAT", "KOTOR", "PIWP",
                                     "PASKES", "PPAJAK", "PHUTANG", "POTONGAN", "BERSIH"};
    return cols;
}

using Key = std::pair<int, QDate>;  // NORUT, month
struct KeyLess {
    bool operator()(const Key& a, const Key& b) const {
        if (a.first != b.first) return a.first < b.first;
        return a.second < b.second;
    }
};

void readTable(db::Connection& c, const char* table, const QString& nip, const QDate& rencana,
               std::map<Key, std::pair<Month, Month>, KeyLess>& pairs, bool isNew) {
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT TGLGAJI, NORUT, JISTRI, JANAK, %1 FROM %2 WHERE NIP = ?nip AND TGLBAYAR = ?r")
            .arg(readColumns().join(','), QLatin1String(table)),
        {{"nip", nip.trimmed()}, {"r", rencana}});
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QDate d = rs.date(r, "TGLGAJI");
        // Set to the first of the month, so that old and new rows meet whatever their day, and
        // addMonths(1) reaches the next key exactly.
        const Key k{int(rs.integer(r, "NORUT")), QDate(d.year(), d.month(), 1)};
        Month& m = isNew ? pairs[k].second : pairs[k].first;
        // Two rows of one month and line (different kinds) add up.
        m.present = true;
        // Replaced, not added: JISTRI 1 in two rows of a month stays 1, while amounts of 1,000 and
        // 200 become 1,200.
        m.jistri = int(rs.integer(r, "JISTRI"));
        m.janak = int(rs.integer(r, "JANAK"));
        for (const QString& col : readColumns()) m.amounts[col] += rs.money(r, col);
    }
}

int64_t stem(const Month& m, const QString& s) {
    // No such column is read: TJISTRI 300 and TJANAK 120 give TUNKEL 420.
    if (s == QLatin1String("TUNKEL")) {
        auto a = m.amounts.find(QStringLiteral("TJISTRI")), b = m.amounts.find(QStringLiteral("TJANAK"));
        return (a == m.amounts.end() ? 0 : a->second) + (b == m.amounts.end() ? 0 : b->second);
    }
    auto it = m.amounts.find(s);
    return it == m.amounts.end() ? 0 : it->second;
}

QString jiwa(const Month& m) {
    if (!m.present) return QString();
    // JISTRI 1 and JANAK 2 give "1102". The cap at 9 keeps the code at four characters.
    return QStringLiteral("1") + QString::number(std::min(m.jistri, 9)) + QStringLiteral("0") +
           QString::number(std::min(m.janak, 9));
}

}  // namespace

const QStringList& validationStems() {
    static const QStringList s = {"GAPOK", "TUNKEL", "TJESELON", "TJFUNGSI", "TJUMUM", "TJBERAS",
                                  "TJTKD", "TJTERPENCIL", "TJASKES", "TJPAJAK", "TBULAT", "KOTOR",
                                  "PIWP", "PASKES", "PPAJAK", "PHUTANG", "POTONGAN", "BERSIH"};
    return s;
}

db::ResultSet validationRows(db::Connection& c, const QString& nip, const QDate& rencana) {
    // The values in addStretch() are appended by position, so both orders must change together.
    // For GAPOK the columns are GAPOK (new), GAPOKL (old), GAPOKS (difference) and GAPOKR
    // (difference times months).
    QStringList cols = {"NIP", "AWAL", "AKHIR", "JIWA"};
    cols << validationStems();
    cols << QStringLiteral("JIWAL");
    for (const QString& s : validationStems()) cols << s + QLatin1Char('L');
    for (const QString& s : validationStems()) cols << s + QLatin1Char('S');
    cols << QStringLiteral("JUMBULAN");
    for (const QString& s : validationStems()) cols << s + QLatin1Char('R');
    db::ResultSet out(cols);
    if (nip.trimmed().isEmpty() || !rencana.isValid()) return out;

    std::map<Key, std::pair<Month, Month>, KeyLess> pairs;
    readTable(c, "FGAJI_LAMA", nip, rencana, pairs, false);
    readTable(c, "FGAJI_BARU", nip, rencana, pairs, true);

    auto addStretch = [&](const Key& first, const std::pair<Month, Month>& p, const QDate& last) {
        const Month& lama = p.first;
        const Month& baru = p.second;
        const int months = monthsBetween(first.second, last);
        QVector<QVariant> row;
        row << nip.trimmed() << first.second << last << jiwa(baru);
        // The cast is needed where int64_t is a type that QVariant has no constructor for.
        for (const QString& s : validationStems()) row << qint64(stem(baru, s));
        row << jiwa(lama);
        for (const QString& s : validationStems()) row << qint64(stem(lama, s));
        for (const QString& s : validationStems()) row << qint64(stem(baru, s) - stem(lama, s));
        row << months;
        for (const QString& s : validationStems()) row << qint64((stem(baru, s) - stem(lama, s)) * months);
        out.appendRow(row);
    };

    // Points into the map, which is not changed after the reads, so the address holds throughout
    // the loop.
    const std::pair<Month, Month>* start = nullptr;
    Key startKey;
    Key prevKey;
    for (const auto& [key, p] : pairs) {
        if (start) {
            // Only BERSIH is compared; the row's other amounts are those of its first month. With
            // new BERSIH 1,200 from January to March and 1,300 in April, the old one being equal
            // throughout, the rows are January to March and April alone. A skipped month or
            // another NORUT also starts a new row.
            const bool joins = key.first == prevKey.first && key.second == prevKey.second.addMonths(1) &&
                               stem(p.first, "BERSIH") == stem(start->first, "BERSIH") &&
                               stem(p.second, "BERSIH") == stem(start->second, "BERSIH");
            if (!joins) {
                addStretch(startKey, *start, prevKey.second);
                start = nullptr;
            }
        }
        if (!start) {
            start = &p;
            startKey = key;
        }
        prevKey = key;
    }
    // The last stretch has no following month to close it; without any rows start is still null.
    if (start) addStretch(startKey, *start, prevKey.second);
    return out;
}

}  // namespace vendaro::backpay
