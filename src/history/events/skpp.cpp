/*
 * Loads, checks, saves and prints the salary-stop certificate (SKPP) of an employee, stored in
 * SKPP_PEGAWAI. A form is filled by loadCertificate, checked by skppRefusal and written by
 * saveCertificate, which also draws a missing number and has the payroll engine work out the last
 * salary. skppPrintRows then reads the stored row back for the layout. The kind, 1 to 4, runs
 * through it all: it selects caption, layout and the column that holds the form's one date. Saving
 * overwrites the shared engine variables and salary month in AppState.
 */
#include "history/events/skpp.h"

#include "core/datearith.h"
#include "core/globalnames.h"
#include "history/events/personnel.h"
#include "payroll/engine.h"
#include "payroll/postings/postinglines.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"
#include "reference/numbers.h"

namespace vendaro::history {

// The prompt takes position 0, so a list position equals the kind, 1 to 4, and position 0 is
// refused by skppRefusal. The order must not change, since the number is stored as JENISSKPP.
QStringList skppKinds() {
    return {QStringLiteral("Pilih Jenis SKPP"), QStringLiteral("SKPP Pensiun"), QStringLiteral("SKPP Meninggal Dunia"),
            QStringLiteral("SKPP Berhenti"), QStringLiteral("SKPP Pindah")};
}

// With no kind chosen yet the caption falls back to the pension one.
QString skppDateCaption(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("TMT Pensiun");
    case 2: return QStringLiteral("Tanggal Wafat");
    case 3: return QStringLiteral("Tanggal Berhenti");
    case 4: return QStringLiteral("Tanggal Pindah");
    default: return QStringLiteral("Tmt Pensiun");
    }
}

QString skppLayout(int kind) {
    switch (kind) {
    case 1: return QStringLiteral("skpppensIun");
    case 2: return QStringLiteral("skppwafat");
    case 3: return QStringLiteral("skpp_berhenti");
    case 4: return QStringLiteral("skpppindah");
    default: return {};
    }
}

// These two kinds share the column TMTPENSIUN when saved. loadCertificate repeats the same test
// inline, so a change here has to be made there too.
bool skppDateIsMonth(int kind) { return kind == 1 || kind == 3; }

