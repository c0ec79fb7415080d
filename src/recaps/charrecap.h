#pragma once
// The character-mode salary recap: one page 155 characters wide from the
// recap views, per grade group with the deductions beside, signed by the
// head of the region, SKPD or work unit.
#include <QDate>
#include <QString>

#include "platform/db/connection.h"
#include "platform/textprint/listing.h"
#include "recaps/graderecaps.h"

namespace vendaro::recaps {

// 15 characters, right-aligned, "." between thousands; more than 12 digits
// print as 15 "*".
QString nn(int64_t amount);

struct CharRecap {
    textprint::Listing listing;
    QString message;  // nothing written: no view row, or a statement failed
    bool ok() const { return message.isEmpty(); }
};
// scope 1 region, 2 one SKPD, 3 one work unit; `today` dates the signature.
CharRecap rekapGajiListing(db::Connection& c, const Run& run, int scope, const QString& skpd, const QString& satker, const QDate& today);

}  // namespace vendaro::recaps
