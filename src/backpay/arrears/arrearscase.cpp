/*
 * Reads an employee's salary arrears case and registers it for payment. A case is found by its NIP
 * and payment date: DETIL_KEKURANGAN holds its periods, FGAJI_LAMA the months as received and
 * FGAJI_BARU the months as due. These three must be filled beforehand, since they are only read
 * here. saveCase() checks the input, replaces the case's marker in FGAJI_DETIL_UKP and, for kind
 * 9, also posts due less received to FGAJI as a line of transaction kind 5, all in one
 * transaction.
 */
#include "backpay/arrears/arrearscase.h"

#include <memory>

#include "backpay/monthcompute.h"
#include "core/appstate.h"
#include "core/globalnames.h"
#include "payroll/postings/postinglines.h"
#include "payroll/runs/runguard.h"
#include "payroll/runs/runscope.h"
#include "platform/db/transaction.h"

namespace vendaro::backpay {

namespace {

// The date is the case's payment date, though the statements compare it with TGLBAYAR, TGLRENCANA
// or TGLGAJI, depending on the table.
db::Params keyParams(const QString& nip, const QDate& tgl) {
    return {{QStringLiteral("nip"), nip}, {QStringLiteral("tgl"), tgl}};
}

// Keeps a NULL apart from a stored 0, which the plain integer would not show.
std::optional<int> optInt(const db::ResultSet& rs, int r, const char* col) {
    if (rs.isNull(r, QString::fromLatin1(col))) return std::nullopt;
    return static_cast<int>(rs.integer(r, QString::fromLatin1(col)));
}

}  // namespace

EmployeeFacts readEmployee(db::Connection& c, const QString& nip) {
    EmployeeFacts f;
    // The two names come from subqueries with LIMIT 1 rather than joins: an employee whose code
    // has no match is still found, and a code listed twice does not double the row.
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT M.NAMA, M.TGLLHR, M.TMTCAPEG, M.KDSTAPEG, M.KDJENKEL, M.KDSKPD, "
                       "(SELECT S.NMSTAPEG FROM STAPEG_TBL S WHERE S.KDSTAPEG = M.KDSTAPEG LIMIT 1) AS NMSTAPEG, "
                       "(SELECT W.NMSATKER FROM VWSATKER W WHERE W.KDSATKER = TRIM(M.KDSATKER) LIMIT 1) AS NMSATKER "
                       "FROM MSTPEGAWAI M WHERE M.NIP = ?nip"),
        {{QStringLiteral("nip"), nip}});
    if (rs.isEmpty()) return f;
    f.found = true;
    f.nama = rs.text(0, "NAMA");
    f.tgllhr = rs.date(0, "TGLLHR");
    f.tmtcapeg = rs.date(0, "TMTCAPEG");
    f.kdstapeg = optInt(rs, 0, "KDSTAPEG");
    f.kdjenkel = optInt(rs, 0, "KDJENKEL");
    f.nmstapeg = rs.text(0, "NMSTAPEG");
    f.nmsatker = rs.text(0, "NMSATKER");
    f.kdskpd = rs.text(0, "KDSKPD");
    return f;
}

// The position in this list is also the index into each SumColumn, so the order ties labels,
// columns and amounts together. It needs at least kSumRows entries, because caseSums() reads that
// many. Each column name goes into the SQL text and must exist in both FGAJI_LAMA and FGAJI_BARU.
const std::vector<SumRow>& sumRows() {
    static const std::vector<SumRow> rows = {
        {"GAJI POKOK", "GAPOK"},        {"TUNJ.ISTRI/SUAMI", "TJISTRI"}, {"TUNJ ANAK", "TJANAK"},
        {"TUNJ.TPP", "TJTPP"},          {"TUNJ.ESELON", "TJESELON"},     {"TUNJ.FUNGSIONAL", "TJFUNGSI"},
        {"TUNJ.UMUM", "TJUMUM"},        {"TUNJ.KHUSUS", "TJKHUSUS"},     {"T K D", "TJTKD"},
        {"TUNJ.TERPENCIL", "TJTERPENCIL"}, {"TUNJ.BERAS", "TJBERAS"},    {"TUNJ.ASKES", "TJASKES"},
        {"TUNJ.PAJAK", "TJPAJAK"},      {"PEMBULATAN", "TBULAT"},        {"KOTOR", "KOTOR"},
        {"POT.ASKES", "PASKES"},        {"POT.IWP 10%", "PIWP"},         {"POT. PAJAK", "PPAJAK"},
        {"POT. TAPERUM", "PTAPERUM"},   {"POT. BULOG", "PBULOG"},        {"JML.POTONGAN", "POTONGAN"},
        {"JML.BERSIH", "BERSIH"}};
    return rows;
}