namespace {

// A code counts as set only if it is neither blank nor the table's own "none" code, such as "00"
// for an eselon.
bool codeSet(const QString& code, const QString& none) {
    const QString c = code.trimmed();
    return !c.isEmpty() && c != none;
}

// The master's columns the certificate copies.
const QStringList& masterColumns() {
    static const QStringList cols = {
        "KDJNSTRANS", "NIP",       "NAMA",     "GLRDEPAN",    "GLRBELAKANG", "KDJENKEL",   "TGLLHR",  "KDSTAWIN",
        "JISTRI",     "JANAK",     "KDSTAPEG", "TMTSTOP",     "KDPANGKAT",   "MASKER",     "PRSNGAPOK", "TMTTABEL",
        "KDESELON",   "KDFUNGSI",  "KDGURU",   "KDSTRUK",     "KDBERAS",     "KDLANGKA",   "KDTERPENCIL", "KDTKD",
        "KDTJKHUSUS", "KDKORPRI",  "KDKOPERASI", "KDIRDHATA", "NODOSIR",     "KDSSBP",     "KDSKPD",  "KDSATKER",
        "NPWP"};
    return cols;
}

// An invalid date becomes a typed NULL, so that an empty date on the form is stored as NULL.
QVariant dateOrNull(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

}  // namespace

// The eselon comes before the functional position: codes "32" and "00123" give the eselon's text,
// "00" and "00123" the position's name, "00" and "00000" give "Staff".
QString skppTitle(const QString& kdeselon, const QString& kdfungsi, const QString& uraian, const QString& nmjabatan) {
    if (codeSet(kdeselon, QStringLiteral("00"))) return uraian;
    if (codeSet(kdfungsi, QStringLiteral("00000"))) return nmjabatan;
    return QStringLiteral("Staff");
}

// The left joins keep the employee found even when his rank or unit code has no row. `at` decides
// which dated eselon and position names are used, so the title can differ between two dates.
// Without a master row everything stays at its default and found is false.
SkppEmployee skppEmployee(db::Connection& c, const QString& nip, const QDate& at) {
    SkppEmployee e;
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT m.NIP, m.NAMA, m.KDPANGKAT, m.KDESELON, m.KDFUNGSI, p.NMPANGKAT, p.NMGOL, s.NMSATKER "
                       "FROM MSTPEGAWAI m LEFT JOIN PANGKAT_TBL p ON p.KDPANGKAT = m.KDPANGKAT "
                       "LEFT JOIN SATKER_TBL s ON s.KDSATKER = m.KDSATKER WHERE m.NIP = ?nip"),
        {{QStringLiteral("nip"), nip}});
    if (rs.isEmpty()) return e;
    e.found = true;
    e.nip = rs.text(0, QStringLiteral("NIP"));
    e.nama = rs.text(0, QStringLiteral("NAMA"));
    e.kdpangkat = rs.text(0, QStringLiteral("KDPANGKAT"));
    // The outer trim removes the joining blank when either part is empty.
    e.pangkat = (rs.text(0, QStringLiteral("NMPANGKAT")).trimmed() + QLatin1Char(' ') + rs.text(0, QStringLiteral("NMGOL")).trimmed()).trimmed();
    const QString kdeselon = rs.text(0, QStringLiteral("KDESELON")), kdfungsi = rs.text(0, QStringLiteral("KDFUNGSI"));
    e.jabatan = skppTitle(kdeselon, kdfungsi, eselonName(c, kdeselon, at), positionName(c, kdfungsi, at));
    e.unitKerja = rs.text(0, QStringLiteral("NMSATKER"));
    return e;
}

// No value means that there is no certificate, which differs from a stored kind of 0.
std::optional<int> storedKind(db::Connection& c, const QString& nip) {
    const db::ResultSet rs = c.query(QStringLiteral("SELECT JENISSKPP FROM SKPP_PEGAWAI WHERE NIP = ?nip LIMIT 1"),
                                     {{QStringLiteral("nip"), nip}});
    if (rs.isEmpty()) return std::nullopt;
    return static_cast<int>(rs.integer(0, QStringLiteral("JENISSKPP")));
}

