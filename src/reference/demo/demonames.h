#pragma once
// Indonesian names, places and addresses for the demo region.
#include <QString>
#include <QStringList>

#include "reference/demo/demorandom.h"

namespace vendaro::reference::demo {

// Name without titles, in capitals as the master stores it.
// sex: 1 male, 2 female; agama: 1 Islam, 2 Kristen, 3 Katolik, 4 Hindu, 5 Budha.
QString personName(DemoRandom& rnd, int sex, int agama);
// A child's name; children often carry a name of the father's.
QString childName(DemoRandom& rnd, int sex, int agama, const QString& fatherName);

// Districts (kecamatan) of the region; the region's town is the first.
const QStringList& districts();
QString birthPlace(DemoRandom& rnd);
QString homeAddress(DemoRandom& rnd);
QString phoneNumber(DemoRandom& rnd);

}  // namespace vendaro::reference::demo