CaseSums caseSums(db::Connection& c, const QString& nip, const QDate& tglbayar) {
    CaseSums out;
    QStringList sums;
    // The one argument fills both places: GAPOK gives "SUM(S.GAPOK) AS GAPOK", so the result can
    // be read back by the plain column name.
    for (const SumRow& r : sumRows()) sums << QStringLiteral("SUM(S.%1) AS %1").arg(QLatin1String(r.column));
    auto side = [&](const char* table, int keter, SumColumn& into) {
        db::Params p = keyParams(nip, tglbayar);
        p.push_back({QStringLiteral("keter"), keter});
        // EXISTS keeps each salary row single: a month that lies in two matching detail periods is
        // summed once, where a join would sum it twice. keter chooses the detail rows, 1 for the
        // received side and 2 for the due side.
        const db::ResultSet rs = c.query(
            QStringLiteral("SELECT %1 FROM %2 S WHERE S.NIP = ?nip AND S.TGLBAYAR = ?tgl AND S.KDJNSTRANS = 4 "
                           "AND EXISTS (SELECT 1 FROM DETIL_KEKURANGAN D WHERE D.NIP = S.NIP AND D.TGLBAYAR = S.TGLBAYAR "
                           "AND D.NORUT = S.NORUT AND D.KETER = ?keter AND S.TGLGAJI BETWEEN D.DARI AND D.SAMPAI)")
                .arg(sums.join(QStringLiteral(", ")), QLatin1String(table)),
            p);
        for (int i = 0; i < kSumRows; ++i)
            into[static_cast<size_t>(i)] = rs.isEmpty() ? 0 : rs.money(0, QString::fromLatin1(sumRows()[static_cast<size_t>(i)].column));
    };
    side("FGAJI_LAMA", 1, out.diterima);
    side("FGAJI_BARU", 2, out.seharusnya);
    // Due 2,600,000 and received 2,500,000 gives 100,000; the result is negative when more was
    // received than was due.
    for (size_t i = 0; i < out.rapel.size(); ++i) out.rapel[i] = out.seharusnya[i] - out.diterima[i];
    return out;
}

// Only the group with the lowest kind is used. months counts marker rows, not the span: markers
// for January and March give 2. After saveCase(), which writes a single marker, dari equals sampai
// and months is 1.
CasePeriod markerPeriod(db::Connection& c, const QString& nip, const QDate& tglbayar) {
    CasePeriod p;
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT JNSKEKURANGAN, MIN(TGLGAJI) AS DARI, MAX(TGLGAJI) AS SAMPAI, COUNT(*) AS N "
                       "FROM FGAJI_DETIL_UKP WHERE NIP = ?nip AND TGLRENCANA = ?tgl "
                       "GROUP BY NIP, JNSKEKURANGAN ORDER BY JNSKEKURANGAN"),
        keyParams(nip, tglbayar));
    if (rs.isEmpty()) return p;
    p.found = true;
    p.kind = static_cast<int>(rs.integer(0, "JNSKEKURANGAN"));
    p.dari = rs.date(0, "DARI");
    p.sampai = rs.date(0, "SAMPAI");
    p.months = static_cast<int>(rs.integer(0, "N"));
    return p;
}

// Works from the due details (KETER 2) instead of the markers, so it can answer before a case is
// saved. It also takes the lowest kind, but months here comes from the outer dates, so a gap
// between two detail periods is not left out.
CasePeriod duePeriod(db::Connection& c, const QString& nip, const QDate& tglbayar) {
    CasePeriod p;
    const db::ResultSet rs = c.query(
        QStringLiteral("SELECT JENISKEKURANGAN, MIN(DARI) AS DARI, MAX(SAMPAI) AS SAMPAI FROM DETIL_KEKURANGAN "
                       "WHERE NIP = ?nip AND TGLBAYAR = ?tgl AND KETER = 2 GROUP BY JENISKEKURANGAN "
                       "ORDER BY JENISKEKURANGAN"),
        keyParams(nip, tglbayar));
    if (rs.isEmpty()) return p;
    p.found = true;
    p.kind = static_cast<int>(rs.integer(0, "JENISKEKURANGAN"));
    p.dari = rs.date(0, "DARI");
    p.sampai = rs.date(0, "SAMPAI");
    p.months = monthsBetween(p.dari, p.sampai);
    return p;
}

bool userMayChange(db::Connection& c, const QString& user, const QString& nip) {
    db::Params p = {{QStringLiteral("nip"), nip}};
    const QString cond = payroll::scopeCondition(payroll::RunScope::allOf(user), QStringLiteral("M.KDSKPD"), p);
    // True only when the employee exists and KDSKPD falls within the user's scope. A query that
    // yields no value converts to 0 and so also refuses.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI M WHERE M.NIP = ?nip AND ") + cond, p).toLongLong() > 0;
}

