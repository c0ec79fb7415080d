/*
 * Reads, numbers, checks, saves and deletes payroll units (SKPD, satker, sub-units) and their
 * account codes over a connection the caller passes in. A save of an SKPD or satker first checks
 * code, name and field values, then opens a transaction, locks the code's row, inserts a minimal
 * row if none is stored, and fills the remaining columns with one UPDATE built from the field
 * list. Storing a new SKPD also copies the template accounts for it. Writers mostly report through
 * StoreOutcome, with a proposed next code when the wanted one is taken. Nothing is kept between
 * calls except the static field lists and the code pattern.
 */
#include "reference/tables/units.h"

#include <QRegularExpression>

#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::reference {

namespace {

// MySQL's error number for a duplicate key. The saves compare it with nativeError to tell a code
// that is already taken, which gets a new proposal, from other failures, which go to failedExec.
constexpr int kDuplicateKey = 1062;

// Sets only the message and the optional proposal, so a refusal relies on StoreOutcome starting
// out with ok false.
StoreOutcome refused(const QString& why, const QString& proposal = {}) {
    StoreOutcome o;
    o.error = why;
    o.proposal = proposal;
    return o;
}

// Used for statements that failed in the database, as opposed to input that was turned down;
// connectionLost lets the caller tell a dropped connection from an SQL error.
StoreOutcome failedExec(const db::ExecResult& st) {
    StoreOutcome o;
    o.error = st.error;
    o.connectionLost = db::isConnectionLost(st);
    return o;
}

StoreOutcome done(qint64 rows = 0) {
    StoreOutcome o;
    o.ok = true;
    o.rows = rows;
    return o;
}

// toInt gives 0 for a null value, so a result of 0 alone does not prove that no rows match; st has
// to be read to tell the two apart.
int countOf(db::Connection& conn, const QString& sql, const db::Params& p, db::ExecResult* st) {
    return conn.scalar(sql, p, st).toInt();
}

// A column missing from the map reads as an empty string, so the required checks in the saves
// treat an absent name the same as a blank one.
QString value(const Fields& f, const char* col) {
    auto it = f.find(QString::fromLatin1(col));
    return it == f.end() ? QString() : it->second;
}

// Takes row 0 only and copies just the columns named in defs, untrimmed. With no row the map stays
// empty, which is how readSkpd and readSatker show that a code was not found.
Fields rowFields(const db::ResultSet& rs, const std::vector<FieldDef>& defs) {
    Fields f;
    if (rs.isEmpty()) return f;
    for (const FieldDef& s : defs) f[QString::fromLatin1(s.column)] = rs.text(0, QString::fromLatin1(s.column));
    return f;
}

// The query must name its two columns KODE and NAMA, which is why the list queries alias them.
QList<QPair<QString, QString>> pairs(const db::ResultSet& rs) {
    QList<QPair<QString, QString>> out;
    for (int r = 0; r < rs.rowCount(); ++r) out.append({rs.text(r, "KODE").trimmed(), rs.text(r, "NAMA").trimmed()});
    return out;
}

// Columns a save writes, from the fields given (the key aside).
struct Assign {
    // Holds texts such as "KOTA = ?v0"; the value for v0 sits in params under that same name, so
    // the two lists must grow together.
    QStringList sets;
    db::Params params;
};
// Builds the SET list in the order of defs. Column names in the SQL come from defs and not from
// the keys of the caller's map, while values go in as parameters. With only KOTA and NPWP given,
// the result is "KOTA = ?v0" and "NPWP = ?v1". Columns listed in trimmed lose their outer spaces;
// the others are stored as given.
Assign assignments(const std::vector<FieldDef>& defs, const Fields& f, const QString& key, const QStringList& trimmed) {
    Assign a;
    int i = 0;
    for (const FieldDef& s : defs) {
        const QString col = QString::fromLatin1(s.column);
        if (col == key) continue;
        auto it = f.find(col);
        // A column the caller did not supply is left out of the UPDATE and keeps its stored value;
        // a column supplied as empty is overwritten.
        if (it == f.end()) continue;
        // The counter moves only for columns that are written, so names run v0, v1, v2 without
        // gaps. The callers add parameters called kode and ssbp, which cannot clash with these.
        const QString p = QStringLiteral("v%1").arg(i++);
        a.sets << QStringLiteral("%1 = ?%2").arg(col, p);
        a.params.push_back({p, trimmed.contains(col) ? it->second.trimmed() : it->second});
    }
    return a;
}

}  // namespace

// There is no ORDER BY, so the table is treated as holding a single row. When it is empty, found
// stays false, and callers test that before relying on the codes.
Ssbp firstSsbp(db::Connection& conn) {
    db::ResultSet rs = conn.query(QStringLiteral("SELECT KDSSBP, KDCABANG FROM SSBP_TBL LIMIT 1"));
    Ssbp s;
    if (rs.isEmpty()) return s;
    s.found = true;
    s.kdssbp = rs.text(0, "KDSSBP").trimmed();
    s.kdcabang = rs.text(0, "KDCABANG").trimmed();
    return s;
}

