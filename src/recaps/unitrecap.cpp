#include "recaps/unitrecap.h"

#include <QHash>
#include <map>

namespace vendaro::recaps {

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

QString foldedCode(const std::vector<std::pair<QString, QString>>& pairs, const QString& code) {
    QString c = code;
    for (const auto& [parent, sub] : pairs)
        if (c == sub) c = parent;
    return c;
}

QString topParent(const std::vector<std::pair<QString, QString>>& pairs, const QString& code) {
    QString c = code;
    QStringList seen = {c};
    for (;;) {
        QString parent;
        for (const auto& [p, sub] : pairs)
            if (sub == c && p != c && (parent.isEmpty() || p < parent)) parent = p;
        if (parent.isEmpty()) return c;
        if (seen.contains(parent)) return code;  // a loop of pairs: the code stays
        seen << parent;
        c = parent;
    }
}

QString leftOutWarning(Unit unit, const QStringList& codes, const std::vector<int64_t>& lines) {
    if (codes.isEmpty()) return {};
    const QString what = unit == Unit::Satker ? QStringLiteral("SATKER") : unit == Unit::Ssbp ? QStringLiteral("SSBP") : QStringLiteral("SKPD");
    QStringList parts;
    for (int i = 0; i < codes.size(); ++i)
        parts << (i < static_cast<int>(lines.size()) ? QStringLiteral("%1 (%2 PEGAWAI)").arg(codes[i]).arg(lines[static_cast<size_t>(i)]) : codes[i]);
    return QStringLiteral("%1 %2 TIDAK ADA DI TABEL %1. GAJINYA TIDAK IKUT DICETAK.").arg(what, parts.join(QStringLiteral(", ")));
}

QString unknownUnitsWarning(Unit unit, const QStringList& codes) {
    if (codes.isEmpty()) return {};
    const QString what = unit == Unit::Skpd ? QStringLiteral("SKPD") : QStringLiteral("SATKER");
    return QStringLiteral("%1 %2 TIDAK ADA DI TABEL %1. GAJINYA TETAP DICETAK TANPA NAMA UNIT.")
        .arg(what, codes.join(QStringLiteral(", ")));
}

UnitRecap buildUnitRecap(db::Connection& c, const Run& run, const UnitRecapSpec& spec) {
    UnitRecap out;
    const QString codeExpr = !spec.keyExpr.isEmpty()          ? spec.keyExpr
                             : spec.unit == Unit::Skpd         ? QStringLiteral("g.KDSKPD")
                             : spec.unit == Unit::Ssbp         ? QStringLiteral("g.KDSSBP")
                                                               : QStringLiteral("g.KDSATKER");
    QStringList select = {QStringLiteral("IFNULL(%1, '') AS UNITCODE").arg(codeExpr)};
    const bool batched = !spec.batchExpr.isEmpty();
    if (batched) select << QStringLiteral("IFNULL(%1, '') AS BATCHCODE").arg(spec.batchExpr);
    for (const SumColumn& s : spec.sums) select << QStringLiteral("%1 AS `%2`").arg(s.sql, s.name);
    db::Params p = {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}};
    QString where = QStringLiteral("g.TGLGAJI = ?tgl AND g.KDJNSTRANS = ?kind");
    if (!spec.onlySkpd.isEmpty()) {
        where += QStringLiteral(" AND g.KDSKPD = ?skpd");
        p.push_back({QStringLiteral("skpd"), spec.onlySkpd});
    }
    if (!spec.where.isEmpty()) where += QStringLiteral(" AND (%1)").arg(spec.where);
    p.insert(p.end(), spec.params.begin(), spec.params.end());
    db::ExecResult st;
    const QString groupBy = batched ? QStringLiteral("BATCHCODE, UNITCODE") : QStringLiteral("UNITCODE");
    const db::ResultSet sums = c.query(QStringLiteral("SELECT %1 FROM FGAJI g WHERE %2 GROUP BY %3 ORDER BY %3")
                                           .arg(select.join(QStringLiteral(", ")), where, groupBy),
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
    std::map<QString, std::vector<int64_t>> totals;
    std::map<QString, QString> batchOf;  // batched: key -> batch code
    const int n = static_cast<int>(spec.sums.size());
    for (int r = 0; r < sums.rowCount(); ++r) {
        const QString raw = sums.text(r, QStringLiteral("UNITCODE"));
        const QString code = spec.foldToTop ? topParent(pairs, raw) : foldedCode(pairs, raw);
        if (!spec.codeFrom.isEmpty() && code < spec.codeFrom) continue;
        if (!spec.codeTo.isEmpty() && code > spec.codeTo) continue;
        // A batched key sorts by batch, then by unit code.
        const QString key = batched ? sums.text(r, QStringLiteral("BATCHCODE")) + QChar(1) + code : code;
        if (batched) batchOf[key] = sums.text(r, QStringLiteral("BATCHCODE"));
        auto& t = totals[key];
        t.resize(static_cast<size_t>(n), 0);
        for (int i = 0; i < n; ++i) t[static_cast<size_t>(i)] += sums.money(r, spec.sums[static_cast<size_t>(i)].name);
    }
    // The units' table rows.
    const QString table = spec.unit == Unit::Skpd ? QStringLiteral("SKPD_TBL") : spec.unit == Unit::Ssbp ? QStringLiteral("SSBP_TBL") : QStringLiteral("SATKER_TBL");
    const QString key = spec.unit == Unit::Skpd ? QStringLiteral("KDSKPD") : spec.unit == Unit::Ssbp ? QStringLiteral("KDSSBP") : QStringLiteral("KDSATKER");
    const QString nameCol = spec.unit == Unit::Skpd ? QStringLiteral("NMSKPD") : spec.unit == Unit::Ssbp ? QStringLiteral("NMSSBP") : QStringLiteral("NMSATKER");
    QStringList unitCols = {key, nameCol};
    for (const QString& col : spec.unitColumns) {
        // A work unit's name stands in the NMSKPD column, so that one layout serves every mode.
        const QString source = col.compare(QLatin1String("NMSKPD"), Qt::CaseInsensitive) == 0 ? nameCol : col;
        if (!unitCols.contains(source, Qt::CaseInsensitive)) unitCols << source;
    }
    const db::ResultSet units = spec.unit == Unit::Region
                                    ? db::ResultSet(unitCols)
                                    : c.query(QStringLiteral("SELECT %1 FROM %2").arg(unitCols.join(QStringLiteral(", ")), table), {}, &st);
    if (!st.ok) {
        out.error = st.error;
        return out;
    }
    QHash<QString, int> unitRow;
    for (int r = 0; r < units.rowCount(); ++r) unitRow.insert(units.text(r, key), r);

    QStringList cols;
    if (batched) cols << spec.batchColumn;
    cols << spec.codeColumn;
    if (!spec.nameColumn.isEmpty()) cols << spec.nameColumn;
    for (const SumColumn& s : spec.sums) cols << s.name;
    for (const QString& col : spec.unitColumns) cols << col;
    if (spec.trailingCode) cols << QStringLiteral("KODE");
    out.rows = db::ResultSet(cols);
    const int lineCol = spec.lineCount.isEmpty() ? -1 : [&] {
        for (int i = 0; i < n; ++i)
            if (spec.sums[static_cast<size_t>(i)].name == spec.lineCount) return i;
        return -1;
    }();
    for (const auto& [k, t] : totals) {
        const QString code = batched ? k.section(QChar(1), 1) : k;
        QVector<QVariant> row;
        if (batched) row << batchOf[k];
        row << code;
        const int ur = spec.unit == Unit::Region ? 0 : unitRow.value(code, -1);
        if (ur < 0) {
            const QString shown = code.isEmpty() ? QStringLiteral("(KOSONG)") : code;
            if (spec.dropUnknown) {
                const int at = static_cast<int>(out.unknownUnits.indexOf(shown));
                const int64_t lines = lineCol >= 0 ? t[static_cast<size_t>(lineCol)] : 0;
                if (at >= 0) {
                    out.unknownLines[static_cast<size_t>(at)] += lines;
                } else {
                    out.unknownUnits << shown;
                    out.unknownLines.push_back(lines);
                }
                continue;
            }
            out.unknownUnits << shown;
        }
        if (!spec.nameColumn.isEmpty()) row << (ur >= 0 && spec.unit != Unit::Region ? QVariant(units.text(ur, nameCol)) : QVariant(QString()));
        for (int64_t v : t) row << QVariant(static_cast<qlonglong>(v));
        for (const QString& col : spec.unitColumns) {
            const QString source = col.compare(QLatin1String("NMSKPD"), Qt::CaseInsensitive) == 0 ? nameCol : col;
            row << (ur >= 0 && spec.unit != Unit::Region ? units.value(ur, source) : QVariant());
        }
        if (spec.trailingCode) row << code;
        out.rows.appendRow(row);
    }
    return out;
}

}  // namespace vendaro::recaps
