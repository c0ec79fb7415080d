#pragma once
// Rows the migrations put into code lists and reference tables when missing.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

#include "core/migrate/runner.h"

namespace vendaro::migrate {

struct SeedRows {
    QString table;
    QStringList columns;  // in the order the rows give their values
    int keyColumns = 1;   // the first columns that recognise a present row
    std::vector<std::vector<QVariant>> rows;
};

// One statement per row, in order; a row whose key is present is left as it is.
void sendSeeds(Runner& run, const SeedRows& seeds);

SeedRows adoptedChildSeeds();      // HUBKEL_TBL
SeedRows regionalHeadEselonSeeds();// ESELON_TBL
SeedRows status22Seed();           // STAPEG_TBL
SeedRows stateOfficialRankSeeds(); // PANGKAT_TBL (the fourth column's name is read from the table)
SeedRows specialPositionSeeds();   // JABATANKHUSUS_TBL
SeedRows status28Seed();           // STAPEG_TBL
SeedRows accountSeeds();           // AKUN_TBL
SeedRows shortfallKindSeeds();     // JENIS_KEKURANGAN_GAJI
SeedRows maritalStatusSeeds();     // STAWIN_TBL
SeedRows religionSeeds();          // AGAMA_TBL
SeedRows educationKindSeeds();     // JENIS_DIDIK
SeedRows taxParameterSeeds();      // TPARAM_TBL, the rows of 2002 to 2010
SeedRows educationLevelSeeds();    // PENDIDIKAN_TBL

// The payroll kinds, one statement for all seven: stored in code order up to
// the first code that is present.
QString payrollKindsStatement();

// The access codes of the first-time grant, in the order granted.
const QStringList& firstGrantCodes();

}  // namespace vendaro::migrate