// Only the Kepala title uses the unit name, cut to 30 characters, so it is at most 37 long with
// its prefix. The last title is returned after the switch so that every path gives a value.
QString defaultTitle(Signatory s, const QString& unitName) {
    switch (s) {
    case Signatory::Kepala:
        return QStringLiteral("KEPALA ") + unitName.left(30);
    case Signatory::Bendahara:
        return QStringLiteral("BENDAHARA PENGELUARAN");
    case Signatory::PembuatDaftar:
        break;
    }
    return QStringLiteral("PEMBUAT DAFTAR GAJI");
}

// ---------------------------------------------------------------- SKPD_TBL

const std::vector<FieldDef>& skpdFields() {
    // This list drives both directions: readSkpd copies these columns into the map and saveSkpd
    // writes them through assignments. An entry must therefore match a real SKPD_TBL column, or
    // the UPDATE that includes it fails.
    static const std::vector<FieldDef> f = {
        {"KDSKPD", "Kode SKPD"},          {"NMSKPD", "Nama SKPD"},          {"NOTELP", "No.Telepon"},
        {"NOREK", "No.Rekening"},        {"NMKEPALA", "Nama Kepala"},      {"NIPKEPALA", "N i p Kepala"},
        {"JAB_KEPALA", "Nama Jabatan Kepala"}, {"NMBENDAHARA", "Bendahara"}, {"NIPBENDAHARA", "N i p Bendahara"},
        {"JAB_BENDAHARA", "Nama Jabatan Bendahara"}, {"NMPEMBUATDAFTAR", "Pembuat.Daftar"},
        {"NIPPEMBUATDAFTAR", "N i p Pembuat Daftar"}, {"JAB_PEMBUATDAFTAR", "Nama Jabatan Pembuat Daftar"},
        {"KOTA", "Kota"},                {"NPWP", "Nomor.N P W P"},
    };
    return f;
}

// Proposes the highest three-digit code plus one. Gaps are not reused: with 001 and 003 stored it
// gives 004. The code is not reserved, so saveSkpd still has to handle one that was taken in
// between.
Proposal nextSkpdCode(db::Connection& conn) {
    db::ExecResult st;
    // MAX compares text, which matches numeric order here because the pattern admits only codes of
    // exactly three digits.
    const QVariant top = conn.scalar(
        QStringLiteral("SELECT MAX(KDSKPD) FROM SKPD_TBL WHERE KDSKPD REGEXP '^[0-9]{3}$'"), {}, &st);
    Proposal p;
    if (!st.ok) {
        p.error = st.error;
        return p;
    }
    // MAX yields NULL when no code matches, so numbering starts at 001.
    const int n = top.isNull() ? 0 : top.toString().toInt();
    if (n >= 999) {
        p.error = QString::fromLatin1(kCodeFull);
        return p;
    }
    // Pads to three digits with zeros, so 14 stored as the top gives "015".
    p.code = QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0'));
    return p;
}

// An empty result means the code is accepted. "007" passes, while "7", "0071" and "000" are
// refused. The satker functions reuse this test for the SKPD part of their codes.
QString skpdCodeRefusal(const QString& code) {
    static const QRegularExpression three(QStringLiteral("^[0-9]{3}$"));
    if (!three.match(code).hasMatch() || code == QLatin1String("000")) return QStringLiteral("KODE SKPD HARUS 3 ANGKA, BUKAN 000");
    return {};
}

Fields readSkpd(db::Connection& conn, const QString& code) {
    return rowFields(conn.query(QStringLiteral("SELECT * FROM SKPD_TBL WHERE KDSKPD = ?kode"), {{"kode", code}}), skpdFields());
}

