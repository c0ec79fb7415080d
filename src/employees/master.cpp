/*
 * Loads and saves an employee's row in MSTPEGAWAI in three separate portions: identity with photo,
 * pay part, and decree codes. Each save asks mayEdit first, runs its checks, and then writes in
 * one transaction, so a refused save has changed nothing. saveBioData also creates the employee,
 * with default codes and opening history rows. The pay part travels as a pair: loadPayPart
 * attaches a snapshot of the whole row, and savePayPart refuses if the row no longer equals it.
 * saveDecree fills its gaps from currentDecreeCodes and writes both MUTASI_SKEP and the master
 * row.
 */
#include "employees/master.h"

#include <QImage>

#include "access/accesscodes.h"
#include "core/appstate.h"
#include "employees/paycolumns.h"
#include "employees/effectivemonth.h"
#include "employees/nip.h"
#include "platform/db/columntext.h"
#include "platform/db/resultset.h"
#include "platform/db/transaction.h"

namespace vendaro::employees {

namespace {

// An unset date becomes SQL NULL, not an invalid date value.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// Names qlonglong outright because int64_t is plain long on some platforms, which is not the type
// QVariant uses for its 64-bit integers.
QVariant money(int64_t v) { return QVariant::fromValue<qlonglong>(v); }
// Fills in a blank code only: a blank with width 4 gives "0000", while "12" stays "12" and is not
// padded.
QString orZeros(const QString& code, int width) {
    const QString t = code.trimmed();
    return t.isEmpty() ? QString(width, QLatin1Char('0')) : t;
}

// 4,194,304 bytes; a file of exactly this size is still accepted.
constexpr qsizetype kPhotoLimit = 4 * 1024 * 1024;

// Text boxes against the widths of their columns.
QString identityTextRefusal(db::Connection& c, const Identity& id) {
    return db::columnsRefusal(c, QStringLiteral("MSTPEGAWAI"),
                              {{id.niplama, "NIPLAMA", "NIP Lama"},
                               {id.nama, "NAMA", "Nama Pegawai"},
                               {id.glrdepan, "GLRDEPAN", "Gelar Depan"},
                               {id.glrbelakang, "GLRBELAKANG", "Gelar Belakang"},
                               {id.tempatlhr, "TEMPATLHR", "Tempat Lahir"},
                               {id.pendidikan, "PENDIDIKAN", "Pendidikan"},
                               {id.alamat, "ALAMAT", "Alamat"},
                               {id.notelp, "NOTELP", "No.Telepon"},
                               {id.npwp, "NPWP", "N P W P"},
                               {id.nokarpeg, "NOKARPEG", "Nomor Kartu Pegawai"},
                               {id.nodosir, "NODOSIR", "Nomor Dosir"}});
}

// The keys must match the placeholders of both the UPDATE and the INSERT in saveBioData. Some
// texts are trimmed and others, such as alamat and npwp, are stored as typed.
db::Params identityParams(const Identity& id) {
    return {{"niplama", id.niplama.trimmed()}, {"nip", id.nip.trimmed()}, {"nama", id.nama.trimmed()},
            {"gd", id.glrdepan.trimmed()},    {"gb", id.glrbelakang.trimmed()}, {"jk", id.kdjenkel},
            {"tempat", id.tempatlhr},         {"lhr", dateOrNull(id.tgllhr)},   {"agama", id.agama},
            {"didik", id.pendidikan},         {"alamat", id.alamat},            {"d4", id.kddati4},
            {"d3", id.kddati3},               {"d2", id.kddati2},               {"d1", id.kddati1},
            {"telp", id.notelp},              {"npwp", id.npwp},                {"capeg", dateOrNull(id.tmtcapeg)},
            {"skmt", dateOrNull(id.tmtskmt)}, {"karpeg", id.nokarpeg},          {"dosir", id.nodosir.trimmed()}};
}

// Delete and insert together replace the picture whether or not one was there. Call it inside a
// transaction, as saveBioData does, since a failed insert would otherwise leave the employee
// without the old picture.
QString storePhoto(db::Connection& c, const QString& nip, const QByteArray& bytes) {
    db::ExecResult r = c.exec(QStringLiteral("DELETE FROM PHOTOPEG WHERE NIP = ?nip"), {{"nip", nip}});
    if (r.ok) r = c.exec(QStringLiteral("INSERT INTO PHOTOPEG (NIP, GAMBAR) VALUES (?nip, ?g)"), {{"nip", nip}, {"g", bytes}});
    return r.ok ? QString() : r.error;
}

}  // namespace

// Turns every column into text in table order, so two snapshots can be compared as a whole.
// Because of SELECT *, a change in a column that no screen shows also counts as a difference, and
// a column added later takes part by itself. forUpdate has a lasting effect only inside an open
// transaction. No row gives an empty optional.
RowSnapshot masterSnapshot(db::Connection& conn, const QString& nip, bool forUpdate) {
    const QString sql = forUpdate ? QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip FOR UPDATE")
                                  : QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip");
    const db::ResultSet rs = conn.query(sql, {{"nip", nip.trimmed()}});
    if (rs.isEmpty()) return std::nullopt;
    QStringList out;
    for (int c = 0; c < rs.columnCount(); ++c) out << db::valueText(rs.value(0, c));
    return out;
}

bool employeeExists(db::Connection& conn, const QString& nip) {
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip.trimmed()}}).toLongLong() > 0;
}

