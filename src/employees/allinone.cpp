/*
 * Loads, checks and saves one employee's master row in MSTPEGAWAI, and looks up the names and
 * amounts that go with its codes. A save passes the edit right, the work unit and the user's
 * access to it, the field rules of allInOneRefusal and the column checks of textsRefusal before a
 * transaction opens. Inside it the row is compared with the snapshot the caller took at loading,
 * then updated or inserted from the single list built by rowParams. Refusals come back as texts,
 * and an empty text means accepted.
 */
#include "employees/allinone.h"

#include <tuple>

#include "access/accesscodes.h"
#include "core/appstate.h"
#include "employees/paycolumns.h"
#include "employees/effectivemonth.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::employees {

namespace {

// An invalid date becomes a null value, so an empty date field is not stored as some made-up day.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// The explicit qlonglong gives QVariant a type it knows on every platform, whichever integer type
// int64_t stands for there.
QVariant money(int64_t v) { return QVariant::fromValue<qlonglong>(v); }

// Returns the first refusal of two passes, the texts and codes before the amounts, or an empty
// text when all fit. A new typed column in rowParams needs a row here as well, or it reaches the
// database without this check.
QString textsRefusal(db::Connection& c, const AllInOne& r) {
    const QString master = QStringLiteral("MSTPEGAWAI");
    const QString texts = db::columnsRefusal(
        c, master,
        {{r.niplama, "NIPLAMA", "Nip Lama"},          {r.nama, "NAMA", "Nama Penuh"},
         {r.glrdepan, "GLRDEPAN", "Gelar Depan"},      {r.glrbelakang, "GLRBELAKANG", "Gelar Belakang"},
         {r.tempatlhr, "TEMPATLHR", "Tempat Lahir"},   {r.pendidikan, "PENDIDIKAN", "Pendidikan"},
         {r.alamat, "ALAMAT", "Alamat"},               {r.kddati1, "KDDATI1", "Propinsi"},
         {r.kddati2, "KDDATI2", "Kabupaten"},          {r.kddati3, "KDDATI3", "Kecamatan"},
         {r.kddati4, "KDDATI4", "Desa/Kel"},           {r.notelp, "NOTELP", "No.Telp."},
         {r.npwp, "NPWP", "N P W P"},                  {r.kdpangkat, "KDPANGKAT", "PANGKAT/GOL"},
         {r.kdeselon, "KDESELON", "STRUKTURAL"},       {r.kdfungsi, "KDFUNGSI", "JABATAN FUNGSI"},
         {r.kdguru, "KDGURU", "TUNJ.DIDIK"},           {r.kdterpencil, "KDTERPENCIL", "DRH TERPENCIL"},
         {r.kdtjkhusus, "KDTJKHUSUS", "TJ.FUNGS KHUSUS"}, {r.kdkorpri, "KDKORPRI", "IURAN KORPRI"},
         {r.kdkoperasi, "KDKOPERASI", "IURAN KOPERASI"}, {r.kdirdhata, "KDIRDHATA", "IURAN D.W"},
         {r.kdsatker, "KDSATKER", "SATKER"},           {r.kdcabwemiro, "KDCABWEMIRO", "WIL.KERJA WEMIRO"},
         {r.kodebyr, "KODEBYR", "KTR BYR GAJI"},       {r.norek, "NOREK", "NOMOR REKENING"},
         {r.nodosir, "NODOSIR", "NO DOSIR"},           {r.catatan, "CATATAN", "Catatan Perubahan"}});
    if (!texts.isEmpty()) return texts;
    return db::columnsRefusal(
        c, master,
        {{r.gapok, "GAPOK", "GAJI POKOK"},           {r.tjeselon, "TJESELON", "STRUKTURAL"},
         {r.tjfungsi, "TJFUNGSI", "JABATAN FUNGSI"},  {r.tjguru, "TJGURU", "TUNJ.DIDIK"},
         {r.tjtkd, "TJTKD", "T K D"},                 {r.tjterpencil, "TJTERPENCIL", "DRH TERPENCIL"},
         {r.tjkhusus, "TJKHUSUS", "TJ.FUNGS KHUSUS"}, {r.taperum, "TAPERUM", "TAPERUM"},
         {r.psewa, "PSEWA", "SEWA RUMAH"},            {r.pkorpri, "PKORPRI", "IURAN KORPRI"},
         {r.pkoperasi, "PKOPERASI", "IURAN KOPERASI"}, {r.pirdhata, "PIRDHATA", "IURAN D.W"}});
}

// The 71 columns the save writes and their values.
db::Params rowParams(const AllInOne& r, const WorkUnit& unit, const QString& user) {
    // An empty birth place is written as a single blank, not as an empty text.
    const QString tempat = r.tempatlhr.isEmpty() ? QStringLiteral(" ") : r.tempatlhr;
    // Some values do not come straight from the form: KDSSBP and KDSKPD are taken from the work
    // unit looked up, INPUTER is the user saving, and KDBERAS becomes 2 for anything but 1.
    // KDSTRUK, TJSTRUK, KDLANGKA and TJLANGKA are written as 0 on each save, whatever the row
    // held. The names become both column names and parameter names in saveAllInOne.
    return {{"NIP", r.nip.trimmed()},        {"NAMA", r.nama},
            {"GLRDEPAN", r.glrdepan},        {"GLRBELAKANG", r.glrbelakang},
            {"KDJENKEL", r.kdjenkel},        {"TEMPATLHR", tempat},
            {"TGLLHR", dateOrNull(r.tgllhr)}, {"AGAMA", r.agama},
            {"PENDIDIKAN", r.pendidikan},    {"TMTCAPEG", dateOrNull(r.tmtcapeg)},
            {"TMTSKMT", dateOrNull(r.tmtskmt)}, {"KDSTAWIN", r.kdstawin},
            {"JISTRI", r.jistri},            {"JANAK", r.janak},
            {"KDSTAPEG", r.kdstapeg},        {"TMTSTOP", dateOrNull(r.tmtstop)},
            {"KDPANGKAT", r.kdpangkat},      {"MKGOLT", r.mkgolt},
            {"BLGOLT", r.blgolt},            {"GAPOK", money(r.gapok)},
            {"MASKER", r.masker},            {"PRSNGAPOK", QString::fromStdString(r.prsngapok.toString())},
            {"TMTTABEL", dateOrNull(r.tmttabel)}, {"TMTKGB", dateOrNull(r.tmtkgb)},
            {"TMTKGBYAD", dateOrNull(r.tmtkgbyad)}, {"KDESELON", r.kdeselon},
            {"TJESELON", money(r.tjeselon)}, {"KDFUNGSI", r.kdfungsi},
            {"TJFUNGSI", money(r.tjfungsi)}, {"BUP", r.bup},
            {"KDSTRUK", 0},                  {"TJSTRUK", 0},
            {"KDGURU", r.kdguru},            {"TJGURU", money(r.tjguru)},
            {"KDBERAS", r.kdberas == 1 ? 1 : 2}, {"KDLANGKA", 0},
            {"TJLANGKA", 0},                 {"KDTKD", r.kdtkd},
            {"TJTKD", money(r.tjtkd)},       {"KDTERPENCIL", r.kdterpencil},
            {"TJTERPENCIL", money(r.tjterpencil)}, {"KDTJKHUSUS", r.kdtjkhusus},
            {"TJKHUSUS", money(r.tjkhusus)}, {"TAPERUM", money(r.taperum)},
            {"NODOSIR", r.nodosir},          {"KDCABWEMIRO", r.kdcabwemiro},
            {"KDSSBP", unit.kdssbp},         {"KDSKPD", unit.kdskpd},
            {"KDSATKER", r.kdsatker.trimmed()}, {"ALAMAT", r.alamat},
            {"KDDATI4", r.kddati4},          {"KDDATI3", r.kddati3},
            {"KDDATI2", r.kddati2},          {"KDDATI1", r.kddati1},
            {"NOTELP", r.notelp},            {"NPWP", r.npwp},
            {"NIPLAMA", r.niplama},          {"KDHITUNG", r.kdhitung},
            {"KODEBYR", r.kodebyr},          {"NOREK", r.norek},
            {"TMTBERLAKU", dateOrNull(r.tmtberlaku)}, {"CATATAN", r.catatan},
            {"KDJNSTRANS", r.kdjnstrans},    {"KDKORPRI", r.kdkorpri},
            {"KDKOPERASI", r.kdkoperasi},    {"KDIRDHATA", r.kdirdhata},
            {"PKORPRI", money(r.pkorpri)},   {"PKOPERASI", money(r.pkoperasi)},
            {"PIRDHATA", money(r.pirdhata)}, {"INPUTER", user},
            {"PSEWA", money(r.psewa)}};
}

}  // namespace