// isNew only decides whether an existing row is a clash. With isNew false and no stored row, the
// record is inserted all the same.
StoreOutcome saveSkpd(db::Connection& conn, const Fields& fields, bool isNew) {
    const QString code = value(fields, "KDSKPD").trimmed();
    if (QString r = skpdCodeRefusal(code); !r.isEmpty()) return refused(r);
    if (value(fields, "NMSKPD").trimmed().isEmpty()) return refused(QStringLiteral("NAMA SKPD HARUS DIISI"));
    if (QString r = fieldsRefusal(conn, QStringLiteral("SKPD_TBL"), skpdFields(), fields); !r.isEmpty()) return refused(r);
    const Ssbp ssbp = firstSsbp(conn);
    db::Transaction tx(conn);
    if (!tx.ok()) return refused(tx.error());
    db::ExecResult st;
    // FOR UPDATE holds a matching row until the transaction ends, so another save of the same code
    // waits. When nothing matches there may be no row to hold, and the INSERT below can still meet
    // a duplicate.
    const int stored = countOf(conn, QStringLiteral("SELECT COUNT(*) FROM SKPD_TBL WHERE KDSKPD = ?kode FOR UPDATE"), {{"kode", code}}, &st);
    if (!st.ok) return failedExec(st);
    if (isNew && stored) {
        // Rolls back before asking for the next code, which releases the lock and lets the MAX
        // query run outside this transaction's view of the table, where it can see codes committed
        // by others.
        tx.rollback();
        const Proposal next = nextSkpdCode(conn);
        return refused(next.code.isEmpty() ? QStringLiteral("KODE SKPD %1 SUDAH DIPAKAI\n%2").arg(code, next.error)
                                           : QStringLiteral("KODE SKPD %1 SUDAH DIPAKAI, KODE BERIKUTNYA %2").arg(code, next.code),
                       next.code);
    }
    if (!stored) {
        // Writes only the key, the SSBP code and the name; the UPDATE further down fills the rest
        // for new and existing rows alike. KDSSBP is not in skpdFields, so later saves leave it as
        // it was set here.
        st = conn.exec(QStringLiteral("INSERT INTO SKPD_TBL (KDSKPD, KDSSBP, NMSKPD) VALUES (?kode, ?ssbp, ?nama)"),
                       {{"kode", code}, {"ssbp", ssbp.kdssbp}, {"nama", value(fields, "NMSKPD")}});
        if (!st.ok && st.nativeError == kDuplicateKey) {  // taken by another workstation meanwhile
            tx.rollback();
            // If no further code can be proposed, the reason takes the place of the code in the
            // message and the proposal stays empty.
            const Proposal next = nextSkpdCode(conn);
            return refused(QStringLiteral("KODE SKPD %1 SUDAH DIPAKAI, KODE BERIKUTNYA %2").arg(code, next.code.isEmpty() ? next.error : next.code),
                           next.code);
        }
        if (!st.ok) return failedExec(st);
        // Account rows are keyed by SSBP and SKPD code, so they are copied only when an SSBP row
        // exists. A failure here returns before the commit, so the new SKPD is not committed
        // without its accounts.
        if (ssbp.found) {
            st = seedSkpdAccounts(conn, ssbp.kdssbp, code);
            if (!st.ok) return failedExec(st);
        }
    }
    // The key is left out of the SET list and used in the WHERE clause instead. Names and NIP
    // numbers of the three signatories are trimmed.
    Assign a = assignments(skpdFields(), fields, QStringLiteral("KDSKPD"),
                           {"NMKEPALA", "NIPKEPALA", "NMBENDAHARA", "NIPBENDAHARA", "NMPEMBUATDAFTAR", "NIPPEMBUATDAFTAR"});
    if (!a.sets.isEmpty()) {
        a.params.push_back({"kode", code});
        st = conn.exec(QStringLiteral("UPDATE SKPD_TBL SET %1 WHERE KDSKPD = ?kode").arg(a.sets.join(QStringLiteral(", "))), a.params);
        if (!st.ok) return failedExec(st);
    }
    if (!tx.commit()) return refused(tx.error());
    // Saves leave rows at 0; callers should look at ok to learn whether the save worked.
    return done();
}

// Refuses while the code is still used by employees, satkers, sub-unit links or FGAJI rows;
// otherwise it removes the SKPD along with its accounts and user access rows in one transaction.
StoreOutcome deleteSkpd(db::Connection& conn, const QString& code) {
    if (code.trimmed().isEmpty()) return refused(QStringLiteral("KODE SKPD HARUS DIISI"));
    db::ExecResult st;
    const db::Params p{{"kode", code}};
    int uses = 0;
    for (const char* sql : {"SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDSKPD = ?kode", "SELECT COUNT(*) FROM SATKER_TBL WHERE KDSKPD = ?kode",
                            "SELECT COUNT(*) FROM UPT WHERE KDSKPD = ?kode OR SUBSKPD = ?kode",
                            "SELECT COUNT(*) FROM FGAJI WHERE KDSKPD = ?kode"}) {
        // Adds up the matches over four tables. Two satkers and nothing else give 0 + 2 + 0 + 0 =
        // 2, which is enough to refuse. UPT is searched on both columns because an SKPD can appear
        // there as parent or as sub-unit.
        uses += countOf(conn, QString::fromLatin1(sql), p, &st);
        if (!st.ok) return failedExec(st);
    }
    if (uses) return refused(QString::fromLatin1(kUnitInUse));
    db::Transaction tx(conn);
    if (!tx.ok()) return refused(tx.error());
    st = conn.exec(QStringLiteral("DELETE FROM SKPD_TBL WHERE KDSKPD = ?kode"), p);
    if (!st.ok) return failedExec(st);
    // Kept now because st is overwritten by the deletes that follow; the caller gets the number of
    // SKPD_TBL rows, not of the dependent ones.
    const qint64 rows = st.rowsAffected;
    for (const char* sql : {"DELETE FROM AKUNSP2D WHERE KDSKPD = ?kode", "DELETE FROM USER_AKSES WHERE KDSKPD = ?kode"}) {
        st = conn.exec(QString::fromLatin1(sql), p);
        if (!st.ok) return failedExec(st);
    }
    if (!tx.commit()) return refused(tx.error());
    return done(rows);
}

