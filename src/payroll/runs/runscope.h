#pragma once
// The scope of a payroll run: every SKPD the user may handle (USER_AKSES), or
// one SKPD, and the SQL condition that tests an SKPD column against it.
#include <QString>

#include "platform/db/connection.h"

namespace vendaro::payroll {

struct RunScope {
    bool all = true;  // "SELURUH SKPD"
    QString kdskpd;   // the chosen SKPD when not all
    QString user;     // muser, whose USER_AKSES rows make up "all"

    static RunScope allOf(const QString& user) { return {true, QString(), user}; }
    static RunScope one(const QString& kdskpd, const QString& user) { return {false, kdskpd, user}; }
};

// "<column> IN (the user's SKPDs)" or "<column> = the chosen SKPD", adding
// the values to params (names ?scope_user, ?scope_skpd).
QString scopeCondition(const RunScope& scope, const QString& column, db::Params& params);
// The same condition with the user's SKPDs read at once and bound as a list
// of values (?scope_skpd0, ...), so that a selection reads its own table
// alone instead of joining USER_AKSES before sorting. Falls back to
// scopeCondition when they cannot be read.
QString listedScopeCondition(db::Connection& c, const RunScope& scope, const QString& column, db::Params& params);

// Why the run screen could not be given this scope: it offers only the
// user's own SKPDs (userSkpds). Empty when it could; else "KODE SKPD <code>
// TIDAK ADA" for a code of no SKPD, "ANDA TIDAK BERWENANG MERUBAH DATA INI"
// for an SKPD not the user's or a user holding none.
QString scopeRefusal(db::Connection& c, const RunScope& scope);

}  // namespace vendaro::payroll
