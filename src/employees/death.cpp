/*
 * Loads, saves and removes the record of a death, for an employee or a family member, and keeps
 * TWAFAT and KELUARGA in step. The relation code "00" means the employee, and only then does a
 * save also change MSTPEGAWAI, to status 27 with a stop date. Saving and deleting both ask mayEdit
 * first and make their changes in one transaction. Deleting a death does not restore the master
 * row; the user is told to correct it elsewhere.
 */
#include "employees/death.h"

#include "access/accesscodes.h"
#include "core/appstate.h"
#include "employees/effectivemonth.h"
#include "employees/master.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::employees {

namespace {
const QString kFailed = QStringLiteral("DATA GAGAL DISIMPAN");
// Turns an invalid date into a null value, so a letter or stop date left blank is bound as NULL.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
}  // namespace

const std::vector<int>& continuedPayCounts() {
    static const std::vector<int> c = {4, 6, 8, 12, 24};
    return c;
}

// Keeps a listed count and turns any other into 4: 8 stays 8, while 0 or 5 becomes 4. Loading,
// saving and the proposed stop date all pass through here and so agree on the count.
int continuedPayItem(int stored) {
    for (int c : continuedPayCounts())
        if (c == stored) return c;
    return 4;
}

QDate proposedStopDate(const QDate& death, int count) {
    if (!death.isValid()) return {};
    // The extra month steps over the month of death. A death on 15 March with count 4 gives 1
    // March plus five months, 1 August, which leaves April to July as the four continued months.
    return firstOfMonth(death).addMonths(continuedPayItem(count) + 1);
}

