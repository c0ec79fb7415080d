#pragma once
// The family members editor's store: the checks of a member, its replacement
// in KELUARGA as one unit, its delete, and the listing.
#include <QDate>
#include <QString>
#include <optional>
#include <vector>

#include "core/outcome.h"

namespace vendaro {
struct AppState;
namespace db { class Connection; }
}  // namespace vendaro

namespace vendaro::employees {

struct FamilyRecord {
    QString nip, kdhubkel, nmkel, glrdepan, glrbelakang, nosks, nipsuamiistri;
    int kdjenkel = 1;   // 1 Laki-laki, 2 Perempuan, 0 none chosen
    int kdtunjang = 2;  // 1 Tidak Tertunjang, 2 Tertunjang, 3 Tercatat
    QDate tgllhr, tglnikah, tglcerai, tglwafat, tglsks, tatsks;
};

// The checks of "SIMPAN DATA" in their order, judged on today; empty = passes.
// knownCode: whether the code is in HUBKEL_TBL.
QString familyRefusal(const FamilyRecord& m, bool knownCode, const QDate& today);

bool isKnownRelation(db::Connection& conn, const QString& kdhubkel);
// The members listed (codes in HUBKEL_TBL), KDHUBKEL order, with NMHUBKEL.
struct FamilyListRow {
    QString kdhubkel, nmkel, nmhubkel;
    QDate tgllhr;
};
std::vector<FamilyListRow> listFamily(db::Connection& conn, const QString& nip);
std::optional<FamilyRecord> loadMember(db::Connection& conn, const QString& nip, const QString& kdhubkel);

// Checks, then replaces the member (and removes the row under movedFrom when
// the loaded member's code was changed and the user chose to move it) in one
// transaction; after the commit runs bacajiwa at the first day of this month
// for its marks. today: the day the checks and the rule use. runFamilyRule
// false leaves the marks alone (the all-in-one editor's family page).
Outcome saveMember(AppState& state, const FamilyRecord& m, const QString& movedFrom, const QDate& today,
                   bool runFamilyRule = true);
// Deletes the member; "DATA TELAH DIHAPUS" when no row of the pair remains.
Outcome deleteMember(AppState& state, const QString& nip, const QString& kdhubkel);

// "HUB KELUARGA" helpers: the employee's own identity for "00", and the
// spouse's sex opposite to the employee's for "10".."60".
std::optional<FamilyRecord> employeeAsMember(db::Connection& conn, const QString& nip);
int oppositeSex(db::Connection& conn, const QString& nip);
// Codes "10" .. "60".
bool memberClassIsSpouse(const QString& kdhubkel);

}  // namespace vendaro::employees
