/*
 * Copies each death-benefit row of a payment date, joined to its employee's master row, into a
 * kind-6 line. One query supplies both halves of the line, and the benefit's columns carry the
 * prefix U_ to keep them apart. No rows are merged, so two benefit rows of one employee give two
 * lines to write.
 */
#include "payroll/postings/uangdukaposting.h"

#include "core/appstate.h"
#include "payroll/runs/payrollline.h"
#include "payroll/runs/runguard.h"
#include "platform/db/batch.h"

namespace vendaro::payroll {

namespace {

// The amounts a benefit row carries; every other amount of the line is a
// deduction and stays 0.
bool benefitAmount(const QString& column) {
    // Names are matched exactly and without the U_ prefix. The list decides both what the query
    // selects and what the loop reads back, so the two cannot drift apart.
    static const QStringList cols = {"GAPOK",    "TJISTRI",     "TJANAK",   "TJTPP",   "TJESELON", "TJFUNGSI",
                                     "TJSTRUK",  "TJGURU",      "TJLANGKA", "TJTKD",   "TJTERPENCIL", "TJKHUSUS",
                                     "TJBERAS",  "TJPAJAK",     "TJASKES",  "TJUMUM",  "TBULAT",   "KOTOR",
                                     "BERSIH"};
    return cols.contains(column);
}

}  // namespace

// A death on 5 March 2024 gives "WAFAT TGL 2024-03-05".
QString uangdukaNote(const QDate& tglwafat) {
    if (!tglwafat.isValid()) return QString();
    return QStringLiteral("WAFAT TGL ") + tglwafat.toString(QStringLiteral("yyyy-MM-dd"));
}

PostingResult postUangDuka(AppState& state, const QDate& rencana, const RunScope& scope, RunProgress& progress) {
    db::Connection& c = state.conn();
    RunGuard guard(c, rencana, 6);
    if (!guard.ok()) {
        PostingResult busy;
        busy.stopped = guard.stopped();
        return busy;
    }

    QStringList benefit;
    // MSTPEGAWAI has amount columns of its own, such as GAPOK; the alias U_GAPOK keeps the
    // benefit's figure distinct from the master's in the joined row.
    for (const QString& a : amountColumns())
        if (benefitAmount(a)) benefit << QStringLiteral("U.%1 AS U_%1").arg(a);
    db::Params p{{QStringLiteral("tgl"), rencana}};
    db::ExecResult st;
    const QString where = scopeCondition(scope, QStringLiteral("M.KDSKPD"), p);
    // The inner join drops a benefit row whose NIP has no master row, so such a row is not counted
    // as selected either.
    const db::ResultSet rows = db::queryBlocks(c,
        QStringLiteral("SELECT %1, U.TGLBAYAR AS U_TGLBAYAR, U.TGLWAFAT AS U_TGLWAFAT, %2 "
                       "FROM FGAJI_UANGDUKA U JOIN MSTPEGAWAI M ON M.NIP = U.NIP "
                       "WHERE U.TGLBAYAR = ?tgl AND %3 ORDER BY M.KDSATKER, M.NIP")
            .arg(masterSelectList(), benefit.join(QStringLiteral(", ")), where),
        p, &st);
    PostingResult result;
    if (!readOk(st, QStringLiteral("DATA UANG DUKA"), result)) return result;

    PostingLines lines(c, rencana, 6, scope, fgajiColumns());
    int handled = 0;
    for (int r = 0; r < rows.rowCount(); ++r) {
        QVector<QVariant> line = lines.newLine();
        lines.set(line, QStringLiteral("TGLGAJI"), rows.date(r, QStringLiteral("U_TGLBAYAR")));
        lines.copyMaster(line, rows, r);
        // Each amount column is set explicitly, so a deduction goes out as 0 and not as a null.
        // Only benefit columns are read from the row, since the others were not selected.
        for (const QString& a : amountColumns())
            lines.set(line, a, benefitAmount(a) ? qint64(rows.money(r, QStringLiteral("U_") + a)) : qint64(0));
        lines.set(line, QStringLiteral("CATATAN"), uangdukaNote(rows.date(r, QStringLiteral("U_TGLWAFAT"))));
        lines.set(line, QStringLiteral("NU"), 0);
        lines.set(line, QStringLiteral("HAL"), 0);
        lines.add(std::move(line));
        progress.status(processedText(++handled));
    }
    result = lines.write(guard);
    // Set after the write, whose result replaces the earlier one.
    result.selected = handled;
    if (result.stopped.isEmpty()) finishPosting(guard, result);
    return result;
}

}  // namespace vendaro::payroll
