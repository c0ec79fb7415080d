/*
 * Turns an amount, a monthly instalment and a first month into a repayment plan, and stores that
 * plan as one HUTANG row plus one JADWAL row per month. planDebt does the arithmetic and is used
 * both by saveDebt and by the pension check, with the same 40-year limit, so the two judge the
 * same schedule. saveDebt finishes its refusals and the pension question before it opens a
 * transaction, then writes the debt row, then the rows that debtSchedule expands from the plan.
 * The months, last amount and end date carried in a Debt are for reading: a save derives them
 * again.
 */
#include "employees/debts.h"

#include "access/accesscodes.h"
#include "core/appstate.h"
#include "core/wording.h"
#include "employees/master.h"
#include "employees/pension.h"
#include "platform/db/columntext.h"
#include "platform/db/transaction.h"

namespace vendaro::employees {

namespace {
const QString kIncomplete = QStringLiteral("PENGISIAN HUTANG BELUM LENGKAP");

// The names nip, kd and no must match the ?nip, ?kd and ?no of the statements below; saveDebt
// appends its column values to the same list.
db::Params keyParams(const DebtKey& k) {
    return {{"nip", k.nip}, {"kd", k.kdhutang}, {"no", k.norut}};
}

// Runs inside the transaction its caller holds and opens none itself. The schedule rows go before
// the debt row, and the first failing statement ends the loop with its text in *error.
bool removeDebt(db::Connection& c, const DebtKey& k, QString* error) {
    for (const char* sql : {"DELETE FROM JADWAL WHERE NIP = ?nip AND KDHUTANG = ?kd AND NORUT = ?no",
                            "DELETE FROM HUTANG WHERE NIP = ?nip AND KDHUTANG = ?kd AND NORUT = ?no"}) {
        const db::ExecResult r = c.exec(QString::fromLatin1(sql), keyParams(k));
        if (!r.ok) {
            *error = r.error;
            return false;
        }
    }
    return true;
}
// Months from the first month to the limit, the limit's month excluded.
int64_t monthsBefore(const QDate& first, const QDate& limit) {
    // Days are ignored. From November 2024 to a limit in February 2025 this is 12 + (2 - 11) = 3:
    // November, December and January.
    return (limit.year() - first.year()) * 12 + (limit.month() - first.month());
}
}  // namespace

std::optional<DebtPlan> planDebt(int64_t amount, int64_t instalment, const QDate& firstMonth, QString* refusal,
                                 const QDate& endLimit) {
    // The refusal pointer may be null, as when debtPensionPassed calls, so each refusal tests it
    // before writing.
    if (amount <= 0 || instalment <= 0 || !firstMonth.isValid()) {
        if (refusal) *refusal = kIncomplete;
        return std::nullopt;
    }
    DebtPlan p;
    // Division rounds down and the remainder becomes a smaller last instalment. For 1,000,000 at
    // 300,000, n is 3, lastAmount is 100,000 and n grows to 4. An amount below the instalment
    // gives n = 0 first, then one instalment of the whole amount.
    int64_t n = amount / instalment;
    if (n * instalment != amount) {
        p.lastAmount = amount - n * instalment;
        ++n;
    }
    const QDate first(firstMonth.year(), firstMonth.month(), 1);
    // The 64-bit count is compared before it is narrowed to int. With the limit from debtEndLimit,
    // 480 instalments pass and 481 are refused. An invalid endLimit means no limit.
    if (endLimit.isValid() && n > monthsBefore(first, endLimit)) {
        if (refusal)
            *refusal = QStringLiteral("CICILAN %1 BULAN MELEWATI BATAS 40 TAHUN (%2). CICILAN PER BULAN HARUS DIPERBESAR")
                           .arg(n)
                           .arg(tanggal(endLimit));
        return std::nullopt;
    }
    p.months = static_cast<int>(n);
    p.end = firstMonth.addMonths(p.months);
    return p;
}

QDate debtEndLimit(const QDate& firstMonth) {
    if (!firstMonth.isValid()) return {};
    // A first month of March 2024 gives 1 March 2064, so the last permitted instalment falls in
    // February 2064.
    return QDate(firstMonth.year(), firstMonth.month(), 1).addYears(40);
}

QDate debtPensionPassed(db::Connection& conn, const Debt& debt) {
    // A refused plan gives an invalid date here, the same answer as "pension not passed". saveDebt
    // therefore checks the plan itself before it calls this.
    const std::optional<DebtPlan> plan = planDebt(debt.amount, debt.instalment, debt.first, nullptr, debtEndLimit(debt.first));
    if (!plan) return {};
    const db::ResultSet rs = conn.query(QStringLiteral("SELECT TGLLHR, BUP FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", debt.key.nip}});
    if (rs.isEmpty()) return {};
    // A NULL BUP is handed on as an empty optional, which keeps it distinct from a stored number;
    // pensionDate settles what applies then.
    std::optional<int> bup;
    if (!rs.isNull(0, "BUP")) bup = static_cast<int>(rs.integer(0, "BUP"));
    const QDate pension = pensionDate(rs.date(0, "TGLLHR"), bup);
    const QDate first(debt.first.year(), debt.first.month(), 1);
    // A pension date already reached says the record lags behind, not that the schedule outlasts the pay.
    if (!pension.isValid() || pension <= first) return {};
    // With a first month of January 2025 and a pension in April 2028 there are 39 months before
    // it. 39 instalments end in March 2028 and pass; a 40th would fall in April, so the pension
    // date is returned.
    return plan->months > monthsBefore(first, pension) ? pension : QDate();
}