db::ResultSet skpdExport(db::Connection& conn) {
    return conn.query(QStringLiteral("SELECT kdskpd, nmskpd, JAB_KEPALA, NMKEPALA, JAB_BENDAHARA, NMBENDAHARA FROM SKPD_TBL ORDER BY KDSKPD"));
}

// -------------------------------------------------------------- SATKER_TBL

const std::vector<FieldDef>& satkerFields() {
    static const std::vector<FieldDef> f = {
        {"KDSATKER", "Kode Satker"},     {"KDSKPD", "Kode SKPD"},          {"NMSATKER", "Nama Satker"},
        {"ALAMAT", "Alamat"},           {"NOTELP", "No.Telepon"},        {"NOREK", "No.Rekening"},
        {"NMKEPALA", "Kepala"},          {"NIPKEPALA", "N i p Kepala"},   {"NMBENDAHARA", "Bendahara"},
        {"NIPBENDAHARA", "N i p Bendahara"}, {"NMPEMBUATDAFTAR", "Pembt.Daftar"},
        {"NIPPEMBUATDAFTAR", "N i p Pembuat Daftar"}, {"KOTA", "Kota"},
        {"JAB_KEPALA", "Jabatan Kepala"}, {"JAB_BENDAHARA", "Jabatan Bendahara"},
        {"JAB_PEMBUATDAFTAR", "Jabatan Pemb..Daftar"}, {"NPWP", "N P W P"},
    };
    return f;
}

// Builds a 15-character code: "D", the 3-character branch code, the 3-character SSBP code, the
// SKPD code and a five-digit serial. With branch 001, SSBP 002 and SKPD 015, the first satker gets
// D00100201500001.
Proposal nextSatkerCode(db::Connection& conn, const QString& kdskpd) {
    Proposal p;
    if (skpdCodeRefusal(kdskpd.trimmed()).size()) {
        p.error = QStringLiteral("SKPD HARUS DIPILIH");
        return p;
    }
    const Ssbp s = firstSsbp(conn);
    // Both codes must be exactly three characters, since the serial and the SKPD part are later
    // found by position; a shorter one would shift them.
    if (!s.found || s.kdssbp.size() != 3 || s.kdcabang.size() != 3) {
        p.error = QStringLiteral("KODE SSBP / CABANG BELUM DIISI");
        return p;
    }
    db::ExecResult st;
    const QVariant top = conn.scalar(QStringLiteral("SELECT MAX(KDSATKER) FROM SATKER_TBL WHERE KDSKPD = ?skpd"), {{"skpd", kdskpd}}, &st);
    if (!st.ok) {
        p.error = st.error;
        return p;
    }
    // The serial starts at offset 10, after 1 + 3 + 3 + 3 characters. From D00100201500007 this
    // takes "00007", so the next serial is 00008. An SKPD without satkers starts at 00001.
    const int n = top.isNull() ? 0 : top.toString().mid(10, 5).toInt();
    if (n >= 99999) {
        p.error = QString::fromLatin1(kCodeFull);
        return p;
    }
    p.code = QStringLiteral("D") + s.kdcabang + s.kdssbp + kdskpd + QStringLiteral("%1").arg(n + 1, 5, 10, QLatin1Char('0'));
    return p;
}

// Offset 7 is where nextSatkerCode puts the SKPD code, so this ties a satker code to its SKPD:
// D00100201500001 is accepted for 015 and refused for 016.
QString satkerCodeRefusal(const QString& code, const QString& kdskpd) {
    if (skpdCodeRefusal(kdskpd).size()) return QStringLiteral("SKPD HARUS DIPILIH");
    if (code.size() != 15 || code.mid(7, 3) != kdskpd) return QStringLiteral("KODE SATKER HARUS 15 KARAKTER DARI SKPD %1").arg(kdskpd);
    return {};
}

Fields readSatker(db::Connection& conn, const QString& code) {
    return rowFields(conn.query(QStringLiteral("SELECT * FROM SATKER_TBL WHERE KDSATKER = ?kode"), {{"kode", code}}), satkerFields());
}

QList<QPair<QString, QString>> satkersOf(db::Connection& conn, const QString& kdskpd) {
    return pairs(conn.query(QStringLiteral("SELECT KDSATKER AS KODE, NMSATKER AS NAMA FROM SATKER_TBL WHERE KDSKPD = ?skpd ORDER BY KDSATKER"),
                            {{"skpd", kdskpd}}));
}

