/*
 * Works out, stores, lists, deletes and applies one month's proposed changes of employee status
 * and family counts. proposeMutations reads the employees, has the family rule judge their
 * members, passes the results through propose and refills AUTOMUT for the month. Listing, printing
 * and deleting work on those rows, and applyMutations copies what is left of them into MSTPEGAWAI.
 * The table is the link between the steps, so a new run for a month discards its earlier rows. The
 * writing functions open their own transaction on the connection they are given.
 */
#include "history/events/mutations.h"

#include "employees/family.h"
#include "employees/pension.h"
#include "platform/db/batch.h"
#include "platform/db/transaction.h"

namespace vendaro::history {

int retirementAge(std::optional<int> bup) { return employees::pensionAge(bup); }

QDate pensionDate(const QDate& born, std::optional<int> bup) { return employees::pensionDate(born, bup); }

// One spouse and two children give 1102. The counts are expected to lie between 0 and 9, one
// character each, because applyMutations reads them back from positions 2 and 4.
QString masterKdjiwa(int jistri, int janak) {
    return QStringLiteral("1") + QString::number(jistri).left(1) + QStringLiteral("0") + QString::number(janak).left(1);
}

std::optional<Proposal> propose(const MutationInput& in, const QString& newKdjiwa, const QDate& month) {
    Proposal p;
    p.nip = in.nip;
    p.tglpensiun = pensionDate(in.tgllhr, in.bup);
    p.kdstapegL = in.kdstapeg;
    // Retirement is due once the pension date is not later than the month: for 1 March, a pension
    // date of 1 March gives status 23 and one of 1 April keeps the old status. An invalid date
    // keeps it too.
    p.kdstapegB = p.tglpensiun.isValid() && p.tglpensiun <= month ? std::optional<int>(23) : in.kdstapeg;
    p.kdjiwaL = masterKdjiwa(in.jistri, in.janak);
    p.kdjiwaB = newKdjiwa;
    // An unset old status counts as different from 23, while an employee already at 23 shows no
    // status change and can still get a family proposal.
    const bool statusChanges = p.kdstapegB != p.kdstapegL;
    if (!statusChanges && p.kdjiwaB == p.kdjiwaL) return std::nullopt;
    if (statusChanges) p.kdjiwaB = p.kdjiwaL;  // a retirement row carries no family change
    return p;
}

namespace {

// NULL and empty text both become unset, not 0, so a missing value stays distinct from a stored
// zero.
std::optional<int> optInt(const db::ResultSet& rs, int r, const QString& col) {
    if (rs.isNull(r, col) || rs.text(r, col).isEmpty()) return std::nullopt;
    return static_cast<int>(rs.integer(r, col));
}

// An unset value becomes a NULL that still carries its type, for binding to an integer column.
QVariant intValue(std::optional<int> v) { return v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)); }

}  // namespace

