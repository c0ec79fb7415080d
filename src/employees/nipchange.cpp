/*
 * Renames an employee's number throughout the database. changeNip() first runs the checks that
 * need no writing, then narrows nipTables() to the tables this database has and orders them by
 * storage engine. It looks for the new number in each of them before the transaction starts, and
 * the updates then run one by one until the first error or the commit.
 */
#include "employees/nipchange.h"

#include <QHash>

#include "access/accesscodes.h"
#include "core/appstate.h"
#include "employees/master.h"
#include "employees/nip.h"
#include "platform/db/transaction.h"

namespace vendaro::employees {

const QStringList& nipTables() {
    // Each entry needs a NIP column, since the name is put straight into the count and the update.
    // Names stay in upper case because they are looked up among the upper-cased keys of
    // presentTables().
    static const QStringList t = {
        "MSTPEGAWAI", "FGAJI", "FGAJI_LAMA", "FGAJI_BARU", "FGAJI_RAPEL", "FGAJI_DETIL_UKP", "FGAJI_SUSULAN",
        "FGAJI_UANGDUKA", "HISTORIS_ESELON", "HISTORIS_FUNGSIONAL", "HISTORIS_GAPOK", "HISTORIS_SATKER",
        "HISTORIS_JIWA", "HISTORIS_PENDIDIKAN", "KELUARGA", "HUTANG", "JADWAL", "TWAFAT", "PHOTOPEG",
        "HISTORIS_FUNGSIKHUSUS", "HISTORIS_STAPEG", "FGAJI_KEKURANGAN", "DETIL_KEKURANGAN", "AUTOMUT", "SKPP_PEGAWAI"};
    return t;
}

QString employeeName(db::Connection& conn, const QString& nip) {
    return conn.scalar(QStringLiteral("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip.trimmed()}})
        .toString()
        .trimmed();
}

namespace {
// The tables present in this database (by upper-cased name) and their storage engines.
QHash<QString, QString> presentTables(db::Connection& c) {
    QHash<QString, QString> out;
    const db::ResultSet rs = c.query(QStringLiteral(
        "SELECT UPPER(TABLE_NAME) AS T, ENGINE FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
    for (int r = 0; r < rs.rowCount(); ++r) out.insert(rs.text(r, "T"), rs.text(r, "ENGINE"));
    return out;
}
}  // namespace

Outcome changeNip(AppState& state, const QString& oldRaw, const QString& newRaw) {
    const QString oldNip = oldRaw.trimmed(), newNip = newRaw.trimmed();
    // An empty new number is refused with an empty text, ahead of the rights check.
    if (newNip.isEmpty()) return Outcome::refused(QString());
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    const QString bad = newNipRefusal(newNip);
    if (!bad.isEmpty()) return Outcome::refused(bad);
    db::Connection& c = state.conn();
    if (oldNip.isEmpty() ||
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", oldNip}}).toLongLong() == 0)
        return Outcome::refused(QStringLiteral("DATA TIDAK DITEMUKAN"));
    // Tested separately so that the employee's own rows are not what reports the number as taken.
    if (oldNip == newNip) return Outcome::refused(QStringLiteral("NIP BARU SUDAH ADA DALAM DATABASE"));

    const QHash<QString, QString> present = presentTables(c);
    // Tables that cannot roll back go last, so a refusal before them leaves them untouched.
    QStringList tables, lastTables;
    for (const QString& t : nipTables()) {
        if (!present.contains(t)) continue;
        (present.value(t).compare(QLatin1String("InnoDB"), Qt::CaseInsensitive) == 0 ? tables : lastTables) << t;
    }
    tables << lastTables;
    // Table names come from the fixed list above, never from input.
    for (const QString& t : tables) {
        db::ExecResult st;
        const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP = ?nip").arg(t), {{"nip", newNip}}, &st).toLongLong();
        // One row in any carried table is enough to refuse: after the update, rows of two
        // employees under one number could no longer be told apart.
        if (st.ok && n > 0) return Outcome::refused(QStringLiteral("NIP BARU SUDAH ADA DALAM DATABASE"));
    }

    const QString failed = QStringLiteral("NIP GAGAL DIRUBAH");
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(failed, tx.error());
    const db::Params p = {{"old", oldNip}, {"new", newNip}};
    // One update: the table's NIP, or (for "*") the spouses' references in KELUARGA.
    QStringList steps = tables.mid(0, tables.size() - lastTables.size());
    // The marker stands between the InnoDB tables and the others, for example MSTPEGAWAI,
    // KELUARGA, *, then the tables that cannot roll back.
    if (present.contains(QStringLiteral("KELUARGA"))) steps << QStringLiteral("*");  // rolls back with the above
    steps << lastTables;
    for (const QString& t : steps) {
        const bool spouses = t == QLatin1String("*");
        const QString sql = spouses ? QStringLiteral("UPDATE KELUARGA SET NIPSUAMIISTRI = ?new WHERE NIPSUAMIISTRI = ?old")
                                    : QStringLiteral("UPDATE %1 SET NIP = ?new WHERE NIP = ?old").arg(t);
        // Only an error stops the run; a table without rows for the old number updates nothing and
        // counts as success.
        const db::ExecResult r = c.exec(sql, p);
        // Returns before the commit and names the table that failed, with the marker shown as
        // KELUARGA.
        if (!r.ok) return Outcome::failed(failed, (spouses ? QStringLiteral("KELUARGA") : t) + QStringLiteral(": ") + r.error);
    }
    if (!tx.commit()) return Outcome::failed(failed, tx.error());
    return Outcome::done(QStringLiteral("NIP TELAH DIRUBAH"));
}

}  // namespace vendaro::employees