// Only niplama and nip are trimmed on reading; the other texts come back as stored.
std::optional<Identity> loadIdentity(db::Connection& conn, const QString& nip) {
    const db::ResultSet rs = conn.query(QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip.trimmed()}});
    if (rs.isEmpty()) return std::nullopt;
    Identity id;
    id.niplama = rs.text(0, "NIPLAMA").trimmed();
    id.nip = rs.text(0, "NIP").trimmed();
    id.nama = rs.text(0, "NAMA");
    id.glrdepan = rs.text(0, "GLRDEPAN");
    id.glrbelakang = rs.text(0, "GLRBELAKANG");
    id.kdjenkel = static_cast<int>(rs.integer(0, "KDJENKEL"));
    id.tempatlhr = rs.text(0, "TEMPATLHR");
    id.tgllhr = rs.date(0, "TGLLHR");
    id.agama = static_cast<int>(rs.integer(0, "AGAMA"));
    id.pendidikan = rs.text(0, "PENDIDIKAN");
    id.alamat = rs.text(0, "ALAMAT");
    id.tmtcapeg = rs.date(0, "TMTCAPEG");
    id.tmtskmt = rs.date(0, "TMTSKMT");
    id.kddati4 = rs.text(0, "KDDATI4");
    id.kddati3 = rs.text(0, "KDDATI3");
    id.kddati2 = rs.text(0, "KDDATI2");
    id.kddati1 = rs.text(0, "KDDATI1");
    id.notelp = rs.text(0, "NOTELP");
    id.npwp = rs.text(0, "NPWP");
    id.nokarpeg = rs.text(0, "NOKARPEG");
    id.nodosir = rs.text(0, "NODOSIR");
    return id;
}

QString photoRefusal(const QByteArray& bytes) {
    // The cheap tests come first, so an oversized file is never decoded. The decoding proves that
    // Qt can read the bytes as an image, which a file name would not.
    if (bytes.isEmpty() || bytes.size() > kPhotoLimit || QImage::fromData(bytes).isNull())
        return QStringLiteral("FILE FOTO TIDAK DAPAT DIPAKAI");
    return {};
}

// With no stored picture the result is expected to be an empty array, the same value that
// photoRefusal rejects on the way in.
QByteArray loadPhoto(db::Connection& conn, const QString& nip) {
    return conn.scalar(QStringLiteral("SELECT GAMBAR FROM PHOTOPEG WHERE NIP = ?nip"), {{"nip", nip.trimmed()}}).toByteArray();
}

