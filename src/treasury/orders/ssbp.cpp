/*
 * Proposes, checks, stores and prints deposit slips, one SSBP row for each run and deduction. The
 * table from ssbpFields ties each text column to its member of SsbpSlip, and the checks, reads,
 * insert and comparison walk it instead of naming columns. A slip usually goes from cariSsbp to
 * the screen, back through simpanSsbp, and then to ssbpPrint, which accepts only what is already
 * stored. The amount is not text, so it travels beside the table and may have no value.
 */
#include "treasury/orders/ssbp.h"

#include <QRegularExpression>

#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::treasury {

// Built once and handed out by reference, so pointers to its entries stay good. A new line needs a
// text column of that name in SSBP and a member in SsbpSlip, because the insert and the reads take
// the name from here. JMLSETOR is left out because it is a number.
const std::vector<SsbpField>& ssbpFields() {
    static const std::vector<SsbpField> f = {
        {"NPWP", 15, "npwp", &SsbpSlip::npwp},
        {"NAMAWP", 70, "nmbendahara", &SsbpSlip::namawp},
        {"ALAMATWP", 70, "almbend", &SsbpSlip::alamatwp},
        {"KDLEMBAGA", 3, "kdlembaga", &SsbpSlip::kdlembaga},
        {"NMLEMBAGA", 50, "nmlembaga", &SsbpSlip::nmlembaga},
        {"UNITORG", 3, "kdunit", &SsbpSlip::unitorg},
        {"NMORG", 50, "nmunit", &SsbpSlip::nmorg},
        {"KDSATKER", 6, "satker", &SsbpSlip::kdsatker},
        {"NMSATKER", 50, "nmsatker", &SsbpSlip::nmsatker},
        {"KDPROGRAM", 8, "kdprogram", &SsbpSlip::kdprogram},
        {"NMPROGRAM", 50, "nmprogram", &SsbpSlip::nmprogram},
        {"KDGIAT", 8, "kdgiat", &SsbpSlip::kdgiat},
        {"NMGIAT", 50, "nmgiat", &SsbpSlip::nmgiat},
        {"KDLOKASI", 4, "kdlokasi", &SsbpSlip::kdlokasi},
        {"NMLOKASI", 50, "nmlokasi", &SsbpSlip::nmlokasi},
        {"MAP", 6, "map", &SsbpSlip::map},
        {"NMMAP", 50, "nmmap", &SsbpSlip::nmmap},
        {"KDKPPN", 3, "kdkppn", &SsbpSlip::kdkppn},
        {"NMKPPN", 30, "nmkppn", &SsbpSlip::nmkppn},
        {"URAIAN", 100, "", &SsbpSlip::uraian},
    };
    return f;
}

// Any other kdtrans gives an empty name. cariSsbp puts the result straight into its SQL, so its
// callers must pass 1, 2 or 3.
QString ssbpDeductionColumn(int kdtrans) {
    switch (kdtrans) {
        case 1: return QStringLiteral("PIWP");
        case 2: return QStringLiteral("PTAPERUM");
        case 3: return QStringLiteral("PASKES");
        default: return {};
    }
}

QString ssbpNpwp(const QString& typed) {
    static const QRegularExpression printed(
        QStringLiteral("^\\s*([0-9]{2})\\.([0-9]{3})\\.([0-9]{3})\\.([0-9])-([0-9]{3})\\.([0-9]{3})\\s*$"));
    const QRegularExpressionMatch m = printed.match(typed);
    if (!m.hasMatch()) return typed;
    QString digits;
    for (int i = 1; i <= 6; ++i) digits += m.captured(i);
    return digits;
}