// Turns a place in the list into the stored code: 1 and 2 stay as they are, 3 is stored as 7.
// Anything else gives 0, which allInOneRefusal reports as nothing chosen.
int payrollKindCode(int listPosition) {
    switch (listPosition) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 7;
    default: return 0;
    }
}

// The reverse of payrollKindCode: 7 goes back to place 3, and a code without a place in the list
// gives 0.
int payrollKindPosition(int kdjnstrans) {
    if (kdjnstrans == 7) return 3;
    return kdjnstrans == 1 || kdjnstrans == 2 ? kdjnstrans : 0;
}

// Without a row for the NIP the result is nullopt, which a caller can tell apart from an employee
// with empty fields.
std::optional<AllInOne> loadAllInOne(db::Connection& conn, const QString& nip) {
    const db::ResultSet rs = conn.query(QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip.trimmed()}});
    if (rs.isEmpty()) return std::nullopt;
    const auto t = [&](const char* c) { return rs.text(0, QString::fromLatin1(c)); };
    const auto i = [&](const char* c) { return static_cast<int>(rs.integer(0, QString::fromLatin1(c))); };
    const auto m = [&](const char* c) { return rs.money(0, QString::fromLatin1(c)); };
    const auto d = [&](const char* c) { return rs.date(0, QString::fromLatin1(c)); };
    AllInOne r;
    // Fields not assigned below, such as gapok and tmttabel, can get their stored values only
    // here. It runs first, so where both set a field, the assignment below wins.
    readPayColumns(rs, 0, r);
    r.nip = t("NIP").trimmed();
    r.niplama = t("NIPLAMA");
    r.glrdepan = t("GLRDEPAN");
    r.glrbelakang = t("GLRBELAKANG");
    r.tempatlhr = t("TEMPATLHR");
    r.pendidikan = t("PENDIDIKAN");
    r.alamat = t("ALAMAT");
    r.kddati1 = t("KDDATI1");
    r.kddati2 = t("KDDATI2");
    r.kddati3 = t("KDDATI3");
    r.kddati4 = t("KDDATI4");
    r.notelp = t("NOTELP");
    r.npwp = t("NPWP");
    r.kdjenkel = i("KDJENKEL");
    r.agama = i("AGAMA");
    r.tmtcapeg = d("TMTCAPEG");
    r.tmtskmt = d("TMTSKMT");
    r.tmtkgb = d("TMTKGB");
    // NIP and rank are trimmed because they are used as keys; the other codes read here keep the
    // blanks they are stored with.
    r.kdpangkat = t("KDPANGKAT").trimmed();
    r.kdguru = t("KDGURU");
    r.tjguru = m("TJGURU");
    r.kdjnstrans = i("KDJNSTRANS");
    r.taperum = m("TAPERUM");
    r.psewa = m("PSEWA");
    r.pkorpri = m("PKORPRI");
    r.pkoperasi = m("PKOPERASI");
    r.pirdhata = m("PIRDHATA");
    r.kdkorpri = t("KDKORPRI");
    r.kdkoperasi = t("KDKOPERASI");
    r.kdirdhata = t("KDIRDHATA");
    r.kdcabwemiro = t("KDCABWEMIRO");
    r.kodebyr = t("KODEBYR");
    r.nodosir = t("NODOSIR");
    return r;
}

