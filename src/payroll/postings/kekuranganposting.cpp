#include "payroll/postings/kekuranganposting.h"

#include <QHash>
#include <functional>

#include "core/appstate.h"
#include "core/datearith.h"
#include "payroll/runs/payrollline.h"
#include "payroll/runs/runguard.h"
#include "platform/db/batch.h"

namespace vendaro::payroll {

std::vector<MonthRun> cutSegments(const std::vector<StagedMonth>& months) {
    std::vector<MonthRun> runs;
    for (int i = 0; i < static_cast<int>(months.size()); ++i) {
        if (!runs.empty()) {
            const StagedMonth& prev = months[static_cast<size_t>(runs.back().last)];
            const StagedMonth& cur = months[static_cast<size_t>(i)];
            const bool next = prev.month.isValid() && cur.month.isValid() &&
                              caribulan(prev.month, cur.month) == 2 && prev.month.year() == cur.month.year();
            if (next && prev.bersih == cur.bersih) {
                runs.back().last = i;
                continue;
            }
        }
        runs.push_back({i, i});
    }
    return runs;
}

QString shortfallColumn(const QString& amount, char block) {
    switch (block) {
        case 'B': return amount + QStringLiteral("BARU");
        case 'L': return amount == QLatin1String("TJISTRI") ? QStringLiteral("TJISTRILAM") : amount + QStringLiteral("LAMA");
        case 'S':
            if (amount == QLatin1String("TJGURU")) return QString();
            if (amount == QLatin1String("TJTPP")) return QStringLiteral("TJTPPSELISELISIH");
            if (amount == QLatin1String("PIWP")) return QStringLiteral("PIWPSELISIIH");
            if (amount == QLatin1String("PASKES")) return QStringLiteral("PASKESSELIH");
            if (amount == QLatin1String("PPAJAK")) return QStringLiteral("PPAJAKSELIH");
            return amount + QStringLiteral("SELISIH");
        case 'T':
            if (amount == QLatin1String("TJGURU")) return QString();
            return amount + QStringLiteral("TOTAL");
        default: return QString();
    }
}

namespace {

QString lineKey(const QString& nip, int64_t norut, int64_t keter) {
    return dbKey(nip) + QLatin1Char('|') + QString::number(norut) + QLatin1Char('|') + QString::number(keter);
}

struct Segment {
    QString nip;
    int64_t norut = 0;
    QDate first, last;
    int months = 0;
    int employee = 0;  // the employee's place in the posting, from 0
};

// The status and rank of one side of a detail line: status 0 and a blank rank
// without the line or its value.
struct Facts {
    int64_t kdstapeg = 0;
    QString kdpangkat = QStringLiteral(" ");
};

// What a segment's row takes besides its months' pay.
struct SegmentRow {
    int norut = 0;
    QVariant kdskpd, kdsatker;
    Facts got, due;  // the pay received (detail line 1) and due (detail line 2)
};

// The segments as the statements below read them, K: the employee's place,
// the keys of the segment's last month, its first month, its months, and what
// its row takes (number, units, status and rank of both sides).
struct SegmentColumn {
    const char* name;
    const char* type;  // in the session table
    const char* cast;  // of a bound value
};
const std::vector<SegmentColumn>& segmentColumns() {
    static const std::vector<SegmentColumn> cols = {
        {"PEGAWAI", "BIGINT", "SIGNED"},          {"NIP", "VARCHAR(60)", "CHAR"},
        {"NORUT", "BIGINT", "SIGNED"},            {"BAYAR", "DATE", "DATE"},
        {"AWAL", "DATE", "DATE"},                 {"AKHIR", "DATE", "DATE"},
        {"BULAN", "BIGINT", "SIGNED"},            {"URUT", "BIGINT", "SIGNED"},
        {"KDSKPD", "VARCHAR(60)", "CHAR"},        {"KDSATKER", "VARCHAR(60)", "CHAR"},
        {"STAPEGBARU", "BIGINT", "SIGNED"},       {"PANGKATBARU", "VARCHAR(60)", "CHAR"},
        {"STAPEGLAMA", "BIGINT", "SIGNED"},       {"PANGKATLAMA", "VARCHAR(60)", "CHAR"}};
    return cols;
}
QVector<QVariant> segmentValues(const Segment& s, const SegmentRow& row, const QDate& rencana) {
    return {s.employee, s.nip, qint64(s.norut), rencana, s.first, s.last, s.months, row.norut, row.kdskpd,
            row.kdsatker, qint64(row.due.kdstapeg), row.due.kdpangkat, qint64(row.got.kdstapeg), row.got.kdpangkat};
}

// The session tables: the segments, then the segments with their pay.
const QString kSegmentTable = QStringLiteral("KEKURANGAN_SEGMEN");
const QString kPayTable = QStringLiteral("KEKURANGAN_BAYAR");
QString segmentTableSql() {
    QStringList cols;
    for (const SegmentColumn& c : segmentColumns()) cols << QStringLiteral("%1 %2").arg(QLatin1String(c.name), QLatin1String(c.type));
    return QStringLiteral("CREATE TEMPORARY TABLE %1 (%2) ENGINE=InnoDB").arg(kSegmentTable, cols.join(QStringLiteral(", ")));
}
QString segmentTableInsertSql() {
    QStringList cols, marks;
    for (const SegmentColumn& c : segmentColumns()) {
        cols << QLatin1String(c.name);
        marks << QStringLiteral("?");
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(kSegmentTable, cols.join(QStringLiteral(", ")),
                                                               marks.join(QStringLiteral(", ")));
}
// K as `count` rows of bound values, segmentValues in order.
QString boundSegments(size_t count) {
    QStringList first, other;
    for (const SegmentColumn& c : segmentColumns()) {
        first << QStringLiteral("CAST(? AS %1) AS %2").arg(QLatin1String(c.cast), QLatin1String(c.name));
        other << QStringLiteral("CAST(? AS %1)").arg(QLatin1String(c.cast));
    }
    QStringList selects;
    for (size_t i = 0; i < count; ++i)
        selects << QStringLiteral("SELECT ") + (i == 0 ? first : other).join(QStringLiteral(", "));
    return QStringLiteral("(%1) K").arg(selects.join(QStringLiteral(" UNION ALL ")));
}

// The segments K with the new and old staged rows of each last month, whose
// counts and amounts come as B_ and L_ columns: a segment is paid at the pay
// of its last month.
QString segmentPay(const QString& k) {
    QStringList cols = {QStringLiteral("K.*")};
    for (const char* side : {"B", "L"})
        for (const QString& a : QStringList{QStringLiteral("JISTRI"), QStringLiteral("JANAK")} + amountColumns())
            cols << QStringLiteral("%1.%2 AS %1_%2").arg(QLatin1String(side), a);
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(cols.join(QStringLiteral(", ")), k);
    for (const char* side : {"B", "L"})
        sql += QStringLiteral(" LEFT JOIN %1 %2 ON %2.TGLBAYAR = K.BAYAR AND %2.KDJNSTRANS = 4 AND %2.NIP = K.NIP "
                              "AND %2.NORUT = K.NORUT AND %2.TGLGAJI = K.AKHIR")
                   .arg(QLatin1String(*side == 'B' ? "FGAJI_BARU" : "FGAJI_LAMA"), QLatin1String(side));
    return sql;
}
// The table of segments with their pay, held in the order of the statements
// that read it.
QString payTableSql() {
    return QStringLiteral("CREATE TEMPORARY TABLE %1 (PRIMARY KEY (PEGAWAI, URUT)) ENGINE=InnoDB %2")
        .arg(kPayTable, segmentPay(kSegmentTable + QStringLiteral(" K")));
}

// A count or amount of the new and old pay of a segment P, 0 for none; the
// difference; the difference times the segment's months.
QString newAmount(const QString& a) { return QStringLiteral("IFNULL(P.B_%1, 0)").arg(a); }
QString oldAmount(const QString& a) { return QStringLiteral("IFNULL(P.L_%1, 0)").arg(a); }
QString amountDifference(const QString& a) { return QStringLiteral("(%1 - %2)").arg(newAmount(a), oldAmount(a)); }
QString segmentTotal(const QString& a) { return amountDifference(a) + QStringLiteral(" * P.BULAN"); }

// Blocks of about a hundred segments, an employee's segments together (a
// block runs on to the end of the employee it reaches a hundred in): well
// within what one statement of bound rows takes.
std::vector<std::pair<size_t, size_t>> segmentBlocks(const std::vector<Segment>& segments) {
    constexpr size_t kBlock = 100;
    std::vector<std::pair<size_t, size_t>> blocks;
    size_t from = 0;
    for (size_t i = 1; i <= segments.size(); ++i) {
        if (i == segments.size() || (i - from >= kBlock && segments[i].employee != segments[i - 1].employee)) {
            blocks.push_back({from, i});
            from = i;
        }
    }
    return blocks;
}

// The insert of the FGAJI_KEKURANGAN rows of segments: keys and unit codes,
// the counts, status and rank of both sides, then the new, old, difference
// and total blocks.
QString shortfallInsertSql(const QString& segmentsWithPay) {
    QStringList cols = {"TGLBAYAR", "KDJNSTRANS", "TGLGAJI", "TGLAKHIR", "NIP", "NORUT", "KDSKPD", "KDSATKER",
                        "JISTRIBARU", "JANAKBARU", "KDSTAPEGBAARU", "KDPANGKATBARU",
                        "JISTRILAMA", "JANAKLAMA", "KDSTAPEGLAMA", "KDPANGKATLAMA"};
    QStringList vals = {"P.BAYAR", "4", "P.AWAL", "P.AKHIR", "P.NIP", "P.URUT", "P.KDSKPD", "P.KDSATKER",
                        newAmount(QStringLiteral("JISTRI")), newAmount(QStringLiteral("JANAK")), "P.STAPEGBARU", "P.PANGKATBARU",
                        oldAmount(QStringLiteral("JISTRI")), oldAmount(QStringLiteral("JANAK")), "P.STAPEGLAMA", "P.PANGKATLAMA"};
    for (char block : {'B', 'L', 'S', 'T'})
        for (const QString& a : amountColumns()) {
            const QString col = shortfallColumn(a, block);
            if (col.isEmpty()) continue;
            cols << col;
            switch (block) {
                case 'B': vals << newAmount(a); break;
                case 'L': vals << oldAmount(a); break;
                case 'S': vals << amountDifference(a); break;
                default: vals << segmentTotal(a); break;
            }
        }
    return QStringLiteral("INSERT INTO FGAJI_KEKURANGAN (%1) SELECT %2 FROM %3 ORDER BY P.PEGAWAI, P.URUT")
        .arg(cols.join(QStringLiteral(", ")), vals.join(QStringLiteral(", ")), segmentsWithPay);
}

}  // namespace

ShortfallResult postKekurangan(AppState& state, const QDate& rencana, const RunScope& scope) {
    db::Connection& c = state.conn();
    ShortfallResult out;
    auto tglParams = [&] { return db::Params{{QStringLiteral("tgl"), rencana}}; };
    db::ExecResult st[4];
    // The lines and their segments commit together.
    RunGuard guard(c, rencana, 4);
    if (!guard.ok()) {
        out.lines.stopped = guard.stopped();
        return out;
    }

    db::Params mp;
    const db::ResultSet master =
        db::queryBlocks(c, QStringLiteral("SELECT %1, M.CATATAN FROM MSTPEGAWAI M WHERE %2")
                    .arg(masterSelectList(), scopeCondition(scope, QStringLiteral("M.KDSKPD"), mp)),
                mp, &st[0]);
    const QHash<QString, int> masterRow = rowsByNip(master);

    // The kind-4 rows of an employee whose back-pay line (kind 5) of the date
    // holds them already (it is posted and he has no shortfall line, which
    // would have kept them out of it) are not paid a second time.
    const QString paidInRapel = QStringLiteral(
        "S.NIP IN (SELECT F.NIP FROM FGAJI F WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = 5) "
        "AND S.NIP NOT IN (SELECT F.NIP FROM FGAJI F WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = 4)");
    db::Params bp = tglParams();
    // The staged months to cut, without their amounts: a segment is paid at
    // the pay of its last month, which the statements below join.
    const db::ResultSet staged = db::queryBlocks(c,
        // A case saved as kind 9 is paid by its own kind-5 line.
        QStringLiteral("SELECT S.NIP, S.NORUT, S.TGLGAJI, S.BERSIH FROM FGAJI_BARU S WHERE S.TGLBAYAR = ?tgl AND S.KDJNSTRANS = 4 "
                       "AND NOT EXISTS (SELECT 1 FROM FGAJI_DETIL_UKP U WHERE U.NIP = S.NIP "
                       "AND U.TGLRENCANA = S.TGLBAYAR AND U.JNSKEKURANGAN = 9) "
                       "AND S.NIP IN (SELECT M.NIP FROM MSTPEGAWAI M WHERE %1) AND NOT (%2) "
                       "ORDER BY S.NIP, S.NORUT, S.TGLGAJI")
            .arg(scopeCondition(scope, QStringLiteral("M.KDSKPD"), bp), paidInRapel),
        bp, &st[1]);
    db::Params lp = tglParams();
    db::ExecResult leftSt;
    const db::ResultSet left = c.query(
        QStringLiteral("SELECT DISTINCT S.NIP FROM FGAJI_BARU S WHERE S.TGLBAYAR = ?tgl AND S.KDJNSTRANS = 4 "
                       "AND S.NIP IN (SELECT M.NIP FROM MSTPEGAWAI M WHERE %1) AND %2 ORDER BY S.NIP")
            .arg(scopeCondition(scope, QStringLiteral("M.KDSKPD"), lp), paidInRapel),
        lp, &leftSt);
    if (!readOk(leftSt, QStringLiteral("DATA GAJI"), out.lines)) return out;
    const db::ResultSet detil = db::queryBlocks(c,
        QStringLiteral("SELECT NIP, NORUT, KETER, KDSTAPEG, KDPANGKAT FROM DETIL_KEKURANGAN WHERE TGLBAYAR = ?tgl"),
        tglParams(), &st[3]);
    if (!readOk(st[0], QStringLiteral("DATA PEGAWAI"), out.lines) ||
        !readOk(st[1], QStringLiteral("DATA KEKURANGAN GAJI"), out.lines))
        return out;

    // The segment list: employee, detail line, then the months in order.
    std::vector<Segment> segments;
    for (int r = 0; r < staged.rowCount();) {
        const QString nip = staged.rawText(r, "NIP");
        const int64_t norut = staged.integer(r, "NORUT");
        int end = r;
        std::vector<StagedMonth> months;
        while (end < staged.rowCount() && dbKey(staged.rawText(end, "NIP")) == dbKey(nip) &&
               staged.integer(end, "NORUT") == norut) {
            months.push_back({staged.date(end, "TGLGAJI"), staged.money(end, "BERSIH")});
            ++end;
        }
        for (const MonthRun& run : cutSegments(months)) {
            Segment s;
            s.nip = nip;
            s.norut = norut;
            s.first = months[static_cast<size_t>(run.first)].month;
            s.last = months[static_cast<size_t>(run.last)].month;
            s.months = caribulan(s.first, s.last);
            const bool sameEmployee = !segments.empty() && dbKey(segments.back().nip) == dbKey(nip);
            s.employee = segments.empty() ? 0 : segments.back().employee + (sameEmployee ? 0 : 1);
            segments.push_back(s);
        }
        r = end;
    }

    QHash<QString, Facts> facts;
    for (int r = 0; r < detil.rowCount(); ++r) {
        Facts f;
        f.kdstapeg = detil.integer(r, "KDSTAPEG");
        if (!detil.text(r, "KDPANGKAT").isEmpty()) f.kdpangkat = detil.rawText(r, "KDPANGKAT");
        facts.insert(lineKey(detil.rawText(r, "NIP"), detil.integer(r, "NORUT"), detil.integer(r, "KETER")), f);
    }
    // What each segment's row takes, numbered as when every line is written.
    std::vector<SegmentRow> rows;
    rows.reserve(segments.size());
    for (const Segment& s : segments) {
        const int m = masterRow.value(dbKey(s.nip), -1);
        SegmentRow row;
        row.norut = static_cast<int>(rows.size()) + 1;
        row.kdskpd = master.value(m, QStringLiteral("KDSKPD"));
        row.kdsatker = master.value(m, QStringLiteral("KDSATKER"));
        row.got = facts.value(lineKey(s.nip, s.norut, 1));
        row.due = facts.value(lineKey(s.nip, s.norut, 2));
        rows.push_back(row);
    }
    // The segments go into session tables, the second with each one's pay;
    // where the account may not make them, they are bound a block at a time.
    auto dropTables = [&] {
        for (const QString& t : {kPayTable, kSegmentTable}) c.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(t));
    };
    // However the posting ends, the session tables go with it.
    struct DropOnExit {
        std::function<void()> drop;
        ~DropOnExit() { drop(); }
    } dropOnExit{dropTables};
    auto build = [&](const std::vector<Segment>& list, const std::vector<SegmentRow>& of) {
        dropTables();
        const db::ExecResult made = c.exec(segmentTableSql());
        if (!made.ok) return made;
        std::vector<QVector<QVariant>> values;
        values.reserve(list.size());
        for (size_t i = 0; i < list.size(); ++i) values.push_back(segmentValues(list[i], of[i], rencana));
        const db::BatchResult filled = db::execBatch(c, segmentTableInsertSql(), values);
        if (!filled.ok) return db::ExecResult{false, 0, filled.error, filled.nativeError};
        return c.exec(payTableSql());
    };
    const bool joined = !segments.empty() && build(segments, rows).ok;
    // The segments [from, to) of a list with their pay, P: the session table
    // (which holds the list whole), or those segments bound.
    auto segmentsP = [&](const std::vector<Segment>& list, const std::vector<SegmentRow>& of, size_t from, size_t to,
                         QVector<QVariant>& values) {
        if (joined) return kPayTable + QStringLiteral(" P");
        for (size_t i = from; i < to; ++i) values << segmentValues(list[i], of[i], rencana);
        return QStringLiteral("(%1) P").arg(segmentPay(boundSegments(to - from)));
    };
    auto blocksOf = [&](const std::vector<Segment>& list) {
        if (list.empty()) return std::vector<std::pair<size_t, size_t>>();
        return joined ? std::vector<std::pair<size_t, size_t>>{{0, list.size()}} : segmentBlocks(list);
    };

