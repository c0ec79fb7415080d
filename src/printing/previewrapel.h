#pragma once
// preview_rapel: one employee's back pay of one planned payment date as a
// 161-column character listing (new pay, pay already received, arrears with
// their months and period, total, signatures), written to CETAKAN.TXT and
// opened in the text viewer.
#include <QDate>
#include <QString>
#include <optional>

#include "core/appstate.h"
#include "platform/db/resultset.h"
#include "platform/textprint/listing.h"
#include "printing/charlist.h"

class QWidget;

namespace vendaro::printing {

inline const QString kRapelTidakAda = QStringLiteral("DATA RAPEL TIDAK ADA");

struct RapelData {
    db::ResultSet baru;    // the newest new-pay row (one row)
    db::ResultSet lama;    // the newest old-pay row; empty when none
    db::ResultSet rapel;   // the arrears: the F_RAPEL row, else the posted kind-5 line (one row)
    int64_t bulan = 0;     // months of the arrears
    QDate awal, akhir;     // the period
    UnitHeading heading;
};

// Reads the employee's back pay of the date; nothing (and *message) when
// there is none.
std::optional<RapelData> loadRapel(AppState& state, const QString& nip, const QDate& tglbayar, QString* message);

// Title of the listing by the new pay's kind.
QString judulRapel(int kind);

textprint::Listing rapelListing(const RapelData& data, const QDate& today, bool* overflow = nullptr);

// The whole program over MNIP and the global MTGLBAYAR: the listing into
// CETAKAN.TXT, opened in the viewer; "DATA RAPEL TIDAK ADA" and no file when
// there is nothing to list. Returns the message shown, "" when the file opened.
QString preview_rapel(AppState& state, QWidget* parent = nullptr, const QDate& today = QDate::currentDate());

}  // namespace vendaro::printing