// Tells the field checks apart from other refusals, such as a missing right or a change made
// elsewhere. The comparison is on the whole text, so a message reworded in allInOneRefusal must be
// changed here too. The list's last text is not a literal there: that check is left to
// effectiveMonthRefusal, called with "TMT GAJI".
bool isAllInOneCheckMessage(const QString& message) {
    static const QStringList checks = {"NIP HARUS DIISI DENGAN BENAR",
                                       "KODE INDUK ATAU SUSULAN/TERUSAN HARUS DIPILIH",
                                       "NAMA HARUS DIISI DENGAN BENAR",
                                       "JENIS KELAMIN BELUM DIISI",
                                       "PENGISIAN TANGGAL LAHIR SALAH",
                                       "PENGISIAN AGAMA SALAH",
                                       "PENDIDIKAN HARUS DI ISI",
                                       "KODE STATUS PEGAWAI SALAH",
                                       "TMT STOP GAJI HARUS DI ISI",
                                       "KODE STATUS KAWIN HARUS DI ISI",
                                       "KODE STATUS KAWIN TIDAK MATCH DENGAN JUMLAH ISTRI / ANAK",
                                       "CALON PEGAWAI TIDAK BERHAK TUNJANGAN ESELON",
                                       "KODE STATUS KAWIN TIDAK MATCH DENGAN JUMLAH ISTRI",
                                       "PANGKAT/GOL HARUS DIISI",
                                       "TUNJ FUNGSIONAL DAN JABATAN HARUS SALAH SATU",
                                       "PENETAPAN PANGKAT ATAU GAJI POKOK SALAH",
                                       "TMT GAJI HARUS DIISI"};
    return checks.contains(message);
}