// An absent photo leaves the stored picture alone. nip decides between update and insert, so
// saving under a number that is not in the table creates an employee; created tells the caller
// which of the two happened.
Outcome saveBioData(AppState& state, const Identity& id, const std::optional<QByteArray>& photo, const QDate& today,
                    bool* created) {
    // Cleared before the first check, so that each refusal or failure below leaves it false.
    if (created) *created = false;
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    const QString check = bioSaveRefusal({id.nip, id.nama, id.tgllhr, id.tmtcapeg, id.tmtskmt, id.agama});
    if (!check.isEmpty()) return Outcome::refused(check);
    const QString textCheck = identityTextRefusal(state.conn(), id);
    if (!textCheck.isEmpty()) return Outcome::refused(textCheck);
    if (photo) {
        const QString p = photoRefusal(*photo);
        if (!p.isEmpty()) return Outcome::refused(p);
    }
    db::Connection& c = state.conn();
    const QString nip = id.nip.trimmed();
    const QString failed = QStringLiteral("DATA GAGAL DISIMPAN\nCEK SELURUH ITEM ");
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(failed, tx.error());
    // Read once, before the insert, and kept: the same question asked afterwards would be true in
    // both cases, and created could no longer be told from it.
    const bool exists = employeeExists(c, nip);
    const db::Params p = identityParams(id);
    QString err;
    // The first error sticks: once err is set, later calls do nothing, so the statements can be
    // listed in sequence without a test after each. A failure that brings no text is stored as
    // "?", because an empty err means success to everything below.
    const auto run = [&](const QString& sql, const db::Params& params) {
        if (!err.isEmpty()) return;
        const db::ExecResult r = c.exec(sql, params);
        if (!r.ok) err = r.error.isEmpty() ? QStringLiteral("?") : r.error;
    };
    // An existing employee gets only his identity columns written. Pay codes, TMTBERLAKU and the
    // history tables stay as they are.
    if (exists) {
        run(QStringLiteral("UPDATE MSTPEGAWAI SET NIPLAMA = ?niplama, NAMA = ?nama, GLRDEPAN = ?gd, GLRBELAKANG = ?gb, "
                           "KDJENKEL = ?jk, TEMPATLHR = ?tempat, TGLLHR = ?lhr, AGAMA = ?agama, PENDIDIKAN = ?didik, "
                           "ALAMAT = ?alamat, KDDATI4 = ?d4, KDDATI3 = ?d3, KDDATI2 = ?d2, KDDATI1 = ?d1, NOTELP = ?telp, "
                           "NPWP = ?npwp, TMTCAPEG = ?capeg, TMTSKMT = ?skmt, NOKARPEG = ?karpeg, NODOSIR = ?dosir "
                           "WHERE NIP = ?nip"),
            p);
    } else {
        // The new employee counts from next month: saved on 15 March, the date is 1 April. The
        // same date goes into TMTBERLAKU and the opening history rows, so they agree.
        const QDate d = firstOfNextMonth(today);
        run(QStringLiteral("INSERT INTO MSTPEGAWAI (NIPLAMA, NIP, NAMA, GLRDEPAN, GLRBELAKANG, KDJENKEL, TEMPATLHR, TGLLHR, "
                           "AGAMA, PENDIDIKAN, ALAMAT, KDDATI4, KDDATI3, KDDATI2, KDDATI1, NOTELP, NPWP, TMTCAPEG, TMTSKMT, "
                           "NOKARPEG, NODOSIR) VALUES (?niplama, ?nip, ?nama, ?gd, ?gb, ?jk, ?tempat, ?lhr, ?agama, ?didik, "
                           "?alamat, ?d4, ?d3, ?d2, ?d1, ?telp, ?npwp, ?capeg, ?skmt, ?karpeg, ?dosir)"),
            p);
        // Must follow the INSERT, for it finds the new row by NIP. It sets the starting value of
        // the pay columns that the identity form does not supply. NODOSIR is written a second time
        // on purpose of its default: left blank it becomes "0000" here, whereas the update of an
        // existing employee stores the blank.
        run(QStringLiteral(
                "UPDATE MSTPEGAWAI SET KDSTAWIN = 1, JISTRI = 0, JANAK = 0, KDSTAPEG = 3, TMTSTOP = NULL, KDPANGKAT = NULL, "
                "MKGOLT = 0, BLGOLT = 0, GAPOK = 0, MASKER = 0, PRSNGAPOK = 0, TMTTABEL = NULL, TMTKGB = NULL, "
                "TMTKGBYAD = NULL, KDESELON = '00', TJESELON = 0, KDFUNGSI = '00000', TJFUNGSI = 0, BUP = 56, KDSTRUK = 0, "
                "TJSTRUK = 0, KDGURU = '000', TJGURU = 0, KDBERAS = 2, KDLANGKA = 0, TJLANGKA = 0, KDTKD = 0, TJTKD = 0, "
                "KDTERPENCIL = '000', TJTERPENCIL = 0, KDTJKHUSUS = '00000', TJKHUSUS = 0, KDKORPRI = '0', PKORPRI = 0, "
                "KDKOPERASI = '0', PKOPERASI = 0, KDIRDHATA = '0', PIRDHATA = 0, TAPERUM = 0, PSEWA = 0, "
                "NODOSIR = ?dosir, KDCABWEMIRO = '000', KDSSBP = '000', KDSKPD = '000', KDSATKER = '00000', KDHITUNG = 1, "
                "KODEBYR = '00', NOREK = ' ', CATATAN = ' ', TMTBERLAKU = ?d, KDJNSTRANS = 1, "
                "UPDSTAMP = CURRENT_TIMESTAMP, INPUTER = ?user WHERE NIP = ?nip"),
            {{"nip", nip}, {"d", d}, {"user", state.muser}, {"dosir", orZeros(id.nodosir, 4)}});
        // Each history table gets one starting row, so that an employee's history begins on the
        // same day as his master row. The codes and amounts are those just given to the master,
        // '00' or '00000' with amount 0.
        const db::Params h = {{"nip", nip}, {"d", d}};
        run(QStringLiteral("INSERT INTO HISTORIS_ESELON (TMTGAJI, NIP, KDESELON, TJESELON, TGLSKEP, NOMORSKEP, PENERBITSKEP, "
                           "KETERANGAN) VALUES (?d, ?nip, '00', 0, CURRENT_DATE, NULL, NULL, 'DATA AWAL')"),
            h);
        run(QStringLiteral("INSERT INTO HISTORIS_FUNGSIONAL (TMTGAJI, NIP, KDFUNGSI, TJFUNGSI, TGLSKEP, NOMORSKEP, "
                           "PENERBITSKEP, KETERANGAN) VALUES (?d, ?nip, '00000', 0, NULL, NULL, NULL, 'DATA AWAL')"),
            h);
        // KDPANGKAT is '00' in this row while the master holds NULL. A comparison between the two
        // has to treat them as the same state.
        run(QStringLiteral("INSERT INTO HISTORIS_GAPOK (TMTGAJI, NIP, KDSTAPEG, KDPANGKAT, GAPOK, MASKER, PRSNGAPOK, "
                           "TMTTABEL, TGLSKEP, NOMORSKEP, PENERBITSKEP, KETERANGAN) VALUES (?d, ?nip, 3, '00', 0, 0, 0, NULL, "
                           "NULL, ' ', ' ', 'DATA AWAL')"),
            h);
        run(QStringLiteral("INSERT INTO HISTORIS_JIWA (TMTGAJI, NIP, JISTRI, JANAK, KETERANGAN) "
                           "VALUES (?d, ?nip, 0, 0, 'DATA AWAL')"),
            h);
    }
    // The picture comes last, under the same transaction, so a picture that cannot be stored also
    // keeps the identity changes from being committed.
    if (err.isEmpty() && photo) err = storePhoto(c, nip, *photo);
    if (!err.isEmpty()) return Outcome::failed(failed, err);
    if (!tx.commit()) return Outcome::failed(failed, tx.error());
    // Set only after the commit, so true means that the new employee is really in the table.
    if (created) *created = !exists;
    return Outcome::done(QStringLiteral("DATA TELAH DISIMPAN"));
}