DeathRecord loadDeath(db::Connection& conn, const QString& nip, const QString& kdhubkel) {
    DeathRecord rec;
    rec.nip = nip;
    // An empty code means the employee; the queries below use the filled-in code, not the
    // argument.
    rec.kdhubkel = kdhubkel.isEmpty() ? QStringLiteral("00") : kdhubkel;
    const db::ResultSet k = conn.query(QStringLiteral("SELECT NMKEL FROM KELUARGA WHERE NIP = ?nip AND KDHUBKEL = ?kd"),
                                       {{"nip", nip}, {"kd", rec.kdhubkel}});
    // An employee may have no "00" row in KELUARGA until saveDeath adds one, so the name then
    // comes from the master row. For another relation without a row, no name is filled in here.
    if (!k.isEmpty()) rec.nmkel = k.text(0, "NMKEL");
    else if (rec.kdhubkel == QLatin1String("00"))
        rec.nmkel = conn.scalar(QStringLiteral("SELECT NAMA FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip}}).toString().trimmed();
    const db::ResultSet w = conn.query(QStringLiteral("SELECT * FROM TWAFAT WHERE NIP = ?nip AND KDHUBKEL = ?kd"),
                                       {{"nip", nip}, {"kd", rec.kdhubkel}});
    if (!w.isEmpty()) {
        rec.stored = true;
        rec.tglwafat = w.date(0, "TGLWAFAT");
        rec.nosurat = w.text(0, "NOSURAT");
        rec.tglsurat = w.date(0, "TGLSURAT");
        rec.penerbit = w.text(0, "PENERBIT");
        rec.jmlterusan = continuedPayItem(static_cast<int>(w.integer(0, "JMLTERUSAN")));
        rec.tglstop = w.date(0, "TGLSTOP");
        rec.penerima = w.text(0, "KDHUBKELPENERIMA");
        if (!rec.penerima.isEmpty())
            rec.nmpenerima = conn.scalar(QStringLiteral("SELECT NMKEL FROM KELUARGA WHERE NIP = ?nip AND KDHUBKEL = ?kd"),
                                         {{"nip", nip}, {"kd", rec.penerima}})
                                 .toString()
                                 .trimmed();
    }
    return rec;
}

// Every refusal comes before the transaction opens, so a refused save has written nothing.
Outcome saveDeath(AppState& state, const DeathRecord& rec) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    // A death is recorded for a stored employee only: no orphan record and no false success.
    if (rec.nip.trimmed().isEmpty() || !employeeExists(state.conn(), rec.nip))
        return Outcome::refused(QStringLiteral("DATA TIDAK DITEMUKAN"));
    if (!rec.tglwafat.isValid()) return Outcome::refused(QStringLiteral("TANGGAL WAFAT HARUS DIISI"));
    const bool self = rec.kdhubkel == QLatin1String("00");
    // The stop date must lie after the last day of the month of death: for a death on 15 March, 31
    // March is refused and 1 April accepted. Only the employee's own record is held to this, since
    // only its stop date reaches MSTPEGAWAI.
    if (self && (!rec.tglstop.isValid() || rec.tglstop <= firstOfMonth(rec.tglwafat).addMonths(1).addDays(-1)))
        return Outcome::refused(QStringLiteral("TANGGAL STOP GAJI SALAH"));
    for (const auto& [text, width, field] :
         {std::tuple{rec.nosurat, 100, QStringLiteral("Nomor Surat")}, std::tuple{rec.penerbit, 100, QStringLiteral("Penerbit")}}) {
        const QString r = db::textRefusal(text, width, field);
        if (!r.isEmpty()) return Outcome::refused(r);
    }
    db::Connection& c = state.conn();
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(kFailed, tx.error());
    const db::Params key = {{"nip", rec.nip}, {"kd", rec.kdhubkel}};
    // Gives an empty string on success. A failure without a text becomes "?", because an empty err
    // is what lets the next step run.
    const auto run = [&](const QString& sql, const db::Params& p) {
        const db::ExecResult r = c.exec(sql, p);
        return r.ok ? QString() : (r.error.isEmpty() ? QStringLiteral("?") : r.error);
    };
    QString err;
    // Copies the employee from the master row into KELUARGA when no "00" row is there, so that the
    // TGLWAFAT update below has a row to change. NOT EXISTS leaves a present row as it is and
    // keeps a repeated save from adding a second.
    if (self)
        err = run(QStringLiteral("INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL, GLRDEPAN, GLRBELAKANG, KDJENKEL, TGLLHR) "
                                 "SELECT NIP, '00', NAMA, GLRDEPAN, GLRBELAKANG, KDJENKEL, TGLLHR FROM MSTPEGAWAI M "
                                 "WHERE NIP = ?nip AND NOT EXISTS (SELECT 1 FROM KELUARGA K WHERE K.NIP = M.NIP AND K.KDHUBKEL = '00')"),
                  {{"nip", rec.nip}});
    // Removing the old record first lets the same insert serve both a new death and a corrected
    // one.
    if (err.isEmpty()) err = run(QStringLiteral("DELETE FROM TWAFAT WHERE NIP = ?nip AND KDHUBKEL = ?kd"), key);
    if (err.isEmpty())
        err = run(QStringLiteral("INSERT INTO TWAFAT (NIP, KDHUBKEL, TGLWAFAT, NOSURAT, TGLSURAT, PENERBIT, JMLTERUSAN, "
                                 "TGLSTOP, KDHUBKELPENERIMA) VALUES (?nip, ?kd, ?wafat, ?nosurat, ?tglsurat, ?penerbit, ?n, ?stop, ?penerima)"),
                  {{"nip", rec.nip}, {"kd", rec.kdhubkel}, {"wafat", rec.tglwafat}, {"nosurat", rec.nosurat},
                   {"tglsurat", dateOrNull(rec.tglsurat)}, {"penerbit", rec.penerbit}, {"n", continuedPayItem(rec.jmlterusan)},
                   {"stop", dateOrNull(rec.tglstop)}, {"penerima", rec.penerima}});
    if (err.isEmpty())
        err = run(QStringLiteral("UPDATE KELUARGA SET TGLWAFAT = ?wafat WHERE NIP = ?nip AND KDHUBKEL = ?kd"),
                  {{"nip", rec.nip}, {"kd", rec.kdhubkel}, {"wafat", rec.tglwafat}});
    // Writes the stop date without dateOrNull, as the check above has already refused an invalid
    // one for "00". Kind 7 is TERUSAN in the payroll-kind list.
    if (err.isEmpty() && self)
        err = run(QStringLiteral("UPDATE MSTPEGAWAI SET KDSTAPEG = 27, KDJNSTRANS = 7, TMTSTOP = ?stop WHERE NIP = ?nip"),
                  {{"nip", rec.nip}, {"stop", rec.tglstop}});
    if (!err.isEmpty()) return Outcome::failed(kFailed, err);
    if (!tx.commit()) return Outcome::failed(kFailed, tx.error());
    return Outcome::done(QStringLiteral("DATA BERHASIL DISIMPAN"));
}

Outcome deleteDeath(AppState& state, const QString& nip, const QString& kdhubkel) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    db::Connection& c = state.conn();
    const db::Params key = {{"nip", nip}, {"kd", kdhubkel}};
    const QString failed = QStringLiteral("DATA GAGAL DIHAPUS");
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(failed, tx.error());
    db::ExecResult r = c.exec(QStringLiteral("DELETE FROM TWAFAT WHERE NIP = ?nip AND KDHUBKEL = ?kd"), key);
    // With the date back to NULL, livingMembers lists the person again.
    if (r.ok) r = c.exec(QStringLiteral("UPDATE KELUARGA SET TGLWAFAT = NULL WHERE NIP = ?nip AND KDHUBKEL = ?kd"), key);
    if (!r.ok) return Outcome::failed(failed, r.error);
    if (!tx.commit()) return Outcome::failed(failed, tx.error());
    // Counts again after the commit, so a record that is still there is reported as a failure,
    // without an error text.
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM TWAFAT WHERE NIP = ?nip AND KDHUBKEL = ?kd"), key).toLongLong() > 0)
        return Outcome::failed(failed);
    // The master row still has the status, payroll kind and stop date that saveDeath gave it, so
    // the message sends the user to the salary components.
    if (kdhubkel == QLatin1String("00"))
        return Outcome::done(QStringLiteral("STATUS PEGAWAI MASIH WAFAT, PERBAIKI PADA KOMPONEN GAJI"));
    return Outcome::done(QString());
}

// A NULL TGLWAFAT is what counts as living. The inner join leaves out members whose relation code
// is not in HUBKEL_TBL. The employee's own "00" row follows the same rule and drops out once
// saveDeath has dated it.
std::vector<LivingMember> livingMembers(db::Connection& conn, const QString& nip) {
    const db::ResultSet rs = conn.query(
        QStringLiteral("SELECT K.KDHUBKEL, K.NMKEL, K.TGLLHR, H.NMHUBKEL FROM KELUARGA K "
                       "JOIN HUBKEL_TBL H ON H.KDHUBKEL = K.KDHUBKEL "
                       "WHERE K.NIP = ?nip AND K.TGLWAFAT IS NULL ORDER BY K.KDHUBKEL"),
        {{"nip", nip}});
    std::vector<LivingMember> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.text(r, "KDHUBKEL"), rs.text(r, "NMKEL"), rs.text(r, "NMHUBKEL"), rs.date(r, "TGLLHR")});
    return out;
}

}  // namespace vendaro::employees
