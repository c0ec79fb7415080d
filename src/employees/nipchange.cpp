#include "employees/nipchange.h"

#include <QSet>

#include "access/accesscodes.h"
#include "core/appstate.h"
#include "employees/nip.h"
#include "platform/db/transaction.h"

namespace vendaro::employees {

const QStringList& nipTables() {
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
// The carried tables present in this database (by upper-cased name).
QSet<QString> presentTables(db::Connection& c) {
    QSet<QString> out;
    const db::ResultSet rs = c.query(QStringLiteral(
        "SELECT UPPER(TABLE_NAME) AS T FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"));
    for (int r = 0; r < rs.rowCount(); ++r) out.insert(rs.text(r, "T"));
    return out;
}
}  // namespace

Outcome changeNip(AppState& state, const QString& oldRaw, const QString& newRaw) {
    const QString oldNip = oldRaw.trimmed(), newNip = newRaw.trimmed();
    if (newNip.isEmpty()) return Outcome::refused(QString());
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    const QString bad = newNipRefusal(newNip);
    if (!bad.isEmpty()) return Outcome::refused(bad);
    db::Connection& c = state.conn();
    if (oldNip.isEmpty() ||
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", oldNip}}).toLongLong() == 0)
        return Outcome::refused(QStringLiteral("DATA TIDAK DITEMUKAN"));
    if (oldNip == newNip) return Outcome::refused(QStringLiteral("NIP BARU SUDAH ADA DALAM DATABASE"));

    const QSet<QString> present = presentTables(c);
    QStringList tables;
    for (const QString& t : nipTables())
        if (present.contains(t)) tables << t;
    // Table names come from the fixed list above, never from input.
    for (const QString& t : tables) {
        db::ExecResult st;
        const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE NIP = ?nip").arg(t), {{"nip", newNip}}, &st).toLongLong();
        if (st.ok && n > 0) return Outcome::refused(QStringLiteral("NIP BARU SUDAH ADA DALAM DATABASE"));
    }

    const QString failed = QStringLiteral("NIP GAGAL DIRUBAH");
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::refused(failed, tx.error());
    const db::Params p = {{"old", oldNip}, {"new", newNip}};
    for (const QString& t : tables) {
        const db::ExecResult r = c.exec(QStringLiteral("UPDATE %1 SET NIP = ?new WHERE NIP = ?old").arg(t), p);
        if (!r.ok) return Outcome::refused(failed, t + QStringLiteral(": ") + r.error);
    }
    if (present.contains(QStringLiteral("KELUARGA"))) {
        const db::ExecResult r = c.exec(QStringLiteral("UPDATE KELUARGA SET NIPSUAMIISTRI = ?new WHERE NIPSUAMIISTRI = ?old"), p);
        if (!r.ok) return Outcome::refused(failed, QStringLiteral("KELUARGA: ") + r.error);
    }
    if (!tx.commit()) return Outcome::refused(failed, tx.error());
    return Outcome::done(QStringLiteral("NIP TELAH DIRUBAH"));
}

}  // namespace vendaro::employees