    // Each employee's sums of his segment totals.
    QStringList sums;
    for (const QString& a : amountColumns()) sums << QStringLiteral("SUM(%1) AS %2").arg(segmentTotal(a), a);
    std::vector<Amounts> employeeSum(segments.empty() ? 0 : static_cast<size_t>(segments.back().employee) + 1, Amounts{});
    for (const auto& [from, to] : blocksOf(segments)) {
        QVector<QVariant> values;
        const QString sql = QStringLiteral("SELECT P.PEGAWAI, %1 FROM %2 GROUP BY P.PEGAWAI ORDER BY P.PEGAWAI")
                                .arg(sums.join(QStringLiteral(", ")), segmentsP(segments, rows, from, to, values));
        db::Params p;
        for (const QVariant& v : values) p.push_back({QString(), v});
        db::ExecResult sumSt;
        const db::ResultSet got = db::queryBlocks(c, sql, p, &sumSt);
        if (!readOk(sumSt, QStringLiteral("DATA KEKURANGAN GAJI"), out.lines)) return out;
        const AmountPlaces at = amountPlaces(got);
        for (int r = 0; r < got.rowCount(); ++r) {
            const size_t e = static_cast<size_t>(got.integer(r, QStringLiteral("PEGAWAI")));
            if (e < employeeSum.size()) employeeSum[e] = amountsOf(got, r, at);
        }
    }
    if (!readOk(st[3], QStringLiteral("DETIL KEKURANGAN GAJI"), out.lines)) return out;

