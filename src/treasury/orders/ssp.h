#pragma once
// The income-tax deposit slip (SSP) of a run: the taxed lines counted and
// their tax summed for one SKPD with its sub-units or for the whole region,
// the taxpayer of the scope, the description and the copies to print.
#include <QString>

#include "platform/db/connection.h"
#include "recaps/recaps.h"

namespace vendaro::treasury {

struct SspFigures {
    int64_t total = 0;  // sum of PPAJAK
    int count = 0;      // lines whose PPAJAK is not 0
    QString error;
};
// skpd empty: every line of the run; else the SKPD with the sub-units folded into it.
SspFigures sspFigures(db::Connection& c, const recaps::Run& run, const QString& skpd);

struct SspTaxpayer {
    QString kdskpd, nmskpd, npwp, nama, alamat;
    bool hasAlamat = false;  // the scope fills the address box
};
// The chosen SKPD's tax number and treasurer, or the region's row.
SspTaxpayer sspSkpd(db::Connection& c, const QString& kdskpd, const QString& nmskpd);
SspTaxpayer sspRegion(db::Connection& c);

// "Setoran potongan pajak atas Pembayaran <kind> bulan <MONTH YEAR> untuk <count in 5> pegawai."
QString sspUraian(const QString& kindText, const QDate& date, int count);

// The result set dual: one blank row per copy (1 to 5).
db::ResultSet sspCopies(int copies);

}  // namespace vendaro::treasury