// The NIP and kind are set in the form even when nothing is stored, so the result can serve as a
// new form. A certificate of another kind for the same NIP counts as not found.
SkppForm loadCertificate(db::Connection& c, const QString& nip, int kind, bool* found) {
    SkppForm f;
    f.nip = nip;
    f.kind = kind;
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT * FROM SKPP_PEGAWAI WHERE NIP = ?nip AND JENISSKPP = ?kind LIMIT 1"),
        {{QStringLiteral("nip"), nip}, {QStringLiteral("kind"), kind}});
    if (found) *found = !rs.isEmpty();
    if (!rs.isEmpty()) {
        f.nomorKeputusan = rs.text(0, QStringLiteral("NOMORSKEP"));
        f.penerbit = rs.text(0, QStringLiteral("PENERBITSKEP"));
        f.tglKeputusan = rs.date(0, QStringLiteral("TGLSKEP"));
        // The form has one date, kept in a column that depends on the kind; saveCertificate must
        // write the same column that is read here.
        f.tanggalKind = kind == 1 || kind == 3 ? rs.date(0, QStringLiteral("TMTPENSIUN"))
                        : kind == 2            ? rs.date(0, QStringLiteral("TGLWAFAT"))
                                               : rs.date(0, QStringLiteral("TMTPINDAH"));
        f.penpok = rs.money(0, QStringLiteral("PENPOK"));
        f.pindahKe = rs.text(0, QStringLiteral("PINDAHKE"));
        f.nomorSkpp = rs.text(0, QStringLiteral("NOMORSKPP"));
        f.tanggal = rs.date(0, QStringLiteral("TGLSKPP"));
        f.gajiSampai = rs.date(0, QStringLiteral("TGLGAJI"));
        for (int i = 0; i < 7; ++i) f.tembusan[i] = rs.text(0, QStringLiteral("TEM%1").arg(i + 1));
        f.jabKepala = rs.text(0, QStringLiteral("JABKEPALA"));
        f.nmKepala = rs.text(0, QStringLiteral("NMKEPALA"));
        f.nipKepala = rs.text(0, QStringLiteral("NIPKEPALA"));
        // Debt and remark are optional values: NULL in the table stays unset, which is different
        // from a debt of 0 or an empty remark.
        if (!rs.isNull(0, QStringLiteral("HUTANG"))) f.hutang = rs.money(0, QStringLiteral("HUTANG"));
        if (!rs.isNull(0, QStringLiteral("KETHUTANG"))) f.ket = rs.text(0, QStringLiteral("KETHUTANG"));
        f.catatan = rs.text(0, QStringLiteral("CATATAN"));
    }
    // A death certificate without a decree number takes the decree and date from the death record,
    // replacing those four fields of the form. The empty test must come first, because isNull
    // reads row 0.
    if (kind == 2 && (rs.isEmpty() || rs.isNull(0, QStringLiteral("NOMORSKEP")))) {
        // Only the employee's own death record: a spouse's or child's is not his.
        const db::ResultSet w = c.query(QStringLiteral("SELECT TGLWAFAT, NOSURAT, PENERBIT, TGLSURAT FROM TWAFAT "
                                                       "WHERE NIP = ?nip AND KDHUBKEL = '00' LIMIT 1"),
                                        {{QStringLiteral("nip"), nip}});
        if (!w.isEmpty()) {
            f.tanggalKind = w.date(0, QStringLiteral("TGLWAFAT"));
            f.nomorKeputusan = w.text(0, QStringLiteral("NOSURAT"));
            f.penerbit = w.text(0, QStringLiteral("PENERBIT"));
            f.tglKeputusan = w.date(0, QStringLiteral("TGLSURAT"));
        }
    }
    return f;
}

// Returns the first reason against saving, or an empty text. Kind and salary month are tested
// first because the payroll calculation and the choice of date column depend on them.
QString skppRefusal(const SkppForm& f) {
    if (f.kind < 1 || f.kind > 4) return kJenisSkppHarusDipilih;
    if (!f.gajiSampai.isValid()) return kGajiSampaiHarusDiisi;
    // The table holds references into f, so nothing is copied and it must not outlive this call.
    // Each width is the longest text accepted for that field and belongs with the width of its
    // column.
    const struct {
        const QString& text;
        int width;
        const char* field;
    } texts[] = {{f.nomorKeputusan, 60, "Nomor Keputusan"}, {f.penerbit, 60, "Penerbit Keputusan"},
                 {f.pindahKe, 50, "Pindah Ke"},            {f.nomorSkpp, 50, "Nomor SKPP"},
                 {f.catatan, 50, "Catatan"},               {f.jabKepala, 60, "Jabatan Penanda tangan"},
                 {f.nmKepala, 60, "Nama Penanda tangan"},  {f.nipKepala, 18, "NIP Penanda tangan"}};
    for (const auto& t : texts)
        if (QString r = db::textRefusal(t.text, t.width, QLatin1String(t.field)); !r.isEmpty()) return r;
    if (f.ket)
        if (QString r = db::textRefusal(*f.ket, 100, QStringLiteral("Ket")); !r.isEmpty()) return r;
    for (int i = 0; i < 7; ++i)
        if (QString r = db::textRefusal(f.tembusan[i], 30, QStringLiteral("Tembusan SKPP (%1)").arg(i + 1)); !r.isEmpty())
            return r;
    // An unset debt is checked as 0, the value saveCertificate stores for it.
    if (QString r = db::amountRefusal(f.hutang.value_or(0), kSkppHutangDigits, QStringLiteral("Jumlah Hutang")); !r.isEmpty()) return r;
    if (QString r = db::amountRefusal(f.penpok, kSkppPenpokDigits, QStringLiteral("Pensiun Pokok")); !r.isEmpty()) return r;
    return {};
}