// Returns the message of the first rule broken, so the order of the tests decides which one the
// user sees. An empty result means that all rules hold. The tests work on the typed values; only
// the scale check near the end asks the database.
QString allInOneRefusal(db::Connection& conn, const AllInOne& r) {
    const QString nip = r.nip.trimmed();
    // Only lengths of 9 and 18 pass: 8, 10 and 17 are all refused. The characters themselves are
    // not looked at.
    if (nip.isEmpty() || nip.size() < 9 || (nip.size() > 9 && nip.size() != 18))
        return QStringLiteral("NIP HARUS DIISI DENGAN BENAR");
    if (r.kdjnstrans == 0) return QStringLiteral("KODE INDUK ATAU SUSULAN/TERUSAN HARUS DIPILIH");
    if (r.nama.trimmed().size() < 2) return QStringLiteral("NAMA HARUS DIISI DENGAN BENAR");
    if (r.kdjenkel != 1 && r.kdjenkel != 2) return QStringLiteral("JENIS KELAMIN BELUM DIISI");
    // The date of entry may be missing, but when given it must fall after the birth date; the same
    // day is refused.
    if (!r.tgllhr.isValid() || (r.tmtcapeg.isValid() && r.tmtcapeg <= r.tgllhr))
        return QStringLiteral("PENGISIAN TANGGAL LAHIR SALAH");
    if (r.agama <= 0) return QStringLiteral("PENGISIAN AGAMA SALAH");
    if (r.pendidikan.trimmed().isEmpty()) return QStringLiteral("PENDIDIKAN HARUS DI ISI");
    if (r.kdstapeg == 0) return QStringLiteral("KODE STATUS PEGAWAI SALAH");
    // These three statuses need a stop date. saveAllInOne runs this before it puts back the stored
    // values for status 27, so the date must be typed even where it is not written.
    if ((r.kdstapeg == 23 || r.kdstapeg == 24 || r.kdstapeg == 27) && !r.tmtstop.isValid())
        return QStringLiteral("TMT STOP GAJI HARUS DI ISI");
    if (r.kdstawin < 1 || r.kdstawin > 3) return QStringLiteral("KODE STATUS KAWIN HARUS DI ISI");
    // Code 1 allows neither spouse nor children, while code 3 further down rules out a spouse
    // only. With no spouse and two children, code 1 is refused (0 + 2 > 0) and code 3 passes.
    if (r.kdstawin == 1 && r.jistri + r.janak > 0)
        return QStringLiteral("KODE STATUS KAWIN TIDAK MATCH DENGAN JUMLAH ISTRI / ANAK");
    // Status 3 passes only with a code that begins with "00"; an empty code does not begin so and
    // is refused too.
    if (r.kdstapeg == 3 && !r.kdeselon.startsWith(QLatin1String("00")))
        return QStringLiteral("CALON PEGAWAI TIDAK BERHAK TUNJANGAN ESELON");
    if (r.kdstawin == 3 && r.jistri > 0) return QStringLiteral("KODE STATUS KAWIN TIDAK MATCH DENGAN JUMLAH ISTRI");
    if (r.kdpangkat.trimmed().isEmpty()) return QStringLiteral("PANGKAT/GOL HARUS DIISI");
    // Either allowance may be set, or neither, but not both.
    if (r.tjfungsi != 0 && r.tjeselon != 0) return QStringLiteral("TUNJ FUNGSIONAL DAN JABATAN HARUS SALAH SATU");
    // The basic pay is compared with the scale only for calculation code 1; with other codes the
    // typed amount stands. Without a valid table date the check fails before any query is sent.
    if (r.kdhitung == 1) {
        // The scale row must hold this amount at this table date for this rank and these years.
        const bool held =
            r.tmttabel.isValid() &&
            conn.scalar(QStringLiteral("SELECT COUNT(*) FROM GAPOK_TBL WHERE KDKELOMPOK IN (1, 2) AND TMT_GAPOK = ?tmt "
                                       "AND KDPANGKAT = ?pangkat AND NILAI_BAWAH = ?gapok AND MASKER = ?masker"),
                        {{"tmt", r.tmttabel}, {"pangkat", r.kdpangkat.trimmed()}, {"gapok", money(r.gapok)},
                         {"masker", r.masker}})
                    .toLongLong() > 0;
        if (!held) return QStringLiteral("PENETAPAN PANGKAT ATAU GAJI POKOK SALAH");
    }
    // Without the month his data count from, no run would ever pay him.
    return effectiveMonthRefusal(r.tmtberlaku, QStringLiteral("TMT GAJI"));
}

