#pragma once
// A small, realistic Indonesian regional government for trying the program
// out and for benchmarks: the PEMDA row, three SKPD with their work units,
// the tariff rows a monthly run needs, N employees with families, debts and
// allowance codes, the users "admin" and "operator", and (where their tables
// exist) the paying offices and a province of locations.
//
// The region's history lies before its "today" (by default 1 May 2012); only
// planned dates (the next periodic raise, instalments still to come) lie after
// it. A seed always gives the same region. Rows go out in multi-row statements of
// up to 1000 rows (fewer for wide tables), without a transaction around the
// whole region.
//
// The rights tables HAK_AKSES and USER_AKSES and the role flags of TUSER_TBL
// come with the start-up migration, not with the base schema: the generator
// grants the demo users every access code and every SKPD only where those
// tables exist, and grantDemoRights() does it again once the migration has run.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/db/connection.h"

namespace vendaro::reference {

struct DemoOptions {
    int employees = 50;
    uint64_t seed = 20120509;
    QDate today = QDate(2012, 5, 1);
};

struct DemoSummary {
    bool ok = false;
    bool refused = false;  // the database already held a region; nothing was written
    QString error;         // for the user, in Indonesian
    int employees = 0;
    int workUnits = 0;
    int familyMembers = 0;
    int debts = 0;
    bool rightsGranted = false;  // HAK_AKSES and USER_AKSES existed and were filled
};

// Fills a database that holds the base schema and no region yet. Refuses,
// changing nothing, a database that already holds employees, a PEMDA row,
// SKPD or users.
DemoSummary generateDemoRegion(db::Connection& c, const DemoOptions& options = {});

// Why the database cannot take a demo region, empty when it can: it already
// holds employees, a PEMDA row, SKPD or users (a missing table counts as empty).
QString demoRegionObstacle(db::Connection& c);

// The demo users; each one's initial password is its user id.
const QStringList& demoUsers();
// Every access code of the operator screen and the editing right "111".
const QStringList& allAccessCodes();

// Gives the demo users every access code and every SKPD, and sets their role
// flags where TUSER_TBL has them (the operator is no administrator). Returns
// false without error when a rights table is missing, false with error when a
// statement fails.
bool grantDemoRights(db::Connection& c, QString* error = nullptr);

}  // namespace vendaro::reference
