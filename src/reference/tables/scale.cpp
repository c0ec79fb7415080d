/*
 * Maintains the basic salary scale in GAPOK_TBL and copies its newest values to the employees in
 * MSTPEGAWAI. A scale row is addressed by date, group, rank and MASKER; saving and deleting check
 * that key with scaleKeyRefusal before any SQL runs. The bulk update works in two steps:
 * planBulkUpdate fixes the dates and counts the employees for the question, and runBulkUpdate then
 * writes using the dates of that same plan.
 */
#include "reference/tables/scale.h"

#include "platform/db/transaction.h"

namespace vendaro::reference {

namespace {

// Carries a statement's result over to the outcome the screens use. It also serves transaction
// errors, which are passed in as a failed result with no rows.
StoreOutcome fromExec(const db::ExecResult& st) {
    StoreOutcome out;
    out.ok = st.ok;
    out.error = st.error;
    out.connectionLost = db::isConnectionLost(st);
    out.rows = st.rowsAffected;
    return out;
}

// Pairs a KDPANGKAT code with the column name it gets in scalePivot. The order here is the order
// of the pivot's columns.
const char* const kGrades[][2] = {{"1A", "IA"},   {"1B", "IB"},   {"1C", "IC"},   {"1D", "ID"},   {"2A", "IIA"},  {"2B", "IIB"},
                                  {"2C", "IIC"},  {"2D", "IID"},  {"3A", "IIIA"}, {"3B", "IIIB"}, {"3C", "IIIC"}, {"3D", "IIID"},
                                  {"4A", "IVA"},  {"4B", "IVB"},  {"4C", "IVC"},  {"4D", "IVD"},  {"4E", "IVE"}};

// Employees the bulk update writes, as a join on the newest scale.
const char* const kBulkJoin =
    "FROM MSTPEGAWAI P JOIN GAPOK_TBL G ON G.TMT_GAPOK = ?t AND G.KDKELOMPOK = 1 AND G.KDPANGKAT = P.KDPANGKAT "
    "AND G.MASKER = P.MASKER "
    "WHERE P.KDSTAPEG IS NOT NULL AND P.KDSTAPEG <> 1 AND (P.TMTSTOP IS NULL OR ?g IS NULL OR P.TMTSTOP > ?g)";

}  // namespace

QList<QDate> scaleDates(db::Connection& conn, int kelompok) {
    // A scale has many rows per date, hence DISTINCT; the newest date comes first.
    db::ResultSet rs = conn.query(
        QStringLiteral("SELECT DISTINCT TMT_GAPOK FROM GAPOK_TBL WHERE KDKELOMPOK = ?kel ORDER BY TMT_GAPOK DESC"), {{"kel", kelompok}});
    QList<QDate> out;
    for (int r = 0; r < rs.rowCount(); ++r)
        if (rs.date(r, "TMT_GAPOK").isValid()) out << rs.date(r, "TMT_GAPOK");
    return out;
}

QStringList scaleRanks(db::Connection& conn, int kelompok) {
    // Ranks are compared as text, so '4E' sorts below '5A' and belongs to the first group. Any
    // group other than 2 gets the ranks below '5A'.
    const QString cond = kelompok == 2 ? QStringLiteral("KDPANGKAT >= '5A'") : QStringLiteral("KDPANGKAT < '5A'");
    db::ResultSet rs = conn.query(QStringLiteral("SELECT KDPANGKAT FROM PANGKAT_TBL WHERE %1 ORDER BY KDPANGKAT").arg(cond));
    QStringList out;
    for (int r = 0; r < rs.rowCount(); ++r) out << rs.text(r, "KDPANGKAT").trimmed();
    return out;
}

std::vector<ScaleLine> scaleLines(db::Connection& conn, const QDate& tmt, int kelompok, const QString& pangkat) {
    db::ResultSet rs = conn.query(QStringLiteral("SELECT MASKER, NILAI_BAWAH FROM GAPOK_TBL WHERE TMT_GAPOK = ?tgl AND "
                                                 "KDKELOMPOK = ?kel AND KDPANGKAT = ?pangkat ORDER BY MASKER"),
                                  {{"tgl", tmt}, {"kel", kelompok}, {"pangkat", pangkat}});
    std::vector<ScaleLine> out;
    for (int r = 0; r < rs.rowCount(); ++r) out.push_back({static_cast<int>(rs.integer(r, "MASKER")), rs.money(r, "NILAI_BAWAH")});
    return out;
}

QString scaleKeyRefusal(const ScaleKey& k) {
    // Group, date and rank are checked together under one message, and a rank made only of blanks
    // counts as not chosen.
    if ((k.kelompok != 1 && k.kelompok != 2) || !k.tmt.isValid() || k.pangkat.trimmed().isEmpty())
        return QStringLiteral("KELOMPOK, TMT BERLAKU DAN PANGKAT HARUS DIPILIH");
    // Both ends are allowed: 0 and 99 pass, -1 and 100 do not.
    if (k.masker < 0 || k.masker > 99) return QStringLiteral("MASA KERJA TIDAK VALID");
    return {};
}

StoreOutcome saveScaleRow(db::Connection& conn, const ScaleKey& k, int64_t nilai) {
    StoreOutcome out;
    out.error = scaleKeyRefusal(k);
    // The amount is tested only if the key was accepted, so the key's message comes first. The
    // limit allows nine digits, and 0 is accepted.
    if (out.error.isEmpty() && (nilai < 0 || nilai > 999999999)) out.error = QStringLiteral("GAJI POKOK TIDAK VALID");
    if (!out.error.isEmpty()) return out;
    // Update the key's row first and insert only when there is none: an older
    // GAPOK_TBL may lack the primary key that would turn an insert into an update.
    const db::Params key{{"masker", k.masker}, {"tgl", k.tmt}, {"pangkat", k.pangkat.trimmed()}, {"kel", k.kelompok},
                         {"nilai", qlonglong(nilai)}};
    const QString where = QStringLiteral("TMT_GAPOK = ?tgl AND KDKELOMPOK = ?kel AND KDPANGKAT = ?pangkat AND MASKER = ?masker");
    // The count and the write must share one transaction, since the lock taken by FOR UPDATE lasts
    // only until it ends.
    db::Transaction tx(conn);
    if (!tx.ok()) return fromExec({false, 0, tx.error()});
    db::ExecResult st;
    const int stored = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM GAPOK_TBL WHERE %1 FOR UPDATE").arg(where), key, &st).toInt();
    // Without this check a failed count would read as 0 and lead to an insert.
    if (!st.ok) return fromExec(st);
    // NILAI_BAWAH and NILAI_ATAS both receive the same amount, on update and on insert alike.
    st = stored ? conn.exec(QStringLiteral("UPDATE GAPOK_TBL SET NILAI_BAWAH = ?nilai, NILAI_ATAS = ?nilai WHERE %1").arg(where), key)
                : conn.exec(QStringLiteral("INSERT INTO GAPOK_TBL (MASKER, TMT_GAPOK, KDPANGKAT, KDKELOMPOK, NILAI_BAWAH, NILAI_ATAS) "
                                           "VALUES (?masker, ?tgl, ?pangkat, ?kel, ?nilai, ?nilai)"),
                            key);
    if (!st.ok) return fromExec(st);
    // `st` still says ok when the commit fails, so the outcome is built from the transaction's
    // error instead.
    if (!tx.commit()) return fromExec({false, 0, tx.error()});
    return fromExec(st);
}

StoreOutcome deleteScaleRow(db::Connection& conn, const ScaleKey& k) {
    StoreOutcome out;
    out.error = scaleKeyRefusal(k);
    if (!out.error.isEmpty()) return out;
    // Deleting a key that has no row succeeds with rows = 0.
    return fromExec(conn.exec(QStringLiteral("DELETE FROM GAPOK_TBL WHERE TMT_GAPOK = ?tgl AND KDKELOMPOK = ?kel AND "
                                             "KDPANGKAT = ?pangkat AND MASKER = ?masker"),
                              {{"tgl", k.tmt}, {"kel", k.kelompok}, {"pangkat", k.pangkat.trimmed()}, {"masker", k.masker}}));
}

db::ResultSet scalePivot(db::Connection& conn, const QDate& tmt) {
    QString sql = QStringLiteral("SELECT TMT_GAPOK, MASKER");
    // Each grade becomes one summed column. Rows of other grades add 0, so with one row per key
    // the sum is simply that grade's NILAI_BAWAH, and a grade without a row for this MASKER shows
    // 0.
    for (const auto& g : kGrades)
        sql += QStringLiteral(", SUM(CASE WHEN KDPANGKAT = '%1' THEN NILAI_BAWAH ELSE 0 END) AS %2")
                   .arg(QString::fromLatin1(g[0]), QString::fromLatin1(g[1]));
    sql += QStringLiteral(" FROM GAPOK_TBL WHERE TMT_GAPOK = ?tgl AND KDKELOMPOK = 1 GROUP BY TMT_GAPOK, MASKER ORDER BY MASKER");
    return conn.query(sql, {{"tgl", tmt}});
}

BulkPlan planBulkUpdate(db::Connection& conn) {
    BulkPlan p;
    // Shared by all three queries: each runs only if the one before succeeded, so the plan ends
    // with the first error.
    db::ExecResult st;
    p.newest = db::valueDate(conn.scalar(QStringLiteral("SELECT MAX(TMT_GAPOK) FROM GAPOK_TBL WHERE KDKELOMPOK = 1"), {}, &st));
    if (st.ok)
        p.lastSalary = db::valueDate(conn.scalar(QStringLiteral("SELECT MAX(TGLGAJI) FROM FGAJI WHERE KDJNSTRANS IN (1, 2)"), {}, &st));
    // Without a scale for group 1 the count is skipped. With no salary date a null date is bound,
    // which makes `?g IS NULL` true and switches off the TMTSTOP test. Otherwise an employee whose
    // TMTSTOP equals the last salary date is left out, and one stopping a day later is counted.
    if (st.ok && p.newest.isValid())
        p.employees = conn.scalar(QStringLiteral("SELECT COUNT(*) ") + QLatin1String(kBulkJoin),
                                  {{"t", p.newest}, {"g", p.lastSalary.isValid() ? QVariant(p.lastSalary) : QVariant(QMetaType(QMetaType::QDate))}},
                                  &st)
                          .toInt();
    p.ok = st.ok;
    p.error = st.error;
    return p;
}

// Expects a plan whose `newest` is valid; otherwise the date in the question is blank.
QString bulkQuestion(const BulkPlan& p) {
    return QStringLiteral("UPDATE GAJI POKOK %1 PEGAWAI DARI TABEL TMT %2 ?").arg(p.employees).arg(dayText(p.newest));
}

StoreOutcome runBulkUpdate(db::Connection& conn, const BulkPlan& p, const std::function<void(int)>& progress) {
    StoreOutcome out;
    // Returns before the first progress call, so a caller cannot count on seeing 0 or 100.
    if (!p.newest.isValid()) {
        out.ok = true;  // no scale of group 1: nobody to update
        return out;
    }
    // Progress has only two marks, 0 before the work and 100 after the commit, because a single
    // statement does the whole update. The callback may be empty.
    if (progress) progress(0);
    db::Transaction tx(conn);
    if (!tx.ok()) {
        out.error = tx.error();
        return out;
    }
    // Repeats the join and conditions of kBulkJoin, because SET has to stand between them. A
    // change to one must be made in the other, or the question would name a different number of
    // employees than the update selects.
    const db::ExecResult st = conn.exec(
        QStringLiteral("UPDATE MSTPEGAWAI P JOIN GAPOK_TBL G ON G.TMT_GAPOK = ?t AND G.KDKELOMPOK = 1 AND G.KDPANGKAT = P.KDPANGKAT "
                       "AND G.MASKER = P.MASKER SET P.GAPOK = G.NILAI_BAWAH, P.TMTTABEL = ?t "
                       "WHERE P.KDSTAPEG IS NOT NULL AND P.KDSTAPEG <> 1 AND (P.TMTSTOP IS NULL OR ?g IS NULL OR P.TMTSTOP > ?g)"),
        {{"t", p.newest}, {"g", p.lastSalary.isValid() ? QVariant(p.lastSalary) : QVariant(QMetaType(QMetaType::QDate))}});
    out = fromExec(st);
    if (!st.ok) return out;
    if (!tx.commit()) {
        // The successful UPDATE has already set ok to true, so a failed commit has to take it
        // back.
        out.ok = false;
        out.error = tx.error();
        return out;
    }
    if (progress) progress(100);
    return out;
}

}  // namespace vendaro::reference