SaveOutcome saveCase(AppState& state, const SaveInput& in) {
    SaveOutcome out;
    db::Connection& c = state.conn();
    db::ExecResult st;
    // The server's date decides what counts as today, not the workstation's clock.
    const QDate today = c.scalar(QStringLiteral("SELECT CURRENT_DATE"), {}, &st).toDate();
    if (!st.ok) {
        out.message = QStringLiteral("GAGAL MEMBACA TANGGAL SERVER: ") + st.error;
        return out;
    }
    if (!in.rencana.isValid()) {
        out.message = QStringLiteral("TANGGAL RENCANA BAYAR HARUS DIISI");
        return out;
    }
    // Today itself is accepted; only earlier dates are refused.
    if (in.rencana < today) {
        out.message = QStringLiteral("TANGGAL RENCANA BAYAR TIDAK BOLEH LEBIH KECIL DARI HARI INI");
        return out;
    }
    if (in.nip.trimmed().isEmpty()) {
        out.message = QStringLiteral("NIP HARUS DIISI");
        return out;
    }
    if (in.kind == 0) {
        out.message = QStringLiteral("JENIS KEKURANGAN GAJI HARUS DIPILIH");
        return out;
    }
    if (!in.dari.isValid() || !in.sampai.isValid() || in.sampai < in.dari) {
        out.message = QStringLiteral("PENGISIAN PERIODE KEKURANGAN GAJI SALAH...");
        return out;
    }
    // Set once the input checks have passed and before anything is written, so it keeps this date
    // even when the save is refused or fails further down.
    state.globals[gv::MTGLBAYAR] = in.rencana;
    const db::Params key = keyParams(in.nip, in.rencana);
    if (in.kind == 9) {
        if (!userMayChange(c, state.muser, in.nip)) {
            out.message = notPermittedText();
            return out;
        }
        const db::ResultSet line = c.query(
            QStringLiteral("SELECT NU FROM FGAJI WHERE NIP = ?nip AND TGLGAJI = ?tgl AND KDJNSTRANS = 5"), key, &st);
        if (!st.ok) {
            out.message = QStringLiteral("GAGAL MEMBACA DATA RAPEL: ") + st.error;
            return out;
        }
        // NU 1 marks a line that the arrears run made, and it stops the save. Lines posted below
        // carry NU 0, so an earlier save from here passes this test and can be replaced.
        if (!line.isEmpty() && line.integer(0, "NU") == 1) {
            out.message = QStringLiteral("RAPEL PEGAWAI INI SUDAH DIBENTUK OLEH PROSES RAPEL, DATA TIDAK DISIMPAN");
            return out;
        }
    }

    // For errors from the transaction onwards: saved is not set, and the function returns without
    // a commit.
    auto fail = [&](const QString& error) {
        out.message = QStringLiteral("GAGAL MENYIMPAN: ") + error;
        return out;
    };
    // The kind-5 line of the date is written by one save or posting at a time.
    std::unique_ptr<db::ServerLock> lock;
    // The lock is declared before the transaction and therefore destroyed after it, so the next
    // holder does not get in until this transaction has ended. Other kinds write no FGAJI line and
    // take no lock.
    if (in.kind == 9) {
        lock = std::make_unique<db::ServerLock>(c, db::runLockName(in.rencana, 5), payroll::kRunLockWaitSeconds);
        if (!lock->held()) {
            out.message = lock->busy() ? payroll::runBusyMessage() : QStringLiteral("GAGAL: ") + lock->error();
            return out;
        }
    }
    db::Transaction tx(c);
    if (!tx.ok()) return fail(tx.error());
    // The old marker goes first, so saving a case again replaces it instead of adding a second
    // one.
    db::ExecResult r =
        c.exec(QStringLiteral("DELETE FROM FGAJI_DETIL_UKP WHERE NIP = ?nip AND TGLRENCANA = ?tgl"), key);
    if (!r.ok) return fail(r.error);
    // The marker names the case's first due month.
    r = c.exec(QStringLiteral(
                   "INSERT INTO FGAJI_DETIL_UKP (TGLRENCANA, TGLGAJI, KDJNSTRANS, NIP, JNSKEKURANGAN, JISTRIB, "
                   "JANAKB, KDSTAPEGB, KDPANGKATB, MASKERB, GAPOKB) "
                   "SELECT D.TGLBAYAR, B.TGLGAJI, B.KDJNSTRANS, D.NIP, D.JENISKEKURANGAN, D.JISTRI, D.JANAK, "
                   "D.KDSTAPEG, D.KDPANGKAT, D.MASKER, D.GAPOK "
                   "FROM DETIL_KEKURANGAN D JOIN FGAJI_BARU B ON B.NIP = D.NIP AND B.TGLBAYAR = D.TGLBAYAR "
                   "AND B.NORUT = D.NORUT "
                   "WHERE D.NIP = ?nip AND D.TGLBAYAR = ?tgl AND D.KETER = 2 AND D.JENISKEKURANGAN <> 0 "
                   "AND B.KDJNSTRANS <> 0 ORDER BY B.TGLGAJI, D.NORUT LIMIT 1"),
               key);
    if (!r.ok) return fail(r.error);
    // The insert adds one row at most. With due months January to March it takes January, and the
    // lowest NORUT if two rows share that date. No row means that no due detail of a nonzero kind
    // has a matching FGAJI_BARU row. The rollback then brings back the marker deleted above.
    if (r.rowsAffected < 1) {
        // Nothing to register: the case is left as it was.
        tx.rollback();
        out.message = QStringLiteral("DATA BELUM DIHITUNG, TIDAK ADA YANG DISIMPAN");
        return out;
    }
    if (in.kind == 9) {
        // Without this delete, a second save would post the arrears twice.
        r = c.exec(QStringLiteral("DELETE FROM FGAJI WHERE NIP = ?nip AND TGLGAJI = ?tgl AND KDJNSTRANS = 5"), key);
        if (!r.ok) return fail(r.error);
        // Every amount: the due rows less the received rows of the date.
        const QStringList& amounts = payroll::amountColumns();
        // Each side is summed in its own subquery, since joining the two tables would multiply
        // their rows. COALESCE turns a side without rows into 0: due 300 and nothing received
        // gives 300, not NULL.
        QStringList diffs;
        for (const QString& a : amounts)
            diffs << QStringLiteral("COALESCE((SELECT SUM(B.%1) FROM FGAJI_BARU B WHERE B.NIP = ?nip AND B.TGLBAYAR = ?tgl), 0) - "
                                    "COALESCE((SELECT SUM(L.%1) FROM FGAJI_LAMA L WHERE L.NIP = ?nip AND L.TGLBAYAR = ?tgl), 0) AS %1")
                         .arg(a);
        const db::ResultSet totals =
            c.query(QStringLiteral("SELECT ") + diffs.join(QStringLiteral(", ")), key, &st);
        if (!st.ok || totals.isEmpty()) return fail(st.error);
        payroll::Amounts sum = payroll::amountsOf(totals, 0);
        const int tbulat = payroll::amountIndex(QStringLiteral("TBULAT"));
        const int tjberas = payroll::amountIndex(QStringLiteral("TJBERAS"));
        // A negative TBULAT is moved into TJBERAS, so no negative rounding is posted and the two
        // together stay the same: TBULAT -40 and TJBERAS 72,000 become 0 and 71,960.
        if (sum[static_cast<size_t>(tbulat)] < 0) {
            sum[static_cast<size_t>(tjberas)] += sum[static_cast<size_t>(tbulat)];
            sum[static_cast<size_t>(tbulat)] = 0;
        }
        // These columns are copied from the employee's MSTPEGAWAI row under the same names, so
        // each must exist in both MSTPEGAWAI and FGAJI.
        QStringList cols = payroll::postedMasterColumns();
        cols << QStringLiteral("CATATAN");
        QStringList selects;
        for (const QString& col : cols) selects << QStringLiteral("M.") + col;
        db::Params p = key;
        QStringList marks;
        // Builds ?a0, ?a1 and so on in the order of the amount columns. The insert pairs names and
        // values by position, so the list must hold exactly kAmountCount columns.
        for (int i = 0; i < payroll::kAmountCount; ++i) {
            const QString name = QStringLiteral("a%1").arg(i);
            marks << QLatin1Char('?') + name;
            p.push_back({name, QVariant::fromValue<qint64>(sum[static_cast<size_t>(i)])});
        }
        r = c.exec(QStringLiteral("INSERT INTO FGAJI (TGLGAJI, KDJNSTRANS, %1, NU, HAL, %2) "
                                  "SELECT ?tgl, 5, %3, 0, 0, %4 FROM MSTPEGAWAI M WHERE M.NIP = ?nip")
                       .arg(cols.join(QStringLiteral(", ")), amounts.join(QStringLiteral(", ")),
                            selects.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                   p);
        if (!r.ok) return fail(r.error);
        // The insert selects from MSTPEGAWAI, so it can succeed without adding a line; posted
        // tells the two apart.
        out.posted = r.rowsAffected > 0;
    }
    // The marker and the posted line become visible together, and saved is set only after this has
    // worked.
    if (!tx.commit()) return fail(tx.error());
    out.saved = true;
    out.message = QStringLiteral("data telah disimpan");
    return out;
}

}  // namespace vendaro::backpay