// Picks at most seven living, undivorced family members, eldest first. The code decides the text:
// "10" is a spouse with the marriage date, "11" to "15" give A.KANDUNG, other codes no text. Dates
// stored as 0000-00-00 count as not set.
std::vector<FamilySlot> familySlots(db::Connection& c, const QString& nip, const QDate& salaryDate) {
    std::vector<FamilySlot> famSlots;
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT KDHUBKEL, NMKEL, TGLLHR, TGLNIKAH FROM KELUARGA WHERE NIP = ?nip AND KDHUBKEL <> '00' "
                       "AND (TGLWAFAT IS NULL OR TGLWAFAT = '0000-00-00') AND (TGLCERAI IS NULL OR TGLCERAI = '0000-00-00') "
                       "ORDER BY TGLLHR, KDHUBKEL"),
        {{QStringLiteral("nip"), nip}});
    // The loop counts filled slots and not rows read, so a member skipped below does not use up
    // one of the seven places.
    for (int r = 0; r < rs.rowCount() && famSlots.size() < 7; ++r) {
        const QString hub = rs.text(r, QStringLiteral("KDHUBKEL")).toUpper();
        const QChar a = hub.size() > 0 ? hub[0] : QChar(), b = hub.size() > 1 ? hub[1] : QChar();
        const bool firstFive = a >= QLatin1Char('1') && a <= QLatin1Char('5');
        QString ket;
        if (firstFive && b == QLatin1Char('0')) {
            const QDate nikah = rs.date(r, QStringLiteral("TGLNIKAH"));
            ket = QStringLiteral("IST/SMI ") +
                  (nikah.isValid() ? QStringLiteral("NIKAH ") + nikah.toString(QStringLiteral("dd-MM-yyyy")) : QStringLiteral(" "));
        } else if (firstFive && b >= QLatin1Char('1') && b <= QLatin1Char('5')) {
            ket = QStringLiteral("A.KANDUNG");
        }
        const QDate born = rs.date(r, QStringLiteral("TGLLHR"));
        if (!born.isValid()) continue;
        // Codes such as "11" to "19" drop out from age 25 at the salary date, not today: with a
        // salary date of 01-06-2024, a birth on 10-05-1999 gives 25 and is skipped, one on
        // 10-05-2000 gives 24 and stays. Spouses have second digit 0 and no age limit.
        if (firstFive && b >= QLatin1Char('1') && b <= QLatin1Char('9') && carimasa(born, salaryDate) >= 25) continue;
        famSlots.push_back({rs.text(r, QStringLiteral("NMKEL")).left(30), ket.left(30), born});
    }
    return famSlots;
}

