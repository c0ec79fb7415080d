#pragma once
// The 160-column character salary listing of the recap screens: four lines
// per employee, a total block per work unit, each unit from a new page, with
// the printer codes ESC "M" (12 characters per inch) and ESC "G" (double
// strike). Nothing on the screens starts it; it takes its input explicitly.
#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "platform/db/connection.h"
#include "platform/textprint/listing.h"
#include "recaps/unitrecap.h"

namespace vendaro::recaps {

// The run's lines of the ticked work units (all when empty), in the salary
// list's order within each unit, NU numbering the employees of a unit and
// HAL the page each is printed on (as the listing breaks its pages), with the
// grade and status names (NMGOL, NMSTAPEG).
extern const int kListingEmployeesPerPage;
db::ResultSet listingLines(db::Connection& c, const Run& run, const QStringList& workUnits, QString* error = nullptr);

struct ListingHead {
    QString region;      // KODE_PEMDA, trimmed
    QString kindName;    // the run kind's name
    QDate runDate;
    QString printedBy;   // "Dicetak oleh " follows at column 140
    // Per work unit: SKPD name and "( code) name" text.
    std::function<std::pair<QString, QString>(const QString& kdsatker)> unitTexts;
};

// Amount in `width` characters with "," between groups of three digits.
QString amount(int64_t v, int width);

// cetak_dg over the lines.
textprint::Listing cetak_dg(const db::ResultSet& lines, const ListingHead& head);
// The unit texts read from VWSATKER.
ListingHead listingHead(db::Connection& c, const Run& run, const QString& user);

}  // namespace vendaro::recaps

namespace vendaro::recaps {
// Writes the listing with its printer codes to dfgaji.txt in `folder` and
// hands the file to the system's print command (default printer).
bool printDg(const textprint::Listing& listing, const QString& folder, QString* error);
}  // namespace vendaro::recaps