QString debtPensionQuestion(const QDate& pension) {
    return QStringLiteral("JADWAL ANGSURAN MELEWATI BATAS PENSIUN PEGAWAI (%1), SIMPAN ?").arg(tanggal(pension));
}

std::vector<ScheduleRow> debtSchedule(int64_t instalment, const QDate& firstMonth, const DebtPlan& plan) {
    std::vector<ScheduleRow> rows;
    // plan.months includes the smaller last instalment, so one month is held back for it. In the
    // example of 1,000,000 at 300,000, months is 4 and full is 3.
    const int full = plan.lastAmount != 0 ? plan.months - 1 : plan.months;
    QDate m(firstMonth.year(), firstMonth.month(), 1);
    // m moves on after each row, so when the loop ends it already stands on the month of the last,
    // smaller instalment. The rows add up to the amount only if the plan was made from this same
    // instalment.
    for (int i = 0; i < full; ++i, m = m.addMonths(1)) rows.push_back({m, instalment});
    if (plan.lastAmount > 0) rows.push_back({m, plan.lastAmount});
    return rows;
}

std::vector<Debt> loadDebts(db::Connection& conn, const QString& nip) {
    const db::ResultSet rs = conn.query(
        QStringLiteral("SELECT JMLHUTANG, JMLCICILAN, CICILANAKHIR, JMLBULAN, TMTHUTANG, TATHUTANG, NORUT, NIP, "
                       "KDHUTANG, KETERANGAN FROM HUTANG WHERE NIP = ?nip ORDER BY KDHUTANG, NORUT"),
        {{"nip", nip}});
    std::vector<Debt> out;
    for (int r = 0; r < rs.rowCount(); ++r) {
        Debt d;
        d.key = {rs.text(r, "NIP"), static_cast<int>(rs.integer(r, "KDHUTANG")), static_cast<int>(rs.integer(r, "NORUT"))};
        // The stored figures are shown as they are, not recalculated.
        d.amount = rs.money(r, "JMLHUTANG");
        d.instalment = rs.money(r, "JMLCICILAN");
        d.lastAmount = rs.money(r, "CICILANAKHIR");
        d.months = static_cast<int>(rs.integer(r, "JMLBULAN"));
        d.first = rs.date(r, "TMTHUTANG");
        d.end = rs.date(r, "TATHUTANG");
        d.keterangan = rs.text(r, "KETERANGAN");
        out.push_back(d);
    }
    return out;
}

std::vector<QString> debtKindNames(db::Connection& conn) {
    // KDHUTANG only orders the list and is not returned, so position + 1 names the right kind only
    // while the kinds are numbered 1, 2, 3 without a gap.
    const db::ResultSet rs = conn.query(QStringLiteral("SELECT NMHUTANG FROM HUTANG_TBL ORDER BY KDHUTANG"));
    std::vector<QString> out;
    for (int r = 0; r < rs.rowCount(); ++r) out.push_back(rs.text(r, "NMHUTANG"));
    return out;
}

