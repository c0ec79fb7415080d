#pragma once
// The recaps of a stored run by unit: each builds its result set with the
// columns in the order its layout reads them, and the layout's variables.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/report/expression.h"
#include "recaps/unitrecap.h"

namespace vendaro::recaps {

// What a recap hands to its layout (or spreadsheet).
struct Recap {
    QString cursor;             // the result set's name (RKP, bend1, UJI ...)
    QString layout;
    db::ResultSet rows;
    report::Variables variables;
    QString warning;            // units missing from their table
    QString error;              // a statement failed: nothing to print
    bool ok() const { return error.isEmpty(); }
};

// Run selection shared by the recap screens: the kind's name and the
// trimmed region name.
QString kindName(db::Connection& c, int kind);
QString regionName(db::Connection& c);

// Cover-sheet recap: mode 1 per SKPD (sub-units folded), 2 per work unit,
// 3 per sub-SKPD (not folded); codes from..to; A4 or wide paper. In the
// work-unit mode a picked SKPD keeps the work units that have lines of that
// SKPD, those missing from SATKER_TBL included (printed without a name).
enum class CoverMode { Skpd = 1, Satker = 2, SubSkpd = 3 };
Recap rekapKulit(db::Connection& c, const Run& run, CoverMode mode, const QString& from, const QString& to, bool widePaper,
                 const QString& pickedSkpd = QString());
// The entries the range lists offer for a mode: "code name". pickedSkpd
// narrows the work-unit mode to one SKPD. An empty UPT in mode 3 gives
// *error "DATA SUB SKPD BELUM DI ISI".
QStringList coverUnits(db::Connection& c, const Run& run, CoverMode mode, const QString& pickedSkpd, QString* error = nullptr);

// Salary summary over the IKHTISAR view, all SKPD (empty) or one.
Recap ikhtisar(db::Connection& c, const Run& run, const QString& skpd, const QString& kindEntry);

// Treasurer's (bend1) and net-pay (brsh) recaps: per SKPD folded, or per
// work unit of one SKPD.
Recap rekapBendahara(db::Connection& c, const Run& run, bool perSatker, const QString& skpd, const QString& skpdName);
Recap rekapBersih1(db::Connection& c, const Run& run, bool perSatker, const QString& skpd, const QString& skpdName);

// Verifier's recap: numbers the run's unnumbered work units first (one
// transaction under the counter's lock), then lists the work units of all
// SKPD (empty) or one.
struct Numbering {
    int drawn = 0;
    QString error;  // nothing was numbered
};
Numbering numberWorkUnits(db::Connection& c, const Run& run, int waitSeconds = 10);
Recap rekapPenguji(db::Connection& c, const Run& run, const QString& skpd);

// Tick-list recaps: the units of the run for an SKPD (1) or work-unit (2)
// option (work units of the picked SKPD).
struct TickRow {
    QString code, name;
    bool ticked = false;
};
std::vector<TickRow> tickUnits(db::Connection& c, const Run& run, bool perSatker, const QString& pickedSkpd);
enum class TickRecap { Kotor, Penjabaran, Bersih };
// cetakan over the ticked units; option 1 per SKPD, 2 per work unit
// (Penjabaran: 1 every SKPD of the run, 2 per SKPD and work unit).
Recap tickRecap(db::Connection& c, const Run& run, TickRecap which, int option, const QStringList& ticked);

}  // namespace vendaro::recaps

namespace vendaro::recaps {

// The view-based unit recap: basis 1 "Seluruh Satker" (one region row,
// KDSATKER "0000", KDSKPD "000"), 2 "Per SKPD", 3 "Per Satker", summed from
// VW_REKAP_PER_SATKER_GOL into the result set cTmpGaji (ten-character column
// names, as a DBF table would hold them). message: what to show when there is
// nothing ("Tidak Ada Rekap ...").
struct ViewRecap {
    db::ResultSet rows;
    QString message;
    bool failed = false;  // the statement was refused: the former table stays
};
ViewRecap ambilData(db::Connection& c, const Run& run, int basis, const QString& kindText);
// Work units of VWSATKER: every one (1), of one SKPD (2), one work unit (3).
ViewRecap daftarUnit(db::Connection& c, int basis, const QString& skpd, const QString& satker);

// Print shells over the recap views: JML for the layout of each.
enum class Shell { Benda, Pg1, Pajak, Gab, Uji, Jabar, Gabungan };
// unitOption (Pg1, Pajak): 1 "Seluruh Satker", 2 "Persatker" (satker), 3 "Per SKPD".
Recap printShell(db::Connection& c, const Run& run, Shell shell, int unitOption, const QString& satker);

}  // namespace vendaro::recaps
