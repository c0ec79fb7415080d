/*
 * Gives numbers to the units of one run that have no row yet in NOMORSPM or NOMORSP2D.
 * numberOrders takes the counter's server lock, reads which units are numbered, opens a
 * transaction, then draws through getnomor and inserts a row for each unit left, with one commit
 * at the end. The lock has to come before the read, or another workstation could number a unit
 * between the read and the insert. An error at one unit ends the whole call without a commit, so
 * the units before it stay unnumbered too.
 */
#include "reference/ordernumbers.h"

#include <QSet>

#include "platform/db/columntext.h"
#include "platform/db/transaction.h"
#include "reference/numbers.h"

namespace vendaro::reference {

OrderNumbering numberOrders(db::Connection& c, OrderKind kind, const QDate& tglgaji, int kdjnstrans, const QStringList& units,
                            const QDate& today, int waitSeconds, const std::function<void(const QString&)>& shown) {
    OrderNumbering n;
    // Unusable arguments give the same result as a run with nothing left to number: no error and
    // drawn at 0.
    if (!tglgaji.isValid() || kdjnstrans < 1 || units.isEmpty()) return n;
    const bool spm = kind == OrderKind::Spm;
    const QString code = spm ? QStringLiteral("SPM") : QStringLiteral("SP2D");
    const QString table = spm ? QStringLiteral("NOMORSPM") : QStringLiteral("NOMORSP2D");
    const QString unitCol = spm ? QStringLiteral("KDSATKER") : QStringLiteral("KDSKPD");
    const QString dateCol = spm ? QStringLiteral("TGLSPM") : QStringLiteral("TGLSP2D");
    // Numbers drawn earlier in the call are not committed when this runs, so the count and the
    // last number are cleared and the result claims none of them.
    auto fail = [&](const QString& text, bool lost) {
        n.error = text;
        n.drawn = 0;
        n.last.clear();
        n.connectionLost = lost;
        return n;
    };

    // The lock is declared before the transaction, so it is destroyed after it: the lock is let go
    // only once the transaction object is gone, on the error returns as well. Its name carries the
    // year, so runs of different years do not wait for each other.
    db::ServerLock lock(c, db::counterLockName(code, tglgaji.year()), waitSeconds);
    if (lock.busy()) return fail(QStringLiteral("NOMOR %1 SEDANG DIBENTUK DI KOMPUTER LAIN").arg(code), false);
    if (!lock.held()) return fail(QStringLiteral("NOMOR %1 GAGAL DIBENTUK: %2").arg(code, lock.error()), false);

    const db::Params run = {{QStringLiteral("tgl"), tglgaji}, {QStringLiteral("kind"), kdjnstrans}};
    db::ExecResult st;
    const db::ResultSet have = c.query(QStringLiteral("SELECT %1 FROM %2 WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind").arg(unitCol, table),
                                       run, &st);
    if (!st.ok) return fail(QStringLiteral("NOMOR %1 GAGAL DIBENTUK: %2").arg(code, st.error), db::isConnectionLost(st));
    QSet<QString> numbered;
    for (int r = 0; r < have.rowCount(); ++r) numbered.insert(have.text(r, unitCol).toUpper());

    db::Transaction tx(c);
    if (!tx.ok()) return fail(QStringLiteral("NOMOR %1 GAGAL DIBENTUK: %2").arg(code, tx.error()), false);
    // The table name fills two places because the column holding the number is called like its
    // table, as in NOMORSPM.NOMORSPM.
    const QString insert = QStringLiteral("INSERT INTO %1 (TAHUN, TGLGAJI, KDJNSTRANS, %2, %3, %1) "
                                          "VALUES (?tahun, ?tgl, ?kind, ?unit, ?today, ?nomor)")
                               .arg(table, unitCol, dateCol);
    for (const QString& unit : units) {
        // The key compares without letter case or trailing blanks, so must this.
        const QString key = unit.toUpper();
        QString trimmed = key;
        while (trimmed.endsWith(QLatin1Char(' '))) trimmed.chop(1);
        // Stored codes went into the set in upper case but with their trailing blanks, so the
        // untrimmed form is looked up as well as the trimmed one.
        if (numbered.contains(key) || numbered.contains(trimmed)) continue;
        // Remembering the unit at once keeps a repeat in the list from drawing again: "a1"
        // followed by "A1 " gives one number.
        numbered.insert(trimmed);
        // A code the table cannot hold is refused before a number is spent on it.
        const QString refusal = db::textRefusal(unit, spm ? 20 : 10, unitCol);
        if (!refusal.isEmpty()) return fail(QStringLiteral("NOMOR %1 GAGAL DISIMPAN: %2\n%3").arg(code, unit, refusal), false);
        // The draw uses the same connection as the open transaction, so the counter's advance and
        // the row below are committed together or not at all.
        const DrawnNumber d = getnomor(c, tglgaji, code);
        if (!d.ok) return fail(QStringLiteral("NOMOR %1 GAGAL DISIMPAN: %2\n%3").arg(code, unit, d.error), d.connectionLost);
        st = c.exec(insert, {{QStringLiteral("tahun"), tglgaji.year()},
                             {QStringLiteral("tgl"), tglgaji},
                             {QStringLiteral("kind"), kdjnstrans},
                             {QStringLiteral("unit"), unit},
                             {QStringLiteral("today"), today},
                             {QStringLiteral("nomor"), d.text}});
        if (!st.ok) return fail(QStringLiteral("NOMOR %1 GAGAL DISIMPAN: %2\n%3").arg(code, unit, st.error), db::isConnectionLost(st));
        ++n.drawn;
        n.last = d.text;
        // This comes before the commit, so a number shown here does not count if a later unit or
        // the commit fails.
        if (shown) shown(d.text);
    }
    if (!tx.commit()) return fail(QStringLiteral("NOMOR %1 GAGAL DISIMPAN: %2").arg(code, tx.error()), false);
    return n;
}

}  // namespace vendaro::reference