QString ssbpRefusal(const SsbpSlip& s) {
    auto empty = [](const QString& t) { return t.trimmed().isEmpty(); };
    auto len = [](const QString& t) { return t.trimmed().size(); };
    struct Check {
        bool failed;
        const char* message;
    };
    // Looks at the first 15 characters of the untrimmed text, and the size test keeps the loop
    // inside it. A leading blank before 15 digits passes the trimmed length check but fails here;
    // a trailing blank passes both.
    bool npwpDigits = s.npwp.size() >= 15;
    for (int i = 0; i < 15 && npwpDigits; ++i) npwpDigits = s.npwp[i] >= QLatin1Char('0') && s.npwp[i] <= QLatin1Char('9');
    // Every condition is worked out before the loop reports the first that failed, so the order of
    // the entries decides which message is seen. The amount test must look for a value before
    // reading it, since an empty box leaves none.
    const Check checks[] = {
        {len(s.npwp) != 15, "PENGISIAN NOMOR NPWP HARUS 15 DIGIT"},
        {!npwpDigits, "PENGISIAN NOMOR NPWP SALAH"},
        {empty(s.namawp), "PENGISIAN NAMA WAJIB PAJAK SALAH"},
        {empty(s.alamatwp), "PENGISIAN ALAMAT WAJIB PAJAK SALAH"},
        {empty(s.kdlembaga), "PENGISIAN KODE LEMBAGA PAJAK SALAH"},
        {len(s.kdlembaga) != 3, "PENGISIAN KODE LEMBAGA PAJAK HARUS 3 DIGIT"},
        {empty(s.nmlembaga), "PENGISIAN NAMA LEMBAGA SALAH"},
        {empty(s.unitorg), "PENGISIAN UNIT ORGANISASI SALAH"},
        {len(s.unitorg) != 3, "PENGISIAN UNIT ORGANISASI HARUS 3 DIGIT"},
        {empty(s.nmorg), "PENGISIAN NAMA UNIT ORGANISASI SALAH"},
        {empty(s.kdsatker) || len(s.kdsatker) != 6, "PENGISIAN KODE SATKER SALAH"},
        {empty(s.nmsatker), "PENGISIAN NAMA SATKER SALAH"},
        {empty(s.kdprogram), "PENGISIAN FUNGSI/SUB FUNGSI/PROGRAM SALAH"},
        {len(s.kdprogram) != 8, "PENGISIAN FUNGSI/SUB FUNGSI/PROGRAM HARUS 8 DIGIT"},
        {empty(s.nmprogram), "PENGISIAN NAMA FUNGSI/SUB FUNGSI/PROGRAM SALAH"},
        {empty(s.kdgiat), "PENGISIAN KEGIATAN/SUB KEGIATAN SALAH"},
        {len(s.kdgiat) != 8, "PENGISIAN KEGIATAN/SUB KEGIATAN HARUS 8 DIGIT"},
        {empty(s.nmgiat), "PENGISIAN NAMA  KEGIATAN/SUB KEGIATAN SALAH"},
        {empty(s.kdlokasi), "PENGISIAN KODE LOKASI SALAH"},
        {len(s.kdlokasi) != 4, "PENGISIAN KODE LOKASI HARUS 4 DIGIT"},
        {empty(s.nmlokasi), "PENGISIAN NAMA  LOKASI SALAH"},
        {empty(s.map), "PENGISIAN KODE MAP SALAH"},
        {len(s.map) != 6, "PENGISIAN KODE MAP HARIS 6 DIGIT"},
        {empty(s.nmmap), "PENGISIAN URAIAN MAP/PENERIMAAN SALAH"},
        {!s.jmlsetor || *s.jmlsetor == 0, "PENGISIAN JUMLAH SETORAN SALAH"},
        {len(s.kdkppn) != 3, "PENGISIAN KODE KPPN HARUS 3 DIGIT"},
        {empty(s.nmkppn), "PENGISIAN NAMA KPPN SALAH"},
    };
    for (const Check& k : checks)
        if (k.failed) return QString::fromLatin1(k.message);
    // What the columns cannot hold is refused before anything is written.
    for (const SsbpField& f : ssbpFields()) {
        // URAIAN meets its only check here: it may be empty, but its text must fit the column like
        // the others.
        const QString r = db::textRefusal(s.*f.member, f.width, QString::fromLatin1(f.column));
        if (!r.isEmpty()) return r;
    }
    // A missing or zero amount has been refused above, so reading the value is sound here. A
    // negative one gets the same message, and the size is then judged against eleven digits.
    if (*s.jmlsetor < 0) return QStringLiteral("PENGISIAN JUMLAH SETORAN SALAH");
    return db::amountRefusal(*s.jmlsetor, 11, QStringLiteral("JMLSETOR"));
}

