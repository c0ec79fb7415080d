/*
 * Loads one employee's pay row with the display names of its codes, and writes an edited copy back
 * to MSTPEGAWAI. A save first checks the edit right, the work unit, the SKPD access, the effective
 * month and the fit of the values. It then opens a transaction, compares the row with the snapshot
 * the caller passes in, and updates it. The caller therefore has to keep the snapshot that belongs
 * to the data it loaded. All refusals come before the update runs.
 */
#include "employees/salarydata.h"

#include "access/accesscodes.h"
#include "core/appstate.h"
#include "employees/paycolumns.h"
#include "employees/effectivemonth.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::employees {

namespace {
// An invalid QDate becomes a null variant, so a date left empty is stored as NULL.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// int64_t is long on some platforms and long long on others; the explicit qlonglong gives QVariant
// the same type on both.
QVariant money(int64_t v) { return QVariant::fromValue<qlonglong>(v); }

// One matching row is enough, and duplicates do no harm because the count is only compared with 0.
bool userHoldsSkpd(db::Connection& c, const QString& user, const QString& kdskpd) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM USER_AKSES WHERE PEMAKAI = ?u AND KDSKPD = ?s"),
                    {{"u", user}, {"s", kdskpd}})
               .toLongLong() > 0;
}
}  // namespace

std::optional<SalaryData> loadSalaryData(db::Connection& conn, const QString& nip) {
    // The left joins keep the employee's row when a code has no entry in its table; only the name
    // beside it is then missing. With inner joins such an employee would look as if the NIP had no
    // row.
    const db::ResultSet rs = conn.query(
        QStringLiteral(
            "SELECT M.*, S.NMSTAPEG, P.NMPANGKAT, H.NMHITUNG, K.NMSKPD, T.NMSATKER FROM MSTPEGAWAI M "
            "LEFT JOIN STAPEG_TBL S ON S.KDSTAPEG = M.KDSTAPEG "
            "LEFT JOIN PANGKAT_TBL P ON P.KDPANGKAT = M.KDPANGKAT "
            "LEFT JOIN HITUNG_TBL H ON H.KDHITUNG = M.KDHITUNG "
            "LEFT JOIN SKPD_TBL K ON K.KDSKPD = M.KDSKPD "
            "LEFT JOIN SATKER_TBL T ON T.KDSATKER = M.KDSATKER "
            "WHERE M.NIP = ?nip LIMIT 1"),
        {{"nip", nip.trimmed()}});
    if (rs.isEmpty()) return std::nullopt;
    const auto t = [&](const char* c) { return rs.text(0, QString::fromLatin1(c)); };
    const auto d = [&](const char* c) { return rs.date(0, QString::fromLatin1(c)); };
    SalaryData x;
    // Must run before the name lookups below: they use kdfungsi, kdeselon, kdtjkhusus, kdtkd and
    // kdterpencil, which no other statement in this function sets.
    readPayColumns(rs, 0, x);
    x.nip = t("NIP").trimmed();
    x.tmtcapeg = d("TMTCAPEG");
    x.tmtskmt = d("TMTSKMT");
    x.tmtkgb = d("TMTKGB");
    x.kdpangkat = t("KDPANGKAT").trimmed();
    x.nmstapeg = t("NMSTAPEG");
    x.nmpangkat = t("NMPANGKAT").trimmed();
    x.nmhitung = t("NMHITUNG");
    x.nmskpd = t("NMSKPD");
    x.nmsatker = t("NMSATKER");
    // Names of dated tables from the newest row of the code.
    x.nmfungsi = nameOf(conn, NameOf::Fungsi, x.kdfungsi);
    x.nmeselon = nameOf(conn, NameOf::Eselon, x.kdeselon);
    x.nmkhusus = nameOf(conn, NameOf::Khusus, x.kdtjkhusus);
    // kdtkd is the one numeric code among these lookups, so it is passed as text; 7 is looked up
    // as "7".
    x.nmtkd = nameOf(conn, NameOf::Tkd, QString::number(x.kdtkd));
    x.nmdaerah = nameOf(conn, NameOf::Terpencil, x.kdterpencil);
    return x;
}

