/*
 * Keeps the family rows of an employee in KELUARGA: it judges a member, writes or deletes his row,
 * and reads rows back. saveMember is the centre: it asks mayEdit, then familyRefusal with
 * isKnownRelation's answer, then checks the text widths, and only after these opens a transaction.
 * Refusals return the message for the user, so nothing has been written when one comes back. A row
 * is identified by NIP with KDHUBKEL, which is why changing the code of a member is a move between
 * keys. employeeAsMember and oppositeSex read MSTPEGAWAI instead, to prefill a member from the
 * employee.
 */
#include "employees/familystore.h"

#include "access/accesscodes.h"
#include "core/appstate.h"
#include "core/datearith.h"
#include "employees/effectivemonth.h"
#include "employees/family.h"
#include "employees/master.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::employees {

namespace {
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(); }
// Matches whole codes after trimming, so " 10 " counts and "11" does not. "60" is not on the list,
// so a member under that code passes familyRefusal without the age test.
bool isAgedSpouse(const QString& kd) {
    static const QStringList codes = {"10", "20", "30", "40", "50"};
    return codes.contains(kd.trimmed());
}
}  // namespace

// The first failing check decides the message, and later checks lean on earlier ones: the age and
// date comparisons need the valid tgllhr that the second line demands. The caller looks up
// knownCode, which keeps this function free of the database.
QString familyRefusal(const FamilyRecord& m, bool knownCode, const QDate& today) {
    if (!knownCode) return QStringLiteral("HUBUNGAN KELUARGA HARUS DIPILIH");
    if (!m.tgllhr.isValid()) return QStringLiteral("TANGGAL LAHIR HARUS DIISI");
    // A carimasa result of 10 is refused and 11 passes.
    if (isAgedSpouse(m.kdhubkel) && carimasa(m.tgllhr, today) < 11)
        return QStringLiteral("USIA SUAMI ISTRI <= 10 THN ?????");
    if (m.tglnikah.isValid() && m.tglnikah <= m.tgllhr) return QStringLiteral("PENGISIAN TANGGAL NIKAH SALAH ?????");
    // The same limit holds at the wedding date, here for every relation code: a result of 10 is
    // refused, 11 passes. An empty tglnikah skips both wedding checks.
    if (m.tglnikah.isValid() && carimasa(m.tgllhr, m.tglnikah) <= 10)
        return QStringLiteral("APA IYA USIA < 10 THN MENIKAH ?????");
    if (m.tglwafat.isValid() && m.tglwafat <= m.tgllhr) return QStringLiteral("PENGISIAN TANGGAL WAFAT SALAH ?????");
    if (m.tglsks.isValid() && !m.tatsks.isValid()) return QStringLiteral("TGL AKHIR SKS HARUS DIISI !!");
    // Here tatsks is known to be valid whenever tglsks is, because the line above has refused the
    // other case. Equal dates are refused too. A tatsks without a tglsks is not examined.
    if (m.tglsks.isValid() && m.tatsks <= m.tglsks) return QStringLiteral("TGL AKHIR SKS SALAH !!");
    if (m.kdjenkel != 1 && m.kdjenkel != 2) return QStringLiteral("JENIS KELAMIN HARUS DIISI !!");
    return {};
}

// A blank code is answered without a query, and familyRefusal then asks for a relation to be
// chosen.
bool isKnownRelation(db::Connection& conn, const QString& kdhubkel) {
    if (kdhubkel.trimmed().isEmpty()) return false;
    return conn.scalar(QStringLiteral("SELECT COUNT(*) FROM HUBKEL_TBL WHERE KDHUBKEL = ?kd"), {{"kd", kdhubkel.trimmed()}})
               .toLongLong() > 0;
}

// The inner join drops a member whose code has no row in HUBKEL_TBL. The braces fill FamilyListRow
// by position, so NMHUBKEL comes before TGLLHR here although the SELECT names them the other way
// round.
std::vector<FamilyListRow> listFamily(db::Connection& conn, const QString& nip) {
    const db::ResultSet rs = conn.query(
        QStringLiteral("SELECT K.KDHUBKEL, K.NMKEL, K.TGLLHR, H.NMHUBKEL FROM KELUARGA K "
                       "JOIN HUBKEL_TBL H ON H.KDHUBKEL = K.KDHUBKEL WHERE K.NIP = ?nip ORDER BY K.KDHUBKEL"),
        {{"nip", nip}});
    std::vector<FamilyListRow> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({rs.text(r, "KDHUBKEL"), rs.text(r, "NMKEL"), rs.text(r, "NMHUBKEL"), rs.date(r, "TGLLHR")});
    return out;
}

