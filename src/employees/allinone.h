#pragma once
// The all-in-one employee editor's master row: what pages 1 and 3 hold, the
// load, the sixteen checks and the save of the whole row, with the name
// lookups and the page-3 rules its pickers apply.
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "employees/master.h"
#include "core/outcome.h"
#include "platform/common/decimal.h"

namespace vendaro {
struct AppState;
namespace db { class Connection; }
}  // namespace vendaro

namespace vendaro::employees {

// The row as the pages hold it (64 columns of the boxes).
struct AllInOne {
    // Page 1
    QString nip, niplama, nama, glrdepan, glrbelakang, tempatlhr, pendidikan, alamat;
    QString kddati1, kddati2, kddati3, kddati4, notelp, npwp;
    int kdjenkel = 0;  // 1, 2; 0 none chosen
    int agama = 0;     // list position 1..6; 0 none
    QDate tgllhr;
    // Page 3
    QDate tmtcapeg, tmtskmt, tmtberlaku, tmtkgb, tmtkgbyad, tmtstop, tmttabel;
    int kdstawin = 1;  // 1 TDK KAWIN, 2 KAWIN, 3 JD/DUDA; 0 none
    int jistri = 0, janak = 0;
    int kdstapeg = 0;
    QString kdpangkat;
    int64_t gapok = 0;
    int masker = 0, mkgolt = 0, blgolt = 0, bup = 56;
    Decimal prsngapok;
    QString kdeselon = QStringLiteral("00"), kdfungsi = QStringLiteral("00000"), kdguru = QStringLiteral("000");
    QString kdterpencil = QStringLiteral("000"), kdtjkhusus = QStringLiteral("00000");
    int64_t tjeselon = 0, tjfungsi = 0, tjguru = 0, tjtkd = 0, tjterpencil = 0, tjkhusus = 0;
    int kdtkd = 0, kdhitung = 1, kdberas = 2;
    int kdjnstrans = 0;  // 1 INDUK, 2 SUSULAN, 7 TERUSAN; 0 none chosen
    int64_t taperum = 0, psewa = 0, pkorpri = 0, pkoperasi = 0, pirdhata = 0;
    QString kdkorpri = QStringLiteral("0"), kdkoperasi = QStringLiteral("0"), kdirdhata = QStringLiteral("0");
    QString kdsatker, kdcabwemiro, kodebyr, norek, nodosir, catatan;
    bool operator==(const AllInOne&) const = default;
};

// The payroll-kind list: "INDUK", "SUSULAN", "TERUSAN" and their codes.
int payrollKindCode(int listPosition);     // 1-based position; 0 none -> 0
int payrollKindPosition(int kdjnstrans);   // 7 -> 3; 1, 2 -> 1, 2; else 0

std::optional<AllInOne> loadAllInOne(db::Connection& conn, const QString& nip);

// The sixteen checks in their order, then the effective month ("TMT GAJI");
// the message of the first that fails, empty when all pass.
QString allInOneRefusal(db::Connection& conn, const AllInOne& r);
// Whether a message is one of those checks' (shown through vwmessage).
bool isAllInOneCheckMessage(const QString& message);

// "Simpan": the right 111, the work unit known to VWSATKER and the user's
// USER_AKSES for its SKPD, the checks, then one update (or an insert for a NIP
// not stored) under a row lock; refused when the row no longer is `loaded`.
// A typed status 27 keeps the stored status and stop date (deathStatusWaits);
// `written`, when given, receives the row as stored.
Outcome saveAllInOne(AppState& state, const AllInOne& r, const RowSnapshot& loaded, AllInOne* written = nullptr);

// A work unit as VWSATKER gives it.
struct WorkUnit {
    bool found = false;
    QString kdsatker, kdskpd, kdssbp, nmskpd, nmsatker;
};
WorkUnit workUnit(db::Connection& conn, const QString& kdsatker);
// The SKPD name alone when it begins with the work-unit name, else both on two lines.
QString unitText(const QString& nmskpd, const QString& nmsatker);

// Names beside the codes, from the newest dated row of a code where the table keeps dates.
enum class NameOf { Eselon, Guru, Fungsi, Khusus, Terpencil, Tkd, Hitung, Pangkat, Stapeg, Cabang, Bayar };
QString nameOf(db::Connection& conn, NameOf what, const QString& code);
// The four region names of TBLOKASI for the four codes (empty when not found).
QStringList regionNames(db::Connection& conn, const QString& d1, const QString& d2, const QString& d3, const QString& d4);

// Page-3 rules.
// TAPERUM of the rank's grade group (its first character); 0 when none.
int64_t taperumOfRank(db::Connection& conn, const QString& kdpangkat);
// The base salary of the newest scale (groups 1 and 2) of a rank for the years.
struct ScaleAmount {
    int64_t gapok = 0;
    QDate tmt;
};
std::optional<ScaleAmount> newestScaleAmount(db::Connection& conn, const QString& kdpangkat, int masker);
// Eselon I and II retire at 60.
bool eselonSetsBup60(const QString& kdeselon);
// A functional post is refused while the eselon code begins with 1 to 4.
bool eselonRefusesFunctional(const QString& kdeselon);
inline QString functionalRefusedText() { return QStringLiteral("TUNJANGAN STRUKTURAL HARUS DIKOSONGKAN"); }
// The next periodic raise: TMT KGB plus two years, as the server counts it.
QDate nextRaise(db::Connection& conn, const QDate& tmtkgb);

}  // namespace vendaro::employees