// Nothing is written until every check has passed. The caller passes in loaded the snapshot it
// took when the form was filled, empty for a new employee. When written is given, it receives the
// record as stored, and only after a successful commit; it can differ from typed in the status and
// stop date.
Outcome saveAllInOne(AppState& state, const AllInOne& typed, const RowSnapshot& loaded, AllInOne* written) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    db::Connection& c = state.conn();
    // Works on a copy, because the death status rule below may replace typed values.
    AllInOne r = typed;
    // Looked up once and used twice: for the access check here and for the unit codes that
    // rowParams writes.
    const WorkUnit unit = workUnit(c, r.kdsatker);
    if (!unit.found) return Outcome::refused(QStringLiteral("KODE SATKER HARUS DIISI"));
    // The user needs a USER_AKSES row for the KDSKPD of the unit typed in the form, not for the
    // unit the row has now.
    if (!unit.kdskpd.isEmpty() &&
        c.scalar(QStringLiteral("SELECT COUNT(*) FROM USER_AKSES WHERE PEMAKAI = ?u AND KDSKPD = ?s"),
                 {{"u", state.muser}, {"s", unit.kdskpd}})
                .toLongLong() == 0)
        return Outcome::refused(QStringLiteral("ANDA TIDAK MEMILIKI AKSES UNTUK MELAKUKAN PERUBAHAN DATA"));
    const QString check = allInOneRefusal(c, r);
    if (!check.isEmpty()) return Outcome::refused(check);
    // Comes after the field rules, so a missing or inconsistent value is reported before one that
    // does not fit its column. Both run before the transaction opens, so a refusal here holds
    // nothing open.
    const QString texts = textsRefusal(c, r);
    if (!texts.isEmpty()) return Outcome::refused(texts);
    // Status 27 waits for the death record's own save: the stored status and stop
    // date stay; a new employee cannot begin as deceased.
    const db::ResultSet stored = c.query(QStringLiteral("SELECT KDSTAPEG, TMTSTOP FROM MSTPEGAWAI WHERE NIP = ?nip"),
                                         {{"nip", r.nip.trimmed()}});
    // 0 stands for an employee without a row yet.
    const int storedStatus = stored.isEmpty() ? 0 : static_cast<int>(stored.integer(0, "KDSTAPEG"));
    if (deathStatusWaits(r.kdstapeg, storedStatus)) {
        if (stored.isEmpty()) return Outcome::refused(QStringLiteral("KODE STATUS PEGAWAI SALAH"));
        // The update writes all columns, so the stored status and date are put into the record to
        // be written back unchanged. The other typed changes are still saved.
        r.kdstapeg = storedStatus;
        r.tmtstop = stored.date(0, "TMTSTOP");
    }

    const QString failed = QStringLiteral("DATA GAGAL DISIMPAN ");
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(failed, tx.error());
    const QString nip = r.nip.trimmed();
    // Read inside the transaction, so that the comparison and the write below belong to the same
    // unit of work.
    const RowSnapshot now = masterSnapshot(c, nip, true);
    // Covers more than edited fields: a row that appeared under a new NIP, or one that vanished
    // since loading, also differs from the snapshot. Without this the save would overwrite another
    // user's work.
    if (now != loaded) return Outcome::refused(changedElsewhereText());
    const db::Params p = rowParams(r, unit, state.muser);
    // All three lists come from the same parameters, so columns and values cannot drift apart, and
    // a column added to rowParams is written by both statements. A parameter NAMA gives "NAMA",
    // "?NAMA" and "NAMA = ?NAMA". The names are fixed in the code; typed values travel only as
    // bound parameters.
    QStringList cols, marks, sets;
    for (const db::Param& x : p) {
        cols << x.name;
        marks << QLatin1Char('?') + x.name;
        // NIP identifies the row in the WHERE clause and is therefore not among the columns
        // changed.
        if (x.name != QLatin1String("NIP")) sets << x.name + QStringLiteral(" = ?") + x.name;
    }
    // An empty snapshot means there is no row yet and leads to the insert; otherwise the row is
    // updated.
    const QString sql = now ? QStringLiteral("UPDATE MSTPEGAWAI SET %1 WHERE NIP = ?NIP").arg(sets.join(QStringLiteral(", ")))
                            : QStringLiteral("INSERT INTO MSTPEGAWAI (%1) VALUES (%2)")
                                  .arg(cols.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    const db::ExecResult w = c.exec(sql, p);
    if (!w.ok) return Outcome::failed(failed, w.error);
    // Until the commit succeeds the save counts as failed, and written is left untouched.
    if (!tx.commit()) return Outcome::failed(failed, tx.error());
    if (written) *written = r;
    return Outcome::done(QStringLiteral("DATA TELAH DISIMPAN"));
}

