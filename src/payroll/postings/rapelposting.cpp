/*
 * Posts one kind-5 line for each employee in scope with staged new pay, holding the summed new
 * amounts less the summed old ones. The employees and both staged sums are read first and joined
 * in memory by dbKey of the NIP, so the loop runs no query per employee. Lines collect in
 * PostingLines; the keys of lines that must stay are handed over before write, since write
 * deletes. The RunGuard opened at the start spans the work up to finishPosting.
 */
#include "payroll/postings/rapelposting.h"

#include "core/appstate.h"
#include "payroll/runs/payrollline.h"
#include "payroll/runs/runguard.h"
#include "platform/db/batch.h"

namespace vendaro::payroll {

// Moves a negative rounding difference into the first of four amounts that is not zero, leaving
// the sum of the two unchanged. With TBULAT -40, TJBERAS 0 and GAPOK 50000, GAPOK becomes 49960
// and TBULAT 0. If all four are zero the negative rounding stays where it is.
void moveNegativeRounding(Amounts& diff) {
    const int tbulat = amountIndex(QStringLiteral("TBULAT"));
    if (diff[tbulat] >= 0) return;
    for (const char* target : {"TJBERAS", "GAPOK", "TJESELON", "TJFUNGSI"}) {
        const int i = amountIndex(QLatin1String(target));
        if (diff[i] == 0) continue;
        diff[i] += diff[tbulat];
        diff[tbulat] = 0;
        return;
    }
}

QString rapelStatus(int position, int total) { return QStringLiteral("%1/%2").arg(position, 6).arg(total, 6); }

PostingResult postRapel(AppState& state, const QDate& rencana, const RunScope& scope, RunProgress& progress) {
    db::Connection& c = state.conn();
    PostingResult result;
    db::ExecResult st[3];
    RunGuard guard(c, rencana, 5);
    if (!guard.ok()) {
        result.stopped = guard.stopped();
        return result;
    }

    db::Params p;
    // All units are matched on the employee's own KDSKPD, a narrower scope through the work unit's
    // entry in SATKER_TBL. The text is built before the query because this also fills p.
    const QString where = scope.all ? scopeCondition(scope, QStringLiteral("M.KDSKPD"), p)
                                    : workUnitInScope(scope, QStringLiteral("M"), p);
    const db::ResultSet employees = db::queryBlocks(c,
        QStringLiteral("SELECT %1 FROM MSTPEGAWAI M WHERE %2 "
                       "ORDER BY M.KDSATKER, M.KDPANGKAT DESC, M.TJESELON DESC, M.TJFUNGSI DESC, M.NIP")
            .arg(masterSelectList(), where),
        p, &st[0]);

    // Every staged row of the date counts, whatever its kind, except the
    // kind-4 rows of an employee whose shortfall line of the date is posted:
    // they are paid there already.
    const QString postedShortfall =
        QStringLiteral("SELECT F.NIP FROM FGAJI F WHERE F.TGLGAJI = ?tgl AND F.KDJNSTRANS = 4");
    // The sums of ten thousand employees' forty amounts are read in blocks.
    auto staged = [&](const char* table, db::ExecResult* status) {
        // Grouping by NIP adds up all counted rows of the date. An employee with staged rows of
        // kinds 2 and 4 whose kind-4 line is posted gets the kind-2 sums alone.
        return db::queryBlocks(c,
                               QStringLiteral("SELECT NIP, %1 FROM %2 WHERE TGLBAYAR = ?tgl "
                                              "AND (KDJNSTRANS <> 4 OR NIP NOT IN (%3)) GROUP BY NIP")
                                   .arg(amountSums(), QLatin1String(table), postedShortfall),
                               {{QStringLiteral("tgl"), rencana}}, status);
    };
    const db::ResultSet baru = staged("FGAJI_BARU", &st[1]);
    const db::ResultSet lama = staged("FGAJI_LAMA", &st[2]);
    db::ExecResult paidSt;
    // Finds the employees whose kind-4 rows the sums above passed over, so that they can be named
    // at the end.
    const db::ResultSet paid = c.query(
        QStringLiteral("SELECT DISTINCT S.NIP FROM FGAJI_BARU S WHERE S.TGLBAYAR = ?tgl AND S.KDJNSTRANS = 4 "
                       "AND S.NIP IN (%1) ORDER BY S.NIP")
            .arg(postedShortfall),
        {{QStringLiteral("tgl"), rencana}}, &paidSt);
    // All reads are checked before any line is built, because a failed read of old pay would
    // otherwise look like employees with no old pay and post their new pay in full.
    if (!readOk(st[0], QStringLiteral("DATA PEGAWAI"), result) || !readOk(st[1], QStringLiteral("DATA RAPEL"), result) ||
        !readOk(st[2], QStringLiteral("DATA RAPEL"), result) || !readOk(paidSt, QStringLiteral("DATA GAJI"), result))
        return result;
    const QHash<QString, int> paidRow = rowsByNip(paid);
    const QHash<QString, int> baruRow = rowsByNip(baru);
    const QHash<QString, int> lamaRow = rowsByNip(lama);

    QStringList columns = {QStringLiteral("TGLGAJI"), QStringLiteral("KDJNSTRANS")};
    columns << postedMasterColumns() << amountColumns();
    columns << QStringLiteral("CATATAN") << QStringLiteral("NU") << QStringLiteral("HAL");
    PostingLines lines(c, rencana, 5, scope, columns);

    const int total = employees.rowCount();
    // An empty selection passes 1 as the upper end, so the bar's range is never 0 to 0.
    progress.bar(0, std::max(total, 1));
    for (int r = 0; r < total; ++r) {
        progress.status(rapelStatus(r + 1, total));
        progress.bar(r + 1, total);
        const QString key = dbKey(employees.rawText(r, QStringLiteral("NIP")));
        auto b = baruRow.find(key);
        // Without staged new pay there is no line, even if old pay is staged.
        if (b == baruRow.end()) continue;
        Amounts diff = amountsOf(baru, b.value());
        auto l = lamaRow.find(key);
        // With no old row the new sums are the whole difference. Otherwise 3200000 new less
        // 3000000 old leaves 200000, and an amount that fell comes out negative.
        if (l != lamaRow.end()) {
            const Amounts old = amountsOf(lama, l.value());
            for (int i = 0; i < kAmountCount; ++i) diff[i] -= old[i];
        }
        // Must come before the next steps, so that the engine variables and the line carry the
        // same adjusted amounts.
        moveNegativeRounding(diff);
        carryAmounts(state.engine, diff);

        QVector<QVariant> line = lines.newLine();
        lines.copyMaster(line, employees, r);
        lines.setAmounts(line, diff);
        lines.set(line, QStringLiteral("CATATAN"), QStringLiteral(" "));
        // The value 1 keeps this line apart from those with NU 0, which are looked up below and
        // kept; a later run can therefore replace it.
        lines.set(line, QStringLiteral("NU"), 1);
        lines.set(line, QStringLiteral("HAL"), 1);
        lines.add(std::move(line));
    }
    // A rice-arrears correction (kind 9) posted its own line, NU 0: it stays.
    QSet<QString> corrected;
    {
        db::ExecResult kept;
        const db::ResultSet nine = c.query(
            QStringLiteral("SELECT NIP FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = 5 AND NU = 0"),
            {{QStringLiteral("tgl"), rencana}}, &kept);
        if (!readOk(kept, QStringLiteral("DATA RAPEL"), result)) return result;
        for (int r = 0; r < nine.rowCount(); ++r) corrected.insert(dbKey(nine.rawText(r, QStringLiteral("NIP"))));
    }
    lines.keepLines(corrected);
    result = lines.write(guard);
    // Set after write, which returns a fresh result and would overwrite anything stored earlier.
    result.selected = total;
    // Named when they are among the employees posted.
    for (int r = 0; r < total; ++r)
        if (paidRow.contains(dbKey(employees.rawText(r, QStringLiteral("NIP")))))
            result.leftOut << employees.rawText(r, QStringLiteral("NIP"));
    // A posting already stopped in write must not reach the commit and keeps the message it has.
    if (result.stopped.isEmpty()) finishPosting(guard, result);
    return result;
}

}  // namespace vendaro::payroll
