#pragma once
// What the runs and the run screen read of the server's unit views: the
// user's SKPDs from VWSKPD and a work unit's SSBP code from VWSATKER.
#include <QHash>
#include <QString>
#include <QStringList>
#include <memory>

#include "platform/db/connection.h"

namespace vendaro::payroll {

struct SkpdEntry {
    QString kdskpd, nmskpd;
};
// The SKPDs of VWSKPD that the user holds in USER_AKSES, in code order.
std::vector<SkpdEntry> userSkpds(db::Connection& c, const QString& user);

// KDSSBP of a work unit, without surrounding blanks; empty when the view has
// no row for it.
class SsbpCodes {
public:
    virtual ~SsbpCodes() = default;
    virtual QString code(const QString& kdsatker) = 0;

    // One statement per lookup.
    static std::unique_ptr<SsbpCodes> perLookup(db::Connection& c);
    // The whole view read once.
    static std::unique_ptr<SsbpCodes> inMemory(db::Connection& c);
};

}  // namespace vendaro::payroll
