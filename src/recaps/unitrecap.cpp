/*
 * Sums the lines of one pay run per unit and joins each sum with the unit's name and other
 * columns. The server adds up per stored code; the result is then folded, filtered by range and
 * added up again in memory, and last matched with the unit table. Each failed statement ends the
 * build with its text in error, so callers should check ok() before using rows. Codes missing from
 * the unit table keep their row and are collected in unknownUnits, which unknownUnitsWarning turns
 * into a message.
 */
#include "recaps/unitrecap.h"

#include <QHash>
#include <map>

namespace vendaro::recaps {

// With fromFour, group 4 tests >= '4', so a grade starting with 5 counts there as well; without
// it, group 4 is exactly '4' and group 5 takes what lies above. A null or empty KDPANGKAT gives an
// empty first character and falls in none of the groups 1 to 5.
QString groupCondition(int group, bool fromFour) {
    if (group >= 4 && fromFour) return QStringLiteral("(LEFT(IFNULL(g.KDPANGKAT, ''), 1) >= '4')");
    if (group == 5) return QStringLiteral("(LEFT(IFNULL(g.KDPANGKAT, ''), 1) > '4')");
    return QStringLiteral("(LEFT(IFNULL(g.KDPANGKAT, ''), 1) = '%1')").arg(group);
}

std::vector<std::pair<QString, QString>> uptPairs(db::Connection& c, QString* error) {
    std::vector<std::pair<QString, QString>> out;
    db::ExecResult st;
    const db::ResultSet rs = c.query(QStringLiteral("SELECT KDSKPD, SUBSKPD FROM UPT"), {}, &st);
    if (!st.ok && error) *error = st.error;
    for (int r = 0; r < rs.rowCount(); ++r) out.emplace_back(rs.text(r, QStringLiteral("KDSKPD")), rs.text(r, QStringLiteral("SUBSKPD")));
    return out;
}

// One pass over the pairs, so their order matters. With the pairs (10, 11) and then (01, 10), code
// 11 becomes 10 and then 01; with the pairs the other way round it stops at 10.
QString foldedCode(const std::vector<std::pair<QString, QString>>& pairs, const QString& code) {
    QString c = code;
    for (const auto& [parent, sub] : pairs)
        if (c == sub) c = parent;
    return c;
}

QString unknownUnitsWarning(Unit unit, const QStringList& codes) {
    if (codes.isEmpty()) return {};
    const QString what = unit == Unit::Skpd ? QStringLiteral("SKPD") : QStringLiteral("SATKER");
    // Both values go in through one arg call, so a percent sign inside a code is not taken for a
    // placeholder.
    return QStringLiteral("%1 %2 TIDAK ADA DI TABEL %1. GAJINYA TETAP DICETAK TANPA NAMA UNIT.")
        .arg(what, codes.join(QStringLiteral(", ")));
}

UnitRecap buildUnitRecap(db::Connection& c, const Run& run, const UnitRecapSpec& spec) {
    UnitRecap out;
    const QString codeExpr = spec.unit == Unit::Skpd ? QStringLiteral("g.KDSKPD") : QStringLiteral("g.KDSATKER");
    // A null code is read as empty, so such lines fall into one group with the empty codes instead
    // of two.
    QStringList select = {QStringLiteral("IFNULL(%1, '') AS UNITCODE").arg(codeExpr)};
    for (const SumColumn& s : spec.sums) select << QStringLiteral("%1 AS `%2`").arg(s.sql, s.name);
    db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}};
    QString where = QStringLiteral("g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind");
    // This filter works on the stored code, before folding: lines stored under a sub-unit of this
    // SKPD are not included.
    if (!spec.onlySkpd.isEmpty()) {
        where += QStringLiteral(" AND g.KDSKPD = ?skpd");
        p.push_back({QStringLiteral("skpd"), spec.onlySkpd});
    }
    db::ExecResult st;
    const db::ResultSet sums = c.query(QStringLiteral("SELECT %1 FROM FGAJI g WHERE %2 GROUP BY UNITCODE ORDER BY UNITCODE")
                                           .arg(select.join(QStringLiteral(", ")), where),
                                       p, &st);
    if (!st.ok) {
        out.error = st.error;
        return out;
    }
    // Fold and add up again per code, in code order.
    std::vector<std::pair<QString, QString>> pairs;
    if (spec.foldSubUnits && spec.unit == Unit::Skpd) {
        pairs = uptPairs(c, &out.error);
        if (!out.error.isEmpty()) return out;
    }
    // The map sorts by code, which the server's order no longer guarantees after folding: 01, 02,
    // 03 with 03 folded into 01 has to end as 01, 02.
    std::map<QString, std::vector<int64_t>> totals;
    const int n = static_cast<int>(spec.sums.size());
    for (int r = 0; r < sums.rowCount(); ++r) {
        const QString code = foldedCode(pairs, sums.text(r, QStringLiteral("UNITCODE")));
        // The range is tested on the folded code, and as text: with codeTo "20", the code "3" is
        // left out because it sorts after "20".
        if (!spec.codeFrom.isEmpty() && code < spec.codeFrom) continue;
        if (!spec.codeTo.isEmpty() && code > spec.codeTo) continue;
        auto& t = totals[code];
        // Fills a new code's sums with zeros; for a code already met the size is right and nothing
        // changes.
        t.resize(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) t[static_cast<size_t>(i)] += sums.money(r, spec.sums[static_cast<size_t>(i)].name);
    }
    // The units' table rows.
    const QString table = spec.unit == Unit::Skpd ? QStringLiteral("SKPD_TBL") : QStringLiteral("SATKER_TBL");
    const QString key = spec.unit == Unit::Skpd ? QStringLiteral("KDSKPD") : QStringLiteral("KDSATKER");
    const QString nameCol = spec.unit == Unit::Skpd ? QStringLiteral("NMSKPD") : QStringLiteral("NMSATKER");
    QStringList unitCols = {key, nameCol};
    for (const QString& col : spec.unitColumns) {
        // A work unit's name stands in the NMSKPD column, so that one layout serves every mode.
        const QString source = col.compare(QLatin1String("NMSKPD"), Qt::CaseInsensitive) == 0 ? nameCol : col;
        if (!unitCols.contains(source, Qt::CaseInsensitive)) unitCols << source;
    }
    const db::ResultSet units = c.query(QStringLiteral("SELECT %1 FROM %2").arg(unitCols.join(QStringLiteral(", ")), table), {}, &st);
    if (!st.ok) {
        out.error = st.error;
        return out;
    }
    QHash<QString, int> unitRow;
    // If a key occurs twice in the unit table, the later row wins.
    for (int r = 0; r < units.rowCount(); ++r) unitRow.insert(units.text(r, key), r);

    // The order of these columns must match the order in which the row is filled below: code,
    // name, sums, unit columns, KODE.
    QStringList cols = {spec.codeColumn};
    if (!spec.nameColumn.isEmpty()) cols << spec.nameColumn;
    for (const SumColumn& s : spec.sums) cols << s.name;
    for (const QString& col : spec.unitColumns) cols << col;
    if (spec.trailingCode) cols << QStringLiteral("KODE");
    out.rows = db::ResultSet(cols);
    for (const auto& [code, t] : totals) {
        QVector<QVariant> row;
        row << code;
        const int ur = unitRow.value(code, -1);
        if (ur < 0) out.unknownUnits << (code.isEmpty() ? QStringLiteral("(KOSONG)") : code);
        if (!spec.nameColumn.isEmpty()) row << (ur >= 0 ? QVariant(units.text(ur, nameCol)) : QVariant(QString()));
        for (int64_t v : t) row << QVariant(static_cast<qlonglong>(v));
        for (const QString& col : spec.unitColumns) {
            const QString source = col.compare(QLatin1String("NMSKPD"), Qt::CaseInsensitive) == 0 ? nameCol : col;
            // An unknown unit gets null values here, which keeps the row as wide as the header.
            row << (ur >= 0 ? units.value(ur, source) : QVariant());
        }
        if (spec.trailingCode) row << code;
        out.rows.appendRow(row);
    }
    return out;
}

}  // namespace vendaro::recaps