Outcome saveDebt(AppState& state, const Debt& debt, const std::optional<DebtKey>& moveFrom,
                 const std::function<bool(const QString& question)>& agreePastPension) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    if (debt.key.kdhutang <= 0) return Outcome::refused(QStringLiteral("JENIS POTONGAN HARUS DIPILIH"));
    if (debt.key.norut <= 0) return Outcome::refused(QStringLiteral("NOMOR URUT HARUS DIPILIH"));
    for (const auto& [v, field] : {std::pair{debt.amount, QStringLiteral("Jumlah Hutang")},
                                   std::pair{debt.instalment, QStringLiteral("Cicilan Per Bulan")}}) {
        const QString r = db::amountRefusal(v, 9, field);
        if (!r.isEmpty()) return Outcome::refused(r);
    }
    const QString textRef = db::textRefusal(debt.keterangan, 100, QStringLiteral("Dasar Pemotongan"));
    if (!textRef.isEmpty()) return Outcome::refused(textRef);
    QString refusal;
    db::Connection& c = state.conn();
    // Only amount, instalment and first month are taken from the debt; its months, lastAmount and
    // end are ignored.
    const std::optional<DebtPlan> plan = planDebt(debt.amount, debt.instalment, debt.first, &refusal, debtEndLimit(debt.first));
    if (!plan) return Outcome::refused(refusal);
    // Asked last, so a "yes" is never followed by a refusal.
    if (const QDate pension = debtPensionPassed(c, debt); pension.isValid()) {
        if (!agreePastPension)
            return Outcome::refused(
                QStringLiteral("CICILAN %1 BULAN MELEWATI BATAS PENSIUN PEGAWAI (%2). CICILAN PER BULAN HARUS DIPERBESAR")
                    .arg(plan->months)
                    .arg(tanggal(pension)));
        // A "no" returns a default Outcome rather than a refusal, since nothing was wrong with the
        // input.
        if (!agreePastPension(debtPensionQuestion(pension))) return {};
    }
    const QDate first(debt.first.year(), debt.first.month(), 1);

    // Opened only after the question is answered, so the row locks taken below do not wait on a
    // person deciding.
    db::Transaction tx(c);
    if (!tx.ok()) return Outcome::failed(QStringLiteral("DATA HUTANG GAGAL DISIMPAN"), tx.error());
    QString error;
    // Reads error by reference at the moment of the call, so each failing step must fill it first.
    // Every use returns before tx.commit().
    const auto fail = [&] { return Outcome::failed(QStringLiteral("DATA HUTANG GAGAL DISIMPAN"), error); };
    // Chooses between update and insert. It has to run inside the transaction, because FOR UPDATE
    // holds the row found only until that transaction ends.
    const auto stored = [&](const DebtKey& k) {
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM HUTANG WHERE NIP = ?nip AND KDHUTANG = ?kd AND NORUT = ?no FOR UPDATE"),
                        keyParams(k))
                   .toLongLong() > 0;
    };
    // A moveFrom equal to the new key is an ordinary save; treating it as a move would delete the
    // very row about to be updated.
    const bool moving = moveFrom && !(*moveFrom == debt.key);
    db::Params p = keyParams(debt.key);
    p.push_back({"jml", QVariant::fromValue<qlonglong>(debt.amount)});
    p.push_back({"cic", QVariant::fromValue<qlonglong>(debt.instalment)});
    p.push_back({"akhir", QVariant::fromValue<qlonglong>(plan->lastAmount)});
    p.push_back({"bln", plan->months});
    p.push_back({"tmt", first});
    p.push_back({"tat", plan->end});
    p.push_back({"ket", debt.keterangan});
    if (moving) {
        // Bound only for a move, as only that UPDATE names them. It finds the old row by the new
        // key's NIP, so a debt can move between kinds and numbers of one employee, not between
        // employees.
        p.push_back({"fromkd", moveFrom->kdhutang});
        p.push_back({"fromno", moveFrom->norut});
    }
    // Shared by both UPDATEs. It includes the key columns, which is what carries a moved row to
    // its new key; in an ordinary save they receive the values they already have.
    const QString sets = QStringLiteral(
        "KDHUTANG = ?kd, NORUT = ?no, JMLHUTANG = ?jml, JMLCICILAN = ?cic, CICILANAKHIR = ?akhir, JMLBULAN = ?bln, "
        "TMTHUTANG = ?tmt, TATHUTANG = ?tat, KETERANGAN = ?ket");
    // The debt row is changed in place (a moved debt keeps its row under the new
    // key), so what the screen does not hold, the settlement (TGLLUNAS, JMLLUNAS)
    // among it, keeps its values; the schedule is rebuilt whole.
    const auto clearSchedule = [&](const DebtKey& k) {
        const db::ExecResult d =
            c.exec(QStringLiteral("DELETE FROM JADWAL WHERE NIP = ?nip AND KDHUTANG = ?kd AND NORUT = ?no"), keyParams(k));
        if (!d.ok) error = d.error;
        return d.ok;
    };
    db::ExecResult r;
    r.ok = true;
    // The new key already holds a debt: that row is overwritten, and in a move the old debt is
    // deleted along with its schedule.
    if (stored(debt.key)) {
        if (moving && !removeDebt(c, *moveFrom, &error)) return fail();
        if (!clearSchedule(debt.key)) return fail();
        r = c.exec(QStringLiteral("UPDATE HUTANG SET %1 WHERE NIP = ?nip AND KDHUTANG = ?kd AND NORUT = ?no").arg(sets), p);
    } else if (moving && stored(*moveFrom)) {
        if (!clearSchedule(*moveFrom)) return fail();
        r = c.exec(
            QStringLiteral("UPDATE HUTANG SET %1 WHERE NIP = ?nip AND KDHUTANG = ?fromkd AND NORUT = ?fromno").arg(sets), p);
    } else {
        r = c.exec(
            QStringLiteral("INSERT INTO HUTANG (NIP, KDHUTANG, NORUT, JMLHUTANG, JMLCICILAN, CICILANAKHIR, JMLBULAN, "
                           "TMTHUTANG, TATHUTANG, KETERANGAN) VALUES (?nip, ?kd, ?no, ?jml, ?cic, ?akhir, ?bln, ?tmt, ?tat, ?ket)"),
            p);
    }
    if (!r.ok) {
        error = r.error;
        return fail();
    }
    // The rows are written afresh with FLAGBAYAR 0, so flags of the former schedule do not carry
    // over. This comes after the debt row is in place under its final key.
    for (const ScheduleRow& row : debtSchedule(debt.instalment, first, *plan)) {
        db::Params q = keyParams(debt.key);
        q.push_back({"tgl", row.month});
        q.push_back({"jml", QVariant::fromValue<qlonglong>(row.amount)});
        r = c.exec(QStringLiteral("INSERT INTO JADWAL (NIP, KDHUTANG, NORUT, TGLCICILAN, JMLCICILAN, FLAGBAYAR) "
                                  "VALUES (?nip, ?kd, ?no, ?tgl, ?jml, 0)"),
                   q);
        if (!r.ok) {
            error = r.error;
            return fail();
        }
    }
    if (!tx.commit()) {
        error = tx.error();
        return fail();
    }
    return Outcome::done(QStringLiteral("DATA HUTANG TELAH DISIMPAN"));
}

Outcome deleteDebt(AppState& state, const DebtKey& key) {
    if (!mayEdit(state)) return Outcome::refused(noRightText());
    db::Connection& c = state.conn();
    // Counted first so that a key without a debt gets its own refusal instead of a success message
    // for deleting nothing.
    const qint64 n = c.scalar(QStringLiteral("SELECT COUNT(*) FROM HUTANG WHERE NIP = ?nip AND KDHUTANG = ?kd AND NORUT = ?no"),
                              keyParams(key))
                         .toLongLong();
    if (n == 0) return Outcome::refused(QStringLiteral("DATA HUTANG TIDAK DITEMUKAN"));
    db::Transaction tx(c);
    QString error;
    // The conditions run left to right and stop at the first failure: begin, delete, commit. An
    // empty error means no DELETE failed, so the text comes from the transaction.
    if (!tx.ok() || !removeDebt(c, key, &error) || !tx.commit())
        return Outcome::failed(QStringLiteral("DATA HUTANG GAGAL DIHAPUS"), error.isEmpty() ? tx.error() : error);
    return Outcome::done(QStringLiteral("Data Hutang Telah di Hapus"));
}

}  // namespace vendaro::employees