namespace {

// The names tgl, kind and trans must match the placeholders in the statements that use this key.
db::Params slipKey(const recaps::Run& run, int kdtrans) {
    return {{QStringLiteral("tgl"), run.date}, {QStringLiteral("kind"), run.kind}, {QStringLiteral("trans"), kdtrans}};
}

// An empty result clears every text member. The amount is left untouched, so callers read JMLSETOR
// themselves and test it for null first.
void readHeader(const db::ResultSet& rs, SsbpSlip* s) {
    for (const SsbpField& f : ssbpFields()) s->*f.member = rs.isEmpty() ? QString() : rs.text(0, QString::fromLatin1(f.column));
}

}  // namespace

// Looks for the run's own row first and returns it as stored. Only without one does it build a
// proposal, from the newest header and a fresh total. A failed query fills error and returns at
// once, so the slip is of use only when error is empty.
SsbpFound cariSsbp(db::Connection& c, const recaps::Run& run, int kdtrans) {
    SsbpFound out;
    db::ExecResult st;
    const db::ResultSet own = c.query(QStringLiteral("SELECT * FROM SSBP WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDTRANS = ?trans "
                                                     "LIMIT 1"),
                                      slipKey(run, kdtrans), &st);
    if (!st.ok) {
        out.error = st.error;
        return out;
    }
    if (!own.isEmpty()) {
        out.stored = true;
        readHeader(own, &out.slip);
        if (!own.isNull(0, QStringLiteral("JMLSETOR"))) out.slip.jmlsetor = own.money(0, QStringLiteral("JMLSETOR"));
        return out;
    }
    // The header may come from another date or pay kind, since only the deduction is matched;
    // UPDSTAMP settles equal dates. With no earlier slip at all, the texts stay empty.
    const db::ResultSet newest = c.query(QStringLiteral("SELECT * FROM SSBP WHERE KDTRANS = ?trans ORDER BY TGLGAJI DESC, UPDSTAMP DESC LIMIT 1"),
                                         {{QStringLiteral("trans"), kdtrans}}, &st);
    if (!st.ok) {
        out.error = st.error;
        return out;
    }
    readHeader(newest, &out.slip);
    const QString col = ssbpDeductionColumn(kdtrans);
    // A column name cannot be bound as a parameter, so it is inserted into the text, while the
    // date and kind are bound.
    const db::ResultSet total =
        c.query(QStringLiteral("SELECT COUNT(*) AS N, SUM(IFNULL(%1, 0)) AS T FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind").arg(col),
                slipKey(run, kdtrans), &st);
    if (!st.ok) {
        out.error = st.error;
        return out;
    }
    // An aggregate without GROUP BY returns a row even when nothing matches, so the count tells
    // the cases apart. No lines leave the amount without a value; three lines with a null
    // deduction give 0.
    if (total.integer(0, QStringLiteral("N")) > 0) out.slip.jmlsetor = total.money(0, QStringLiteral("T"));
    return out;
}

