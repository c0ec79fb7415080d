#pragma once
// The death record (TWAFAT) of an employee or a family member, and what it
// changes in KELUARGA and, for the employee himself, in MSTPEGAWAI.
#include <QDate>
#include <QString>
#include <vector>

#include "core/outcome.h"

namespace vendaro {
struct AppState;
namespace db { class Connection; }
}  // namespace vendaro

namespace vendaro::employees {

// The continued-pay counts of the list, in order: 4, 6, 8, 12, 24.
const std::vector<int>& continuedPayCounts();
// A stored count shown as its list item; any other value shows as 4.
int continuedPayItem(int stored);
// Proposed stop date: the first day of the death month plus count + 1 months.
QDate proposedStopDate(const QDate& death, int count);

struct DeathRecord {
    QString nip;
    QString kdhubkel = QStringLiteral("00");
    QString nmkel;  // shown, not stored
    QDate tglwafat, tglsurat, tglstop;
    QString nosurat, penerbit;
    int jmlterusan = 4;
    QString penerima;  // KDHUBKELPENERIMA
    QString nmpenerima;
    bool stored = false;  // a TWAFAT row was found
};
// The member's name and his stored record (empty dates when none).
DeathRecord loadDeath(db::Connection& conn, const QString& nip, const QString& kdhubkel);

// One transaction: the employee's "00" family row when missing, the TWAFAT row
// replaced, KELUARGA.TGLWAFAT, and for "00" status 27, run kind 7 and the stop date.
Outcome saveDeath(AppState& state, const DeathRecord& rec);
// Deletes the record and clears KELUARGA.TGLWAFAT in one transaction; for "00"
// the message reminds that the master still says deceased.
Outcome deleteDeath(AppState& state, const QString& nip, const QString& kdhubkel);

// The living members that may receive the pay (vwkeluarga), in KDHUBKEL order.
struct LivingMember {
    QString kdhubkel, nmkel, nmhubkel;
    QDate tgllhr;
};
std::vector<LivingMember> livingMembers(db::Connection& conn, const QString& nip);

}  // namespace vendaro::employees
