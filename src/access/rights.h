#pragma once
// Rights on functions (HAK_AKSES) and on spending units (USER_AKSES), written
// only for a user that exists in TUSER_TBL.
#include <QSet>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro {

enum class WriteOutcome { Done, NoUser, Failed };
// The message shown when rights are asked for an id that no user has.
inline QString unknownUserText() { return QStringLiteral("USER ID TIDAK TERDAFTAR, HAK AKSES TIDAK DISIMPAN"); }

// Revokes (klik 0) or grants (any other klik) one access code: every row of
// the user and code is deleted, and one row is written for a grant.
WriteOutcome updakses(db::Connection& c, const QString& xuser, int klik, const QString& xkode);

// The codes the user holds, read as numbers (surrounding blanks removed);
// codes that are no number are left out.
QSet<int> heldCodeNumbers(db::Connection& c, const QString& user);

// NMSKPD of the user's spending units, ordered by the SKPD code.
QStringList userUnitNames(db::Connection& c, const QString& user);

// One entry per SKPD_TBL row in its stored order, ticked where the user holds it.
struct UnitTick {
    QString kdskpd;  // 3 characters
    QString nmskpd;  // 40 characters
    bool cek = false;
};
std::vector<UnitTick> unitTicks(db::Connection& c, const QString& user);

// Replaces the user's USER_AKSES rows by one row per ticked entry, in list order.
WriteOutcome saveUnitTicks(db::Connection& c, const QString& user, const std::vector<UnitTick>& ticks);

}  // namespace vendaro