    // One line per employee: the sums of the segment totals.
    QStringList columns = {QStringLiteral("TGLGAJI"), QStringLiteral("KDJNSTRANS")};
    columns << postedMasterColumns() << QStringLiteral("CATATAN") << amountColumns();
    PostingLines lines(c, rencana, 4, scope, columns);
    int lastMaster = -1;
    Amounts lastSum{};
    for (size_t i = 0; i < segments.size();) {
        const Segment& head = segments[i];
        size_t j = i;
        while (j < segments.size() && segments[j].employee == head.employee) ++j;
        const int m = masterRow.value(dbKey(head.nip), -1);
        const size_t e = static_cast<size_t>(head.employee);
        const Amounts sum = e < employeeSum.size() ? employeeSum[e] : Amounts{};
        if (m >= 0) {
            QVector<QVariant> line = lines.newLine();
            lines.copyMaster(line, master, m);
            lines.set(line, QStringLiteral("CATATAN"), master.value(m, QStringLiteral("CATATAN")));
            // The teacher allowance has no total column: the line takes its
            // difference times the months like every other amount, so that the
            // allowances still add up to the gross.
            lines.setAmounts(line, sum);
            lines.add(std::move(line));
            lastMaster = m;
            lastSum = sum;
        }
        i = j;
    }
    // The engine holds the amounts and SKPD of the last employee's line.
    if (lastMaster >= 0) {
        state.MKDSKPD = master.text(lastMaster, QStringLiteral("KDSKPD"));
        carryAmounts(state.engine, lastSum);
    }
    out.lines = lines.write(guard);
    if (!out.lines.stopped.isEmpty()) return out;
    for (int r = 0; r < left.rowCount(); ++r) out.lines.leftOut << left.rawText(r, QStringLiteral("NIP"));

