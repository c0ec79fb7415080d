/*
 * Turns the months staged for one planned payment date into kind-2 lines. The run guard comes
 * first, then three reads: the employees in scope in posting order, their sums, and their master
 * rows. The sums and master rows are matched to the employees in memory by the dbKey of the NIP.
 * Finished lines are gathered in a PostingLines object, written together, and closed by
 * finishPosting only when nothing stopped the write.
 */
#include "payroll/postings/susulanposting.h"

#include "core/appstate.h"
#include "payroll/runs/payrollline.h"
#include "payroll/runs/runguard.h"
#include "platform/db/batch.h"

namespace vendaro::payroll {

// Reason 2 with March to May 2024 gives "PINDAHAN DARI 03-2024 S/D 05-2024". An invalid date
// leaves its place empty, because QDate::toString returns an empty string for it.
QString susulanNote(int reason, const QDate& first, const QDate& last) {
    QString head;
    switch (reason) {
        case 1: head = QStringLiteral("CAPEG DARI "); break;
        case 2: head = QStringLiteral("PINDAHAN DARI "); break;
        case 3: head = QStringLiteral("STOP GAJI "); break;
        default: return QString();
    }
    const QString fmt = QStringLiteral("MM-yyyy");
    return head + first.toString(fmt) + QStringLiteral(" S/D ") + last.toString(fmt);
}

// The width only pads on the left: a number above 9999 is not cut but makes the text longer.
QString susulanStatus(int position, int total) { return QStringLiteral("%1/%2").arg(position, 4).arg(total, 4); }

PostingResult postSusulan(AppState& state, const QDate& rencana, const RunScope& scope, RunProgress& progress) {
    db::Connection& c = state.conn();
    PostingResult result;
    db::ExecResult st[3];
    RunGuard guard(c, rencana, 2);
    if (!guard.ok()) {
        result.stopped = guard.stopped();
        return result;
    }

    // The employees, by the work unit and SKPD of their staged rows.
    db::Params p{{QStringLiteral("tgl"), rencana}};
    // Both helpers are given p, so the condition has to be built before p goes to the query.
    const QString where =
        scope.all ? QStringLiteral("EXISTS (SELECT 1 FROM SATKER_TBL S WHERE S.KDSATKER = W.KDSATKER) AND ") +
                        scopeCondition(scope, QStringLiteral("W.KDSKPD"), p)
                  : workUnitInScope(scope, QStringLiteral("W"), p);
    const db::ResultSet rows = db::queryBlocks(c,
        QStringLiteral("SELECT W.NIP FROM FGAJI_SUSULAN W WHERE W.TGLRENCANA = ?tgl AND %1 "
                       "ORDER BY W.KDSATKER, W.KDPANGKAT DESC, W.TJESELON DESC, W.TJFUNGSI DESC, W.NIP")
            .arg(where),
        p, &st[0]);
    // An employee whose rows name several work units is posted once.
    QStringList entries;
    // Rows are compared by dbKey, the same key used for the lookups below. The first row met
    // decides the employee's place: rows A, B, A give the entries A, B.
    QSet<QString> seen;
    for (int r = 0; r < rows.rowCount(); ++r) {
        const QString nip = rows.rawText(r, QStringLiteral("NIP"));
        if (seen.contains(dbKey(nip))) continue;
        seen.insert(dbKey(nip));
        entries << nip;
    }

    // The sums over all of an employee's rows of the date, in scope or not.
    const db::ResultSet sums = db::queryBlocks(c,
        QStringLiteral("SELECT NIP, COUNT(*) AS HAL, MIN(TGLGAJI) AS AWAL, MAX(TGLGAJI) AS AKHIR, MIN(NU) AS ALASAN, "
                       "%1 FROM FGAJI_SUSULAN WHERE TGLRENCANA = ?tgl GROUP BY NIP")
            .arg(amountSums(QString(), false)),
        {{QStringLiteral("tgl"), rencana}}, &st[1]);
    const QHash<QString, int> sumRow = rowsByNip(sums);
    const db::ResultSet master = db::queryBlocks(c,
        QStringLiteral("SELECT %1 FROM MSTPEGAWAI M WHERE M.NIP IN "
                       "(SELECT NIP FROM FGAJI_SUSULAN WHERE TGLRENCANA = ?tgl)")
            .arg(masterSelectList()),
        {{QStringLiteral("tgl"), rencana}}, &st[2]);
    // A failed read has to end the posting here. With an empty set of sums or master rows each
    // employee would be passed over in the loop, and the write would still go ahead.
    if (!readOk(st[0], QStringLiteral("DATA GAJI SUSULAN"), result) ||
        !readOk(st[1], QStringLiteral("DATA GAJI SUSULAN"), result) || !readOk(st[2], QStringLiteral("DATA PEGAWAI"), result))
        return result;
    const QHash<QString, int> masterRow = rowsByNip(master);

    QStringList columns = {QStringLiteral("TGLGAJI"), QStringLiteral("KDJNSTRANS")};
    columns << postedMasterColumns();
    // The rent column is left out of the list, so these lines supply no value for it.
    for (const QString& a : amountColumns())
        if (a != QLatin1String("PSEWA")) columns << a;
    columns << QStringLiteral("HAL") << QStringLiteral("CATATAN");
    PostingLines lines(c, rencana, 2, scope, columns);

    const int total = static_cast<int>(entries.size());
    for (int i = 0; i < total; ++i) {
        progress.status(susulanStatus(i + 1, total));
        const QString key = dbKey(entries[i]);
        auto m = masterRow.find(key);
        auto s = sumRow.find(key);
        // Without a master row there is nothing to fill the line from; the employee gets no line
        // but still counts in the number selected.
        if (m == masterRow.end() || s == sumRow.end()) continue;
        QVector<QVariant> line = lines.newLine();
        lines.copyMaster(line, master, m.value());
        lines.setAmounts(line, amountsOf(sums, s.value()), false);
        lines.set(line, QStringLiteral("HAL"), qint64(sums.integer(s.value(), QStringLiteral("HAL"))));
        // The smallest reason code among the rows wins: codes 1 and 3 give 1, "CAPEG DARI". The
        // note names only the ends of the period, while HAL counts the rows behind the sums.
        lines.set(line, QStringLiteral("CATATAN"),
                  susulanNote(int(sums.integer(s.value(), QStringLiteral("ALASAN"))),
                              sums.date(s.value(), QStringLiteral("AWAL")), sums.date(s.value(), QStringLiteral("AKHIR"))));
        lines.add(std::move(line));
    }
    result = lines.write(guard);
    // write returns a whole new result, so a number set before it would be lost.
    result.selected = total;
    if (result.stopped.isEmpty()) finishPosting(guard, result);
    return result;
}

}  // namespace vendaro::payroll
