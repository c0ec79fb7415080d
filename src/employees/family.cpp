/*
 * Decides which family members count for the allowance at a date, condenses the result into a
 * four-digit code and marks those who do not count. Every entry point takes the same path: members
 * are read into a map by NIP, judgeAndMark runs judgeFamily on each family, and the marks are
 * written if the date permits. A read error travels in the result's error field; the codes are
 * still filled in, but no mark is written. Marks feed back into the rule, since a member stored
 * with KDTUNJANG 1 is not entitled at any later judging either.
 */
#include "employees/family.h"

#include <algorithm>
#include <set>

#include "core/appstate.h"
#include "core/globalnames.h"
#include "platform/db/batch.h"
#include "platform/db/connection.h"
#include "platform/db/transaction.h"

namespace vendaro::employees {

namespace {

bool digit19(QChar c) { return c >= QLatin1Char('1') && c <= QLatin1Char('9'); }

constexpr int kSpouseSlots = 6;
constexpr int kChildSlots = 10;

QDate firstOfNextMonth(const QDate& d) {
    // addMonths shortens the day where needed, so 31 January goes to the end of February and then
    // to 1 February, without skipping a month.
    const QDate n = d.addMonths(1);
    return QDate(n.year(), n.month(), 1);
}

// A death or marriage date excludes the child whatever the date is; only age and TATSKS are
// compared with the salary date.
bool childEntitled(const FamilyMember& m, const QDate& date) {
    if (!m.tgllhr.isValid()) return false;
    if (m.tglwafat.isValid()) return false;
    if (m.tglnikah.isValid()) return false;
    const QDate u21 = usia21(m.tgllhr), u25 = usia25(m.tgllhr);
    if (date > u25) return false;
    // For a birth on 15 March 2004, u21 is 1 April 2025 and u25 is 1 April 2029. Up to March 2025
    // no TATSKS is needed; from 1 April 2025 to 1 April 2029 inclusive it must be on or after the
    // date; later dates were already turned away above.
    if (date >= u21 && date <= u25 && (!m.tatsks.isValid() || m.tatsks < date)) return false;
    return m.kdtunjang != 1;
}

bool spouseEntitled(const FamilyMember& m, const QDate& date) {
    // A divorce counts only once it lies before the date: a spouse divorced on 1 May still passes
    // at 1 May but not at 1 June.
    if (m.tglcerai.isValid() && m.tglcerai < date) return false;
    if (m.tglwafat.isValid()) return false;
    return m.kdtunjang != 1;
}

// Ends inside its WHERE clause so that callers can add a further AND or go straight to ORDER BY.
const QString kMembersSql = QStringLiteral(
    "SELECT NIP, KDHUBKEL, TGLLHR, TGLNIKAH, TGLCERAI, TGLWAFAT, TATSKS, KDTUNJANG FROM KELUARGA "
    "WHERE KDHUBKEL <> '00'");

void appendMembers(const db::ResultSet& rs, std::map<QString, std::vector<FamilyMember>>& out) {
    for (int r = 0; r < rs.rowCount(); ++r) {
        FamilyMember m;
        m.kdhubkel = rs.text(r, "KDHUBKEL").toUpper();
        m.tgllhr = rs.date(r, "TGLLHR");
        m.tglnikah = rs.date(r, "TGLNIKAH");
        m.tglcerai = rs.date(r, "TGLCERAI");
        m.tglwafat = rs.date(r, "TGLWAFAT");
        m.tatsks = rs.date(r, "TATSKS");
        m.kdtunjang = static_cast<int>(rs.integer(r, "KDTUNJANG"));
        // Adds to whatever the map holds, so several statements can fill it in turn. Row order is
        // kept, and judgeFamily depends on it when it hands out slots.
        out[rs.text(r, "NIP")].push_back(std::move(m));
    }
}

// Members a statement gives, read in row blocks; false and error when it fails.
bool readMembers(db::Connection& conn, const QString& sql, const db::Params& p,
                 std::map<QString, std::vector<FamilyMember>>& out, QString* error) {
    db::ExecResult st;
    const db::ResultSet rs = db::queryBlocks(conn, sql, p, &st);
    // Checked before the rows are used, so a failed statement adds no members to the map.
    if (!st.ok) {
        if (error) *error = st.error;
        return false;
    }
    appendMembers(rs, out);
    return true;
}

// Marks within the caller's transaction, all in one statement of parameter
// arrays; false and error on the first refusal.
bool writeMarks(db::Connection& conn, const std::map<QString, FamilyCount>& counts, QString* error) {
    std::vector<QVector<QVariant>> rows;
    for (const auto& [nip, c] : counts)
        for (const QString& kd : c.toMark) rows.push_back({nip, kd});
    const db::BatchResult r =
        db::execBatch(conn, QStringLiteral("UPDATE KELUARGA SET KDTUNJANG = 1 WHERE NIP = ? AND KDHUBKEL = ?"), rows);
    if (!r.ok && error) *error = r.error;
    return r.ok;
}

bool marksAllowed(const QDate& date, const QDate& today) {
    // With today 10 June 2025, judging 1 June or earlier writes marks, while 1 July only computes.
    // As a mark excludes the member from then on, a look ahead must not leave one behind.
    return date.isValid() && date <= QDate(today.year(), today.month(), 1);
}

// Judges every employee of the families read (and those listed without
// members) and writes the marks in one transaction when the date allows it.
void judgeAndMark(db::Connection& conn, const std::map<QString, std::vector<FamilyMember>>& fam,
                  const QStringList& nips, const QDate& date, const QDate& today, FamilyBatchResult& out,
                  MarkWrite how = MarkWrite::OwnTransaction) {
    // The caller's read has already put its error text here, and this is where it becomes ok =
    // false.
    if (!out.error.isEmpty()) out.ok = false;
    // Each listed employee first gets the result of an empty family, code "1000"; the next loop
    // replaces it for those with members. The order matters, as the reverse would wipe the real
    // counts.
    for (const QString& nip : nips) out.counts[nip] = judgeFamily({}, date);
    for (const auto& [nip, members] : fam) out.counts[nip] = judgeFamily(members, date);
    if (!out.ok || !marksAllowed(date, today)) return;
    // Without this test a transaction would be opened even when there is nothing to mark.
    bool any = false;
    for (const auto& [nip, c] : out.counts) any = any || !c.toMark.isEmpty();
    if (!any) return;
    // Nothing is committed here: ok = false tells the caller, who owns the transaction, that a
    // mark failed.
    if (how == MarkWrite::CallersTransaction) {
        if (!writeMarks(conn, out.counts, &out.error)) out.ok = false;
        return;
    }
    db::Transaction tx(conn);
    if (!tx.ok()) {
        out.ok = false;
        out.error = tx.error();
        return;
    }
    if (!writeMarks(conn, out.counts, &out.error)) {
        out.ok = false;
        return;
    }
    if (!tx.commit()) {
        out.ok = false;
        out.error = tx.error();
    }
}

}  // namespace

MemberClass memberClass(const QString& kdhubkel) {
    const QString k = kdhubkel.trimmed().toUpper();
    // Also guards the indexing of k[0] and k[1] below.
    if (k.size() != 2) return MemberClass::Other;
    if (k == QLatin1String("00")) return MemberClass::Employee;
    // Examples: "20" is a spouse, "23" a natural child, "2A" a stepchild and "2G" an adopted
    // child, while "70" and "2F" are Other.
    if (k[1] == QLatin1Char('0') && k[0] >= QLatin1Char('1') && k[0] <= QLatin1Char('6')) return MemberClass::Spouse;
    if (!digit19(k[0])) return MemberClass::Other;
    if (digit19(k[1])) return MemberClass::NaturalChild;
    if (k[1] >= QLatin1Char('A') && k[1] <= QLatin1Char('E')) return MemberClass::StepChild;
    if (k[1] == QLatin1Char('G')) return MemberClass::AdoptedChild;
    return MemberClass::Other;
}

// 252 months are 21 years, and 300 below are 25. A birthday on the first of a month still moves
// on: born 1 March 2004 gives 1 April 2025.
QDate usia21(const QDate& birth) { return birth.isValid() ? firstOfNextMonth(birth.addMonths(252)) : QDate(); }
QDate usia25(const QDate& birth) { return birth.isValid() ? firstOfNextMonth(birth.addMonths(300)) : QDate(); }

// Uses the same two checks as judgeFamily, so a change to them reaches both. The slot and maximum
// limits are not applied here, so an entitled member may still not be counted in the code.
bool memberEntitled(const FamilyMember& m, const QDate& date) {
    switch (memberClass(m.kdhubkel)) {
    case MemberClass::Spouse: return spouseEntitled(m, date);
    case MemberClass::NaturalChild:
    case MemberClass::StepChild:
    case MemberClass::AdoptedChild: return childEntitled(m, date);
    default: return false;
    }
}

QString kdjiwaCode(int spouses, int children) {
    QString code = QStringLiteral("1000");
    // The clamp keeps each count to a single digit, so the code stays four characters long; 1
    // spouse and 2 children give "1102".
    code[1] = QChar('0' + std::clamp(spouses, 0, 9));
    code[3] = QChar('0' + std::clamp(children, 0, 9));
    return code;
}

FamilyCount judgeFamily(const std::vector<FamilyMember>& members, const QDate& date) {
    FamilyCount out;
    int spouses = 0, natural = 0, step = 0, adopted = 0;
    // Handles one class per call, so notEntitled and toMark are grouped by class and follow the
    // reading order only within each class.
    const auto pass = [&](MemberClass cls, int slotCount, int& count) {
        int taken = 0;
        for (const FamilyMember& m : members) {
            if (memberClass(m.kdhubkel) != cls) continue;
            const bool ok = cls == MemberClass::Spouse ? spouseEntitled(m, date) : childEntitled(m, date);
            if (!ok) {
                out.notEntitled << m.kdhubkel;
                if (m.kdtunjang != 1) out.toMark << m.kdhubkel;
            }
            // A slot is used up by each member of the class, entitled or not. An eleventh natural
            // child is therefore not counted even when earlier ones failed, though it is still
            // listed above if it is not entitled.
            if (taken < slotCount) {
                ++taken;
                if (ok) ++count;
            }
        }
    };
    pass(MemberClass::Spouse, kSpouseSlots, spouses);
    pass(MemberClass::NaturalChild, kChildSlots, natural);
    pass(MemberClass::StepChild, kChildSlots, step);
    pass(MemberClass::AdoptedChild, kChildSlots, adopted);
    out.spouses = std::min(spouses, 1);
    // At most one adopted child counts, and two children in all. One natural and three adopted
    // give min(1 + 0 + 1, 2) = 2; three adopted alone give 1.
    out.children = std::min(natural + step + std::min(adopted, 1), 2);
    out.kdjiwa = kdjiwaCode(out.spouses, out.children);
    return out;
}

std::map<QString, std::vector<FamilyMember>> readFamilies(db::Connection& conn, const QStringList& nips,
                                                          QString* error) {
    std::map<QString, std::vector<FamilyMember>> out;
    const auto run = [&](const QString& sql, const db::Params& p) { return readMembers(conn, sql, p, out, error); };
    // An empty list means every employee, not none, so a caller whose own filter found nobody must
    // not pass that result on.
    if (nips.isEmpty()) {
        run(kMembersSql + QStringLiteral(" ORDER BY NIP, KDHUBKEL"), {});
        return out;
    }
    // The list goes in chunks of bound parameters.
    constexpr int kChunk = 400;
    // 900 NIPs make three statements of 400, 400 and 100, with the parameter names starting again
    // at n0 in each. The split is by NIP, so a family is not divided between statements. Each NIP
    // should be listed once: repeated in two chunks, its members would be added twice.
    for (int start = 0; start < nips.size(); start += kChunk) {
        QStringList marks;
        db::Params params;
        for (int i = start; i < std::min<int>(start + kChunk, nips.size()); ++i) {
            const QString name = QStringLiteral("n%1").arg(i - start);
            marks << QLatin1Char('?') + name;
            params.push_back({name, nips[i]});
        }
        // A failure stops the reading but keeps the families of earlier chunks in the map, so
        // callers must look at the error before relying on completeness.
        if (!run(kMembersSql + QStringLiteral(" AND NIP IN (") + marks.join(QLatin1Char(',')) +
                     QStringLiteral(") ORDER BY NIP, KDHUBKEL"),
                 params))
            break;
    }
    return out;
}

namespace {

// Members of the employees of a selection, in NIP and KDHUBKEL order.
std::map<QString, std::vector<FamilyMember>> readFamiliesOf(db::Connection& conn, const EmployeeSelection& employees,
                                                            QString* error = nullptr) {
    std::map<QString, std::vector<FamilyMember>> out;
    // nipSql becomes part of the statement's text, and only its parameters are bound.
    readMembers(conn,
                kMembersSql + QStringLiteral(" AND NIP IN (") + employees.nipSql +
                    QStringLiteral(") ORDER BY NIP, KDHUBKEL"),
                employees.params, out, error);
    return out;
}

}  // namespace

FamilyCount bacajiwa(db::Connection& conn, const QString& nip, const QDate& date, const QDate& today,
                     QString* error) {
    const FamilyBatchResult b = bacajiwaBatch(conn, QStringList{nip}, date, today);
    if (!b.ok && error) *error = b.error;
    const auto it = b.counts.find(nip);
    return it != b.counts.end() ? it->second : judgeFamily({}, date);
}

QString bacajiwa(AppState& state, const QString& nip, const QDate& date) {
    // Both dates are set before the connection is tested, so they change even when the function
    // returns the bare "1000".
    state.MTGLGAJI = date;
    state.engine.MTGLGAJI = date;
    if (!state.connected()) return kdjiwaCode(0, 0);
    FamilyBatchResult b;
    const std::map<QString, std::vector<FamilyMember>> fam = readFamilies(state.conn(), {nip}, &b.error);
    const auto it = fam.find(nip);
    // Keeps its former value when the employee has no members.
    if (it != fam.end() && !it->second.empty()) state.globals[gv::MKDHUBKEL] = it->second.back().kdhubkel;
    judgeAndMark(state.conn(), fam, {nip}, date, QDate::currentDate(), b);
    // at() finds the entry even after a failed read, because judgeAndMark enters every listed NIP
    // first.
    return b.counts.at(nip).kdjiwa;
}

FamilyBatchResult bacajiwaBatch(db::Connection& conn, const QStringList& nips, const QDate& date,
                                const QDate& today, MarkWrite marks) {
    FamilyBatchResult out;
    const std::map<QString, std::vector<FamilyMember>> fam = readFamilies(conn, nips, &out.error);
    judgeAndMark(conn, fam, nips, date, today, out, marks);
    return out;
}

FamilyBatchResult bacajiwaBatch(db::Connection& conn, const QStringList& nips, const EmployeeSelection& members,
                                const QDate& date, const QDate& today, MarkWrite marks) {
    FamilyBatchResult out;
    const std::map<QString, std::vector<FamilyMember>> fam = readFamiliesOf(conn, members, &out.error);
    // nips supplies the employees without members, whom the member query cannot return.
    judgeAndMark(conn, fam, nips, date, today, out, marks);
    return out;
}

}  // namespace vendaro::employees