ProposalRun proposeMutations(db::Connection& c, const QDate& month, const QDate& today, const ProposalProgress& progress) {
    ProposalRun run;
    // Refused before the transaction opens; message is filled but error stays empty, which tells a
    // refusal from a failure.
    if (!month.isValid()) {
        run.message = QStringLiteral("BULAN DAN TAHUN GAJI HARUS DIPILIH");
        return run;
    }
    // The count goes back to zero because leaving without a commit stores none of the proposals.
    auto fail = [&](const QString& error) {
        run.ok = false;
        run.proposals = 0;
        run.error = error;
        run.message = kMutasiGagal;
        return run;
    };
    // One transaction: the rule's marks and the month's proposals are stored
    // together or not at all; the employees and their members read in it.
    db::Transaction tx(c);
    if (!tx.ok()) return fail(tx.error());
    const db::Params at{{QStringLiteral("bulan"), month}};
    // Shared by the employee query and the selection given to bacajiwaBatch, so both cover the
    // same employees. A zero date counts as no stop date, and a stop on the month's date itself
    // still keeps the employee in.
    const QString examined = QStringLiteral(
        " FROM MSTPEGAWAI WHERE KDJNSTRANS IN (1, 2) "
        "AND (TMTSTOP IS NULL OR TMTSTOP = '0000-00-00' OR TMTSTOP >= ?bulan)");
    db::ExecResult st;
    const db::ResultSet emp = db::queryBlocks(
        c, QStringLiteral("SELECT NIP, TGLLHR, BUP, KDSTAPEG, JISTRI, JANAK") + examined + QStringLiteral(" ORDER BY NIP"),
        at, &st);
    if (!st.ok) return fail(st.error);
    QStringList nips;
    nips.reserve(emp.rowCount());
    for (int r = 0; r < emp.rowCount(); ++r) nips << emp.text(r, QStringLiteral("NIP"));

    // Families read once, judged at the month, the marks written by the rule.
    const employees::FamilyBatchResult fam =
        employees::bacajiwaBatch(c, nips, {QStringLiteral("SELECT NIP") + examined, at}, month, today,
                                 employees::MarkWrite::CallersTransaction);
    if (!fam.ok) return fail(fam.error);
    // Decides just whether marks are counted in the result. With today on 15 May, a month of 1 May
    // counts them and 1 June does not.
    const bool marksWritten = month <= QDate(today.year(), today.month(), 1);

    // Deleting before the insert lets a run be repeated for the same month without doubling its
    // rows.
    st = c.exec(QStringLiteral("DELETE FROM AUTOMUT WHERE TGLGAJI = ?bulan"), at);
    if (!st.ok) return fail(st.error);
    std::vector<QVector<QVariant>> rows;
    int pending = 0;
    for (int r = 0; r < emp.rowCount(); ++r) {
        MutationInput in;
        in.nip = nips[r];
        in.tgllhr = emp.date(r, QStringLiteral("TGLLHR"));
        in.bup = optInt(emp, r, QStringLiteral("BUP"));
        in.kdstapeg = optInt(emp, r, QStringLiteral("KDSTAPEG"));
        in.jistri = static_cast<int>(emp.integer(r, QStringLiteral("JISTRI")));
        in.janak = static_cast<int>(emp.integer(r, QStringLiteral("JANAK")));
        const auto it = fam.counts.find(in.nip);
        // An employee missing from the batch result is judged with no members, so the person still
        // gets a code and can be proposed for a change.
        const employees::FamilyCount count = it != fam.counts.end() ? it->second : employees::judgeFamily({}, month);
        if (marksWritten) run.marks += static_cast<int>(count.toMark.size());
        if (const std::optional<Proposal> p = propose(in, count.kdjiwa, month)) {
            ++pending;
            // The values are bound by position and must keep the order of the INSERT's column list
            // below.
            rows.push_back({month, p->nip, p->kdjiwaL, p->kdjiwaB, intValue(p->kdstapegL), intValue(p->kdstapegB),
                            p->tglpensiun.isValid() ? QVariant(p->tglpensiun) : QVariant(QMetaType(QMetaType::QDate))});
        }
        ++run.employees;
        // Reports on the first employee, then after each further 250, and on the last: 600
        // employees give calls at 1, 251, 501 and 600.
        if (progress && (r % 250 == 0 || r + 1 == emp.rowCount())) progress(r + 1, pending, in.nip);
    }
    // The proposals in parameter arrays of a few hundred rows.
    const db::BatchResult written = db::execBatch(
        c,
        QStringLiteral("INSERT INTO AUTOMUT (TGLGAJI, NIP, KDJIWA_L, KDJIWA_B, KDSTAPEG_L, KDSTAPEG_B, TGLPENSIUN) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?)"),
        rows);
    if (!written.ok) return fail(QStringLiteral("AUTOMUT: ") + written.error);
    if (!tx.commit()) return fail(tx.error());
    run.ok = true;
    run.proposals = pending;
    run.message = kMutasiSelesai;
    return run;
}

// The position in this list is the filter number that filterCondition tests, so the order must not
// change on its own.
QStringList mutationFilters() {
    return {QStringLiteral("Seluruh Mutasi"), QStringLiteral("Pensiun"), QStringLiteral("Tunjangan Keluarga")};
}

namespace {

// The text starts with a blank because it is joined directly to the parameter name before it.
// Numbers other than 1 and 2 add no condition.
QString filterCondition(int filter) {
    if (filter == 1) return QStringLiteral(" AND a.KDSTAPEG_B = 23");
    if (filter == 2) return QStringLiteral(" AND a.KDSTAPEG_B <> 23");
    return {};
}

// Browse and print share these joins, filter and order and differ in their columns alone, so paper
// and screen list the same rows. A proposal without a row in MSTPEGAWAI is left out by the inner
// join.
db::ResultSet proposals(db::Connection& c, const QString& columns, const QDate& month, int filter, db::ExecResult* st) {
    return c.query(QStringLiteral("SELECT %1 FROM AUTOMUT a JOIN MSTPEGAWAI m ON m.NIP = a.NIP "
                                  "LEFT JOIN SATKER_TBL s ON s.KDSATKER = m.KDSATKER "
                                  "WHERE a.TGLGAJI = ?bulan%2 ORDER BY m.KDSATKER, a.NIP")
                       .arg(columns, filterCondition(filter)),
                   {{QStringLiteral("bulan"), month}}, st);
}

}  // namespace

