#include "payroll/postings/kekuranganposting.h"

#include <QHash>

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

QString monthKey(const QString& nip, int64_t norut, const QDate& month) {
    return dbKey(nip) + QLatin1Char('|') + QString::number(norut) + QLatin1Char('|') + month.toString(Qt::ISODate);
}
QString lineKey(const QString& nip, int64_t norut, int64_t keter) {
    return dbKey(nip) + QLatin1Char('|') + QString::number(norut) + QLatin1Char('|') + QString::number(keter);
}

struct Segment {
    QString nip;
    int64_t norut = 0;
    QDate first, last;
    int months = 0;
    int newRow = -1, oldRow = -1;  // rows of the new and old staging sets
};

// The status and rank of one side of a detail line: status 0 and a blank rank
// without the line or its value.
struct Facts {
    int64_t kdstapeg = 0;
    QString kdpangkat = QStringLiteral(" ");
};

// The insert of one FGAJI_KEKURANGAN row: keys and unit codes, the counts,
// status and rank of both sides, then the new, old, difference and total blocks.
QString shortfallInsertSql() {
    QStringList cols = {"TGLBAYAR", "KDJNSTRANS", "TGLGAJI", "TGLAKHIR", "NIP", "NORUT", "KDSKPD", "KDSATKER",
                        "JISTRIBARU", "JANAKBARU", "KDSTAPEGBAARU", "KDPANGKATBARU",
                        "JISTRILAMA", "JANAKLAMA", "KDSTAPEGLAMA", "KDPANGKATLAMA"};
    for (char block : {'B', 'L', 'S', 'T'})
        for (const QString& a : amountColumns()) {
            const QString col = shortfallColumn(a, block);
            if (!col.isEmpty()) cols << col;
        }
    QStringList marks;
    for (int i = 0; i < cols.size(); ++i) marks << QStringLiteral("?");
    return QStringLiteral("INSERT INTO FGAJI_KEKURANGAN (%1) VALUES (%2)")
        .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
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
        c.query(QStringLiteral("SELECT %1, M.CATATAN FROM MSTPEGAWAI M WHERE %2")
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
    // The staged months to cut, without their amounts: only the last month
    // of each segment is read whole (below).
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
            segments.push_back(s);
        }
        r = end;
    }

    // The new and old pay of each segment's last month: a segment is paid at
    // the pay of its last month. Those months go into a session table the
    // staged rows are joined with; where the account may not make one, every
    // staged row is read instead (the same rows are found by their keys).
    const QString ends = QStringLiteral("KEKURANGAN_AKHIR");
    c.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(ends));
    bool joined = c.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (KEY (NIP, NORUT, TGLGAJI)) "
                                        "SELECT NIP, NORUT, TGLGAJI FROM FGAJI_BARU WHERE 1 = 0")
                             .arg(ends))
                      .ok;
    if (joined) {
        std::vector<QVector<QVariant>> endRows;
        endRows.reserve(segments.size());
        for (const Segment& s : segments) endRows.push_back({s.nip, qint64(s.norut), s.last});
        joined = db::execBatch(c, QStringLiteral("INSERT INTO %1 (NIP, NORUT, TGLGAJI) VALUES (?, ?, ?)").arg(ends), endRows).ok;
    }
    const QString stagedCols = QStringLiteral("S.NIP, S.NORUT, S.TGLGAJI, S.JISTRI, S.JANAK, S.") +
                               amountColumns().join(QStringLiteral(", S."));
    auto lastMonths = [&](const char* table, db::ExecResult* status) {
        const QString join = joined ? QStringLiteral(" JOIN %1 K ON K.NIP = S.NIP AND K.NORUT = S.NORUT AND K.TGLGAJI = S.TGLGAJI").arg(ends)
                                    : QString();
        return db::queryBlocks(c,
                               QStringLiteral("SELECT %1 FROM %2 S%3 WHERE S.TGLBAYAR = ?tgl AND S.KDJNSTRANS = 4")
                                   .arg(stagedCols, QLatin1String(table), join),
                               tglParams(), status);
    };
    db::ExecResult baruSt;
    const db::ResultSet baru = lastMonths("FGAJI_BARU", &baruSt);
    const db::ResultSet lama = lastMonths("FGAJI_LAMA", &st[2]);
    c.exec(QStringLiteral("DROP TEMPORARY TABLE IF EXISTS %1").arg(ends));
    QHash<QString, int> baruRow, lamaRow;
    for (int r = 0; r < baru.rowCount(); ++r)
        baruRow.insert(monthKey(baru.rawText(r, "NIP"), baru.integer(r, "NORUT"), baru.date(r, "TGLGAJI")), r);
    for (int r = 0; r < lama.rowCount(); ++r)
        lamaRow.insert(monthKey(lama.rawText(r, "NIP"), lama.integer(r, "NORUT"), lama.date(r, "TGLGAJI")), r);
    for (Segment& s : segments) {
        s.newRow = baruRow.value(monthKey(s.nip, s.norut, s.last), -1);
        s.oldRow = lamaRow.value(monthKey(s.nip, s.norut, s.last), -1);
    }
    if (!readOk(baruSt, QStringLiteral("DATA KEKURANGAN GAJI"), out.lines) || !readOk(st[2], QStringLiteral("DATA KEKURANGAN GAJI"), out.lines) ||
        !readOk(st[3], QStringLiteral("DETIL KEKURANGAN GAJI"), out.lines))
        return out;
    QHash<QString, Facts> facts;
    for (int r = 0; r < detil.rowCount(); ++r) {
        Facts f;
        f.kdstapeg = detil.integer(r, "KDSTAPEG");
        if (!detil.text(r, "KDPANGKAT").isEmpty()) f.kdpangkat = detil.rawText(r, "KDPANGKAT");
        facts.insert(lineKey(detil.rawText(r, "NIP"), detil.integer(r, "NORUT"), detil.integer(r, "KETER")), f);
    }

    // One line per employee: the sums of the segment totals.
    QStringList columns = {QStringLiteral("TGLGAJI"), QStringLiteral("KDJNSTRANS")};
    columns << postedMasterColumns() << QStringLiteral("CATATAN") << amountColumns();
    PostingLines lines(c, rencana, 4, scope, columns);
    const int guru = amountIndex(QStringLiteral("TJGURU"));
    std::vector<Amounts> segmentDiff;
    for (size_t i = 0; i < segments.size();) {
        const Segment& head = segments[i];
        const int m = masterRow.value(dbKey(head.nip), -1);
        Amounts sum{};
        size_t j = i;
        for (; j < segments.size() && dbKey(segments[j].nip) == dbKey(head.nip); ++j) {
            Amounts d = amountsOf(baru, segments[j].newRow);
            if (segments[j].oldRow >= 0) {
                const Amounts old = amountsOf(lama, segments[j].oldRow);
                for (int k = 0; k < kAmountCount; ++k) d[k] -= old[k];
            }
            for (int k = 0; k < kAmountCount; ++k) sum[k] += d[k] * segments[j].months;
            segmentDiff.push_back(d);
        }
        if (m >= 0) {
            QVector<QVariant> line = lines.newLine();
            lines.copyMaster(line, master, m);
            lines.set(line, QStringLiteral("CATATAN"), master.value(m, QStringLiteral("CATATAN")));
            // The teacher allowance has no total column: the line takes its
            // difference times the months like every other amount, so that the
            // allowances still add up to the gross.
            lines.setAmounts(line, sum);
            lines.add(std::move(line));
            state.MKDSKPD = master.text(m, QStringLiteral("KDSKPD"));
            carryAmounts(state.engine, sum);
        }
        i = j;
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

    std::vector<QVector<QVariant>> rows;
    int norut = 0;
    for (size_t i = 0; i < segments.size(); ++i) {
        const Segment& s = segments[i];
        if (!out.lines.writtenKeys.contains(dbKey(s.nip))) continue;
        const int m = masterRow.value(dbKey(s.nip), -1);
        const Facts got = facts.value(lineKey(s.nip, s.norut, 1));
        const Facts due = facts.value(lineKey(s.nip, s.norut, 2));
        const Amounts neu = amountsOf(baru, s.newRow);
        const Amounts old = s.oldRow >= 0 ? amountsOf(lama, s.oldRow) : Amounts{};
        const Amounts& diff = segmentDiff[i];
        QVector<QVariant> row = {rencana,
                                 4,
                                 s.first,
                                 s.last,
                                 s.nip,
                                 ++norut,
                                 master.value(m, QStringLiteral("KDSKPD")),
                                 master.value(m, QStringLiteral("KDSATKER")),
                                 qint64(baru.integer(s.newRow, "JISTRI")),
                                 qint64(baru.integer(s.newRow, "JANAK")),
                                 qint64(due.kdstapeg),
                                 due.kdpangkat,
                                 qint64(s.oldRow >= 0 ? lama.integer(s.oldRow, "JISTRI") : 0),
                                 qint64(s.oldRow >= 0 ? lama.integer(s.oldRow, "JANAK") : 0),
                                 qint64(got.kdstapeg),
                                 got.kdpangkat};
        for (int k = 0; k < kAmountCount; ++k) row << qint64(neu[k]);
        for (int k = 0; k < kAmountCount; ++k) row << qint64(old[k]);
        for (int k = 0; k < kAmountCount; ++k)
            if (k != guru) row << qint64(diff[k]);
        for (int k = 0; k < kAmountCount; ++k)
            if (k != guru) row << qint64(diff[k] * s.months);
        rows.push_back(std::move(row));
    }
    if (guard.ok()) {
        // A segment the server refuses would leave its line without the
        // rows that explain it: the posting stops as a whole.
        const db::BatchResult written = db::execBatch(c, shortfallInsertSql(), rows);
        if (guard.check(written)) out.segments = static_cast<int>(rows.size());
    }
    if (!finishPosting(guard, out.lines)) out.segments = 0;
    return out;
}

}  // namespace vendaro::payroll