// A blank or unknown code returns a unit with found not set, which callers must test before using
// the other fields.
WorkUnit workUnit(db::Connection& conn, const QString& kdsatker) {
    WorkUnit u;
    const QString code = kdsatker.trimmed();
    if (code.isEmpty()) return u;
    const db::ResultSet rs = conn.query(
        QStringLiteral("SELECT KDSATKER, KDSKPD, KDSSBP, NMSKPD, NMSATKER FROM VWSATKER WHERE KDSATKER = ?k LIMIT 1"),
        {{"k", code}});
    if (rs.isEmpty()) return u;
    u.found = true;
    u.kdsatker = rs.text(0, QStringLiteral("KDSATKER"));
    // Trimmed so that a column holding only blanks counts as empty in the access test of
    // saveAllInOne. The unit code and the names stay as stored.
    u.kdskpd = rs.text(0, QStringLiteral("KDSKPD")).trimmed();
    u.kdssbp = rs.text(0, QStringLiteral("KDSSBP")).trimmed();
    u.nmskpd = rs.text(0, QStringLiteral("NMSKPD"));
    u.nmsatker = rs.text(0, QStringLiteral("NMSATKER"));
    return u;
}

QString unitText(const QString& nmskpd, const QString& nmsatker) {
    const QString skpd = nmskpd.trimmed(), satker = nmsatker.trimmed();
    // When the office name begins with the unit's name, one line is enough: "DINAS PENDIDIKAN" for
    // both prints once, while "DINAS KESEHATAN" and "PUSKESMAS" print on two lines.
    if (skpd.startsWith(satker)) return satker;
    return skpd + QLatin1Char('\n') + satker;
}

