/*
 * Turns a search request into one query on MSTPEGAWAI, then fills in status and unit names in
 * memory and returns the result as ListRow values. Sorting works on a copy of such rows and needs
 * no connection. List positions from the screen count from 1 and become enum values through tables
 * that must stay in step with their item lists. The guard and the delete read the user's rights
 * from the database at each call, so a change in USER_AKSES counts at once.
 */
#include "employees/browser.h"

#include <QHash>
#include <algorithm>

#include "core/appstate.h"
#include "platform/db/connection.h"

namespace vendaro::employees {

const QStringList& searchModeItems() {
    static const QStringList s = {"All", "NIP", "Nama", "Satker", "SKPD", "Golongan", "Tgl Lahir"};
    return s;
}

// Position 3 reads m[2], Nama; 0 or 8 gives None, for which searchEmployees returns no rows. The
// array must keep the order of searchModeItems, and the bound 7 must change with both.
SearchMode searchModeAt(int position) {
    static const SearchMode m[] = {SearchMode::All,    SearchMode::Nip,      SearchMode::Nama,    SearchMode::Satker,
                                   SearchMode::Skpd,   SearchMode::Golongan, SearchMode::TglLahir};
    return position >= 1 && position <= 7 ? m[position - 1] : SearchMode::None;
}

QString nameLikePattern(const QString& text) {
    QString t = text.trimmed().toUpper();
    // The backslash goes first: doubled after the other two, it would also double the backslashes
    // they add and undo their escaping. " a_b% " becomes %A\_B\%%.
    t.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    t.replace(QLatin1String("%"), QLatin1String("\\%"));
    t.replace(QLatin1String("_"), QLatin1String("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

std::vector<ListRow> searchEmployees(db::Connection& conn, const SearchRequest& req, bool* ok) {
    // Set before the early returns, so a request that lacks its value reports success with no
    // rows; false is left for a query that failed.
    if (ok) *ok = true;
    QString where;
    db::Params p;
    switch (req.mode) {
    case SearchMode::None: return {};
    case SearchMode::All: break;
    case SearchMode::Nip:
        if (req.text.trimmed().isEmpty()) return {};
        where = QStringLiteral("M.NIP = ?v");
        p = {{"v", req.text.trimmed()}};
        break;
    case SearchMode::Nama:
        // A blank name part would give the pattern %%, which matches any stored name, so it must
        // stop here.
        if (req.text.trimmed().isEmpty()) return {};
        where = QStringLiteral("M.NAMA LIKE ?v");
        p = {{"v", nameLikePattern(req.text)}};
        break;
    case SearchMode::Satker:
        if (req.kdsatker.trimmed().isEmpty()) return {};
        where = QStringLiteral("M.KDSATKER = ?v");
        p = {{"v", req.kdsatker.trimmed()}};
        break;
    case SearchMode::Skpd:
        if (req.kdskpd.trimmed().isEmpty()) return {};
        where = QStringLiteral("M.KDSKPD = ?v");
        p = {{"v", req.kdskpd.trimmed()}};
        break;
    case SearchMode::Golongan:
        if (req.text.trimmed().isEmpty()) return {};
        where = QStringLiteral("M.KDPANGKAT = ?v");
        p = {{"v", req.text.trimmed().toUpper()}};
        break;
    case SearchMode::TglLahir:
        // Both ends count as part of the range. A first date later than the second matches no row.
        if (!req.from.isValid() || !req.to.isValid()) return {};
        where = QStringLiteral("M.TGLLHR BETWEEN ?a AND ?b");
        p = {{"a", req.from}, {"b", req.to}};
        break;
    }
    // The master rows alone, the status and unit names joined here: the same
    // rows as the server's left joins, read in less time.
    QString sql = QStringLiteral("SELECT M.NIP, M.NAMA, M.KDJENKEL, M.TGLLHR, M.KDSTAPEG, M.KDPANGKAT, M.KDSATKER FROM MSTPEGAWAI M");
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where;
    db::ExecResult st;
    const db::ResultSet rs = conn.query(sql, p, &st);
    // Reports on the master query alone; a code that the lookups below do not hold just leaves its
    // name blank.
    if (ok) *ok = st.ok;
    QHash<QString, QString> status, units;
    if (!rs.isEmpty()) {
        const db::ResultSet s1 = conn.query(QStringLiteral("SELECT KDSTAPEG, NMSTAPEG FROM STAPEG_TBL"));
        for (int r = 0; r < s1.rowCount(); ++r) status.insert(s1.text(r, "KDSTAPEG"), s1.text(r, "NMSTAPEG"));
        // A search by unit can only return rows of that unit, so one name is enough. The
        // parameters are reused as they stand because ?v already holds the unit code.
        const bool oneUnit = req.mode == SearchMode::Satker;
        const db::ResultSet s2 =
            oneUnit ? conn.query(QStringLiteral("SELECT KDSATKER, NMSATKER FROM SATKER_TBL WHERE KDSATKER = ?v"), p)
                    : conn.query(QStringLiteral("SELECT KDSATKER, NMSATKER FROM SATKER_TBL"));
        for (int r = 0; r < s2.rowCount(); ++r) units.insert(s2.text(r, "KDSATKER").toUpper(), s2.text(r, "NMSATKER"));
    }
    std::vector<ListRow> out;
    out.reserve(rs.rowCount());
    // Column positions are found once here, so the loop does not look them up by name for each
    // row.
    const int cNip = rs.column("NIP"), cNama = rs.column("NAMA"), cJk = rs.column("KDJENKEL"), cLhr = rs.column("TGLLHR"),
              cSt = rs.column("KDSTAPEG"), cPk = rs.column("KDPANGKAT"), cSat = rs.column("KDSATKER");
    const QString pria = QStringLiteral("PRIA"), wanita = QStringLiteral("WANITA");
    for (int r = 0; r < rs.rowCount(); ++r) {
        ListRow row;
        row.nip = db::valueText(rs.value(r, cNip)).trimmed();
        row.nama = db::valueText(rs.value(r, cNama)).trimmed();
        row.nmjenkel = db::valueText(rs.value(r, cJk)).trimmed() == QLatin1String("1") ? pria : wanita;
        row.tgllhr = db::valueDate(rs.value(r, cLhr));
        const QVariant kdst = rs.value(r, cSt);
        // Going through a number drops padding: a code read as "04" is looked up as "4". A null is
        // skipped first, because its empty text would turn into 0 and could pick up the name of a
        // status 0.
        if (!kdst.isNull()) row.nmstapeg = status.value(QString::number(db::valueText(kdst).trimmed().toInt())).trimmed();
        row.kdpangkat = db::valueText(rs.value(r, cPk)).trimmed();
        // Codes compare as the server compares them: case and trailing blanks aside.
        row.nmsatker = units.value(db::valueText(rs.value(r, cSat)).trimmed().toUpper()).trimmed();
        out.push_back(std::move(row));
    }
    return out;
}

const QStringList& sortItems() {
    static const QStringList s = {"NIP", "NAMA", "TGL.LAHIR", "PANGKAT", "STATUS PEG", "SATKER"};
    return s;
}

// Works as searchModeAt does: position 4 gives Pangkat, and a position outside 1 to 6 gives None,
// which leaves the rows in the order they came.
SortKey sortKeyAt(int position) {
    static const SortKey k[] = {SortKey::Nip, SortKey::Nama, SortKey::TglLahir, SortKey::Pangkat, SortKey::Status, SortKey::Satker};
    return position >= 1 && position <= 6 ? k[position - 1] : SortKey::None;
}

std::vector<ListRow> sortedRows(const std::vector<ListRow>& rows, SortKey key, bool descending) {
    std::vector<ListRow> out = rows;
    if (key == SortKey::None) return out;
    // Hands back a reference into the row, so comparing copies no strings. TglLahir does not come
    // this way, as dates are compared directly below.
    const auto text = [key](const ListRow& r) -> const QString& {
        switch (key) {
        case SortKey::Nama: return r.nama;
        case SortKey::Pangkat: return r.kdpangkat;
        case SortKey::Status: return r.nmstapeg;
        case SortKey::Satker: return r.nmsatker;
        default: return r.nip;
        }
    };
    // Rows with equal keys keep their incoming order in both directions, because descending turns
    // the test round instead of reversing the result. The test must stay strict: with >= or <=,
    // equal rows would each come before the other, which std::stable_sort does not allow.
    std::stable_sort(out.begin(), out.end(), [&](const ListRow& a, const ListRow& b) {
        int c;
        if (key == SortKey::TglLahir) c = a.tgllhr < b.tgllhr ? -1 : (b.tgllhr < a.tgllhr ? 1 : 0);
        else c = QString::compare(text(a), text(b), Qt::CaseInsensitive);
        return descending ? c > 0 : c < 0;
    });
    return out;
}

// Answers no unless shown otherwise: a blank NIP, a lost connection or an unknown employee all
// give false. SKPD "000" is accepted before USER_AKSES is asked.
bool skpdGuard(AppState& state, const QString& nip) {
    if (nip.trimmed().isEmpty() || !state.connected()) return false;
    db::Connection& c = state.conn();
    const db::ResultSet rs = c.query(QStringLiteral("SELECT KDSKPD FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip.trimmed()}});
    if (rs.isEmpty()) return false;
    const QString skpd = rs.text(0, "KDSKPD");
    if (skpd == QLatin1String("000")) return true;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM USER_AKSES WHERE PEMAKAI = ?u AND KDSKPD = ?s"),
                    {{"u", state.muser}, {"s", skpd}})
               .toLongLong() > 0;
}

bool mayDeleteEmployee(AppState& state, const QString& nip) {
    if (nip.trimmed().isEmpty() || !state.connected()) return false;
    db::Connection& c = state.conn();
    if (c.scalar(QStringLiteral("SELECT USER_ADMIN FROM TUSER_TBL WHERE USERNAME = ?u"), {{"u", state.muser}}).toInt() != 1)
        return false;
    // The join counts the employee only if the user has a USER_AKSES row for that very SKPD. "000"
    // has no exception here, so an employee who passes skpdGuard may still be refused for
    // deletion.
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI M JOIN USER_AKSES U ON U.KDSKPD = M.KDSKPD "
                                   "AND U.PEMAKAI = ?u WHERE M.NIP = ?nip"),
                    {{"u", state.muser}, {"nip", nip.trimmed()}})
               .toLongLong() > 0;
}

QString deleteQuestion(const QString& nip, const QString& nama) {
    return QStringLiteral("PERINGATAN !!!\r----------------\rANDA YAKIN DATA INI \rNIP :") + nip +
           QStringLiteral("\rNAMA : ") + nama + QStringLiteral("\rAKAN DIHAPUS DARI DATABASE ???");
}

// Checks the right itself, so the refusal holds even if the caller did not ask mayDeleteEmployee
// first.
Outcome deleteEmployee(AppState& state, const QString& nip) {
    if (!mayDeleteEmployee(state, nip)) return Outcome::refused(QStringLiteral("Anda tidak berhak menghapus data ini"));
    db::Connection& c = state.conn();
    const db::ExecResult r = c.exec(QStringLiteral("DELETE FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip.trimmed()}});
    // Looks for the row again, so a statement that ran without error but left the row in place is
    // still reported as a failure.
    if (!r.ok || c.scalar(QStringLiteral("SELECT COUNT(*) FROM MSTPEGAWAI WHERE NIP = ?nip"), {{"nip", nip.trimmed()}}).toLongLong() > 0)
        return Outcome::failed(QStringLiteral("DATA GAGAL DIHAPUS"), r.error);
    return Outcome::done(QStringLiteral("DATA TELAH DIHAPUS ??"));
}

}  // namespace vendaro::employees