// Follows the same steps as saveSkpd, but the code must also fit the chosen SKPD, and no accounts
// are copied.
StoreOutcome saveSatker(db::Connection& conn, const Fields& fields, bool isNew) {
    const QString code = value(fields, "KDSATKER").trimmed(), skpd = value(fields, "KDSKPD").trimmed();
    if (QString r = satkerCodeRefusal(code, skpd); !r.isEmpty()) return refused(r);
    if (value(fields, "NMSATKER").trimmed().isEmpty()) return refused(QStringLiteral("NAMA SATKER HARUS DIISI"));
    if (QString r = fieldsRefusal(conn, QStringLiteral("SATKER_TBL"), satkerFields(), fields); !r.isEmpty()) return refused(r);
    const Ssbp ssbp = firstSsbp(conn);
    db::Transaction tx(conn);
    if (!tx.ok()) return refused(tx.error());
    db::ExecResult st;
    const int stored = countOf(conn, QStringLiteral("SELECT COUNT(*) FROM SATKER_TBL WHERE KDSATKER = ?kode FOR UPDATE"), {{"kode", code}}, &st);
    if (!st.ok) return failedExec(st);
    if (isNew && stored) {
        tx.rollback();
        // The proposal stays within the same SKPD. It can fail for more reasons than a full range,
        // such as incomplete SSBP codes, and that reason is then shown to the user.
        const Proposal next = nextSatkerCode(conn, skpd);
        return refused(next.code.isEmpty() ? QStringLiteral("KODE SATKER %1 SUDAH DIPAKAI\n%2").arg(code, next.error)
                                           : QStringLiteral("KODE SATKER %1 SUDAH DIPAKAI, KODE BERIKUTNYA %2").arg(code, next.code),
                       next.code);
    }
    if (!stored) {
        // The KDDATI columns get fixed starting values here. They are not in satkerFields, so the
        // UPDATE below does not touch them.
        st = conn.exec(QStringLiteral("INSERT INTO SATKER_TBL (KDSATKER, KDSKPD, KDDATI1, KDDATI2, KDDATI3, KDDATI4) "
                                      "VALUES (?kode, ?skpd, '00', '00', '00', '000')"),
                       {{"kode", code}, {"skpd", skpd}});
        if (!st.ok && st.nativeError == kDuplicateKey) {  // taken by another workstation meanwhile
            tx.rollback();
            const Proposal next = nextSatkerCode(conn, skpd);
            return refused(QStringLiteral("KODE SATKER %1 SUDAH DIPAKAI, KODE BERIKUTNYA %2").arg(code, next.code.isEmpty() ? next.error : next.code),
                           next.code);
        }
        if (!st.ok) return failedExec(st);
    }
    Assign a = assignments(satkerFields(), fields, QStringLiteral("KDSATKER"), {});
    // KDSSBP is not an editable field, so it is added by hand. Unlike saveSkpd, which sets it on
    // insert only, each satker save writes the current SSBP code again.
    a.sets << QStringLiteral("KDSSBP = ?ssbp");
    a.params.push_back({"ssbp", ssbp.kdssbp});
    a.params.push_back({"kode", code});
    st = conn.exec(QStringLiteral("UPDATE SATKER_TBL SET %1 WHERE KDSATKER = ?kode").arg(a.sets.join(QStringLiteral(", "))), a.params);
    if (!st.ok) return failedExec(st);
    if (!tx.commit()) return refused(tx.error());
    return done();
}

StoreOutcome deleteSatker(db::Connection& conn, const QString& code) {
    if (code.trimmed().isEmpty()) return refused(QStringLiteral("KODE SATKER HARUS DIISI"));
    db::ExecResult st;
    const db::Params p{{"kode", code}};
    int uses = 0;
    // Only employees and FGAJI rows block the removal of a satker; the counts are added up as in
    // deleteSkpd.
    for (const char* sql : {"SELECT COUNT(*) FROM MSTPEGAWAI WHERE KDSATKER = ?kode", "SELECT COUNT(*) FROM FGAJI WHERE KDSATKER = ?kode"}) {
        uses += countOf(conn, QString::fromLatin1(sql), p, &st);
        if (!st.ok) return failedExec(st);
    }
    if (uses) return refused(QString::fromLatin1(kUnitInUse));
    st = conn.exec(QStringLiteral("DELETE FROM SATKER_TBL WHERE KDSATKER = ?kode"), p);
    if (!st.ok) return failedExec(st);
    return done(st.rowsAffected);
}

db::ResultSet satkerExport(db::Connection& conn) {
    // The inner join leaves out satkers whose KDSKPD has no row in SKPD_TBL. Rows are grouped by
    // SKPD through the sort order.
    return conn.query(QStringLiteral("SELECT k.kdskpd, k.nmskpd, s.kdsatker, s.nmsatker, s.JAB_KEPALA, s.NMKEPALA, s.JAB_BENDAHARA, "
                                     "s.NMBENDAHARA FROM SATKER_TBL s JOIN SKPD_TBL k ON k.KDSKPD = s.KDSKPD ORDER BY k.KDSKPD, s.KDSATKER"));
}

// ---------------------------------------------------------------------- UPT