std::optional<PayPart> loadPayPart(db::Connection& conn, const QString& nip) {
    // Taken first: a change between the two reads makes the save refuse, never revert it.
    RowSnapshot snapshot = masterSnapshot(conn, nip);
    // The LEFT JOINs keep the employee even if a code has no row in its lookup table; only the
    // name is then missing. Tables that may hold a code more than once are first grouped to one
    // row per code with MIN, so they cannot multiply the result. Two of them both offer NMJABATAN,
    // hence the aliases NMFUNGSI and NMKHUSUS used when reading.
    const db::ResultSet rs = conn.query(
        QStringLiteral(
            "SELECT M.*, J.NMGAJI, S.NMSTAPEG, P.NMPANGKAT, JB.NMJABATAN AS NMFUNGSI, E.URAIAN AS NMESELON, "
            "JK.NMJABATAN AS NMKHUSUS, T.NMTKD, TP.NMDAERAH, H.NMHITUNG, ST.NMSATKER, SK.NMSKPD, G.NMGURU "
            "FROM MSTPEGAWAI M "
            "LEFT JOIN JENISGAJI_TBL J ON J.KDGAJI = M.KDJNSTRANS "
            "LEFT JOIN STAPEG_TBL S ON S.KDSTAPEG = M.KDSTAPEG "
            "LEFT JOIN PANGKAT_TBL P ON P.KDPANGKAT = M.KDPANGKAT "
            "LEFT JOIN (SELECT KDJABATAN, MIN(NMJABATAN) AS NMJABATAN FROM JABATAN_TBL GROUP BY KDJABATAN) JB ON JB.KDJABATAN = M.KDFUNGSI "
            "LEFT JOIN (SELECT KDESELON, MIN(URAIAN) AS URAIAN FROM ESELON_TBL GROUP BY KDESELON) E ON E.KDESELON = M.KDESELON "
            "LEFT JOIN (SELECT KDJABATAN, MIN(NMJABATAN) AS NMJABATAN FROM JABATANKHUSUS_TBL GROUP BY KDJABATAN) JK ON JK.KDJABATAN = M.KDTJKHUSUS "
            "LEFT JOIN (SELECT KDTKD, MIN(NMTKD) AS NMTKD FROM TKD_TBL GROUP BY KDTKD) T ON T.KDTKD = M.KDTKD "
            "LEFT JOIN (SELECT KDDAERAH, MIN(NMDAERAH) AS NMDAERAH FROM TERPENCIL_TBL GROUP BY KDDAERAH) TP ON TP.KDDAERAH = M.KDTERPENCIL "
            "LEFT JOIN HITUNG_TBL H ON H.KDHITUNG = M.KDHITUNG "
            "LEFT JOIN SATKER_TBL ST ON ST.KDSATKER = M.KDSATKER "
            "LEFT JOIN SKPD_TBL SK ON SK.KDSKPD = M.KDSKPD "
            "LEFT JOIN (SELECT KDGURU, MIN(NMGURU) AS NMGURU FROM GURU_TBL GROUP BY KDGURU) G ON G.KDGURU = M.KDGURU "
            "WHERE M.NIP = ?nip"),
        {{"nip", nip.trimmed()}});
    if (rs.isEmpty()) return std::nullopt;
    PayPart p;
    // readPayColumns is handed p first; the reads below then set the remaining fields and the
    // names from the joins.
    readPayColumns(rs, 0, p);
    const auto i = [&](const char* col) { return static_cast<int>(rs.integer(0, QString::fromLatin1(col))); };
    const auto t = [&](const char* col) { return rs.text(0, QString::fromLatin1(col)); };
    const auto m = [&](const char* col) { return rs.money(0, QString::fromLatin1(col)); };
    p.nip = t("NIP");
    p.kdjnstrans = i("KDJNSTRANS");
    p.kdguru = t("KDGURU");
    p.tjguru = m("TJGURU");
    p.psewa = m("PSEWA");
    p.kdskpd = t("KDSKPD");
    p.nmgaji = t("NMGAJI");
    p.nmstapeg = t("NMSTAPEG");
    p.nmpangkat = t("NMPANGKAT");
    p.nmjabatan = t("NMFUNGSI");
    p.nmeselon = t("NMESELON");
    p.nmkhusus = t("NMKHUSUS");
    p.nmtkd = t("NMTKD");
    p.nmdaerah = t("NMDAERAH");
    p.nmhitung = t("NMHITUNG");
    p.nmsatker = t("NMSATKER");
    p.nmskpd = t("NMSKPD");
    p.nmguru = t("NMGURU");
    // The caller must hand this back untouched, since savePayPart compares it with the row as it
    // then stands.
    p.loadedRow = std::move(snapshot);
    return p;
}