QString simpanSsbp(db::Connection& c, const recaps::Run& run, int kdtrans, const SsbpSlip& s) {
    const QString refusal = ssbpRefusal(s);
    if (!refusal.isEmpty()) return refusal;
    // The name carries the whole key, so other runs and deductions can be saved meanwhile. For 1
    // March 2024, kind 2 and deduction 1 it is "vendaro.ssbp.20240301.2.1".
    db::ServerLock lock(c, QStringLiteral("vendaro.ssbp.%1.%2.%3").arg(run.date.toString(QStringLiteral("yyyyMMdd"))).arg(run.kind).arg(kdtrans), 10);
    if (lock.busy()) return QStringLiteral("SSBP SEDANG DISIMPAN DI KOMPUTER LAIN");
    if (!lock.held()) return QStringLiteral("DATA GAGAL  DISIMPAN\n%1").arg(lock.error());
    // Declared after the lock and therefore destroyed before it, so the transaction object is gone
    // by the time the lock object goes.
    db::Transaction tx(c);
    if (!tx.ok()) return QStringLiteral("DATA GAGAL  DISIMPAN\n%1").arg(tx.error());
    // Deleting first lets one insert serve both a new and a changed slip, and also clears several
    // rows under the same key.
    db::ExecResult st = c.exec(QStringLiteral("DELETE FROM SSBP WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDTRANS = ?trans"),
                               slipKey(run, kdtrans));
    if (!st.ok) return QStringLiteral("DATA GAGAL  DISIMPAN\n%1").arg(st.error);
    QString cols = QStringLiteral("TGLGAJI, KDJNSTRANS, KDTRANS, JMLSETOR, NOSPN");
    QString vals = QStringLiteral("?tgl, ?kind, ?trans, ?jml, ' '");
    db::Params p = slipKey(run, kdtrans);
    p.push_back({QStringLiteral("jml"), QVariant(qlonglong(*s.jmlsetor))});
    // Each field adds a column, a placeholder and a value together: NPWP gives "NPWP", "?npwp" and
    // the trimmed text. No column may be called tgl, kind, trans or jml in lower case, as those
    // parameters are taken.
    for (const SsbpField& f : ssbpFields()) {
        cols += QStringLiteral(", %1").arg(QLatin1String(f.column));
        vals += QStringLiteral(", ?%1").arg(QString::fromLatin1(f.column).toLower());
        p.push_back({QString::fromLatin1(f.column).toLower(), (s.*f.member).trimmed()});
    }
    st = c.exec(QStringLiteral("INSERT INTO SSBP (%1, UPDSTAMP) VALUES (%2, CURRENT_TIMESTAMP)").arg(cols, vals), p);
    if (!st.ok) return QStringLiteral("DATA GAGAL  DISIMPAN\n%1").arg(st.error);
    if (!tx.commit()) return QStringLiteral("DATA GAGAL  DISIMPAN\n%1").arg(tx.error());
    // Counted after the commit, with the lock still in scope. Anything but exactly one row is
    // reported as a failure.
    const QVariant n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM SSBP WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDTRANS = ?trans"),
                                slipKey(run, kdtrans));
    return n.toInt() == 1 ? QStringLiteral("DATA TELAH DISIMPAN") : QStringLiteral("DATA GAGAL  DISIMPAN");
}

// Reads the row again and compares it with the boxes, so the print shows stored figures and never
// unsaved typing. The signatory is not part of the comparison.
recaps::Recap ssbpPrint(db::Connection& c, const recaps::Run& run, int kdtrans, const SsbpSlip& boxes, const QString& jabatan,
                        const QString& nama, const QString& nip) {
    recaps::Recap r;
    r.cursor = QStringLiteral("SSBP");
    r.layout = QStringLiteral("ssbp");
    db::ExecResult st;
    const db::ResultSet rs = c.query(QStringLiteral("SELECT * FROM SSBP WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind AND KDTRANS = ?trans LIMIT 1"),
                                     slipKey(run, kdtrans), &st);
    if (!st.ok) {
        r.error = st.error;
        return r;
    }
    SsbpSlip stored;
    readHeader(rs, &stored);
    if (!rs.isEmpty() && !rs.isNull(0, QStringLiteral("JMLSETOR"))) stored.jmlsetor = rs.money(0, QStringLiteral("JMLSETOR"));
    // simpanSsbp trims texts when it saves, so the boxes are trimmed the same way; otherwise a
    // trailing blank would make a saved slip look unsaved.
    SsbpSlip typed = boxes;
    for (const SsbpField& f : ssbpFields()) typed.*f.member = (typed.*f.member).trimmed();
    if (rs.isEmpty() || !(stored == typed)) {
        r.error = QStringLiteral("DATA BELUM DISIMPAN");
        return r;
    }
    r.rows = rs;
    // The column NPWP becomes the variable MNPWP, and so on. The signatory's variables follow the
    // loop, so they win over a column of the same name.
    for (const QString& col : rs.columns()) r.variables[QStringLiteral("M") + col] = report::Value::fromVariant(rs.value(0, col));
    r.variables[QStringLiteral("MJAB_KEPALA")] = report::Value::text(jabatan);
    r.variables[QStringLiteral("MNMKEPALA")] = report::Value::text(nama);
    r.variables[QStringLiteral("MNIPKEPALA")] = report::Value::text(nip);
    return r;
}

}  // namespace vendaro::treasury
