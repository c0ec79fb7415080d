#pragma once
// The region's units: spending units (SKPD_TBL), work units (SATKER_TBL),
// sub-unit links (UPT), the older sub-SKPDs (SUBSKPD) and the account rows
// of the payment orders (AKUN_TBL, AKUNSP2D).
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

#include "platform/db/connection.h"
#include "reference/tables/fields.h"
#include "reference/tables/params.h"

namespace vendaro::reference {

// The installation's codes: the first SSBP_TBL row.
struct Ssbp {
    bool found = false;
    QString kdssbp, kdcabang;
};
Ssbp firstSsbp(db::Connection& conn);

inline const char* kUnitInUse = "KODE TERSEBUT SUDAH PERNAH DIPERGUNAKAN\nDATA TIDAK BISA DIHAPUS";
inline const char* kCodeFull = "KODE SUDAH PENUH";

// Signatories' default titles: "KEPALA " + the first 30 characters of the
// unit's name, "BENDAHARA PENGELUARAN", "PEMBUAT DAFTAR GAJI".
enum class Signatory { Kepala, Bendahara, PembuatDaftar };
QString defaultTitle(Signatory s, const QString& unitName);

struct Proposal {
    QString code;   // empty when none can be proposed
    QString error;  // why not (KODE SUDAH PENUH, no SKPD, server text)
};

// --- SKPD_TBL
const std::vector<FieldDef>& skpdFields();
// The highest three-digit code + 1; "001" when none is stored.
Proposal nextSkpdCode(db::Connection& conn);
QString skpdCodeRefusal(const QString& code);
Fields readSkpd(db::Connection& conn, const QString& code);
// Saves the SKPD of fields["KDSKPD"]. isNew: the code was proposed by "Data
// Baru" and must still be free (else refused with the next free one). A new
// SKPD gets its KDSSBP and its account rows in the same transaction.
StoreOutcome saveSkpd(db::Connection& conn, const Fields& fields, bool isNew);
// Refused while employees, work units, sub-unit links or payroll lines use
// the code; else deletes it with its AKUNSP2D and USER_AKSES rows.
StoreOutcome deleteSkpd(db::Connection& conn, const QString& code);
db::ResultSet skpdExport(db::Connection& conn);

// --- SATKER_TBL
const std::vector<FieldDef>& satkerFields();
// "D" + branch + SSBP code + SKPD + the SKPD's next five-digit number.
Proposal nextSatkerCode(db::Connection& conn, const QString& kdskpd);
QString satkerCodeRefusal(const QString& code, const QString& kdskpd);
Fields readSatker(db::Connection& conn, const QString& code);
QList<QPair<QString, QString>> satkersOf(db::Connection& conn, const QString& kdskpd);
// Saves the work unit of fields["KDSATKER"] under fields["KDSKPD"]; a stored
// one keeps its SUBSKPD and location codes.
StoreOutcome saveSatker(db::Connection& conn, const Fields& fields, bool isNew);
StoreOutcome deleteSatker(db::Connection& conn, const QString& code);
db::ResultSet satkerExport(db::Connection& conn);

// --- UPT
// The parent's sub-units with their names, by code.
QList<QPair<QString, QString>> subUnits(db::Connection& conn, const QString& parent);
// Empty when the SKPD may be a parent; else "DATA SKPD SUDAH ADA DALAM SUB SKPD".
QString parentRefusal(db::Connection& conn, const QString& code);
StoreOutcome addSubUnit(db::Connection& conn, const QString& parent, const QString& sub);
StoreOutcome removeSubUnit(db::Connection& conn, const QString& parent, const QString& sub);

// --- SUBSKPD (older three levels)
QList<QPair<QString, QString>> subSkpds(db::Connection& conn, const QString& kdskpd);
Proposal nextSubSkpdCode(db::Connection& conn, const QString& kdskpd);
StoreOutcome addSubSkpd(db::Connection& conn, const QString& kdskpd, const QString& code, const QString& name);
// Deletes the sub-SKPD and clears it from that SKPD's work units, in one transaction.
StoreOutcome removeSubSkpd(db::Connection& conn, const QString& kdskpd, const QString& code);
QList<QPair<QString, QString>> satkersOfSubSkpd(db::Connection& conn, const QString& kdskpd, const QString& code);
StoreOutcome linkSatkerToSubSkpd(db::Connection& conn, const QString& kdsatker, const QString& code);

// --- accounts
struct AccountRow {
    int kdtrans = 0;
    QString kdakun, nmakun;
};
std::vector<AccountRow> skpdAccounts(db::Connection& conn, const QString& kdssbp, const QString& kdskpd);
StoreOutcome saveSkpdAccount(db::Connection& conn, const QString& kdssbp, const QString& kdskpd, const AccountRow& row);
std::vector<AccountRow> templateAccounts(db::Connection& conn);
StoreOutcome saveTemplateAccount(db::Connection& conn, const AccountRow& row);
// Copies the template to an SKPD that has no rows under the SSBP code.
db::ExecResult seedSkpdAccounts(db::Connection& conn, const QString& kdssbp, const QString& kdskpd);

}  // namespace vendaro::reference