// Works out what choosing a status brings with it, without touching the database. Status 3 gives
// 80 and 4 gives 100, both with clearStop; 27 sets openDeathRecord and stopGroup together; 22 sets
// stopGroup alone. For other statuses, such as 5, prsngapok keeps the default of StatusEffect.
StatusEffect statusEffect(int kdstapeg) {
    StatusEffect e;
    if (kdstapeg == 3) {
        e.prsngapok = Decimal::fromInt(80);
        e.clearStop = true;
    } else if (kdstapeg == 4) {
        e.prsngapok = Decimal::fromInt(100);
        e.clearStop = true;
    }
    e.openDeathRecord = kdstapeg == 27;
    e.stopGroup = kdstapeg == 22 || kdstapeg == 23 || kdstapeg == 24 || kdstapeg == 27 || kdstapeg == 28;
    return e;
}

// True only on the change to such a status: 27 over a stored 3 waits, 27 over a stored 27 does
// not.
bool deathStatusWaits(int kdstapeg, int stored) { return statusEffect(kdstapeg).openDeathRecord && kdstapeg != stored; }

// Checks run from right to unit to month to column limits, and the row is locked and compared
// last. After a save that changed the row, the snapshot in p is out of date, so the part must be
// loaded again before the next save.
Outcome savePayPart(AppState& state, const PayPart& p) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    db::Connection& c = state.conn();
    const QString kdsatker = p.kdsatker.trimmed();
    const db::ResultSet unit = c.query(QStringLiteral("SELECT KDSKPD FROM SATKER_TBL WHERE KDSATKER = ?k"), {{"k", kdsatker}});
    if (kdsatker.isEmpty() || unit.isEmpty()) return Outcome::refused(QStringLiteral("KODE SATKER HARUS DIISI"));
    // KDSKPD is taken from the unit's row in SATKER_TBL, not from p.kdskpd, so the stored pair
    // always belongs together. The access check that follows is made against this value.
    const QString kdskpd = unit.text(0, "KDSKPD");
    if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM USER_AKSES WHERE PEMAKAI = ?u AND KDSKPD = ?s"),
                 {{"u", state.muser}, {"s", kdskpd}})
            .toLongLong() == 0)
        return Outcome::refused(QStringLiteral("ANDA TIDAK MEMILIKI AKSES UNTUK MELAKUKAN PERUBAHAN DATA"));
    // This check is why tmtberlaku can be bound below without dateOrNull.
    const QString noMonth = effectiveMonthRefusal(p.tmtberlaku, QStringLiteral("PERUNTUKAN GAJI BULAN"));
    if (!noMonth.isEmpty()) return Outcome::refused(noMonth);
    const QString master = QStringLiteral("MSTPEGAWAI");
    // Texts and amounts go in two calls, and the first refusal found ends the save. r lives only
    // inside its if, so the name can be used again.
    if (QString r = db::columnsRefusal(c, master, {{p.norek, "NOREK", QStringLiteral("Nomor Rekening")},
                                                   {p.catatan, "CATATAN", QStringLiteral("Catatan Perubahan Gaji")}});
        !r.isEmpty())
        return Outcome::refused(r);
    if (QString r = db::columnsRefusal(c, master, {{p.gapok, "GAPOK", QStringLiteral("Gaji Pokok")},
                                                   {p.psewa, "PSEWA", QStringLiteral("Pot. Sewa Rumah")}});
        !r.isEmpty())
        return Outcome::refused(r);
    const QString kdpangkat =
        c.scalar(QStringLiteral("SELECT KDPANGKAT FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", p.nip}}).toString().trimmed();
    // The amount is looked up from the first character of the stored KDPANGKAT: a code beginning
    // with 3 reads KDGOL 3. Without a code it is 0. The code is read before the lock, but one
    // changed since the load shows up in the snapshot comparison below and refuses the save.
    const int64_t taperum =
        kdpangkat.isEmpty() ? 0
                            : c.scalar(QStringLiteral("SELECT NILAI FROM TAPERUM_TBL WHERE KDGOL = ?g"), {{"g", kdpangkat.left(1)}})
                                  .toLongLong();
    const db::ResultSet ssbp = c.query(QStringLiteral("SELECT KDSSBP, KDCABANG FROM SSBP_TBL LIMIT 1"));
    const QString failed = QStringLiteral("DATA GAGAL DISIMPAN");
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(failed, tx.error());
    // The row is locked with the same read that is compared, so no other save can slip in between
    // the comparison and the UPDATE. Reading it before the transaction, or without the lock, would
    // reopen that gap.
    const RowSnapshot now = masterSnapshot(c, p.nip, true);
    if (!now) return Outcome::refused(QStringLiteral("DATA TIDAK DITEMUKAN"));
    // A PayPart that did not come from loadPayPart has no snapshot, and so never equals the row
    // and is refused here.
    if (now != p.loadedRow) return Outcome::refused(changedElsewhereText());
    const QString kdssbp = ssbp.isEmpty() ? QString() : ssbp.text(0, "KDSSBP");
    // A missing row and an empty KDCABANG both fall back to "000"; KDSSBP has no such default and
    // goes in empty.
    const QString cabang = ssbp.isEmpty() || ssbp.text(0, "KDCABANG").isEmpty() ? QStringLiteral("000") : ssbp.text(0, "KDCABANG");
    // Out-of-range choices are settled while binding: kdberas other than 1 becomes 2, kdhitung and
    // kdjnstrans of 0 or less become 1, and blank codes become "000" or "00000". KDPANGKAT,
    // KDESELON and KDFUNGSI are absent from the list because saveDecree writes them. GAPOK, MASKER
    // and KDTJKHUSUS are written by both saves, so the later one wins.
    const db::ExecResult r = c.exec(
        QStringLiteral(
            "UPDATE MSTPEGAWAI SET KDSTAPEG = ?stapeg, TMTSTOP = ?stop, MKGOLT = ?mkgolt, BLGOLT = ?blgolt, GAPOK = ?gapok, "
            "MASKER = ?masker, PRSNGAPOK = ?prsn, TMTTABEL = ?tabel, TMTKGBYAD = ?kgbyad, BUP = ?bup, KDBERAS = ?beras, "
            "KDTKD = ?tkd, TJTKD = ?tjtkd, KDTERPENCIL = ?terpencil, TJTERPENCIL = ?tjterpencil, KDTJKHUSUS = ?khusus, "
            "TJKHUSUS = ?tjkhusus, TAPERUM = ?taperum, PSEWA = ?psewa, KDCABWEMIRO = ?cabang, KDSSBP = ?ssbp, "
            "KDSKPD = ?skpd, KDSATKER = ?satker, KDHITUNG = ?hitung, NOREK = ?norek, TMTBERLAKU = ?berlaku, "
            "CATATAN = ?catatan, KDJNSTRANS = ?jns WHERE NIP = ?nip"),
        {{"stapeg", p.kdstapeg}, {"stop", dateOrNull(p.tmtstop)}, {"mkgolt", p.mkgolt}, {"blgolt", p.blgolt},
         {"gapok", money(p.gapok)}, {"masker", p.masker}, {"prsn", QVariant::fromValue(p.prsngapok)},
         {"tabel", dateOrNull(p.tmttabel)}, {"kgbyad", dateOrNull(p.tmtkgbyad)}, {"bup", p.bup},
         {"beras", p.kdberas == 1 ? 1 : 2}, {"tkd", p.kdtkd}, {"tjtkd", money(p.tjtkd)},
         {"terpencil", orZeros(p.kdterpencil, 3)}, {"tjterpencil", money(p.tjterpencil)},
         {"khusus", orZeros(p.kdtjkhusus, 5)}, {"tjkhusus", money(p.tjkhusus)}, {"taperum", money(taperum)},
         {"psewa", money(p.psewa)}, {"cabang", cabang}, {"ssbp", kdssbp}, {"skpd", kdskpd}, {"satker", kdsatker},
         {"hitung", p.kdhitung > 0 ? p.kdhitung : 1}, {"norek", p.norek}, {"berlaku", p.tmtberlaku},
         {"catatan", p.catatan}, {"jns", p.kdjnstrans > 0 ? p.kdjnstrans : 1}, {"nip", p.nip}});
    if (!r.ok) return Outcome::failed(failed, r.error);
    if (!tx.commit()) return Outcome::failed(failed, tx.error());
    return Outcome::done(QStringLiteral("DATA TELAH DISIMPAN"));
}