QList<QPair<QString, QString>> subUnits(db::Connection& conn, const QString& parent) {
    // Names come from SKPD_TBL because a sub-unit in UPT is itself an SKPD; a link whose SKPD no
    // longer exists is not listed.
    return pairs(conn.query(QStringLiteral("SELECT u.SUBSKPD AS KODE, k.NMSKPD AS NAMA FROM UPT u JOIN SKPD_TBL k ON k.KDSKPD = u.SUBSKPD "
                                           "WHERE u.KDSKPD = ?induk ORDER BY u.SUBSKPD"),
                            {{"induk", parent}}));
}

// An SKPD that is already a sub-unit may not become a parent. An empty result means it may.
QString parentRefusal(db::Connection& conn, const QString& code) {
    if (conn.scalar(QStringLiteral("SELECT COUNT(*) FROM UPT WHERE SUBSKPD = ?kode"), {{"kode", code}}).toInt())
        return QStringLiteral("DATA SKPD SUDAH ADA DALAM SUB SKPD");
    return {};
}

// Keeps UPT one level deep, with one parent per sub-unit. If 010 already has sub-unit 011, then
// adding 012 under 011, 010 under 009, or 011 under 020 is refused.
StoreOutcome addSubUnit(db::Connection& conn, const QString& parent, const QString& sub) {
    const QString p = parent.trimmed(), s = sub.trimmed();
    if (p.isEmpty()) return refused(QStringLiteral("DATA SKPD HARUS DIISI"));
    if (s.isEmpty()) return refused(QStringLiteral("KODE SUB SKPD HARUS DI ISI"));
    if (s == p) return refused(QStringLiteral("SUB SKPD TIDAK BOLEH SAMA DENGAN SKPD INDUK"));
    db::ExecResult st;
    // A zero count has two causes, and st separates them: an unknown SKPD is refused with a
    // message, a failed query is reported as a database error.
    if (!countOf(conn, QStringLiteral("SELECT COUNT(*) FROM SKPD_TBL WHERE KDSKPD = ?kode"), {{"kode", s}}, &st))
        return st.ok ? refused(QStringLiteral("KODE SKPD %1 TIDAK ADA").arg(s)) : failedExec(st);
    if (QString r = parentRefusal(conn, p); !r.isEmpty()) return refused(r);
    if (countOf(conn, QStringLiteral("SELECT COUNT(*) FROM UPT WHERE KDSKPD = ?kode"), {{"kode", s}}, &st))
        return refused(QStringLiteral("SKPD %1 MEMPUNYAI SUB SKPD SENDIRI").arg(s));
    // MIN without GROUP BY returns one row even when nothing matches, with NULL in it, so a
    // non-null value names another parent. The requested parent is excluded so that repeating an
    // existing link is not refused here.
    const QVariant other = conn.scalar(QStringLiteral("SELECT MIN(KDSKPD) FROM UPT WHERE SUBSKPD = ?kode AND KDSKPD <> ?induk"),
                                       {{"kode", s}, {"induk", p}}, &st);
    if (!st.ok) return failedExec(st);
    if (!other.isNull()) return refused(QStringLiteral("SKPD SUDAH MENJADI SUB SKPD DARI %1").arg(other.toString().trimmed()));
    // The update assigns the column to itself, so a link that already exists under a unique key
    // counts as success and changes nothing.
    st = conn.exec(QStringLiteral("INSERT INTO UPT (KDSKPD, SUBSKPD) VALUES (?induk, ?kode) ON DUPLICATE KEY UPDATE KDSKPD = KDSKPD"),
                   {{"induk", p}, {"kode", s}});
    if (!st.ok) return failedExec(st);
    return done(st.rowsAffected);
}

// Removing a link that does not exist still succeeds, with rows at 0.
StoreOutcome removeSubUnit(db::Connection& conn, const QString& parent, const QString& sub) {
    const db::ExecResult st =
        conn.exec(QStringLiteral("DELETE FROM UPT WHERE KDSKPD = ?induk AND SUBSKPD = ?kode"), {{"induk", parent}, {"kode", sub}});
    if (!st.ok) return failedExec(st);
    return done(st.rowsAffected);
}

// ------------------------------------------------------------------ SUBSKPD

QList<QPair<QString, QString>> subSkpds(db::Connection& conn, const QString& kdskpd) {
    return pairs(conn.query(QStringLiteral("SELECT SUBSKPD AS KODE, NMSUBSKPD AS NAMA FROM SUBSKPD WHERE KDSKPD = ?skpd ORDER BY SUBSKPD"),
                            {{"skpd", kdskpd}}));
}

// Numbers run separately within each SKPD, so the same sub code can occur under several of them.
// Codes that are not three digits are ignored: with 001, 002 and A01 stored, the proposal is 003.
Proposal nextSubSkpdCode(db::Connection& conn, const QString& kdskpd) {
    Proposal p;
    if (kdskpd.trimmed().isEmpty()) {
        p.error = QStringLiteral("DATA SKPD HARUS DIISI");
        return p;
    }
    db::ExecResult st;
    const QVariant top = conn.scalar(
        QStringLiteral("SELECT MAX(SUBSKPD) FROM SUBSKPD WHERE KDSKPD = ?skpd AND SUBSKPD REGEXP '^[0-9]{3}$'"), {{"skpd", kdskpd}}, &st);
    if (!st.ok) {
        p.error = st.error;
        return p;
    }
    const int n = top.isNull() ? 0 : top.toString().toInt();
    if (n >= 999) {
        p.error = QString::fromLatin1(kCodeFull);
        return p;
    }
    p.code = QStringLiteral("%1").arg(n + 1, 3, 10, QLatin1Char('0'));
    return p;
}

