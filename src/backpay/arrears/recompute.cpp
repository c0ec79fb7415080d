/*
 * Rebuilds the staged months of one arrears case from its detail lines. The master row gives the
 * starting engine variables, each line lays its own facts and pins over them, and the pay engine
 * computes every month of the line. The results are collected in two lists in memory, and the
 * tables are touched only after the last month has succeeded. Deleting the old rows and inserting
 * the new ones then share one transaction.
 */
#include "backpay/arrears/recompute.h"

#include "backpay/staging.h"
#include "core/appstate.h"
#include "payroll/dbtariffs.h"
#include "platform/db/transaction.h"

namespace vendaro::backpay {

// masterTable is only the date returned along with the pinned base salary. A line of kind 8
// carries its tarifberas as the rice pin; a line of kind 6 has no rice pin and sets noBenefits
// instead.
MonthPins linePins(const DetailLine& line, const QDate& masterTable) {
    MonthPins p;
    p.caseLine = true;
    p.baseSalary = line.gapok;
    p.baseSalaryTable = masterTable;
    p.allowances = LineAllowances{line.tjeselon, line.tjfungsi, line.tjkhusus, line.tjtkd, line.tjterpencil};
    if (line.kind == 8 || line.kind == 9) p.riceTariff = line.tarifberas;
    if (line.kind == 6) p.noBenefits = true;
    return p;
}

// Overwrites the facts that can differ between the line and the master. The fixed values at the
// end keep teacher, dues and similar codes of the master out of an arrears month.
void applyLineFacts(EngineVars& v, const DetailLine& l) {
    v.MKDJNSTRANS = 4;
    v.MJISTRI = l.jistri;
    v.MJANAK = l.janak;
    v.MKDSTAPEG = l.kdstapeg;
    v.MKDPANGKAT = l.kdpangkat;
    v.MMASKER = l.masker;
    v.MPRSNGAPOK = l.prsngapok;
    v.MKDESELON = l.kdeselon;
    v.MKDFUNGSI = l.kdfungsi;
    v.MKDTJKHUSUS = l.kdtjkhusus;
    v.MKDTKD = l.kdtkd;
    v.MKDTERPENCIL = QString::number(l.kdterpencil);
    v.MKDHITUNG = l.kdhitung;
    v.MKDGURU = QString();
    v.MKDSTRUK = 0;
    v.MKDBERAS = 2;
    v.MKDLANGKA = 0;
    v.MKDKORPRI = v.MKDKOPERASI = v.MKDIRDHATA = QStringLiteral("0");
}

namespace {

QString monthText(const QDate& d) { return d.toString(QStringLiteral("MM/yyyy")); }

}  // namespace

RecomputeOutcome recomputeCase(AppState& state, const QString& nip, const QDate& tglbayar) {
    RecomputeOutcome out;
    db::Connection& c = state.conn();
    const db::Params key = {{QStringLiteral("nip"), nip}, {QStringLiteral("tgl"), tglbayar}};
    db::ExecResult st;
    const db::ResultSet master = c.query(QStringLiteral("SELECT * FROM MSTPEGAWAI WHERE NIP = ?nip"), key, &st);
    if (!st.ok) {
        out.message = QStringLiteral("GAGAL MEMBACA DATA PEGAWAI: ") + st.error;
        return out;
    }
    if (master.isEmpty()) {
        out.message = QStringLiteral("GAGAL: DATA PEGAWAI TIDAK ADA");
        return out;
    }
    // A case without lines is not refused: both lists stay empty and the deletes below still clear
    // its old rows.
    const std::vector<DetailLine> lines = readLines(c, nip, tglbayar, &st);
    if (!st.ok) {
        out.message = QStringLiteral("GAGAL MEMBACA DETIL KEKURANGAN: ") + st.error;
        return out;
    }

    payroll::DbTariffs tariffs(c);
    payroll::HeldTaxParams tax(state);
    const StagingRows rows;
    std::vector<QVector<QVariant>> lama, baru;
    EngineVars base;
    cpublic(base);
    copyRowToEngine(base, master, 0);
    for (const DetailLine& line : lines) {
        const MonthPins pins = linePins(line, base.MTMTTABEL);
        // Both ends count, so 1 January to 1 March gives three rows. A line with an invalid date
        // at either end gives none.
        for (QDate m = line.dari; m.isValid() && line.sampai.isValid() && m <= line.sampai; m = m.addMonths(1)) {
            // Leaving here is harmless to the stored rows, since no transaction has been opened
            // yet.
            if (!tariffs.parameterRow(m).found) {
                out.message = QStringLiteral("GAGAL: BULAN %1 SEBELUM PARAMETER GAJI PERTAMA (TPARAM_TBL)")
                                  .arg(monthText(m));
                return out;
            }
            // Each month starts from a fresh copy, so nothing computed for one month or line
            // carries over into the next.
            EngineVars v = base;
            cpublic(v);
            v.MTGLGAJI = m;
            applyLineFacts(v, line);
            v.MJENKEL = base.MKDJENKEL;
            computeMonth(v, tariffs, tax, pins);
            // The row shows the master's family, status and table date; the
            // month was computed with the line's.
            v.MJISTRI = base.MJISTRI;
            v.MJANAK = base.MJANAK;
            v.MKDSTAPEG = base.MKDSTAPEG;
            v.MTMTTABEL = base.MTMTTABEL;
            (line.keter == Received ? lama : baru).push_back(rows.row(v, tglbayar, line.norut));
        }
    }

    db::Transaction tx(c);
    if (!tx.ok()) {
        out.message = QStringLiteral("GAGAL: ") + tx.error();
        return out;
    }
    // Both tables are emptied of the case's kind-4 rows even when one list is empty; otherwise
    // rows of a line since removed would remain.
    for (Staging t : {Staging::Lama, Staging::Baru}) {
        const db::ExecResult d = c.exec(
            QStringLiteral("DELETE FROM %1 WHERE NIP = ?nip AND TGLBAYAR = ?tgl AND KDJNSTRANS = 4").arg(stagingTable(t)),
            key);
        if (!d.ok) {
            out.message = QStringLiteral("GAGAL: ") + d.error;
            return out;
        }
    }
    for (const auto& [t, set] : {std::pair{Staging::Lama, &lama}, std::pair{Staging::Baru, &baru}}) {
        const db::BatchResult w = insertStaged(c, t, *set);
        if (!w.ok) {
            out.message = QStringLiteral("GAGAL: ") + w.error;
            return out;
        }
    }
    if (!tx.commit()) {
        out.message = QStringLiteral("GAGAL: ") + tx.error();
        return out;
    }
    out.ok = true;
    out.lamaRows = static_cast<int>(lama.size());
    out.baruRows = static_cast<int>(baru.size());
    return out;
}

}  // namespace vendaro::backpay