// Supplies the values that saveDecree falls back on, each code with its amount. For an unknown
// employee only nip is filled, so a caller that needs to know must ask employeeExists first, as
// saveDecree does.
Decree currentDecreeCodes(db::Connection& conn, const QString& nip) {
    Decree d;
    d.nip = nip;
    const db::ResultSet rs = conn.query(
        QStringLiteral("SELECT KDPANGKAT, GAPOK, MASKER, KDESELON, TJESELON, KDFUNGSI, TJFUNGSI, KDTJKHUSUS, TJKHUSUS "
                       "FROM MSTPEGAWAI WHERE NIP = ?nip"),
        {{"nip", nip}});
    if (rs.isEmpty()) return d;
    d.kdpangkat = rs.text(0, "KDPANGKAT");
    d.gapok = rs.money(0, "GAPOK");
    d.masker = static_cast<int>(rs.integer(0, "MASKER"));
    d.kdeselon = rs.text(0, "KDESELON");
    d.tjeselon = rs.money(0, "TJESELON");
    d.kdfungsi = rs.text(0, "KDFUNGSI");
    d.tjfungsi = rs.money(0, "TJFUNGSI");
    d.kdtjkhusus = rs.text(0, "KDTJKHUSUS");
    d.tjkhusus = rs.money(0, "TJKHUSUS");
    return d;
}

