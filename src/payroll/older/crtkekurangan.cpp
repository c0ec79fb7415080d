/*
 * Builds the kind-4 FGAJI lines of one planned payment date as staged new pay minus staged old
 * pay. crtkekurangan reads the employees and deletes the scope's earlier kind-4 lines; per
 * employee it subtracts two stagedSums results, has settleNegativeSums rework the difference and
 * inserts one line, filled up with master columns. Amounts travel as a LineAmounts array in the
 * order of kLineAmounts, and amountIndex turns a column name into a position. One RunGuard spans
 * the delete and the inserts, while a line refused on its own is only noted by NIP. The shared pay
 * variables in the state change along the way.
 */
#include "payroll/older/crtkekurangan.h"

#include <cstring>

#include "payroll/postings/postinglines.h"
#include "payroll/runs/runguard.h"

namespace vendaro::payroll::older {

// The position is valid for any LineAmounts array. The comparison is case-sensitive, and an
// unknown name gives -1, which must not be used as an index.
int amountIndex(const char* column) {
    for (size_t i = 0; i < kLineAmounts.size(); ++i)
        if (std::strcmp(kLineAmounts[i], column) == 0) return static_cast<int>(i);
    return -1;
}

// Both codes are compared as trimmed text, not as numbers: "200 " matches, "0200" does not, and
// "13" is not "013".
bool movesNegativeAmounts(const QString& kdcabang, const QString& kdssbp) {
    return kdcabang.trimmed() == QLatin1String("200") && kdssbp.trimmed() == QLatin1String("013");
}

// Works in place. With TBULAT and TJUMUM both zero or more it returns at once, and the totals stay
// the plain differences. The moves only shift an amount between two components, so the gross does
// not change: GAPOK 50000 with TBULAT -40 becomes 49960 and 0.
void settleNegativeSums(LineAmounts& a, bool installationMoves) {
    // Returns a reference, so the assignments below write into the array itself. Names used with
    // it must be in kLineAmounts, because the -1 of amountIndex would reach outside the array.
    auto at = [&a](const char* c) -> int64_t& { return a[amountIndex(c)]; };
    if (at("TBULAT") >= 0 && at("TJUMUM") >= 0) return;
    if (installationMoves) {
        // The receiving column has to be above zero but need not cover the whole amount: GAPOK 30
        // with TBULAT -40 ends at -10. When GAPOK is zero or less, the negative stays in TBULAT.
        if (at("TBULAT") < 0 && at("GAPOK") > 0) {
            at("GAPOK") += at("TBULAT");
            at("TBULAT") = 0;
        }
        if (at("TJUMUM") < 0 && at("TJESELON") > 0) {
            at("TJESELON") += at("TJUMUM");
            at("TJUMUM") = 0;
        }
    }
    // A negative that was not moved still counts in the gross. GAPOK 1000, TJUMUM -200 and PIWP
    // 50, with the rest zero, give KOTOR 800, POTONGAN 50 and BERSIH 750.
    int64_t kotor = 0;
    for (const char* c : {"GAPOK", "TJISTRI", "TJANAK", "TJTPP", "TJESELON", "TJFUNGSI", "TJSTRUK", "TJGURU",
                          "TJLANGKA", "TJTKD", "TJTERPENCIL", "TJKHUSUS", "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM",
                          "TBULAT"})
        kotor += at(c);
    int64_t potongan = 0;
    for (const char* c : {"PIWP", "PASKES", "PPAJAK", "PBULOG", "PTAPERUM", "PSEWA", "PHUTANG", "PKORPRI", "PIRDHATA",
                          "PKOPERASI"})
        potongan += at(c);
    at("KOTOR") = kotor;
    at("POTONGAN") = potongan;
    at("BERSIH") = kotor - potongan;
}

namespace {

// Each sum is named after its column, so stagedSums can read it back by that name. COALESCE is
// needed because SUM over no rows gives NULL, which has to count as 0 here.
QString sums(const QString& alias) {
    QStringList out;
    for (const char* c : kLineAmounts)
        out << QStringLiteral("COALESCE(SUM(%1.%2), 0) AS %2").arg(alias, QString::fromLatin1(c));
    return out.join(QStringLiteral(", "));
}

// The staged rows of one side for the employee's listed months; the old side
// only for months that have a new row.
LineAmounts stagedSums(db::Connection& conn, const QString& table, const QString& nip, const QDate& tgl, bool onlyWithNew,
                       db::ExecResult* status) {
    // The table name goes into the statement text, so it must be a fixed name as in crtkekurangan;
    // the NIP and date are bound. TGLBAYAR selects the payment date, and the subquery keeps the
    // pay months planned for it.
    QString sql = QStringLiteral("SELECT ") + sums(QStringLiteral("S")) + QStringLiteral(" FROM ") + table +
                  QStringLiteral(" S WHERE S.NIP = ?nip AND S.TGLBAYAR = ?tgl AND S.TGLGAJI IN "
                                 "(SELECT D.TGLGAJI FROM FGAJI_DETIL_UKP D WHERE D.NIP = ?nip AND D.TGLRENCANA = ?tgl)");
    // Without this limit, old pay of a month that has no new row would be taken off with nothing
    // against it: an old 3000 would turn into -3000 for that month.
    if (onlyWithNew)
        sql += QStringLiteral(" AND S.TGLGAJI IN (SELECT B.TGLGAJI FROM FGAJI_BARU B WHERE B.NIP = ?nip AND B.TGLBAYAR = ?tgl)");
    const db::ResultSet r = conn.query(sql, {{QStringLiteral("nip"), nip}, {QStringLiteral("tgl"), tgl}}, status);
    LineAmounts a{};
    // Zeros alone do not tell a failed read from an employee without staged pay; the caller has to
    // look at status.
    if (r.isEmpty()) return a;
    for (size_t i = 0; i < kLineAmounts.size(); ++i) a[i] = r.money(0, QString::fromLatin1(kLineAmounts[i]));
    return a;
}

// The master's columns a kind-4 line carries.
const QStringList& copiedColumns() {
    // GAPOK, the allowances and the totals are left out on purpose: the line takes those from the
    // computed differences, not from the master. CATATAN is absent too, as the caller sets it to a
    // blank.
    static const QStringList c = {
        QStringLiteral("NAMA"),       QStringLiteral("GLRDEPAN"),   QStringLiteral("GLRBELAKANG"), QStringLiteral("KDJENKEL"),
        QStringLiteral("TGLLHR"),     QStringLiteral("KDSTAWIN"),   QStringLiteral("JISTRI"),      QStringLiteral("JANAK"),
        QStringLiteral("KDSTAPEG"),   QStringLiteral("TMTSTOP"),    QStringLiteral("KDPANGKAT"),   QStringLiteral("MASKER"),
        QStringLiteral("PRSNGAPOK"),  QStringLiteral("TMTTABEL"),   QStringLiteral("KDESELON"),    QStringLiteral("KDFUNGSI"),
        QStringLiteral("KDGURU"),     QStringLiteral("KDSTRUK"),    QStringLiteral("KDBERAS"),     QStringLiteral("KDLANGKA"),
        QStringLiteral("KDTERPENCIL"), QStringLiteral("KDTKD"),     QStringLiteral("KDTJKHUSUS"),  QStringLiteral("KDKORPRI"),
        QStringLiteral("KDKOPERASI"), QStringLiteral("KDIRDHATA"),  QStringLiteral("NODOSIR"),     QStringLiteral("KDSSBP"),
        QStringLiteral("KDSKPD"),     QStringLiteral("KDSATKER"),   QStringLiteral("NPWP"),        QStringLiteral("NIPLAMA"),
        QStringLiteral("KDHITUNG"),   QStringLiteral("KODEBYR"),    QStringLiteral("NOREK")};
    return c;
}

}  // namespace

ShortfallOutcome crtkekurangan(AppState& state, const ShortfallRequest& request, QWidget* parent) {
    ShortfallOutcome out;
    db::Connection& conn = state.conn();
    cpublic(state.engine);
    state.engine.MTGLGAJI = state.MTGLGAJI = request.tglrencana;
    state.engine.MKDJNSTRANS = state.MKDJNSTRANS = 4;
    if (!request.allSkpd) state.MKDSKPD = request.kdskpd.trimmed();

    // The text begins with the bare column name because the employee query writes "M." directly
    // before it, while the delete uses it without an alias. Any new form of the scope must keep
    // that shape.
    const QString scope = request.allSkpd
                              ? QStringLiteral("KDSKPD IN (SELECT UA.KDSKPD FROM USER_AKSES UA WHERE UA.PEMAKAI = ?user)")
                              : QStringLiteral("KDSKPD = ?skpd");
    const db::Params scopeParams{{QStringLiteral("tgl"), request.tglrencana},
                                 {QStringLiteral("user"), state.muser},
                                 {QStringLiteral("skpd"), request.kdskpd.trimmed()}};

    // The deletes and the lines commit together, one builder of the date at a time.
    RunGuard guard(conn, request.tglrencana, 4);
    // The employee count is left at the point reached, but lines goes back to 0 because a stopped
    // run keeps none of them.
    auto stop = [&] {
        out.lines = 0;
        out.stopped = guard.stopped();
        state.dialogs->message(parent, out.stopped, QString(), ui::Icon::Error);
        return out;
    };
    if (!guard.ok()) return stop();

    db::ExecResult read;
    const db::ResultSet employees = conn.query(
        QStringLiteral("SELECT M.NIP, M.KDSKPD, M.KDSATKER FROM MSTPEGAWAI M WHERE M.NIP IN "
                       "(SELECT D.NIP FROM FGAJI_DETIL_UKP D WHERE D.TGLRENCANA = ?tgl) AND M.") +
            scope +
            QStringLiteral(" ORDER BY M.KDSATKER, M.KDPANGKAT DESC, M.TJESELON DESC, M.TJFUNGSI DESC, M.NIP"),
        scopeParams, &read);
    if (!guard.check(read)) return stop();

    // Clears the whole scope, not just the employees read above, so someone since dropped from
    // FGAJI_DETIL_UKP loses the earlier line and a rerun does not double the others.
    if (!guard.check(conn.exec(QStringLiteral("DELETE FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = 4 AND ") + scope,
                               scopeParams)))
        return stop();

    const db::ResultSet codes = conn.query(QStringLiteral("SELECT KDCABANG, KDSSBP FROM SSBP_TBL LIMIT 1"));
    const bool moves = !codes.isEmpty() && movesNegativeAmounts(codes.text(0, QStringLiteral("KDCABANG")),
                                                               codes.text(0, QStringLiteral("KDSSBP")));

    QStringList failed;
    for (int i = 0; i < employees.rowCount() && guard.ok(); ++i) {
        const QString nip = employees.text(i, QStringLiteral("NIP"));
        ++out.employees;
        db::ExecResult st[2];
        const LineAmounts fresh = stagedSums(conn, QStringLiteral("FGAJI_BARU"), nip, request.tglrencana, false, &st[0]);
        const LineAmounts old = stagedSums(conn, QStringLiteral("FGAJI_LAMA"), nip, request.tglrencana, true, &st[1]);
        // Both reads must have succeeded before the subtraction: a failed one could otherwise pass
        // for zero pay and produce a wrong shortfall.
        if (!guard.check(st[0]) || !guard.check(st[1])) break;
        LineAmounts a{};
        // The totals are subtracted column by column like the components. settleNegativeSums
        // replaces them only when a negative TBULAT or TJUMUM calls for it.
        for (size_t k = 0; k < a.size(); ++k) a[k] = fresh[k] - old[k];
        settleNegativeSums(a, moves);

        Values values{{QStringLiteral("TGLGAJI"), request.tglrencana},
                      {QStringLiteral("KDJNSTRANS"), 4},
                      {QStringLiteral("NIP"), nip},
                      {QStringLiteral("CATATAN"), QStringLiteral(" ")},
                      {QStringLiteral("NU"), 0},
                      {QStringLiteral("HAL"), 0}};
        for (size_t k = 0; k < a.size(); ++k) values.push_back({QString::fromLatin1(kLineAmounts[k]), qint64(a[k])});
        const db::ExecResult w = insertLineFromMaster(conn, nip, values, copiedColumns());
        // A failure that concerns just this line is remembered and the loop goes on to the next
        // employee; any other error goes to the guard and ends the loop.
        if (!w.ok && isLineFailure(w.nativeError)) failed << nip;
        else if (!guard.check(w)) break;
        // As the kind-4 posting, the globals are left with the employee's SKPD and line.
        state.MKDSKPD = employees.text(i, QStringLiteral("KDSKPD"));
        carryAmounts(state.engine, a);
    }

    QString countSql = QStringLiteral("SELECT COUNT(*) FROM FGAJI WHERE TGLGAJI = ?tgl AND KDJNSTRANS = 4");
    if (!request.allSkpd) countSql += QStringLiteral(" AND KDSKPD = ?skpd");
    // Counted on the same connection before the commit, so the lines just inserted are included.
    // The count only chooses the closing message; the number shown there is the employees
    // processed.
    out.lines = conn.scalar(countSql, scopeParams).toLongLong();
    if (!guard.commit()) return stop();
    if (!failed.isEmpty())
        state.dialogs->message(parent, failedLinesMessage(failed), QStringLiteral("INFO"), ui::Icon::Warning);
    if (out.lines > 0)
        state.dialogs->message(parent,
                               QStringLiteral("PROSES CREATE KEKURANGAN GAJI SELESAI\nJUMLAH RECORD :") + count5(out.employees),
                               QStringLiteral("INFO"), ui::Icon::Information);
    else
        state.dialogs->message(parent, QStringLiteral("PROSES CREATE KEKURANGAN GAJI GAGAL"), QStringLiteral("INFO"),
                               ui::Icon::Information);
    return out;
}

}  // namespace vendaro::payroll::older
