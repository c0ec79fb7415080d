/*
 * Builds payroll lines in memory as value rows and writes them to FGAJI as one replacement of a
 * date and kind. The two column lists drive the rest: select lists, sums, amount arrays and the
 * slots of a line are all derived from their names. A posting fills lines through newLine,
 * copyMaster, setAmounts and set, hands them to add, and then calls write, which reads the
 * existing lines, deletes the scope's own and inserts the new ones under the caller's RunGuard.
 * Nothing is committed until finishPosting is called with the same guard.
 */
#include "payroll/postings/postinglines.h"

#include "core/enginevars.h"
#include "payroll/runs/monthlyrun.h"
#include "payroll/runs/payrollline.h"
#include "payroll/runs/runguard.h"
#include "platform/db/batch.h"

namespace vendaro::payroll {

const QStringList& postedMasterColumns() {
    static const QStringList cols = {
        "NIP",       "NAMA",     "GLRDEPAN",   "GLRBELAKANG", "KDJENKEL",   "TGLLHR",  "KDSTAWIN", "JISTRI",
        "JANAK",     "KDSTAPEG", "TMTSTOP",    "KDPANGKAT",   "MASKER",     "PRSNGAPOK", "TMTTABEL", "KDESELON",
        "KDFUNGSI",  "KDGURU",   "KDSTRUK",    "KDBERAS",     "KDLANGKA",   "KDTERPENCIL", "KDTKD", "KDTJKHUSUS",
        "KDKORPRI",  "KDKOPERASI", "KDIRDHATA", "NODOSIR",    "KDSSBP",     "KDSKPD",  "KDSATKER", "NPWP",
        "NIPLAMA",   "KDHITUNG", "KODEBYR",    "NOREK"};
    return cols;
}

// The position of a name here is its index in Amounts: GAPOK is 0, TBULAT 16, BERSIH 29. The list
// must hold exactly kAmountCount names, because the loops over Amounts read it by index.
const QStringList& amountColumns() {
    static const QStringList cols = {"GAPOK",  "TJISTRI", "TJANAK",   "TJTPP",    "TJESELON", "TJFUNGSI",
                                     "TJSTRUK", "TJGURU", "TJLANGKA", "TJTKD",    "TJTERPENCIL", "TJKHUSUS",
                                     "TJBERAS", "TJPAJAK", "TJASKES", "TJUMUM",   "TBULAT",   "KOTOR",
                                     "PIWP",   "PASKES",  "PPAJAK",   "PBULOG",   "PTAPERUM", "PSEWA",
                                     "PHUTANG", "PKORPRI", "PIRDHATA", "PKOPERASI", "POTONGAN", "BERSIH"};
    return cols;
}

// Gives -1 for a name that is not in the list, so a caller that indexes with the result must pass
// a listed one.
int amountIndex(const QString& column) { return static_cast<int>(amountColumns().indexOf(column)); }

QString amountSums(const QString& alias, bool withPsewa) {
    QStringList sums;
    for (const QString& c : amountColumns()) {
        if (!withPsewa && c == QLatin1String("PSEWA")) continue;
        // The alias is put directly before the column and so must bring its own dot: "S." gives
        // SUM(S.GAPOK) AS GAPOK. The result name stays bare, which is what amountsOf looks up.
        sums << QStringLiteral("SUM(%1%2) AS %2").arg(alias, c);
    }
    return sums.join(QStringLiteral(", "));
}

Amounts amountsOf(const db::ResultSet& rs, int row) {
    Amounts a{};
    for (int i = 0; i < kAmountCount; ++i) a[i] = rs.money(row, amountColumns()[i]);
    return a;
}

QString masterSelectList() {
    QStringList cols;
    for (const QString& c : postedMasterColumns()) cols << QStringLiteral("M.") + c;
    return cols.join(QStringLiteral(", "));
}

// The condition refers to parameters that scopeCondition may add to params, so the text must be
// run with that same set.
QString workUnitInScope(const RunScope& scope, const QString& alias, db::Params& params) {
    return QStringLiteral("EXISTS (SELECT 1 FROM SATKER_TBL S WHERE S.KDSATKER = %1.KDSATKER AND ").arg(alias) +
           scopeCondition(scope, QStringLiteral("S.KDSKPD"), params) + QLatin1Char(')');
}

QHash<QString, int> rowsByNip(const db::ResultSet& rs) {
    QHash<QString, int> out;
    // When two rows share a key the later one replaces the earlier, so callers pass results with
    // one row per NIP.
    for (int r = 0; r < rs.rowCount(); ++r) out.insert(dbKey(rs.rawText(r, QStringLiteral("NIP"))), r);
    return out;
}

bool readOk(const db::ExecResult& status, const QString& what, PostingResult& result) {
    if (status.ok) return true;
    // The first failure keeps its message when several reads are checked against one result.
    if (result.stopped.isEmpty()) result.stopped = stoppedMessage(what, status.error);
    return false;
}

void carryAmounts(EngineVars& v, const Amounts& a) {
    // The variable name is the column with an M in front, so GAPOK goes to MGAPOK.
    for (int i = 0; i < kAmountCount; ++i)
        setEngineValue(v, QString(QLatin1Char('M') + amountColumns()[i]), QVariant(qint64(a[i])));
}

PostingLines::PostingLines(db::Connection& conn, const QDate& date, int kind, RunScope scope, QStringList columns)
    : conn_(conn), date_(date), kind_(kind), scope_(std::move(scope)), columns_(std::move(columns)) {
    for (int i = 0; i < columns_.size(); ++i) index_.insert(columns_[i], i);
    // Both add and write index a line with this slot, so the column list must contain NIP; without
    // it the slot is -1.
    nipColumn_ = index_.value(QStringLiteral("NIP"), -1);
}

QVector<QVariant> PostingLines::newLine() const {
    QVector<QVariant> line(columns_.size());
    set(line, QStringLiteral("TGLGAJI"), date_);
    set(line, QStringLiteral("KDJNSTRANS"), kind_);
    return line;
}

void PostingLines::set(QVector<QVariant>& line, const QString& column, const QVariant& value) const {
    // A column the posting did not list is passed over silently. This lets copyMaster and
    // setAmounts offer their full lists to a posting that writes fewer columns.
    auto it = index_.find(column);
    if (it != index_.end()) line[it.value()] = value;
}

void PostingLines::copyMaster(QVector<QVariant>& line, const db::ResultSet& master, int row) const {
    // A block read gives a zero date as its text; like a date that is none,
    // it is written as NULL.
    static const QStringList dates = {QStringLiteral("TGLLHR"), QStringLiteral("TMTSTOP"), QStringLiteral("TMTTABEL")};
    for (const QString& c : postedMasterColumns())
        set(line, c, dates.contains(c) ? QVariant(master.date(row, c)) : master.value(row, c));
}

void PostingLines::setAmounts(QVector<QVariant>& line, const Amounts& a, bool withPsewa) const {
    for (int i = 0; i < kAmountCount; ++i) {
        const QString& c = amountColumns()[i];
        // The slot is left unset, not put to zero.
        if (!withPsewa && c == QLatin1String("PSEWA")) continue;
        set(line, c, qint64(a[i]));
    }
}

void PostingLines::add(QVector<QVariant> line) {
    // Comparing by dbKey makes two spellings of a NIP that give the same key count as one
    // employee; the line added first wins.
    const QString key = dbKey(db::valueText(line[nipColumn_]));
    if (keys_.contains(key)) return;
    keys_.insert(key);
    lines_.push_back(std::move(line));
}

PostingResult PostingLines::write(RunGuard& guard) {
    PostingResult result;
    if (!guard.ok()) {
        result.stopped = guard.stopped();
        return result;
    }
    // A line of the date and kind under an SKPD the user does not hold stays,
    // and its employee gets none from this posting; one under another SKPD
    // the user holds (USER_AKSES) is replaced like the scope's own.
    db::Params p{{QStringLiteral("tgl"), date_}, {QStringLiteral("kind"), kind_}, {QStringLiteral("held_user"), scope_.user}};
    db::ExecResult st;
    const db::ResultSet present = db::queryBlocks(conn_,
        QStringLiteral("SELECT NIP, CASE WHEN %1 OR KDSKPD IN (SELECT H.KDSKPD FROM USER_AKSES H "
                       "WHERE H.PEMAKAI = ?held_user) THEN 1 ELSE 0 END AS INSCOPE FROM FGAJI "
                       "WHERE TGLGAJI = ?tgl AND KDJNSTRANS = ?kind")
            .arg(scopeCondition(scope_, QStringLiteral("KDSKPD"), p)),
        p, &st);
    // This read comes before the delete, so a failure here ends with the existing lines still in
    // place.
    if (!readOk(st, QStringLiteral("DATA GAJI"), result)) return result;
    QSet<QString> taken;
    for (int r = 0; r < present.rowCount(); ++r)
        if (present.integer(r, QStringLiteral("INSCOPE")) != 1) taken.insert(dbKey(present.rawText(r, QStringLiteral("NIP"))));
    db::ExecResult deleted;
    // A negative return means the delete failed. The error then goes to the guard, which also
    // learns whether the connection was lost, and the user's message is taken from the guard.
    if (deleteScopeLines(conn_, date_, kind_, scope_, keep_, &deleted) < 0) {
        guard.stop(deleted.error, db::isConnectionLost(deleted));
        result.stopped = guard.stopped();
        return result;
    }

    std::vector<QVector<QVariant>> pending;
    QStringList pendingNips;
    for (QVector<QVariant>& line : lines_) {
        const QString nip = db::valueText(line[nipColumn_]);
        // This test comes before the one on taken, so an employee in both sets is reported as kept
        // and not as blocked.
        if (keep_.contains(dbKey(nip))) {
            result.kept << nip;
            continue;
        }
        if (taken.contains(dbKey(nip))) {
            result.blocked << nip;
            continue;
        }
        // The NIP and the line are appended together, so position i means the same employee in
        // both lists when the refusals are matched below.
        pendingNips << nip;
        pending.push_back(std::move(line));
    }
    // The stored lines have been moved from or skipped by now; clearing them and their keys leaves
    // the object empty, and count() gives 0 from here on.
    lines_.clear();
    keys_.clear();

    LineWriter writer(conn_, columns_);
    QSet<int> refused;
    // The writer hands back the positions of refused lines. With three pending lines and position
    // 1 refused, written becomes 2 and failed gets one entry.
    for (int i : writer.writeMany(pending)) refused.insert(i);
    if (!guard.check(writer.fatal())) {
        // A failure that stops the guard concerns the whole posting, so the kept and blocked names
        // gathered so far are dropped and only the stop message is returned.
        result = PostingResult();
        result.stopped = guard.stopped();
        return result;
    }
    for (int i = 0; i < pendingNips.size(); ++i) {
        if (refused.contains(i)) {
            const QString why = writer.refusal(pending[static_cast<size_t>(i)]);
            result.failed << failedEntry(pendingNips[i], why);
        } else {
            ++result.written;
            result.writtenKeys.insert(dbKey(pendingNips[i]));
        }
    }
    return result;
}

bool finishPosting(RunGuard& guard, PostingResult& result) {
    // The guard is asked again after the commit because a commit that fails shows up there. In
    // that case the counts and names no longer hold and are cleared, while selected survives.
    if (guard.ok()) guard.commit();
    if (guard.ok()) return true;
    const int selected = result.selected;
    result = PostingResult();
    result.selected = selected;
    result.stopped = guard.stopped();
    return false;
}

}  // namespace vendaro::payroll