// The order matters: refusals and the master row come first, so that no number is drawn for a form
// that cannot be saved; then the number, the salary calculation and last the replacement of the
// row. f is changed when a number is drawn, and state.engine is overwritten even if the database
// step fails later.
SkppSaveResult saveCertificate(AppState& state, SkppForm& f, const QDate& today) {
    SkppSaveResult out;
    out.message = skppRefusal(f);
    if (!out.message.isEmpty()) return out;
    db::Connection& c = state.conn();
    const db::ResultSet master = c.query(QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip"), {{QStringLiteral("nip"), f.nip}});
    if (master.isEmpty()) {
        out.message = kDataGagalDisimpan;
        out.error = QStringLiteral("NIP tidak ada di data pegawai");
        return out;
    }

    // The number is drawn on its own, so a failed save leaves it in the box for the next try.
    if (f.nomorSkpp.trimmed().isEmpty()) {
        const reference::DrawnNumber n = reference::getnomor(c, today, QStringLiteral("SKPP"));
        if (!n.ok) {
            out.message = kDataGagalDisimpan;
            out.error = n.error;
            return out;
        }
        f.nomorSkpp = n.text;
        // The certificate date is set only together with a newly drawn number; a form that already
        // has a number keeps its own date.
        f.tanggal = today;
        out.numberDrawn = true;
    }

    // The last salary at the month "Gaji sampai dgn".
    EngineVars& v = state.engine;
    // Old values are cleared before the master row is copied in, or amounts of a previously
    // handled employee could enter this calculation. The run kind and salary month are set after
    // the copy, so that the master's own values cannot replace them, and all of it must be in
    // place before gaji_induk runs.
    clearPayrollLine(v);
    cpublic(v);
    copyRowToEngine(v, master, 0);
    v.MJENKEL = v.MKDJENKEL;
    v.MKDJNSTRANS = 1;
    v.MTGLGAJI = f.gajiSampai;
    state.MTGLGAJI = f.gajiSampai;
    payroll::gaji_induk(state);
    state.globals[gv::MJENISSKPP] = f.kind;

    QStringList cols, marks;
    db::Params p{{QStringLiteral("nip"), f.nip}};
    // Keeps column, placeholder and parameter in step. The size is read after the column is added,
    // so the first column gets ?v1 and the parameter v1. A column already in masterColumns must
    // not be bound as well, since an INSERT may name a column only once.
    auto bind = [&](const QString& col, const QVariant& value) {
        cols << col;
        marks << QStringLiteral("?v%1").arg(cols.size());
        p.push_back({QStringLiteral("v%1").arg(cols.size()), value});
    };
    QStringList select;
    for (const QString& col : masterColumns()) select << QStringLiteral("m.") + col;
    bind(QStringLiteral("TGLGAJI"), f.gajiSampai);
    bind(QStringLiteral("JENISSKPP"), f.kind);
    // Each amount is read from the engine variable with the same name and a leading M, so GAPOK
    // comes from MGAPOK. This must come after gaji_induk.
    for (const QString& col : payroll::amountColumns())
        bind(col, QVariant::fromValue<qlonglong>(engineValue(v, QStringLiteral("M") + col).toLongLong()));
    bind(QStringLiteral("CATATAN"), f.catatan);
    bind(QStringLiteral("NOMORSKPP"), f.nomorSkpp);
    bind(QStringLiteral("TGLSKPP"), dateOrNull(f.tanggal));
    bind(QStringLiteral("JABKEPALA"), f.jabKepala);
    bind(QStringLiteral("NIPKEPALA"), f.nipKepala);
    bind(QStringLiteral("NMKEPALA"), f.nmKepala);
    bind(QStringLiteral("PENERBITSKEP"), f.penerbit);
    bind(QStringLiteral("NOMORSKEP"), f.nomorKeputusan);
    bind(QStringLiteral("TGLSKEP"), dateOrNull(f.tglKeputusan));
    bind(QStringLiteral("PENPOK"), QVariant::fromValue<qlonglong>(f.penpok));
    // The date goes to TMTPENSIUN for kinds 1 and 3 and to TGLWAFAT for kind 2; for other kinds
    // these two columns are NULL.
    bind(QStringLiteral("TMTPENSIUN"), dateOrNull(skppDateIsMonth(f.kind) ? f.tanggalKind : QDate()));
    bind(QStringLiteral("TGLWAFAT"), dateOrNull(f.kind == 2 ? f.tanggalKind : QDate()));
    bind(QStringLiteral("TMTPINDAH"), dateOrNull(f.tanggalKind));
    bind(QStringLiteral("PINDAHKE"), f.pindahKe);
    bind(QStringLiteral("HUTANG"), QVariant::fromValue<qlonglong>(f.hutang.value_or(0)));
    // An unset remark is stored as NIHIL and an unset debt as 0, so both come back as set values
    // on the next load.
    bind(QStringLiteral("KETHUTANG"), f.ket ? *f.ket : QStringLiteral("NIHIL"));
    bind(QStringLiteral("TGLCETAK"), today);
    const std::vector<FamilySlot> famSlots = familySlots(c, f.nip, f.gajiSampai);
    // All seven slots are bound whatever the size of the family; free ones get a blank text and a
    // NULL date.
    for (int i = 0; i < 7; ++i) {
        const bool has = i < static_cast<int>(famSlots.size());
        bind(QStringLiteral("NMKEL%1").arg(i + 1), has ? famSlots[i].nama : QStringLiteral(" "));
        bind(QStringLiteral("TGLLHR%1").arg(i + 1), dateOrNull(has ? famSlots[i].tgllhr : QDate()));
        bind(QStringLiteral("KET%1").arg(i + 1), has && !famSlots[i].ket.isEmpty() ? famSlots[i].ket : QStringLiteral(" "));
        bind(QStringLiteral("TEM%1").arg(i + 1), f.tembusan[i]);
    }

    // Fills in the failure and returns a copy of out, which keeps numberDrawn, so the caller still
    // learns that a number was used.
    auto failed = [&](const db::ExecResult& r) {
        out.ok = false;
        out.message = kDataGagalDisimpan;
        out.error = r.error;
        return out;
    };
    // Delete and insert share one transaction, so the old certificate is given up only when the
    // new row is committed. The delete goes by NIP without the kind: an employee has one
    // certificate, and saving another kind replaces it.
    db::Transaction tx(c);
    if (!tx.ok()) return failed({false, 0, tx.error()});
    db::ExecResult r = c.exec(QStringLiteral("DELETE FROM SKPP_PEGAWAI WHERE NIP = ?nip"), {{QStringLiteral("nip"), f.nip}});
    if (!r.ok) return failed(r);
    // Master columns are copied by the server from MSTPEGAWAI, while the rest come as bound values
    // in the same SELECT. The two column lists and the two value lists must keep the same order,
    // since the INSERT matches them by position.
    r = c.exec(QStringLiteral("INSERT INTO SKPP_PEGAWAI (%1, %2) SELECT %3, %4 FROM MSTPEGAWAI m WHERE m.NIP = ?nip")
                   .arg(masterColumns().join(QStringLiteral(", ")), cols.join(QStringLiteral(", ")),
                        select.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
               p);
    if (!r.ok) return failed(r);
    // If the master row has gone since it was read above, the SELECT yields nothing and the INSERT
    // succeeds with 0 rows. Leaving before the commit then avoids a delete without a replacement.
    if (r.rowsAffected != 1) return failed({false, 0, QStringLiteral("NIP tidak ada di data pegawai")});
    if (!tx.commit()) return failed({false, 0, tx.error()});
    out.ok = true;
    out.message = kDataTelahDisimpan;
    return out;
}

// Returns at most one row, shaped for the layout: the two code columns are replaced by one title
// column. No certificate of this kind gives an empty set with its columns, whereas a failed query
// gives a set without columns and a text in *error.
db::ResultSet skppPrintRows(db::Connection& c, const QString& nip, int kind, QString* error) {
    QStringList amounts;
    for (const char* col : {"GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJBERAS", "TJASKES", "TJESELON", "TJFUNGSI", "TJKHUSUS",
                            "TJTKD", "TJTERPENCIL", "TJUMUM", "TBULAT", "TJPAJAK", "PIRDHATA", "KOTOR", "PIWP", "PASKES",
                            "PPAJAK", "PBULOG", "PTAPERUM", "PKORPRI", "PSEWA", "PHUTANG", "POTONGAN", "BERSIH"})
        amounts << QStringLiteral("k.") + QLatin1String(col);
    QStringList famSlots;
    db::ExecResult st;
    // Builds 28 names, four groups of seven, from k.NMKEL1 to k.TEM7, matching the slot columns
    // that saveCertificate writes.
    for (const char* base : {"NMKEL", "TGLLHR", "KET", "TEM"})
        for (int i = 1; i <= 7; ++i) famSlots << QStringLiteral("k.%1%2").arg(QLatin1String(base)).arg(i);
    // PEMDA is cut to one row and joined on a condition that is true for each row, so it adds its
    // columns without multiplying the certificate; being a left join, it keeps the certificate
    // when PEMDA is empty.
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT k.TGLGAJI, k.NIP, k.NAMA, k.GLRDEPAN, k.GLRBELAKANG, k.TGLLHR, k.KDPANGKAT, p.NMPANGKAT, "
                       "p.NMGOL, s.NMSATKER, k.PENERBITSKEP, k.NOMORSKEP, k.TGLSKEP, k.NOMORSKPP, k.TGLSKPP, "
                       "k.KDESELON, k.KDFUNGSI, d.KODE_PEMDA AS NAMAPEMDA, d.KOTA, k.TMTPENSIUN, k.TGLWAFAT, k.TMTPINDAH, "
                       "k.PENPOK, k.PINDAHKE, k.JABKEPALA, k.NMKEPALA, k.NIPKEPALA, %1, k.HUTANG, k.KETHUTANG, %2 "
                       "FROM SKPP_PEGAWAI k LEFT JOIN PANGKAT_TBL p ON p.KDPANGKAT = k.KDPANGKAT "
                       "LEFT JOIN SATKER_TBL s ON s.KDSATKER = k.KDSATKER "
                       "LEFT JOIN (SELECT KODE_PEMDA, KOTA FROM PEMDA LIMIT 1) d ON 1 = 1 "
                       "WHERE k.NIP = ?nip AND k.JENISSKPP = ?kind LIMIT 1")
            .arg(amounts.join(QStringLiteral(", ")), famSlots.join(QStringLiteral(", "))),
        {{QStringLiteral("nip"), nip}, {QStringLiteral("kind"), kind}}, &st);
    if (!st.ok) {  // no columns to rename: nothing to print
        if (error) *error = st.error.isEmpty() ? QStringLiteral("SKPP_PEGAWAI") : st.error;
        return {};
    }
    // The title of the codes stored, from the rows in force at the salary month, once.
    QStringList columns = rs.columns();
    // KDESELON stands before KDFUNGSI in the SELECT, so removing the latter does not shift the
    // position saved here. Changing that order would rename the wrong column.
    const int kdeselon = columns.indexOf(QStringLiteral("KDESELON"));
    columns.removeAt(columns.indexOf(QStringLiteral("KDFUNGSI")));
    columns[kdeselon] = QStringLiteral("JABATANPEG");
    db::ResultSet out(columns);
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QDate at = rs.date(r, QStringLiteral("TGLGAJI"));
        const QString es = rs.text(r, QStringLiteral("KDESELON")), fu = rs.text(r, QStringLiteral("KDFUNGSI"));
        QVector<QVariant> row;
        // Has to drop and replace the same columns as the header above, or the values would slide
        // under the wrong names.
        for (int col = 0; col < rs.columnCount(); ++col) {
            const QString name = rs.columns()[col];
            if (name.compare(QLatin1String("KDFUNGSI"), Qt::CaseInsensitive) == 0) continue;
            if (name.compare(QLatin1String("KDESELON"), Qt::CaseInsensitive) == 0)
                row << skppTitle(es, fu, eselonName(c, es, at), positionName(c, fu, at));
            else
                row << rs.value(r, col);
        }
        out.appendRow(row);
    }
    return out;
}

}  // namespace vendaro::history