db::ResultSet browseMutations(db::Connection& c, const QDate& month, int filter, db::ExecResult* st) {
    return proposals(c,
                     QStringLiteral("a.NIP, m.NAMA, m.TGLLHR, m.KDPANGKAT, m.KDESELON, a.KDJIWA_L, a.KDJIWA_B, "
                                    "a.KDSTAPEG_B, a.TGLPENSIUN"),
                     month, filter, st);
}

db::ResultSet mutationPrintRows(db::Connection& c, const QDate& month, int filter, db::ExecResult* st) {
    return proposals(c,
                     QStringLiteral("m.KDSATKER, s.NMSATKER, a.NIP, m.NAMA, m.TGLLHR, m.KDPANGKAT, m.KDESELON, a.KDJIWA_L, "
                                    "a.KDJIWA_B, a.TGLPENSIUN, a.KDSTAPEG_B"),
                     month, filter, st);
}

// The first failing NIP ends the run before the commit and its result is returned as it is. An
// empty list leads straight to the commit.
db::ExecResult deleteProposals(db::Connection& c, const QDate& month, const QStringList& nips) {
    db::ExecResult out;
    db::Transaction tx(c);
    if (!tx.ok()) {
        out.error = tx.error();
        return out;
    }
    for (const QString& nip : nips) {
        const db::ExecResult r = c.exec(QStringLiteral("DELETE FROM AUTOMUT WHERE TGLGAJI = ?bulan AND NIP = ?nip"),
                                        {{QStringLiteral("bulan"), month}, {QStringLiteral("nip"), nip}});
        if (!r.ok) return r;
        out.rowsAffected += r.rowsAffected;
    }
    if (!tx.commit()) {
        out.error = tx.error();
        return out;
    }
    out.ok = true;
    return out;
}

ApplyResult applyMutations(db::Connection& c, const QDate& month) {
    ApplyResult out;
    const db::Params p{{QStringLiteral("bulan"), month}};
    // COALESCE turns an unset status into 0, so the condition is true or false but not NULL. The
    // first update negates it, and with a NULL a row would match neither update.
    const QString retirement = QStringLiteral("COALESCE(a.KDSTAPEG_B, 0) = 23 AND COALESCE(a.KDSTAPEG_L, 0) <> 23");
    auto failed = [&](const db::ExecResult& r) {
        out.ok = false;
        out.error = r.error;
        out.connectionLost = db::isConnectionLost(r);
        return out;
    };
    db::Transaction tx(c);
    if (!tx.ok()) {
        out.error = tx.error();
        return out;
    }
    // SUBSTRING counts from 1, so code 1102 sets JISTRI to 1 and JANAK to 2. Rows whose code did
    // not change are passed over.
    db::ExecResult r = c.exec(
        QStringLiteral("UPDATE MSTPEGAWAI m JOIN AUTOMUT a ON a.NIP = m.NIP "
                       "SET m.JISTRI = CAST(SUBSTRING(a.KDJIWA_B, 2, 1) AS UNSIGNED), "
                       "m.JANAK = CAST(SUBSTRING(a.KDJIWA_B, 4, 1) AS UNSIGNED), m.TMTBERLAKU = ?bulan "
                       "WHERE a.TGLGAJI = ?bulan AND a.KDJIWA_B <> a.KDJIWA_L AND NOT (%1)")
            .arg(retirement),
        p);
    if (!r.ok) return failed(r);
    out.families = r.rowsAffected;
    // Takes exactly the rows the first update excluded by its NOT. A pension date of 1 March gives
    // a stop date of 31 March.
    r = c.exec(QStringLiteral("UPDATE MSTPEGAWAI m JOIN AUTOMUT a ON a.NIP = m.NIP "
                              "SET m.KDSTAPEG = 23, m.TMTSTOP = LAST_DAY(a.TGLPENSIUN), m.TMTBERLAKU = ?bulan "
                              "WHERE a.TGLGAJI = ?bulan AND %1")
                   .arg(retirement),
               p);
    if (!r.ok) return failed(r);
    out.retirements = r.rowsAffected;
    if (!tx.commit()) {
        out.error = tx.error();
        return out;
    }
    out.ok = true;
    return out;
}

}  // namespace vendaro::history
