/*
 * Computes the pay an employee is owed for a range of months, and stores, deletes, sums and lists
 * such rows in FGAJI_SUSULAN. computeOwedMonths checks the request, runs the pay engine once a
 * month and returns rows and totals, or a refusal text. storeOwedMonths then writes those rows, so
 * it has to follow a computation that was not refused. The computation works in the shared
 * state.engine and leaves the last month's values there. Column lists defined here tie the engine
 * values, the SQL and the totals together.
 */
#include "backpay/susulan/owedmonths.h"

#include "payroll/dbtariffs.h"
#include "payroll/engine.h"
#include "payroll/runs/payrollline.h"
#include "payroll/runs/unitviews.h"
#include "platform/db/transaction.h"

namespace vendaro::backpay {

namespace {

// The master columns each owed month is computed from.
const QStringList& masterColumns() {
    // These names form the SELECT in computeOwedMonths, whose row is copied into the engine, so a
    // further master value needed for a month has to be added here.
    static const QStringList cols = {
        "NIP", "NAMA", "GLRDEPAN", "GLRBELAKANG", "KDJENKEL", "TGLLHR", "KDSTAWIN", "JISTRI", "PSEWA", "JANAK",
        "KDSTAPEG", "TMTSTOP", "KDPANGKAT", "MASKER", "GAPOK", "PRSNGAPOK", "TMTTABEL", "KDESELON", "KDFUNGSI",
        "KDGURU", "KDSTRUK", "KDBERAS", "KDLANGKA", "KDTERPENCIL", "KDTKD", "KDTJKHUSUS", "KDKORPRI", "KDKOPERASI",
        "KDIRDHATA", "NODOSIR", "KDSSBP", "KDSKPD", "KDSATKER", "NPWP", "NIPLAMA", "KDHITUNG", "KODEBYR", "NOREK",
        "CATATAN"};
    return cols;
}

// TGLRENCANA and NU come last because computeOwedMonths appends their values after the engine's
// own. Values are bound by position, so both orders must change together.
QStringList susulanColumns() {
    QStringList cols = payroll::payrollColumns();
    cols << QStringLiteral("TGLRENCANA") << QStringLiteral("NU");
    return cols;
}

std::vector<QDate> monthsIn(db::Connection& c, const QString& sql, const db::Params& p) {
    std::vector<QDate> out;
    const db::ResultSet rs = c.query(sql, p);
    for (int r = 0; r < rs.rowCount(); ++r) out.push_back(rs.date(r, "TGLGAJI"));
    return out;
}

}  // namespace

QStringList susulanReasons() {
    return {QStringLiteral("Calon Pegawai (CPNS)"), QStringLiteral("Pegawai Pindahan"),
            QStringLiteral("Gaji Tidak Di bayar")};
}

// Each name serves twice: as a column of FGAJI_SUSULAN in storedSusulan and, with M in front, as
// an engine variable in computeOwedMonths. GAPOK is read as MGAPOK, so a new entry must exist in
// both places.
const QStringList& susulanTotalColumns() {
    static const QStringList cols = {"GAPOK",  "TJISTRI", "TJANAK", "TJTPP",    "TJESELON", "TJFUNGSI",
                                     "TJKHUSUS", "TJGURU", "TJTKD", "TJTERPENCIL", "TJUMUM", "TJBERAS",
                                     "TJPAJAK", "TJASKES", "TBULAT", "KOTOR",    "PPAJAK",   "PIWP",
                                     "PASKES",  "PTAPERUM", "PBULOG", "PSEWA",   "POTONGAN", "BERSIH"};
    return cols;
}

QString monthList(const std::vector<QDate>& months) {
    QStringList parts;
    for (const QDate& m : months) parts << m.toString(QStringLiteral("MM-yyyy"));
    return parts.join(QStringLiteral(", "));
}

// An unknown NIP also counts 0 and gives false, which is why computeOwedMonths looks for the
// master row first and can show a separate message.
bool mayHandleEmployee(db::Connection& c, const QString& user, const QString& nip) {
    const QVariant n = c.scalar(
        QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI M JOIN USER_AKSES UA ON UA.KDSKPD = M.KDSKPD "
                       "WHERE M.NIP = ?nip AND UA.PEMAKAI = ?user"),
        {{"nip", nip}, {"user", user}});
    return n.toLongLong() > 0;
}

