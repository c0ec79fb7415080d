/*
 * Turns a RowChoice into an SQL condition or applies it to day numbers in memory. For SQL,
 * condition builds a subquery for the latest date, with the alias RC inside and the caller's alias
 * outside, and params supplies the date it binds. For memory, dayNumber makes dates comparable as
 * integers and pickDays finds the latest one allowed and returns its rows. A change to the rule in
 * condition needs the same change in pickDays, or the two will disagree.
 */
#include "reference/rowchoice.h"

#include "platform/db/resultset.h"

namespace vendaro::reference {

namespace {

// KDPANGKAT with alias RC becomes "RC.KDPANGKAT"; several columns are joined by commas, ready for
// a select list or a row comparison.
QString qualified(const QString& alias, const QStringList& cols) {
    QStringList out;
    for (const QString& c : cols) out << alias + QLatin1Char('.') + c;
    return out.join(QStringLiteral(", "));
}

// The filter written for one alias: its column names are unqualified, so each
// identifier gets the alias; quoted literals, numbers, ?name parameters and
// SQL words stay as they are.
QString filterFor(const DatedColumns& c, const QString& alias) {
    if (c.filter.isEmpty()) return {};
    // The only words spared the alias. A filter using another SQL word or a function needs it
    // added here: UPPER, for instance, would come out as RC.UPPER.
    static const QStringList words = {QStringLiteral("IN"),   QStringLiteral("AND"),  QStringLiteral("OR"),
                                      QStringLiteral("NOT"),  QStringLiteral("NULL"), QStringLiteral("IS"),
                                      QStringLiteral("LIKE"), QStringLiteral("BETWEEN")};
    const QString& f = c.filter;
    QString out;
    qsizetype i = 0;
    // Gives false past the end, so the loops that use it stop there without a test of their own.
    auto isWordChar = [&](qsizetype k) { return k < f.size() && (f.at(k).isLetterOrNumber() || f.at(k) == QLatin1Char('_')); };
    while (i < f.size()) {
        const QChar ch = f.at(i);
        if (ch == QLatin1Char('\'') || ch == QLatin1Char('"')) {
            qsizetype j = i + 1;
            while (j < f.size() && f.at(j) != ch) ++j;
            // Copies the literal with both quotes. A doubled quote inside one, as in 'a''b', is
            // taken as two literals side by side and comes out unchanged.
            out += f.mid(i, j - i + 1);
            i = j + 1;
        } else if (ch == QLatin1Char('?') || ch.isDigit()) {
            qsizetype j = i + 1;
            while (isWordChar(j)) ++j;
            out += f.mid(i, j - i);
            i = j;
        } else if (ch.isLetter() || ch == QLatin1Char('_')) {
            qsizetype j = i;
            while (isWordChar(j)) ++j;
            const QString word = f.mid(i, j - i);
            // With alias T, "KDKELOMPOK IN (1, 2)" becomes "T.KDKELOMPOK IN (1, 2)". The
            // comparison ignores case, but the word is written back as it was.
            out += words.contains(word.toUpper()) ? word : alias + QLatin1Char('.') + word;
            i = j;
        } else {
            out += ch;
            ++i;
        }
    }
    return out;
}

}  // namespace

DatedColumns scaleColumns() {
    return {QStringLiteral("GAPOK_TBL"), {QStringLiteral("KDPANGKAT")}, QStringLiteral("TMT_GAPOK"),
            QStringLiteral("KDKELOMPOK IN (1, 2)")};
}

QString RowChoice::condition(const DatedColumns& c, const QString& alias, Form form) const {
    // The filter is needed twice. Inside the subquery it limits the rows the latest date is taken
    // from; outside it drops rows that share that date but do not pass the filter.
    const QString outerFilter = filterFor(c, alias);
    auto withFilter = [&](const QString& cond) {
        // One arg call with both texts replaces the markers in a single pass, so a "%1" inside the
        // filter's own text is not filled in by mistake.
        return outerFilter.isEmpty() ? cond : QStringLiteral("(%1) AND %2").arg(outerFilter, cond);
    };
    if (mode_ == RowMode::EveryRow || mode_ == RowMode::Undated || c.date.isEmpty())
        return outerFilter.isEmpty() ? QStringLiteral("1 = 1") : QStringLiteral("(%1)").arg(outerFilter);
    if (mode_ == RowMode::InForce && !date_.isValid()) return QStringLiteral("1 = 0");

    const QString inner = QStringLiteral("RC");
    QStringList where;
    const QString innerFilter = filterFor(c, inner);
    if (!innerFilter.isEmpty()) where << QStringLiteral("(%1)").arg(innerFilter);
    // Newest and ScaleNewest get no upper bound, so future dates count for them.
    if (mode_ == RowMode::InForce) where << QStringLiteral("%1.%2 <= ?rc_tgl").arg(inner, c.date);

    // Without key columns there is nothing to group by, so both forms end here, with one latest
    // date for the whole table.
    if (form == Form::PerCode || c.key.isEmpty()) {
        for (const QString& k : c.key) where << QStringLiteral("%1.%2 = %3.%2").arg(inner, k, alias);
        return withFilter(QStringLiteral("%1.%2 = (SELECT MAX(%3.%2) FROM %4 %3%5)")
                              .arg(alias, c.date, inner, c.table,
                                   where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))));
    }
    // For scaleColumns and alias T this gives (T.KDPANGKAT, T.TMT_GAPOK) IN (SELECT RC.KDPANGKAT,
    // MAX(RC.TMT_GAPOK) ... GROUP BY RC.KDPANGKAT). MAX skips NULL dates and a NULL never matches,
    // which keeps undated rows out.
    const QString keys = qualified(inner, c.key);
    return withFilter(QStringLiteral("(%1, %2.%3) IN (SELECT %4, MAX(%5.%3) FROM %6 %5%7 GROUP BY %4)")
                          .arg(qualified(alias, c.key), alias, c.date, keys, inner, c.table,
                               where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "))));
}

db::Params RowChoice::params() const {
    if (mode_ == RowMode::InForce && date_.isValid()) return {{QStringLiteral("rc_tgl"), date_}};
    return {};
}

int64_t RowChoice::dayNumber(const QDate& d) {
    if (!d.isValid()) return kNoDay;
    // 1 January 2012 becomes 20120101. The numbers serve for comparing only; their difference is
    // not a count of days.
    return d.year() * 10000LL + d.month() * 100 + d.day();
}

int64_t RowChoice::dayNumber(const QVariant& v) {
    if (!v.isValid() || v.isNull()) return kNoDay;
    if (v.typeId() == QMetaType::QDate) return dayNumber(v.toDate());
    const QString s = db::valueText(v).trimmed();
    if (s.size() < 10) return kNoDay;
    bool oky = false, okm = false, okd = false;
    // Reads fixed positions, as in "2012-01-01 00:00:00", and ignores what follows the tenth
    // character. "0000-00-00" gives 0, which is above kNoDay and so still counts as a date.
    const int y = s.mid(0, 4).toInt(&oky), m = s.mid(5, 2).toInt(&okm), d = s.mid(8, 2).toInt(&okd);
    if (!oky || !okm || !okd) return kNoDay;
    return y * 10000LL + m * 100 + d;
}

std::vector<size_t> RowChoice::pickDays(const std::vector<int64_t>& days) const {
    std::vector<size_t> out;
    if (mode_ == RowMode::EveryRow || mode_ == RowMode::Undated) {
        for (size_t i = 0; i < days.size(); ++i) out.push_back(i);
        return out;
    }
    // Without a date to respect, the bound lets every day number through.
    int64_t bound = INT64_MAX;
    if (mode_ == RowMode::InForce) {
        bound = dayNumber(date_);
        if (bound == kNoDay) return out;
    }
    // Two passes, because ties are all chosen. Example: in force on 20120601, days 20110101,
    // 20130101, 20110101 give best 20110101 and the indexes 0 and 2.
    int64_t best = kNoDay;
    for (int64_t d : days)
        if (d != kNoDay && d <= bound && (best == kNoDay || d > best)) best = d;
    if (best == kNoDay) return out;
    for (size_t i = 0; i < days.size(); ++i)
        if (days[i] == best) out.push_back(i);
    return out;
}

}  // namespace vendaro::reference
