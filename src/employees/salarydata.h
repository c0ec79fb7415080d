#pragma once
// The older salary-data editor's row: the pay data of one stored employee,
// loaded with the names beside the codes and saved with one update of the
// columns the screen shows.
#include <QDate>
#include <QString>
#include <cstdint>
#include <optional>

#include "employees/allinone.h"
#include "core/outcome.h"
#include "platform/common/decimal.h"

namespace vendaro {
struct AppState;
namespace db { class Connection; }
}  // namespace vendaro

namespace vendaro::employees {

struct SalaryData {
    QString nip, nama;
    QDate tgllhr;  // shown, never saved
    QDate tmtcapeg, tmtskmt, tmtstop, tmtkgb, tmtkgbyad, tmttabel, tmtberlaku;
    int kdstawin = 0, jistri = 0, janak = 0, kdstapeg = 0;
    QString kdpangkat;
    int64_t gapok = 0;
    int masker = 0, mkgolt = 0, blgolt = 0, bup = 56;
    Decimal prsngapok;
    QString kdfungsi, kdeselon, kdtjkhusus, kdterpencil;
    int64_t tjfungsi = 0, tjeselon = 0, tjkhusus = 0, tjtkd = 0, tjterpencil = 0;
    int kdtkd = 0, kdhitung = 1, kdberas = 2;
    QString kdsatker, norek, catatan;
    // Names shown beside the codes
    QString nmstapeg, nmpangkat, nmfungsi, nmeselon, nmkhusus, nmtkd, nmdaerah, nmhitung, nmskpd, nmsatker;
    bool operator==(const SalaryData&) const = default;
};

// The employee's row with its names; empty optional for a NIP without a row.
std::optional<SalaryData> loadSalaryData(db::Connection& conn, const QString& nip);

// "  Simpan": the right 111, a work unit of SATKER_TBL, the user's USER_AKSES
// for the employee's stored SKPD and for the new unit's, then one update of
// the shown columns under a row lock, refused when the row is no longer
// `loaded`. The payroll kind, dues, dossier number, branch, paying office,
// house rent and the older allowance columns keep their stored values.
Outcome saveSalaryData(AppState& state, const SalaryData& d, const RowSnapshot& loaded);

}  // namespace vendaro::employees
