#pragma once
// The employee browser's logic: the search by mode, the in-memory sort, the
// SKPD guard before every action and the delete of an employee.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/outcome.h"

namespace vendaro {
struct AppState;
namespace db { class Connection; }
}  // namespace vendaro

namespace vendaro::employees {

enum class SearchMode { None, All, Nip, Nama, Satker, Skpd, Golongan, TglLahir };
// The items of "Cari Dengan", in list order (position 1 = All).
const QStringList& searchModeItems();
SearchMode searchModeAt(int position);

struct ListRow {  // one row of LISTPEG
    QString nip, nama, nmjenkel, nmstapeg, kdpangkat, nmsatker;
    QDate tgllhr;
};

struct SearchRequest {
    SearchMode mode = SearchMode::None;
    QString text;          // NIP, name part, rank code
    QString kdsatker, kdskpd;
    QDate from, to;
};
// Runs the search; a request without a mode, or without what its mode needs
// (a unit, an SKPD, a rank, both dates), finds nothing and asks the server nothing.
// ok (optional) is false when the server refused the query.
std::vector<ListRow> searchEmployees(db::Connection& conn, const SearchRequest& req, bool* ok = nullptr);

// The LIKE pattern of a name part: upper-cased, %, _ and \ escaped, between %.
QString nameLikePattern(const QString& text);

enum class SortKey { None, Nip, Nama, TglLahir, Pangkat, Status, Satker };
const QStringList& sortItems();  // "NIP", "NAMA", ...
SortKey sortKeyAt(int position);  // 1-based
// A stable sort of a copy (LISTPEG1).
std::vector<ListRow> sortedRows(const std::vector<ListRow>& rows, SortKey key, bool descending);

// The SKPD guard: the employee's SKPD is "000" or in the user's USER_AKSES.
bool skpdGuard(AppState& state, const QString& nip);
inline QString guardRefusalText() { return QStringLiteral("ANDA TIDAK BERWENANG MERUBAH DATA INI"); }

// The delete: administrators only, for an employee of an SKPD in their
// USER_AKSES; removes the master row only (payroll lines stay).
bool mayDeleteEmployee(AppState& state, const QString& nip);
QString deleteQuestion(const QString& nip, const QString& nama);
Outcome deleteEmployee(AppState& state, const QString& nip);

}  // namespace vendaro::employees