OwedMonths computeOwedMonths(AppState& state, const SusulanRequest& req) {
    OwedMonths out;
    out.columns = susulanColumns();
    // Setting the zeros before the checks gives a refused request a full set of totals too.
    for (const QString& col : susulanTotalColumns()) out.sums[col] = 0;
    const QString nip = req.nip.trimmed();
    if (req.nu < 1 || req.nu > 3) {
        out.refusal = QStringLiteral("JENIS GAJI SUSULAN HARUS DI PILIH !!!");
        return out;
    }
    if (nip.isEmpty()) {
        out.refusal = QStringLiteral("NIP HARUS DI ISI !!!");
        return out;
    }
    if (!req.rencana.isValid()) {
        out.refusal = QStringLiteral("TANGGAL RENCANA HARUS DIISI !!!");
        return out;
    }
    if (!req.first.isValid() || !req.last.isValid() || req.last < req.first) {
        out.refusal = QStringLiteral("BULAN GAJI SUSULAN SALAH !!!");
        return out;
    }
    db::Connection& c = state.conn();
    const db::ResultSet mst =
        c.query(QStringLiteral("SELECT %1 FROM MSTPEGAWAI WHERE NIP = ?nip").arg(masterColumns().join(',')),
                {{"nip", nip}});
    if (mst.isEmpty()) {
        out.refusal = QStringLiteral("NIP TIDAK ADA DALAM DATABASE ");
        return out;
    }
    if (!mayHandleEmployee(c, state.muser, nip)) {
        out.refusal = QStringLiteral("ANDA TIDAK BERWENANG MERUBAH DATA INI");
        return out;
    }
    // Moving both ends to day 1 makes the month loop reach the last month. From 15 January to 10
    // March it runs for 1 January, 1 February and 1 March; stepping from the 15th would stop after
    // February.
    const QDate first(req.first.year(), req.first.month(), 1);
    const QDate last(req.last.year(), req.last.month(), 1);
    const db::Params range = {{"nip", nip}, {"a", first}, {"b", last}, {"r", req.rencana}};
    const std::vector<QDate> paid = monthsIn(
        c,
        QStringLiteral("SELECT DISTINCT TGLGAJI FROM FGAJI WHERE NIP = ?nip AND KDJNSTRANS IN (1, 7) "
                       "AND TGLGAJI BETWEEN ?a AND ?b ORDER BY TGLGAJI"),
        range);
    // One paid month refuses the whole range; the remaining months are not computed on their own.
    if (!paid.empty()) {
        out.refusal = QStringLiteral("BULAN %1 SUDAH DIBAYAR DALAM GAJI INDUK / GAJI TERUSAN").arg(monthList(paid));
        return out;
    }
    // Rows of the same planned date are left out, whatever their reason, because storing replaces
    // them. This lets an operator compute the same request again.
    const std::vector<QDate> staged = monthsIn(
        c,
        QStringLiteral("SELECT DISTINCT TGLGAJI FROM FGAJI_SUSULAN WHERE NIP = ?nip AND TGLRENCANA <> ?r "
                       "AND TGLGAJI BETWEEN ?a AND ?b ORDER BY TGLGAJI"),
        range);
    if (!staged.empty()) {
        out.refusal =
            QStringLiteral("BULAN %1 SUDAH DIREKAM PADA TANGGAL RENCANA BAYAR LAIN").arg(monthList(staged));
        return out;
    }

    payroll::DbTariffs tariffs(c);
    payroll::HeldTaxParams tax(state);
    payroll::PayContext ctx{tariffs, tax};
    auto ssbp = payroll::SsbpCodes::perLookup(c);
    const payroll::EngineLine line(payroll::payrollColumns());
    // This is a reference, so the loop overwrites the application's engine variables; a caller
    // must not expect earlier values to survive.
    EngineVars& v = state.engine;
    for (QDate m = first; m <= last; m = m.addMonths(1)) {
        // Clearing and copying the master row again keeps one month's results out of the next. The
        // assignments below must stay after the copy, since KDSTAPEG and KDSSBP are among the
        // selected columns.
        clearPayrollLine(v);
        copyRowToEngine(v, mst, 0);
        v.MTGLGAJI = m;
        v.MKDJNSTRANS = 1;
        // A zero KDSTAPEG is computed as 4, while other values stay as the master has them.
        if (!v.MKDSTAPEG) v.MKDSTAPEG = 4;
        v.MJENKEL = v.MKDJENKEL;
        v.MKDSSBP = ssbp->code(v.MKDSATKER);
        v.MNU = req.nu;
        // Date and kind are held both in the engine variables and in the state itself; keep the
        // two pairs equal before gaji_induk runs.
        state.MTGLGAJI = m;
        state.MKDJNSTRANS = 1;
        payroll::gaji_induk(v, ctx);
        QVector<QVariant> row = line.values(v);
        row << req.rencana << req.nu;
        out.rows.push_back(std::move(row));
        for (const QString& col : susulanTotalColumns()) {
            // Totals grow month by month: three months with an MGAPOK of 3,000,000 give a GAPOK
            // sum of 9,000,000.
            const QVariant x = engineValue(v, QString(QLatin1Char('M') + col));
            out.sums[col] += x.toLongLong();
        }
    }
    return out;
}