// A code that already exists under the SKPD returns ok with 0 rows and keeps its stored name, so
// this cannot be used to rename. Callers can tell a real insert by the row count.
StoreOutcome addSubSkpd(db::Connection& conn, const QString& kdskpd, const QString& code, const QString& name) {
    if (kdskpd.trimmed().isEmpty()) return refused(QStringLiteral("DATA SKPD HARUS DIISI"));
    if (code.trimmed().isEmpty() || name.trimmed().isEmpty()) return refused(QStringLiteral("KODE SUB SKPD HARUS DI ISI"));
    if (QString r = fieldsRefusal(conn, QStringLiteral("SUBSKPD"), {{"SUBSKPD", "Kode Sub SKPD"}, {"NMSUBSKPD", "Nama Sub SKPD"}},
                                  {{"SUBSKPD", code.trimmed()}, {"NMSUBSKPD", name.trimmed()}});
        !r.isEmpty())
        return refused(r);
    db::ExecResult st;
    if (countOf(conn, QStringLiteral("SELECT COUNT(*) FROM SUBSKPD WHERE KDSKPD = ?skpd AND SUBSKPD = ?kode"),
                {{"skpd", kdskpd}, {"kode", code.trimmed()}}, &st))
        return done(0);
    if (!st.ok) return failedExec(st);
    st = conn.exec(QStringLiteral("INSERT INTO SUBSKPD (KDSKPD, SUBSKPD, NMSUBSKPD) VALUES (?skpd, ?kode, ?nama)"),
                   {{"skpd", kdskpd}, {"kode", code.trimmed()}, {"nama", name.trimmed()}});
    if (!st.ok) return failedExec(st);
    return done(st.rowsAffected);
}

// Deletes the sub SKPD and clears it from the satkers in one transaction, so that no satker is
// left pointing at a removed code. Both statements also match on KDSKPD because sub codes repeat
// between SKPDs.
StoreOutcome removeSubSkpd(db::Connection& conn, const QString& kdskpd, const QString& code) {
    db::Transaction tx(conn);
    if (!tx.ok()) return refused(tx.error());
    const db::Params p{{"skpd", kdskpd}, {"kode", code}};
    db::ExecResult st = conn.exec(QStringLiteral("DELETE FROM SUBSKPD WHERE KDSKPD = ?skpd AND SUBSKPD = ?kode"), p);
    if (!st.ok) return failedExec(st);
    // Saved before st is reused, so the result counts removed SUBSKPD rows and not the satkers
    // that were unlinked.
    const qint64 rows = st.rowsAffected;
    st = conn.exec(QStringLiteral("UPDATE SATKER_TBL SET SUBSKPD = NULL WHERE KDSKPD = ?skpd AND SUBSKPD = ?kode"), p);
    if (!st.ok) return failedExec(st);
    if (!tx.commit()) return refused(tx.error());
    return done(rows);
}

QList<QPair<QString, QString>> satkersOfSubSkpd(db::Connection& conn, const QString& kdskpd, const QString& code) {
    return pairs(conn.query(QStringLiteral("SELECT KDSATKER AS KODE, NMSATKER AS NAMA FROM SATKER_TBL WHERE KDSKPD = ?skpd AND SUBSKPD = ?kode "
                                           "ORDER BY KDSATKER"),
                            {{"skpd", kdskpd}, {"kode", code}}));
}

// A satker holds its sub SKPD in a single column, so linking it replaces an earlier link.
StoreOutcome linkSatkerToSubSkpd(db::Connection& conn, const QString& kdsatker, const QString& code) {
    if (kdsatker.trimmed().isEmpty()) return refused(QStringLiteral("DATA SATKER HARUS DIISI"));
    if (code.trimmed().isEmpty()) return refused(QStringLiteral("DATA SUB SKPD HARUS DIISI"));
    const db::ExecResult st =
        conn.exec(QStringLiteral("UPDATE SATKER_TBL SET SUBSKPD = ?kode WHERE KDSATKER = ?satker"), {{"kode", code}, {"satker", kdsatker}});
    if (!st.ok) return failedExec(st);
    return done(st.rowsAffected);
}

// ----------------------------------------------------------------- accounts

