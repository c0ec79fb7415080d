/*
 * Forms the kind-3 lines from the base month's lines, through the shared engine variables. Under
 * the run guard it reads the base lines, picks one per employee, deletes the scope's old kind-3
 * lines, then computes tax, rounding and net pay for each row. Lines go out in batches, with
 * refused ones listed by employee. Once the guard has stopped, the loop ends and later flushes do
 * nothing; finishRun then commits or reports the stop.
 */
#include "payroll/runs/gaji13run.h"

#include <QHash>
#include <QSet>

#include "core/appstate.h"
#include "payroll/runs/enginecopy.h"
#include "payroll/runs/payrollline.h"
#include "payroll/runs/runguard.h"
#include "payroll/runs/unitviews.h"
#include "payroll/tax.h"
#include "platform/db/batch.h"

namespace vendaro::payroll {

namespace {

// Every column of a kind-3 line but the house rent, which keeps its default.
QStringList gaji13Columns() {
    QStringList cols = payrollColumns();
    cols.removeAll(QStringLiteral("PSEWA"));
    return cols;
}

}  // namespace

Gaji13Run::Gaji13Run(AppState& state, const QDate& baseDate, Tax13 method, RunScope scope)
    : state_(state), baseDate_(baseDate), method_(method), scope_(std::move(scope)) {}

int Gaji13Run::existingLines() const {
    return state_.conn()
        .scalar(QStringLiteral("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = 3"), {{"tgl", baseDate_}})
        .toInt();
}

Decimal Gaji13Run::nonNpwpFactor() const {
    const db::ResultSet rs = state_.conn().query(
        QStringLiteral("SELECT PPHNONNPWP FROM TPARAM_TBL WHERE TMTBERLAKU <= ?tgl ORDER BY TMTBERLAKU DESC LIMIT 1"),
        {{"tgl", baseDate_}});
    if (rs.isEmpty()) return Decimal::fromInt(1);
    return rs.rate(0, "PPHNONNPWP");
}

RunCounts Gaji13Run::form(RunProgress& progress, const std::function<void(const QString&)>& onFailed) {
    RunCounts counts;
    db::Connection& c = state_.conn();
    EngineVars& v = state_.engine;
    cpublic(v);
    RunGuard guard(c, baseDate_, 3, lockWait_);
    if (!guard.ok()) {
        counts.stopped = guard.stopped();
        return counts;
    }
    const Decimal factor = nonNpwpFactor();

    db::Params p{{QStringLiteral("tgl"), baseDate_}};
    QString where;
    // With every SKPD chosen, the line's own KDSKPD is tested. Otherwise the SKPD of its work unit
    // decides, and a line whose unit is not in SATKER_TBL is not selected.
    if (scope_.all)
        where = scopeCondition(scope_, QStringLiteral("F.KDSKPD"), p);
    else
        where = QStringLiteral("EXISTS (SELECT 1 FROM SATKER_TBL S WHERE S.KDSATKER = F.KDSATKER AND ") +
                scopeCondition(scope_, QStringLiteral("S.KDSKPD"), p) + QLatin1Char(')');
    db::ExecResult read;
    const db::ResultSet base = db::queryBlocks(c, 
        QStringLiteral("SELECT F.* FROM FGAJI F WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS IN (1, 7) AND %1 "
                       "ORDER BY F.KDSATKER, F.KDPANGKAT DESC, F.TJESELON DESC, F.TJFUNGSI DESC, F.NIP, F.KDJNSTRANS")
            .arg(where),
        p, &read);
    // Returning here, before the delete, keeps the existing kind-3 lines when the base month
    // cannot be read.
    if (!read.ok) {
        counts.stopped = stoppedMessage(QStringLiteral("DATA GAJI BULAN DASAR"), read.error);
        return counts;
    }
    counts.selected = base.rowCount();

    // An employee with lines of both kinds is formed from the first, kind 1.
    QHash<QString, int> firstLine;
    QSet<QString> formed;
    for (int r = 0; r < base.rowCount(); ++r) {
        const QString nip = base.rawText(r, "NIP");
        if (nip.trimmed().isEmpty()) continue;
        const QString key = dbKey(nip);
        formed.insert(key);
        auto it = firstLine.find(key);
        // The sort puts the work unit first, so a kind-7 line can come before the kind-1 line of
        // the same employee. With kind 7 at row 4 and kind 1 at row 9, row 9 is kept; between
        // equal kinds the earlier row stays.
        if (it == firstLine.end() || base.integer(r, "KDJNSTRANS") < base.integer(it.value(), "KDJNSTRANS"))
            firstLine.insert(key, r);
    }
    db::ExecResult deleted;
    if (deleteScopeLines(c, baseDate_, 3, scope_, formed, &deleted) < 0)
        guard.stop(deleted.error, db::isConnectionLost(deleted));

    HeldTaxParams held(state_);
    FixedTaxParams tax(held.newest());
    auto ssbp = SsbpCodes::inMemory(c);
    const QStringList columns = gaji13Columns();
    const int colDate = static_cast<int>(columns.indexOf(QStringLiteral("TGLGAJI")));
    const int colKind = static_cast<int>(columns.indexOf(QStringLiteral("KDJNSTRANS")));
    const EngineColumns baseIn(base.columns()), lineOut(columns);
    LineWriter writer(c, columns);
    // The two lists run in parallel: a refused index points into both, so they must be filled and
    // cleared together.
    std::vector<QVector<QVariant>> pending;
    std::vector<QString> pendingNips;

    auto flush = [&] {
        if (!guard.ok()) return;
        const std::vector<int> refused = writer.writeMany(pending);
        // After a fatal error the whole run is given up, so single refusals are no longer listed.
        if (!guard.check(writer.fatal())) return;
        for (int i : refused) {
            const QString& nip = pendingNips[static_cast<size_t>(i)];
            const QString why = writer.refusal(pending[static_cast<size_t>(i)]);
            counts.failedNips << failedEntry(nip, why);
            if (onFailed) onFailed(nip);
        }
        pending.clear();
        pendingNips.clear();
    };

    for (int r = 0; r < base.rowCount() && guard.ok(); ++r) {
        progress.bar(r + 1, base.rowCount());
        const QString nip = base.rawText(r, "NIP");
        if (nip.trimmed().isEmpty()) continue;
        // Whichever row the loop is at, the values come from the line chosen for that employee
        // above.
        baseIn.copyIn(v, base, firstLine.value(dbKey(nip)));
        v.MJENKEL = v.MKDJENKEL;

        // Summed while the base month's amounts are still in place; after the next lines the rice
        // and health allowances would be missing from it.
        const int64_t kotorInduk = v.MGAPOK + v.MTJISTRI + v.MTJANAK + v.MTJTPP + v.MTJESELON + v.MTJFUNGSI +
                                   v.MTJSTRUK + v.MTJGURU + v.MTJLANGKA + v.MTJTKD + v.MTJTERPENCIL + v.MTJKHUSUS +
                                   v.MTJBERAS + v.MTJASKES + v.MTJUMUM;
        v.MTJBERAS = v.MTJASKES = v.MPASKES = v.MPHUTANG = v.MPBULOG = v.MPTAPERUM = 0;
        v.MPIRDHATA = v.MPKOPERASI = v.MPKORPRI = v.MPIWP = 0;
        const int64_t thp = v.MGAPOK + v.MTJISTRI + v.MTJANAK;
        const int64_t subkotor =
            thp + v.MTJESELON + v.MTJFUNGSI + v.MTJUMUM + v.MTJGURU + v.MTJTERPENCIL + v.MTJKHUSUS + v.MTJTPP;

        int64_t pajak = 0;
        if (method_ == Tax13::Difference)
            pajak = hitpajak13(v, tax, kotorInduk, thp, subkotor, v.MJISTRI, v.MJANAK, v.MJENKEL).truncated();
        else
            pajak = hitpajak(v, tax, thp, subkotor, v.MJISTRI, v.MJANAK, v.MJENKEL);
        v.MTJPAJAK = v.MPPAJAK = pajak;
        // Only the deduction is raised, not the tax allowance. With a tax of 50,000 and a factor
        // of 1.2 the allowance stays 50,000 and the deduction becomes 60,000, so 10,000 comes off
        // the net pay. A number of blanks counts as none.
        if (v.MNPWP.trimmed().isEmpty()) v.MPPAJAK = mulTrunc(v.MPPAJAK, factor);
        v.MPOTONGAN = v.MPPAJAK;

        const int64_t gross = v.MGAPOK + v.MTJISTRI + v.MTJANAK + v.MTJESELON + v.MTJFUNGSI + v.MTJUMUM +
                              v.MTJGURU + v.MTJTKD + v.MTJTERPENCIL + v.MTJKHUSUS + v.MTJBERAS + v.MTJTPP +
                              v.MTJPAJAK;
        // Net pay is rounded up to a full hundred. Gross 5,012,345 less 12,300 leaves 5,000,045,
        // so rest is 45, the rounding 55 and the net 5,000,100. floorMod keeps rest between 0 and
        // 99 even for a negative net.
        const int64_t rest = floorMod(gross - v.MPOTONGAN, 100);
        v.MTBULAT = rest > 0 ? 100 - rest : 0;
        v.MKOTOR = gross + v.MTBULAT;
        v.MBERSIH = v.MKOTOR - v.MPOTONGAN;
        v.MKDSSBP = ssbp->code(v.MKDSATKER);
        // The selectors follow the line at hand: its SKPD and the kind of its base line.
        state_.MKDSKPD = v.MKDSKPD;
        state_.MKDJNSTRANS = v.MKDJNSTRANS;

        QVector<QVariant> values = lineOut.valuesOut(v);
        // The engine still holds the kind of the base line, 1 or 7, so date and kind are put into
        // the finished values and the engine is left alone.
        values[colDate] = baseDate_;
        values[colKind] = 3;
        pending.push_back(std::move(values));
        pendingNips.push_back(v.MNIP);
        ++counts.count;
        progress.status(processedText(counts.count));
        if (pending.size() >= 500) flush();
    }
    // Sends the last, partly filled batch. It must come before finishRun, which commits and takes
    // the number written as count less the refusals listed so far.
    flush();
    finishRun(guard, counts);
    return counts;
}

}  // namespace vendaro::payroll