// Gives the description of a code from the table of its kind, trimmed. A blank code and an unknown
// code both give an empty text.
QString nameOf(db::Connection& conn, NameOf what, const QString& code) {
    // Fixed texts per kind; only the code is bound.
    const char* sql = nullptr;
    // Tables that keep several dated rows for a code are sorted by date downwards, so the latest
    // row gives the name, even if its date is still to come. The others are read without an order.
    switch (what) {
    case NameOf::Eselon: sql = "SELECT URAIAN FROM ESELON_TBL WHERE KDESELON = ?c ORDER BY TMTESELON DESC LIMIT 1"; break;
    case NameOf::Guru: sql = "SELECT NMGURU FROM GURU_TBL WHERE KDGURU = ?c ORDER BY TMTBERLAKU DESC LIMIT 1"; break;
    case NameOf::Fungsi: sql = "SELECT NMJABATAN FROM JABATAN_TBL WHERE KDJABATAN = ?c ORDER BY TMTJABATAN DESC LIMIT 1"; break;
    case NameOf::Khusus:
        sql = "SELECT NMJABATAN FROM JABATANKHUSUS_TBL WHERE KDJABATAN = ?c ORDER BY TMTJABATAN DESC LIMIT 1";
        break;
    case NameOf::Terpencil:
        sql = "SELECT NMDAERAH FROM TERPENCIL_TBL WHERE KDDAERAH = ?c ORDER BY TMTBERLAKU DESC LIMIT 1";
        break;
    case NameOf::Tkd: sql = "SELECT NMTKD FROM TKD_TBL WHERE KDTKD = ?c ORDER BY TMT DESC LIMIT 1"; break;
    case NameOf::Hitung: sql = "SELECT NMHITUNG FROM HITUNG_TBL WHERE KDHITUNG = ?c LIMIT 1"; break;
    case NameOf::Pangkat: sql = "SELECT NMPANGKAT FROM PANGKAT_TBL WHERE KDPANGKAT = ?c LIMIT 1"; break;
    case NameOf::Stapeg: sql = "SELECT NMSTAPEG FROM STAPEG_TBL WHERE KDSTAPEG = ?c LIMIT 1"; break;
    case NameOf::Cabang: sql = "SELECT NMCABANG FROM CABANG_TBL WHERE KDCABANG = ?c LIMIT 1"; break;
    case NameOf::Bayar: sql = "SELECT NMBAYAR FROM JURUBAYAR WHERE KODEBYR = ?c LIMIT 1"; break;
    }
    if (code.trimmed().isEmpty()) return {};
    const db::ResultSet rs = conn.query(QString::fromLatin1(sql), {{"c", code.trimmed()}});
    // Each statement selects a single column under a different name, so the name is taken from the
    // result itself.
    return rs.isEmpty() ? QString() : rs.text(0, rs.columns().value(0)).trimmed();
}