// Saving the same agenda number again for an employee replaces the earlier entry. The merged
// values are computed once and written to both tables, so the entry in MUTASI_SKEP shows the full
// state that the master received, including the codes left blank on the form.
Outcome saveDecree(AppState& state, const Decree& d) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    db::Connection& c = state.conn();
    if (!employeeExists(c, d.nip)) return Outcome::refused(QStringLiteral("DATA TIDAK DITEMUKAN"));
    if (d.noagenda.trimmed().isEmpty()) return Outcome::refused(QStringLiteral("NOMOR AGENDA HARUS DIISI"));
    const Decree cur = currentDecreeCodes(c, d.nip);
    // An empty box keeps the master's code, and a code goes with its amount.
    const auto pick = [](const QString& box, const QString& master) { return box.trimmed().isEmpty() ? master : box.trimmed(); };
    const QString pangkat = pick(d.kdpangkat, cur.kdpangkat), eselon = pick(d.kdeselon, cur.kdeselon),
                  fungsi = pick(d.kdfungsi, cur.kdfungsi), khusus = pick(d.kdtjkhusus, cur.kdtjkhusus);
    // The test is on the typed code, not on the amount: with an empty kdeselon and a tjeselon of
    // 500, the 500 is dropped and the master's amount stays. Taking the typed amount alone would
    // pair it with a code it was not meant for.
    const int64_t tjeselon = d.kdeselon.trimmed().isEmpty() ? cur.tjeselon : d.tjeselon;
    const int64_t tjfungsi = d.kdfungsi.trimmed().isEmpty() ? cur.tjfungsi : d.tjfungsi;
    const int64_t tjkhusus = d.kdtjkhusus.trimmed().isEmpty() ? cur.tjkhusus : d.tjkhusus;
    // hasGapok governs both values, so GAPOK and MASKER change together or not at all. With the
    // flag set, an amount of 0 is stored as 0.
    const int64_t gapok = d.hasGapok ? d.gapok : cur.gapok;
    const int masker = d.hasGapok ? d.masker : cur.masker;
    // Judged on the merged codes, so a stored one counts as well: with "31" in the master, typing
    // only a kdfungsi of "00123" is refused. Typing "00" for kdeselon in the same save lets it
    // through. Any kdeselon that starts with "00" means none, while kdfungsi must be exactly
    // "00000".
    const bool hasEselon = !eselon.isEmpty() && !eselon.startsWith(QLatin1String("00"));
    const bool hasFungsi = !fungsi.isEmpty() && fungsi != QLatin1String("00000");
    if (hasEselon && hasFungsi) return Outcome::refused(QStringLiteral("TUNJ FUNGSIONAL DAN JABATAN HARUS SALAH SATU"));
    if (QString r = db::columnsRefusal(c, QStringLiteral("MUTASI_SKEP"),
                                       {{d.noagenda, "NOAGENDA", QStringLiteral("Nomor Agenda")},
                                        {d.nomorskep, "NOMORSKEP", QStringLiteral("Nomor")},
                                        {d.penerbitskep, "PENERBITSKEP", QStringLiteral("Penerbit SK/SPMT")},
                                        {d.perihalskep, "PERIHALSKEP", QStringLiteral("Perihal SK")}});
        !r.isEmpty())
        return Outcome::refused(r);
    const QString failed = QStringLiteral("DATA GAGAL DISIMPAN");
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(failed, tx.error());
    const db::Params key = {{"nip", d.nip}, {"agenda", d.noagenda.trimmed()}};
    // For a new agenda number this deletes nothing, which is no error. The insert then runs in the
    // same transaction, so a failure there does not commit the loss of the old entry.
    db::ExecResult r = c.exec(QStringLiteral("DELETE FROM MUTASI_SKEP WHERE NIP = ?nip AND NOAGENDA = ?agenda"), key);
    if (r.ok)
        r = c.exec(QStringLiteral("INSERT INTO MUTASI_SKEP (NIP, NOAGENDA, JENISSK, NOMORSKEP, PENERBITSKEP, TANGGALSKEP, "
                                  "PERIHALSKEP, KDPANGKAT, GAPOK, MASKER, KDESELON, TJESELON, KDFUNGSI, TJFUNGSI, KDTJKHUSUS, "
                                  "TJKHUSUS, TGLUPDATE, TMTBERLAKU) VALUES (?nip, ?agenda, ?jenis, ?nomor, ?penerbit, ?tgl, "
                                  "?perihal, ?pangkat, ?gapok, ?masker, ?eselon, ?tjeselon, ?fungsi, ?tjfungsi, ?khusus, "
                                  "?tjkhusus, ?upd, ?berlaku)"),
                   {{"nip", d.nip}, {"agenda", d.noagenda.trimmed()}, {"jenis", d.jenissk}, {"nomor", d.nomorskep},
                    {"penerbit", d.penerbitskep}, {"tgl", dateOrNull(d.tanggalskep)}, {"perihal", d.perihalskep},
                    {"pangkat", pangkat}, {"gapok", money(gapok)}, {"masker", masker}, {"eselon", eselon},
                    {"tjeselon", money(tjeselon)}, {"fungsi", fungsi}, {"tjfungsi", money(tjfungsi)}, {"khusus", khusus},
                    {"tjkhusus", money(tjkhusus)}, {"upd", dateOrNull(d.tglupdate)}, {"berlaku", dateOrNull(d.tmtberlaku)}});
    // The master takes the new codes at once, on saving; tmtberlaku is only recorded in
    // MUTASI_SKEP, and the master's own TMTBERLAKU is not changed here.
    if (r.ok)
        r = c.exec(QStringLiteral("UPDATE MSTPEGAWAI SET KDESELON = ?eselon, TJESELON = ?tjeselon, KDFUNGSI = ?fungsi, "
                                  "TJFUNGSI = ?tjfungsi, KDTJKHUSUS = ?khusus, TJKHUSUS = ?tjkhusus, KDPANGKAT = ?pangkat, "
                                  "GAPOK = ?gapok, MASKER = ?masker WHERE NIP = ?nip"),
                   {{"nip", d.nip}, {"eselon", eselon}, {"tjeselon", money(tjeselon)}, {"fungsi", fungsi},
                    {"tjfungsi", money(tjfungsi)}, {"khusus", khusus}, {"tjkhusus", money(tjkhusus)},
                    {"pangkat", pangkat}, {"gapok", money(gapok)}, {"masker", masker}});
    if (!r.ok) return Outcome::failed(failed, r.error);
    if (!tx.commit()) return Outcome::failed(failed, tx.error());
    return Outcome::done(QStringLiteral("DATA TELAH DISIMPAN"));
}

// Removes the entry only: the codes and amounts that saveDecree put into MSTPEGAWAI stay. An
// agenda number that matches nothing also ends as done, and the success text is empty, so the
// caller has no message to show.
Outcome deleteDecree(AppState& state, const QString& nip, const QString& noagenda) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    const db::ExecResult r = state.conn().exec(QStringLiteral("DELETE FROM MUTASI_SKEP WHERE NIP = ?nip AND NOAGENDA = ?agenda"),
                                               {{"nip", nip}, {"agenda", noagenda.trimmed()}});
    if (!r.ok) return Outcome::failed(QStringLiteral("DATA GAGAL DIHAPUS"), r.error);
    return Outcome::done(QString());
}

}  // namespace vendaro::employees