Outcome saveSalaryData(AppState& state, const SalaryData& d, const RowSnapshot& loaded) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    db::Connection& c = state.conn();
    const QString kdsatker = d.kdsatker.trimmed();
    // KDSKPD and KDSSBP are taken from the unit's own row, not from the caller, so the three unit
    // columns written below agree with SATKER_TBL.
    const db::ResultSet unit =
        c.query(QStringLiteral("SELECT KDSKPD, KDSSBP FROM SATKER_TBL WHERE KDSATKER = ?k LIMIT 1"), {{"k", kdsatker}});
    if (kdsatker.isEmpty() || unit.isEmpty()) return Outcome::refused(QStringLiteral("KODE SATKER HARUS DIISI"));
    const QString kdskpd = unit.text(0, QStringLiteral("KDSKPD")).trimmed();
    const QString kdssbp = unit.text(0, QStringLiteral("KDSSBP")).trimmed();
    const QString stored =
        c.scalar(QStringLiteral("SELECT KDSKPD FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", d.nip.trimmed()}}).toString().trimmed();
    const QString noAccess = QStringLiteral("ANDA TIDAK MEMILIKI AKSES UNTUK MELAKUKAN PERUBAHAN DATA");
    // A move needs access at both ends: going from SKPD A to SKPD B takes a USER_AKSES row for A
    // and one for B. An employee with no stored SKPD needs only the one for the new unit.
    if (!userHoldsSkpd(c, state.muser, kdskpd) || (!stored.isEmpty() && !userHoldsSkpd(c, state.muser, stored)))
        return Outcome::refused(noAccess);
    const QString noMonth = effectiveMonthRefusal(d.tmtberlaku, QStringLiteral("PERUNTUKAN GAJI BULAN"));
    if (!noMonth.isEmpty()) return Outcome::refused(noMonth);
    const QString master = QStringLiteral("MSTPEGAWAI");
    // Values are tested against their columns before a transaction is opened, each paired with the
    // label the user knows the field by.
    if (QString r = db::columnsRefusal(c, master, {{d.norek, "NOREK", QStringLiteral("Nomor Rekening")},
                                                   {d.catatan, "CATATAN", QStringLiteral("Catatan Perubahan Gaji")},
                                                   {d.kdpangkat, "KDPANGKAT", QStringLiteral("Pangkat / Golongan")}});
        !r.isEmpty())
        return Outcome::refused(r);
    if (QString r = db::columnsRefusal(c, master,
                                       {{d.gapok, "GAPOK", QStringLiteral("Gaji Pokok")},
                                        {d.tjfungsi, "TJFUNGSI", QStringLiteral("Jabatan Fungsional")},
                                        {d.tjeselon, "TJESELON", QStringLiteral("Jabatan Struktural")},
                                        {d.tjkhusus, "TJKHUSUS", QStringLiteral("Jab. Fungs. Khusus")},
                                        {d.tjtkd, "TJTKD", QStringLiteral("Tunj. Kemahalan Daerah")},
                                        {d.tjterpencil, "TJTERPENCIL", QStringLiteral("Tunj. Daerah Terpencil")}});
        !r.isEmpty())
        return Outcome::refused(r);
    // Derived from the rank being saved; SalaryData has no such field, so a changed KDPANGKAT
    // brings its own TAPERUM along.
    const int64_t taperum = taperumOfRank(c, d.kdpangkat);
    const QString failed = QStringLiteral("DATA GAGAL DISIMPAN");
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(failed, tx.error());
    // Read inside the transaction and under the row lock, so that the row cannot change between
    // this comparison and the update. A check made before the transaction would leave that gap. An
    // empty snapshot is refused in the same way as a different one.
    const RowSnapshot now = masterSnapshot(c, d.nip, true);
    if (!now || now != loaded) return Outcome::refused(changedElsewhereText());
    // Not all values come from d: TAPERUM, KDSSBP and KDSKPD are the ones looked up above,
    // UPDSTAMP is the database's clock and INPUTER the current user. KDBERAS is written as 1 or 2
    // only, so a 0 in d is stored as 2. Adding a column means adding both its placeholder and its
    // binding.
    const db::ExecResult r = c.exec(
        QStringLiteral(
            "UPDATE MSTPEGAWAI SET TMTCAPEG = ?capeg, TMTSKMT = ?skmt, KDSTAWIN = ?stawin, JISTRI = ?istri, JANAK = ?anak, "
            "KDSTAPEG = ?stapeg, TMTSTOP = ?stop, KDPANGKAT = ?pangkat, MKGOLT = ?mkgolt, BLGOLT = ?blgolt, GAPOK = ?gapok, "
            "MASKER = ?masker, PRSNGAPOK = ?prsn, TMTTABEL = ?tabel, TMTKGB = ?kgb, TMTKGBYAD = ?kgbyad, "
            "KDESELON = ?eselon, TJESELON = ?tjeselon, KDFUNGSI = ?fungsi, TJFUNGSI = ?tjfungsi, BUP = ?bup, "
            "KDBERAS = ?beras, KDTKD = ?tkd, TJTKD = ?tjtkd, KDTERPENCIL = ?terpencil, TJTERPENCIL = ?tjterpencil, "
            "KDTJKHUSUS = ?khusus, TJKHUSUS = ?tjkhusus, TAPERUM = ?taperum, KDSSBP = ?ssbp, KDSKPD = ?skpd, "
            "KDSATKER = ?satker, KDHITUNG = ?hitung, NOREK = ?norek, TMTBERLAKU = ?berlaku, CATATAN = ?catatan, "
            "UPDSTAMP = CURRENT_TIMESTAMP, INPUTER = ?user WHERE NIP = ?nip"),
        {{"capeg", dateOrNull(d.tmtcapeg)}, {"skmt", dateOrNull(d.tmtskmt)}, {"stawin", d.kdstawin},
         {"istri", d.jistri}, {"anak", d.janak}, {"stapeg", d.kdstapeg}, {"stop", dateOrNull(d.tmtstop)},
         {"pangkat", d.kdpangkat.trimmed()}, {"mkgolt", d.mkgolt}, {"blgolt", d.blgolt}, {"gapok", money(d.gapok)},
         {"masker", d.masker}, {"prsn", QString::fromStdString(d.prsngapok.toString())}, {"tabel", dateOrNull(d.tmttabel)},
         {"kgb", dateOrNull(d.tmtkgb)}, {"kgbyad", dateOrNull(d.tmtkgbyad)}, {"eselon", d.kdeselon},
         {"tjeselon", money(d.tjeselon)}, {"fungsi", d.kdfungsi}, {"tjfungsi", money(d.tjfungsi)}, {"bup", d.bup},
         {"beras", d.kdberas == 1 ? 1 : 2}, {"tkd", d.kdtkd}, {"tjtkd", money(d.tjtkd)}, {"terpencil", d.kdterpencil},
         {"tjterpencil", money(d.tjterpencil)}, {"khusus", d.kdtjkhusus}, {"tjkhusus", money(d.tjkhusus)},
         {"taperum", money(taperum)}, {"ssbp", kdssbp}, {"skpd", kdskpd}, {"satker", kdsatker},
         {"hitung", d.kdhitung}, {"norek", d.norek}, {"berlaku", dateOrNull(d.tmtberlaku)}, {"catatan", d.catatan},
         {"user", state.muser}, {"nip", d.nip.trimmed()}});
    if (!r.ok) return Outcome::failed(failed, r.error);
    // Success is reported only after the commit, since the update does not last without it.
    if (!tx.commit()) return Outcome::failed(failed, tx.error());
    return Outcome::done(QStringLiteral("DATA TELAH DISIMPAN"));
}

}  // namespace vendaro::employees