// The refusal in months is not looked at here, so the caller must check it first: with no rows the
// delete would still be committed. Each failure returns before the commit with a text for the
// operator.
StoreOutcome storeOwedMonths(db::Connection& c, const SusulanRequest& req, const OwedMonths& months) {
    StoreOutcome out;
    db::Transaction tx(c);
    if (!tx.ok()) {
        out.error = QStringLiteral("DATA GAGAL DISIMPAN : ") + tx.error();
        return out;
    }
    // Deleting first keeps a repeated store from doubling the months. NU is not in the condition,
    // so storing reason 2 also removes reason 1 rows of that planned date.
    const db::ExecResult del =
        c.exec(QStringLiteral("DELETE FROM FGAJI_SUSULAN WHERE NIP = ?nip AND TGLRENCANA = ?r"),
               {{"nip", req.nip.trimmed()}, {"r", req.rencana}});
    if (!del.ok) {
        out.error = QStringLiteral("DATA GAGAL DISIMPAN : ") + del.error;
        return out;
    }
    QStringList marks;
    // Placeholders are numbered by column position, ?c0, ?c1 and so on, and the loop below binds
    // c0, c1 from the row. Each row must have as many values as there are columns.
    for (int i = 0; i < months.columns.size(); ++i) marks << QStringLiteral("?c%1").arg(i);
    const QString sql = QStringLiteral("INSERT INTO FGAJI_SUSULAN (%1) VALUES (%2)")
                            .arg(months.columns.join(','), marks.join(','));
    for (const QVector<QVariant>& row : months.rows) {
        db::Params p;
        for (int i = 0; i < row.size(); ++i) p.push_back({QStringLiteral("c%1").arg(i), row[i]});
        const db::ExecResult r = c.exec(sql, p);
        if (!r.ok) {
            out.error = QStringLiteral("DATA GAGAL DISIMPAN : ") + r.error;
            return out;
        }
    }
    if (!tx.commit()) {
        out.error = QStringLiteral("DATA GAGAL DISIMPAN : ") + tx.error();
        return out;
    }
    out.ok = true;
    return out;
}

// A result of 0 means the statement ran but matched no rows, which differs from the -1 of a
// failure.
int deleteSusulan(db::Connection& c, const QString& nip, const QDate& rencana) {
    const db::ExecResult r = c.exec(QStringLiteral("DELETE FROM FGAJI_SUSULAN WHERE NIP = ?nip AND TGLRENCANA = ?r"),
                                    {{"nip", nip.trimmed()}, {"r", rencana}});
    return r.ok ? int(r.rowsAffected) : -1;
}

int deleteSusulanReason(db::Connection& c, const QString& nip, const QDate& rencana, int nu) {
    const db::ExecResult r =
        c.exec(QStringLiteral("DELETE FROM FGAJI_SUSULAN WHERE NIP = ?nip AND TGLRENCANA = ?r AND NU = ?nu"),
               {{"nip", nip.trimmed()}, {"r", rencana}, {"nu", nu}});
    return r.ok ? int(r.rowsAffected) : -1;
}

StoredSums storedSusulan(db::Connection& c, const QString& nip, const QDate& rencana) {
    StoredSums out;
    QStringList sums;
    // Both %1 marks take the column name, so a sum comes back under its plain name, as in
    // SUM(GAPOK) AS GAPOK, and can be read with the same list.
    for (const QString& col : susulanTotalColumns()) sums << QStringLiteral("SUM(%1) AS %1").arg(col);
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT COUNT(*) AS JML, %1 FROM FGAJI_SUSULAN WHERE NIP = ?nip AND TGLRENCANA = ?r")
            .arg(sums.join(',')),
        {{"nip", nip.trimmed()}, {"r", rencana}});
    for (const QString& col : susulanTotalColumns()) out.sums[col] = rs.isEmpty() ? 0 : rs.money(0, col);
    // An aggregate without GROUP BY returns one row even when nothing matches, so months being 0,
    // not an empty result, shows that nothing is stored.
    out.months = rs.isEmpty() ? 0 : int(rs.integer(0, "JML"));
    return out;
}

// AWAL and AKHIR are only the outer months: rows for January and March show the same span as rows
// for January to March. Grouping includes NAMA, so a NIP stored under two names appears twice.
db::ResultSet susulanList(db::Connection& c, const QDate& rencana) {
    return c.query(QStringLiteral("SELECT NIP, NAMA, MIN(TGLGAJI) AS AWAL, MAX(TGLGAJI) AS AKHIR FROM FGAJI_SUSULAN "
                                  "WHERE TGLRENCANA = ?r GROUP BY NIP, NAMA ORDER BY NIP"),
                   {{"r", rencana}});
}

}  // namespace vendaro::backpay
