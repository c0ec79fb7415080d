#pragma once
// The employee master MSTPEGAWAI: the identity part of the bio-data screen
// (with the new-row values and first history rows of a new employee and his
// photo), the pay part of the pay-component editor, and decrees.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "core/outcome.h"
#include "platform/common/decimal.h"

namespace vendaro {
struct AppState;
namespace db { class Connection; }
}  // namespace vendaro

namespace vendaro::employees {

// The stored row of a NIP as text, column by column; empty optional when there is none.
// The editors keep it from the load and the save compares it under a row lock,
// so that a save never reverts what another screen or workstation stored meanwhile.
using RowSnapshot = std::optional<QStringList>;
RowSnapshot masterSnapshot(db::Connection& conn, const QString& nip, bool forUpdate = false);
inline QString changedElsewhereText() { return QStringLiteral("DATA PEGAWAI TELAH DIUBAH DI TEMPAT LAIN, BUKA ULANG"); }
// Text of the user without the editing right (111).
inline QString noRightText() { return QStringLiteral("ANDA TIDAK BERHAK MERUBAH DATA INI"); }

// The 21 identity columns.
struct Identity {
    QString niplama, nip, nama, glrdepan, glrbelakang, tempatlhr, pendidikan, alamat;
    QString kddati4, kddati3, kddati2, kddati1, notelp, npwp, nokarpeg, nodosir;
    int kdjenkel = 1;
    int agama = 0;  // position in AGAMA_TBL by KDAGAMA; 0 = none
    QDate tgllhr, tmtcapeg, tmtskmt;
};
bool employeeExists(db::Connection& conn, const QString& nip);
std::optional<Identity> loadIdentity(db::Connection& conn, const QString& nip);

// A photo that may be stored: a readable picture of at most 4 MB; else the refusal text.
QString photoRefusal(const QByteArray& bytes);
QByteArray loadPhoto(db::Connection& conn, const QString& nip);

// "Simpan" of the bio data, one transaction: insert or update follows whether
// the NIP has a row now. A new row gets the new-row values (its typed dossier
// number kept), TMTBERLAKU = first day of next month and the four "DATA AWAL"
// history rows. photo (optional) replaces the stored one for that NIP.
// created (optional) tells whether a new row was inserted.
Outcome saveBioData(AppState& state, const Identity& id, const std::optional<QByteArray>& photo, const QDate& today,
                    bool* created = nullptr);

// The pay part the pay-component editor shows and saves.
struct PayPart {
    QString nip, nama;
    QDate tgllhr;
    int kdjnstrans = 1, kdstapeg = 0, kdstawin = 1, jistri = 0, janak = 0;
    QDate tmtstop, tmttabel, tmtkgbyad, tmtberlaku;
    QString kdpangkat;
    int mkgolt = 0, blgolt = 0, masker = 0, bup = 56;
    int64_t gapok = 0;
    Decimal prsngapok;
    QString kdeselon, kdfungsi, kdtjkhusus, kdterpencil, kdguru;
    int64_t tjeselon = 0, tjfungsi = 0, tjkhusus = 0, tjterpencil = 0, tjtkd = 0, tjguru = 0, psewa = 0;
    int kdtkd = 0, kdberas = 2, kdhitung = 1;
    QString kdsatker, kdskpd, norek, catatan;
    // The stored row as loaded; the save is refused when it changed meanwhile.
    RowSnapshot loadedRow;
    // Names for display
    QString nmgaji, nmstapeg, nmpangkat, nmjabatan, nmeselon, nmkhusus, nmtkd, nmdaerah, nmhitung, nmsatker, nmskpd, nmguru;
};
std::optional<PayPart> loadPayPart(db::Connection& conn, const QString& nip);

// The pay-component save: one update of the columns the editor holds; the
// family counts, rank, eselon, functional, teacher codes, dues, dossier and
// paying office stay as stored. Refuses a work unit not in SATKER_TBL, a unit
// of an SKPD outside the user's USER_AKSES, an empty effective month and a
// row changed since p.loadedRow was read.
Outcome savePayPart(AppState& state, const PayPart& p);

// Status rules of the status choice: percentage and stop date for the status.
struct StatusEffect {
    std::optional<Decimal> prsngapok;
    bool clearStop = false;
    bool openDeathRecord = false;
    bool stopGroup = false;
};
StatusEffect statusEffect(int kdstapeg);
// Status 27 reaches the master with the death record's own save only: an
// editor's save that would set it over another stored status keeps the stored
// status and stop date instead.
bool deathStatusWaits(int kdstapeg, int stored);

// A decree (MUTASI_SKEP) and its copy into the master.
struct Decree {
    QString nip, noagenda, nomorskep, penerbitskep, perihalskep;
    int jenissk = 0;  // 1..4, 0 none
    QDate tanggalskep, tglupdate, tmtberlaku;
    QString kdpangkat, kdeselon, kdfungsi, kdtjkhusus;  // empty = keep the master's
    int64_t gapok = 0, tjeselon = 0, tjfungsi = 0, tjkhusus = 0;
    int masker = 0;
    bool hasGapok = false;  // a base salary was chosen
};
// The master's current codes and amounts, as the decree screen opens with them.
Decree currentDecreeCodes(db::Connection& conn, const QString& nip);
Outcome saveDecree(AppState& state, const Decree& d);
Outcome deleteDecree(AppState& state, const QString& nip, const QString& noagenda);

}  // namespace vendaro::employees