namespace {
std::vector<AccountRow> accounts(const db::ResultSet& rs) {
    std::vector<AccountRow> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        out.push_back({static_cast<int>(rs.integer(r, "KDTRANS")), rs.text(r, "KDAKUN"), rs.text(r, "NMAKUN")});
    return out;
}
// KDTRANS identifies the account line and is not editable, so a value of 0 or less is taken as no
// line chosen. The two text fields go through the same column check as the unit forms.
QString accountRefusal(db::Connection& conn, const QString& table, const AccountRow& row) {
    if (row.kdtrans <= 0) return QStringLiteral("PILIH BARIS KODE AKUN");
    return fieldsRefusal(conn, table, {{"KDAKUN", "Kode Perkiraan"}, {"NMAKUN", "Nama Perkiraan"}},
                         {{"KDAKUN", row.kdakun}, {"NMAKUN", row.nmakun}});
}
}  // namespace

std::vector<AccountRow> skpdAccounts(db::Connection& conn, const QString& kdssbp, const QString& kdskpd) {
    return accounts(conn.query(QStringLiteral("SELECT KDTRANS, KDAKUN, NMAKUN FROM AKUNSP2D WHERE KDSSBP = ?ssbp AND KDSKPD = ?skpd "
                                              "ORDER BY KDTRANS"),
                               {{"ssbp", kdssbp}, {"skpd", kdskpd}}));
}

// Changes an existing account line only; it does not create one. The lines themselves come from
// seedSkpdAccounts.
StoreOutcome saveSkpdAccount(db::Connection& conn, const QString& kdssbp, const QString& kdskpd, const AccountRow& row) {
    if (QString r = accountRefusal(conn, QStringLiteral("AKUNSP2D"), row); !r.isEmpty()) return refused(r);
    const db::ExecResult st = conn.exec(
        QStringLiteral("UPDATE AKUNSP2D SET KDAKUN = ?akun, NMAKUN = ?nama WHERE KDSSBP = ?ssbp AND KDSKPD = ?skpd AND KDTRANS = ?trans"),
        {{"akun", row.kdakun}, {"nama", row.nmakun}, {"ssbp", kdssbp}, {"skpd", kdskpd}, {"trans", row.kdtrans}});
    if (!st.ok) return failedExec(st);
    // MySQL can report 0 affected rows when the new values equal the stored ones, so the row count
    // cannot show that a line is missing. This lookup separates an unchanged line, which is a
    // success, from one that does not exist.
    const int there = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM AKUNSP2D WHERE KDSSBP = ?ssbp AND KDSKPD = ?skpd AND KDTRANS = ?trans"),
                                  {{"ssbp", kdssbp}, {"skpd", kdskpd}, {"trans", row.kdtrans}})
                          .toInt();
    if (!there) return refused(QStringLiteral("DATA TIDAK DITEMUKAN"));
    return done(st.rowsAffected);
}

std::vector<AccountRow> templateAccounts(db::Connection& conn) {
    return accounts(conn.query(QStringLiteral("SELECT KDTRANS, KDAKUN, NMAKUN FROM AKUN_TBL ORDER BY KDTRANS")));
}

// Unlike saveSkpdAccount, this adds the line when its KDTRANS is new. Only the template changes:
// SKPDs that already have accounts keep their own copies.
StoreOutcome saveTemplateAccount(db::Connection& conn, const AccountRow& row) {
    if (QString r = accountRefusal(conn, QStringLiteral("AKUN_TBL"), row); !r.isEmpty()) return refused(r);
    // MySQL counts an insert here as 1 row and an update that changes values as 2, so the returned
    // number is not a count of account lines.
    const db::ExecResult st = conn.exec(
        QStringLiteral("INSERT INTO AKUN_TBL (KDTRANS, KDAKUN, NMAKUN) VALUES (?trans, ?akun, ?nama) "
                       "ON DUPLICATE KEY UPDATE KDAKUN = VALUES(KDAKUN), NMAKUN = VALUES(NMAKUN)"),
        {{"trans", row.kdtrans}, {"akun", row.kdakun}, {"nama", row.nmakun}});
    if (!st.ok) return failedExec(st);
    return done(st.rowsAffected);
}

// Copies the template only when the SSBP and SKPD pair has no accounts at all. With 12 template
// lines, a new SKPD gets 12 rows, and a second call adds none; a pair that has even one line is
// left as it is. A NULL account code is stored as an empty string. It opens no transaction of its
// own, so within saveSkpd it belongs to the one already running.
db::ExecResult seedSkpdAccounts(db::Connection& conn, const QString& kdssbp, const QString& kdskpd) {
    return conn.exec(QStringLiteral("INSERT INTO AKUNSP2D (KDSSBP, KDSKPD, KDTRANS, KDAKUN, NMAKUN) "
                                    "SELECT ?ssbp, ?skpd, KDTRANS, COALESCE(KDAKUN, ''), NMAKUN FROM AKUN_TBL "
                                    "WHERE NOT EXISTS (SELECT 1 FROM AKUNSP2D WHERE KDSSBP = ?ssbp AND KDSKPD = ?skpd)"),
                     {{"ssbp", kdssbp}, {"skpd", kdskpd}});
}

}  // namespace vendaro::reference