// The code is compared as given, without the trimming that saveMember and deleteMember do. Columns
// are read by name, so their order in the table does not matter.
std::optional<FamilyRecord> loadMember(db::Connection& conn, const QString& nip, const QString& kdhubkel) {
    const db::ResultSet rs = conn.query(QStringLiteral("SELECT * FROM KELUARGA WHERE NIP = ?nip AND KDHUBKEL = ?kd"),
                                        {{"nip", nip}, {"kd", kdhubkel}});
    if (rs.isEmpty()) return std::nullopt;
    FamilyRecord m;
    m.nip = rs.text(0, "NIP");
    m.kdhubkel = rs.text(0, "KDHUBKEL");
    m.nmkel = rs.text(0, "NMKEL");
    m.glrdepan = rs.text(0, "GLRDEPAN");
    m.glrbelakang = rs.text(0, "GLRBELAKANG");
    m.nosks = rs.text(0, "NOSKS");
    m.nipsuamiistri = rs.text(0, "NIPSUAMIISTRI");
    m.kdjenkel = static_cast<int>(rs.integer(0, "KDJENKEL"));
    m.kdtunjang = static_cast<int>(rs.integer(0, "KDTUNJANG"));
    m.tgllhr = rs.date(0, "TGLLHR");
    m.tglnikah = rs.date(0, "TGLNIKAH");
    m.tglcerai = rs.date(0, "TGLCERAI");
    m.tglwafat = rs.date(0, "TGLWAFAT");
    m.tglsks = rs.date(0, "TGLSKS");
    m.tatsks = rs.date(0, "TATSKS");
    return m;
}

Outcome saveMember(AppState& state, const FamilyRecord& m, const QString& movedFrom, const QDate& today,
                   bool runFamilyRule) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    db::Connection& c = state.conn();
    const QString refusal = familyRefusal(m, isKnownRelation(c, m.kdhubkel), today);
    if (!refusal.isEmpty()) return Outcome::refused(refusal);
    // The widths are written out here, not read from the table, so a change of a KELUARGA column
    // needs its number changed here as well. The text is measured as typed, before the trimming
    // done for the name and NIPSUAMIISTRI.
    for (const auto& [text, width, field] :
         {std::tuple{m.nmkel, 50, QStringLiteral("Nama")}, std::tuple{m.glrdepan, 30, QStringLiteral("Gelar Depan")},
          std::tuple{m.glrbelakang, 30, QStringLiteral("Gelar Belakang")}, std::tuple{m.nosks, 50, QStringLiteral("Nomor SKS")},
          std::tuple{m.nipsuamiistri, 18, QStringLiteral("Nip Istri/Suami")}}) {
        const QString r = db::textRefusal(text, width, field);
        if (!r.isEmpty()) return Outcome::refused(r);
    }
    const QString failed = QStringLiteral("DATA GAGAL DISIMPAN");
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(failed, tx.error());
    const QString kd = m.kdhubkel.trimmed().toUpper();
    // FOR UPDATE asks the server to hold the rows found until the transaction ends, so the choice
    // between update, move and insert still fits when the statement runs.
    const auto exists = [&](const QString& code) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?nip AND KDHUBKEL = ?kd FOR UPDATE"),
                        {{"nip", m.nip}, {"kd", code}})
                   .toLongLong() > 0;
    };
    // One set of values serves all the statements below, each naming just the ones it needs.
    // TGLLHR goes in without dateOrNull because familyRefusal has already turned away an invalid
    // one.
    const db::Params values = {{"nip", m.nip}, {"kd", kd}, {"nm", m.nmkel.trimmed()}, {"gd", m.glrdepan},
                               {"gb", m.glrbelakang}, {"jk", m.kdjenkel}, {"lhr", m.tgllhr},
                               {"nikah", dateOrNull(m.tglnikah)}, {"cerai", dateOrNull(m.tglcerai)},
                               {"wafat", dateOrNull(m.tglwafat)}, {"sks", dateOrNull(m.tglsks)},
                               {"tatsks", dateOrNull(m.tatsks)}, {"nosks", m.nosks}, {"tj", m.kdtunjang},
                               {"nipsi", m.nipsuamiistri.trimmed()}, {"from", movedFrom}, {"user", state.muser}};
    const QString sets = QStringLiteral(
        "KDHUBKEL = ?kd, NMKEL = ?nm, GLRDEPAN = ?gd, GLRBELAKANG = ?gb, KDJENKEL = ?jk, TGLLHR = ?lhr, "
        "TGLNIKAH = ?nikah, TGLCERAI = ?cerai, TGLWAFAT = ?wafat, TGLSKS = ?sks, TATSKS = ?tatsks, NOSKS = ?nosks, "
        "KDTUNJANG = ?tj, NIPSUAMIISTRI = ?nipsi");
    // The row is changed in place (a moved member keeps his row under the new code),
    // so the columns the screen does not hold, such as INPUTER, keep their values.
    // A code that differs from the stored one only in letter case is the same
    // row under the server's case-blind comparison: changed in place, never
    // moved (the move's delete would find the row just changed).
    const bool moving = !movedFrom.trimmed().isEmpty() && movedFrom.trimmed().compare(kd, Qt::CaseInsensitive) != 0;
    db::ExecResult r;
    r.ok = true;
    // Moving from "11" to "12": if "12" exists it is overwritten and "11" deleted; if only "11"
    // exists it is renamed to "12"; if neither exists a new row is inserted. The delete must
    // follow a successful update, or the member could lose both rows.
    if (exists(kd)) {
        r = c.exec(QStringLiteral("UPDATE KELUARGA SET %1 WHERE NIP = ?nip AND KDHUBKEL = ?kd").arg(sets), values);
        if (r.ok && moving)
            r = c.exec(QStringLiteral("DELETE FROM KELUARGA WHERE NIP = ?nip AND KDHUBKEL = ?from"), values);
    } else if (moving && exists(movedFrom)) {
        r = c.exec(QStringLiteral("UPDATE KELUARGA SET %1 WHERE NIP = ?nip AND KDHUBKEL = ?from").arg(sets), values);
    } else {
        r = c.exec(QStringLiteral("INSERT INTO KELUARGA (NIP, KDHUBKEL, NMKEL, GLRDEPAN, GLRBELAKANG, KDJENKEL, TGLLHR, TGLNIKAH, "
                                  "TGLCERAI, TGLWAFAT, TGLSKS, TATSKS, NOSKS, KDTUNJANG, NIPSUAMIISTRI, INPUTER) VALUES (?nip, "
                                  "?kd, ?nm, ?gd, ?gb, ?jk, ?lhr, ?nikah, ?cerai, ?wafat, ?sks, ?tatsks, ?nosks, ?tj, ?nipsi, ?user)"),
                   values);
    }
    if (!r.ok) return Outcome::failed(failed, r.error);
    if (!tx.commit()) return Outcome::failed(failed, tx.error());
    // The save is already committed here, so whatever bacajiwa does, the answer stays that the
    // data was stored.
    if (runFamilyRule) bacajiwa(c, m.nip, firstOfMonth(today), today);
    return Outcome::done(QStringLiteral("DATA TELAH DISIMPAN"));
}