// The four codes are matched together, so one wrong code empties all the names. The list has four
// entries even when nothing is found, and callers can index it from 0 to 3.
QStringList regionNames(db::Connection& conn, const QString& d1, const QString& d2, const QString& d3, const QString& d4) {
    const db::ResultSet rs = conn.query(
        QStringLiteral("SELECT NMDATI1, NMDATI2, NMDATI3, NMDATI4 FROM TBLOKASI WHERE KDDATI1 = ?a AND KDDATI2 = ?b "
                       "AND KDDATI3 = ?c AND KDDATI4 = ?d LIMIT 1"),
        {{"a", d1.trimmed()}, {"b", d2.trimmed()}, {"c", d3.trimmed()}, {"d", d4.trimmed()}});
    if (rs.isEmpty()) return {QString(), QString(), QString(), QString()};
    return {rs.text(0, QStringLiteral("NMDATI1")), rs.text(0, QStringLiteral("NMDATI2")), rs.text(0, QStringLiteral("NMDATI3")),
            rs.text(0, QStringLiteral("NMDATI4"))};
}

int64_t taperumOfRank(db::Connection& conn, const QString& kdpangkat) {
    const QString rank = kdpangkat.trimmed();
    if (rank.isEmpty()) return 0;
    // The amount depends only on the first character of the rank: "3c" is looked up as "3".
    return conn.scalar(QStringLiteral("SELECT NILAI FROM TAPERUM_TBL WHERE KDGOL = ?g LIMIT 1"), {{"g", rank.left(1)}})
        .toLongLong();
}

// The newest table date is found for the rank alone, without regard to the years of service. If
// that table has no row for these years, the result is nullopt and not an amount from an older
// table. Where groups 1 and 2 both have a row, group 1 is taken.
std::optional<ScaleAmount> newestScaleAmount(db::Connection& conn, const QString& kdpangkat, int masker) {
    const db::ResultSet rs = conn.query(
        QStringLiteral("SELECT NILAI_BAWAH, TMT_GAPOK FROM GAPOK_TBL WHERE KDKELOMPOK IN (1, 2) AND KDPANGKAT = ?p "
                       "AND MASKER = ?m AND TMT_GAPOK = (SELECT MAX(TMT_GAPOK) FROM GAPOK_TBL WHERE KDKELOMPOK IN (1, 2) "
                       "AND KDPANGKAT = ?p) ORDER BY KDKELOMPOK LIMIT 1"),
        {{"p", kdpangkat.trimmed()}, {"m", masker}});
    if (rs.isEmpty()) return std::nullopt;
    return ScaleAmount{rs.money(0, QStringLiteral("NILAI_BAWAH")), rs.date(0, QStringLiteral("TMT_GAPOK"))};
}

// Only the first character counts: "21" gives true, "31" and an empty code give false.
bool eselonSetsBup60(const QString& kdeselon) {
    const QString e = kdeselon.trimmed();
    return e.startsWith(QLatin1Char('1')) || e.startsWith(QLatin1Char('2'));
}

bool eselonRefusesFunctional(const QString& kdeselon) {
    const QString e = kdeselon.trimmed();
    // Codes beginning with 1 to 4 give true, so "31" does and "00" does not. The empty test must
    // come first, because at(0) needs a character.
    return !e.isEmpty() && e.at(0) >= QLatin1Char('1') && e.at(0) <= QLatin1Char('4');
}

QDate nextRaise(db::Connection& conn, const QDate& tmtkgb) {
    if (!tmtkgb.isValid()) return {};
    // The database adds the two years, so its calendar rules apply: 1 March 2010 gives 1 March
    // 2012, and 29 February 2012 gives 28 February 2014. An invalid date is returned as an empty
    // one without a query.
    return conn.scalar(QStringLiteral("SELECT DATE_ADD(?d, INTERVAL 2 YEAR)"), {{"d", tmtkgb}}).toDate();
}

}  // namespace vendaro::employees