    // The segments: the scope's rows of the date go, and so do any rows left
    // of an employee whose line was written (the scope's lines of the date
    // are now this posting's).
    db::Params dp = tglParams();
    const QString rowInScope = scopeCondition(scope, QStringLiteral("KDSKPD"), dp);
    const QString lineInScope = scopeCondition(scope, QStringLiteral("F.KDSKPD"), dp);
    guard.check(c.exec(QStringLiteral("DELETE FROM FGAJI_KEKURANGAN WHERE TGLBAYAR = ?tgl AND KDJNSTRANS = 4 AND (%1 OR NIP IN "
                                      "(SELECT F.NIP FROM FGAJI F WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = 4 AND %2))")
                           .arg(rowInScope, lineInScope),
                       dp));

    // The rows of the employees whose line was written, numbered in order.
    std::vector<Segment> written;
    std::vector<SegmentRow> writtenRows;
    for (size_t i = 0; i < segments.size(); ++i) {
        if (!out.lines.writtenKeys.contains(dbKey(segments[i].nip))) continue;
        written.push_back(segments[i]);
        writtenRows.push_back(rows[i]);
        writtenRows.back().norut = static_cast<int>(written.size());
    }
    if (joined && written.size() != segments.size() && guard.ok()) guard.check(build(written, writtenRows));
    // A segment the server refuses would leave its line without the rows
    // that explain it: the posting stops as a whole.
    for (const auto& [from, to] : blocksOf(written)) {
        if (!guard.ok()) break;
        QVector<QVariant> values;
        const QString sql = shortfallInsertSql(segmentsP(written, writtenRows, from, to, values));
        guard.check(db::execBatch(c, sql, {values}));
    }
    if (guard.ok()) out.segments = static_cast<int>(written.size());
    if (!finishPosting(guard, out.lines)) out.segments = 0;
    return out;
}

}  // namespace vendaro::payroll