Outcome deleteMember(AppState& state, const QString& nip, const QString& kdhubkel) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    db::Connection& c = state.conn();
    const db::Params key = {{"nip", nip}, {"kd", kdhubkel.trimmed()}};
    const db::ExecResult r = c.exec(QStringLiteral("DELETE FROM KELUARGA WHERE NIP = ?nip AND KDHUBKEL = ?kd"), key);
    // The count is asked only when the delete itself succeeded. A pair that had no row to begin
    // with leaves a count of 0 and is reported as deleted.
    if (!r.ok || c.scalar(QStringLiteral("SELECT COUNT(*) FROM KELUARGA WHERE NIP = ?nip AND KDHUBKEL = ?kd"), key).toLongLong() > 0)
        return Outcome::failed(QStringLiteral("DATA GAGAL DIHAPUS"), r.error);
    return Outcome::done(QStringLiteral("DATA TELAH DIHAPUS"));
}

// The kdhubkel of the result stays empty, so the caller must set a code before saveMember will
// accept it. An employee whose NAMA is NULL gives the same empty answer as one who does not exist.
std::optional<FamilyRecord> employeeAsMember(db::Connection& conn, const QString& nip) {
    const db::ResultSet rs = conn.query(
        QStringLiteral("SELECT NAMA, GLRDEPAN, GLRBELAKANG, KDJENKEL, TGLLHR FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip}});
    if (rs.isEmpty() || rs.isNull(0, "NAMA")) return std::nullopt;
    FamilyRecord m;
    m.nip = nip;
    m.nmkel = rs.text(0, "NAMA");
    m.glrdepan = rs.text(0, "GLRDEPAN");
    m.glrbelakang = rs.text(0, "GLRBELAKANG");
    m.kdjenkel = static_cast<int>(rs.integer(0, "KDJENKEL"));
    m.tgllhr = rs.date(0, "TGLLHR");
    return m;
}

bool memberClassIsSpouse(const QString& kdhubkel) { return memberClass(kdhubkel) == MemberClass::Spouse; }

// A stored 1 gives 2; every other value, 2 and 0 included, gives 1.
int oppositeSex(db::Connection& conn, const QString& nip) {
    return conn.scalar(QStringLiteral("SELECT KDJENKEL FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip}}).toInt() == 1 ? 2 : 1;
}

}  // namespace vendaro::employees
