#include "reference/tables/gapok2012.h"

#include <QRegularExpression>
#include <set>

#include "platform/db/transaction.h"

namespace vendaro::reference {

// Checks a CSV text of the 2012 basic-pay scale and stores it in GAPOK_TBL. The table here gives
// per rank the first and last year of service, the amounts at both ends and the number of
// different amounts; the checks and the load both walk it. checkScale2012 works on text alone and
// sets refusal at the first hard failure, with unusual steps as mere warnings. loadScale2012 takes
// that result and inserts its amounts. A changed row must still agree with scale2012NewYear, which
// fixes the years in which an amount may rise.
const std::vector<ScaleRank2012>& scale2012Ranks() {
    static const std::vector<ScaleRank2012> ranks = {
        {"1A", 0, 27, 1260000, 1847000, 14}, {"1B", 3, 27, 1372700, 1953900, 13}, {"1C", 3, 27, 1430800, 2036600, 13},
        {"1D", 3, 27, 1491300, 2122700, 13}, {"2A", 0, 33, 1624700, 2640200, 18}, {"2B", 3, 33, 1770000, 2751900, 16},
        {"2C", 3, 33, 1844900, 2868300, 16}, {"2D", 3, 33, 1922900, 2989600, 16}, {"3A", 0, 32, 2064100, 3305000, 17},
        {"3B", 0, 32, 2151400, 3444800, 17}, {"3C", 0, 32, 2242400, 3590500, 17}, {"3D", 0, 32, 2337300, 3742300, 17},
        {"4A", 0, 32, 2436100, 3900600, 17}, {"4B", 0, 32, 2539200, 4065600, 17}, {"4C", 0, 32, 2646600, 4237600, 17},
        {"4D", 0, 32, 2758500, 4416900, 17}, {"4E", 0, 32, 2875200, 4603700, 17},
    };
    return ranks;
}

// Tells whether year masker starts a new amount; in other years the amount of the year before goes
// on. The first year is tested separately because of 2A: it starts at 0, an even year, and then
// rises at 1, 3, 5 and so on.
bool scale2012NewYear(const ScaleRank2012& r, int masker) {
    if (masker == r.firstYear) return true;
    const QString p = QString::fromLatin1(r.pangkat);
    // 1A and group III and IV rise at even years; the others at odd years.
    const bool even = p == QLatin1String("1A") || p.startsWith(QLatin1Char('3')) || p.startsWith(QLatin1Char('4'));
    return even ? masker % 2 == 0 : masker % 2 == 1;
}

// Counts the cells over all ranks; a complete scale has 527.
int Scale2012Check::rows() const {
    int n = 0;
    for (const auto& [p, years] : amounts) n += static_cast<int>(years.size());
    return n;
}

namespace {

// Null for an unknown rank. The pointer stays valid because the table is a static that is never
// changed.
const ScaleRank2012* rankOf(const QString& p) {
    for (const ScaleRank2012& r : scale2012Ranks())
        if (p == QLatin1String(r.pangkat)) return &r;
    return nullptr;
}

QString rupiah(int64_t v) {
    QString s = QString::number(v);
    // Sets dots from the right: 1260000 becomes 1.260.000. Meant for the positive amounts of the
    // scale.
    for (qsizetype i = s.size() - 3; i > 0; i -= 3) s.insert(i, QLatin1Char('.'));
    return s;
}

}  // namespace

// Works in three stages: it reads the lines into amounts, then looks for missing cells, then
// compares each rank with its fixed values. The order matters, since the last stage uses at() and
// needs every cell present. After a refusal amounts may be partly filled, so callers must look at
// refusal first.
Scale2012Check checkScale2012(const QString& csvText) {
    Scale2012Check c;
    QString text = csvText;
    // A file of another encoding (UTF-16 or UTF-32, with or without its
    // byte-order mark) is refused whole, before its bytes are read as lines.
    const QString expected = QStringLiteral("BUKAN FILE CSV YANG DIHARAPKAN: SIMPAN ULANG SEBAGAI CSV (ANSI ATAU UTF-8)");
    // The first two tests find the mark's bytes when each was read as one latin1 character; the
    // third finds a mark decoded in the wrong byte order.
    if (text.startsWith(QString::fromLatin1("\xFF\xFE")) || text.startsWith(QString::fromLatin1("\xFE\xFF")) ||
        text.startsWith(QChar(0xFFFE))) {
        c.refusal = QStringLiteral("FILE GAJI POKOK 2012 BERKODE UNICODE (UTF-16/UTF-32), ") + expected;
        return c;
    }
    // Plain text in UTF-16 without a mark has a NUL byte beside each ASCII character, so it is
    // caught here. The line breaks before the NUL, plus one, give its line number.
    if (const qsizetype nul = text.indexOf(QChar(0)); nul >= 0) {
        c.refusal = QStringLiteral("FILE GAJI POKOK 2012 MEMUAT BYTE NUL (BARIS %1), ")
                        .arg(text.left(nul).count(QLatin1Char('\n')) + 1) +
                    expected;
        return c;
    }
    // A byte-order mark of a file saved as UTF-8, read as latin1 or not.
    if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
    else if (text.startsWith(QString::fromLatin1("\xEF\xBB\xBF"))) text.remove(0, 3);
    // The pair \r\n stands first, so it counts as one break and the reported line numbers match
    // those of an editor.
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    int lineNo = 0;
    for (const QString& raw : lines) {
        // Counted before empty lines are skipped, for the same reason.
        ++lineNo;
        const QString line = raw.trimmed();
        if (line.isEmpty()) continue;
        // The separator is chosen line by line: a semicolon anywhere in the line wins over commas.
        const QStringList f = line.split(QLatin1Char(line.contains(QLatin1Char(';')) ? ';' : ','));
        if (f.size() != 3) {
            c.refusal = QStringLiteral("FILE GAJI POKOK 2012 BARIS %1 TIDAK BERISI KDPANGKAT,MASKER,NILAI").arg(lineNo);
            return c;
        }
        const QString p = f[0].trimmed().remove(QLatin1Char('"')).toUpper();
        // Only accepted as the very first line, and only after the test for three fields; further
        // down the word is refused as an unknown rank.
        if (lineNo == 1 && p == QLatin1String("KDPANGKAT")) continue;  // heading line
        bool okm = false, okn = false;
        const int masker = f[1].trimmed().remove(QLatin1Char('"')).toInt(&okm);
        // Only plain digits pass: 1.260.000 with dots fails the conversion and is refused below.
        const qlonglong nilai = f[2].trimmed().remove(QLatin1Char('"')).toLongLong(&okn);
        const ScaleRank2012* r = rankOf(p);
        if (!r) {
            c.refusal = QStringLiteral("FILE GAJI POKOK 2012 BARIS %1: PANGKAT %2 TIDAK DIKENAL").arg(lineNo).arg(p);
            return c;
        }
        if (!okm || masker < r->firstYear || masker > r->lastYear) {
            c.refusal = QStringLiteral("FILE GAJI POKOK 2012 BARIS %1: MASA KERJA %2 TIDAK ADA PADA PANGKAT %3")
                            .arg(lineNo).arg(f[1].trimmed(), p);
            return c;
        }
        if (!okn || nilai <= 0) {
            c.refusal = QStringLiteral("FILE GAJI POKOK 2012 BARIS %1: NILAI %2 TIDAK VALID").arg(lineNo).arg(f[2].trimmed());
            return c;
        }
        auto& years = c.amounts[p];
        // A repeated cell is refused even when both amounts are equal, so no line silently
        // replaces another.
        if (years.count(masker)) {
            c.refusal = QStringLiteral("FILE GAJI POKOK 2012 BARIS %1: %2 MASA KERJA %3 GANDA").arg(lineNo).arg(p).arg(masker);
            return c;
        }
        years[masker] = nilai;
    }

    // Every cell present.
    int missing = 0;
    QString first;
    for (const ScaleRank2012& r : scale2012Ranks()) {
        // operator[] creates an empty entry for a rank the text never mentions, so all its years
        // are counted as missing instead of at() throwing.
        const auto& years = c.amounts[QString::fromLatin1(r.pangkat)];
        for (int y = r.firstYear; y <= r.lastYear; ++y)
            if (!years.count(y)) {
                // Only the first gap is named; the total goes on counting.
                if (!missing) first = QStringLiteral("%1 MASA KERJA %2").arg(QString::fromLatin1(r.pangkat)).arg(y);
                ++missing;
            }
    }
    if (missing) {
        c.refusal = QStringLiteral("FILE GAJI POKOK 2012 TIDAK LENGKAP: %1 NILAI KOSONG, PERTAMA %2").arg(missing).arg(first);
        return c;
    }

    for (const ScaleRank2012& r : scale2012Ranks()) {
        const QString p = QString::fromLatin1(r.pangkat);
        const auto& years = c.amounts[p];
        // Compares both ends with the fixed amounts before looking at the years between them.
        if (years.at(r.firstYear) != r.firstAmount || years.at(r.lastYear) != r.lastAmount) {
            c.refusal = QStringLiteral("FILE GAJI POKOK 2012: %1 HARUS MULAI %2 DAN BERAKHIR %3")
                            .arg(p, rupiah(r.firstAmount), rupiah(r.lastAmount));
            return c;
        }
        std::set<int64_t> distinct;
        int64_t last = 0;
        for (int y = r.firstYear; y <= r.lastYear; ++y) {
            const int64_t v = years.at(y);
            if (v % 100 != 0) {
                c.refusal = QStringLiteral("FILE GAJI POKOK 2012: %1 MASA KERJA %2 BUKAN KELIPATAN 100").arg(p).arg(y);
                return c;
            }
            if (scale2012NewYear(r, y)) {
                // The first year has no predecessor. Skipping it also keeps last = 0 out of the
                // division below; later values of last are positive because the reading stage
                // refused the others.
                if (y != r.firstYear) {
                    if (v <= last) {
                        c.refusal = QStringLiteral("FILE GAJI POKOK 2012: %1 MASA KERJA %2 TIDAK NAIK DARI %3")
                                        .arg(p).arg(y).arg(rupiah(last));
                        return c;
                    }
                    // About 3 % a step; 2A from year 0 to 1 about 1.5 %.
                    const bool half = p == QLatin1String("2A") && y == 1;
                    const int64_t lo = half ? 100 : 200, hi = half ? 200 : 400;  // hundredths of a per cent
                    // Multiplies before dividing to keep two decimals in whole numbers: from
                    // 1000000 to 1030000 is 30000 * 10000 / 1000000 = 300, or 3.00 %. Steps of
                    // exactly lo or hi raise no warning.
                    const int64_t step = (v - last) * 10000 / last;
                    if (step < lo || step > hi)
                        c.warnings << QStringLiteral("%1 MASA KERJA %2: %3 KE %4 (%5 %)")
                                          .arg(p).arg(y).arg(rupiah(last), rupiah(v))
                                          .arg(QString::number(double((v - last) * 10000 / last) / 100.0, 'f', 2));
                }
            } else if (v != last) {
                // Between rises the amount must repeat: 3A rises at even years, so year 1 must
                // equal year 0.
                c.refusal = QStringLiteral("FILE GAJI POKOK 2012: %1 MASA KERJA %2 HARUS SAMA DENGAN MASA KERJA %3")
                                .arg(p).arg(y).arg(y - 1);
                return c;
            }
            last = v;
            distinct.insert(v);
        }
        // Ties the counts of the rank table to the rising years: 1A rises at 0, 2, up to 26, which
        // makes 14 amounts.
        if (static_cast<int>(distinct.size()) != r.distinct) {
            c.refusal = QStringLiteral("FILE GAJI POKOK 2012: %1 HARUS BERISI %2 NILAI BERBEDA").arg(p).arg(r.distinct);
            return c;
        }
    }
    return c;
}

// Expects the result of checkScale2012. An empty refusal is taken to mean that all ranks are
// present; at(p) below throws for an absent one.
Scale2012Outcome loadScale2012(db::Connection& conn, const Scale2012Check& checked) {
    Scale2012Outcome out;
    if (!checked.refusal.isEmpty()) {
        out.error = checked.refusal;
        return out;
    }
    // One transaction spans all inserts, and ok turns true only after the commit.
    db::Transaction tx(conn);
    if (!tx.ok()) {
        out.error = tx.error();
        return out;
    }
    for (const ScaleRank2012& r : scale2012Ranks()) {
        const QString p = QString::fromLatin1(r.pangkat);
        for (const auto& [masker, nilai] : checked.amounts.at(p)) {
            // Inserts a cell only if GAPOK_TBL has no row for that date, rank and year in group 1.
            // An existing row stays as it is, even with another amount, so the load can be
            // repeated. The single amount fills both NILAI_BAWAH and NILAI_ATAS.
            const db::ExecResult st = conn.exec(
                QStringLiteral("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH, NILAI_ATAS) "
                               "SELECT ?masker, ?tgl, ?pangkat, 1, ?nilai, ?nilai FROM DUAL WHERE NOT EXISTS "
                               "(SELECT 1 FROM GAPOK_TBL WHERE TMT_GAPOK = ?tgl AND KDKELOMPOK = 1 AND KDPANGKAT = ?pangkat AND MASKER = ?masker)"),
                {{"masker", masker}, {"tgl", scale2012Date()}, {"pangkat", p}, {"nilai", qlonglong(nilai)}});
            if (!st.ok) {
                out.error = st.error;
                return out;
            }
            // A cell that was already there adds 0, so a repeated load can succeed with inserted
            // at 0. Read ok first: after a later failure the count is not cleared.
            out.inserted += static_cast<int>(st.rowsAffected);
        }
    }
    if (!tx.commit()) {
        out.error = tx.error();
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace vendaro::reference
