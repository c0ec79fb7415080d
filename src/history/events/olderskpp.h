#pragma once
// The older salary-stop certificate of the menu tree: its own table SKPP with
// the decree data, the number of the server's NOMOR(1), the employee from the
// view VWPEGAWAI, and the amounts of the stored monthly line.
#include <QDate>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/report/expression.h"

namespace vendaro::history {

inline const QString kCekStatusPegawai =
    QStringLiteral("CEK KODE STATUS PEGAWAI DAN BERIKAN TANGGAL STOP GAJI PADA PEMELIHARAAN DATA PEGAWAI");
inline const QString kDataGajiBulanTidakAda = QStringLiteral("DATA GAJI BULAN TERSEBUT TIDAK ADA");
inline const QString kDataTelahDihapus = QStringLiteral("DATA TELAH DIHAPUS");
inline const QString kSkppBerhentiTanpaCetakan = QStringLiteral("SKPP BERHENTI TIDAK MEMPUNYAI CETAKAN");

// Kinds 1 to 4 of the older screen (list position minus one): list items,
// the picker's texts and the layouts ("" for kind 4).
// Whole digits the save takes of the basic pension and the debt (their boxes take no more).
inline constexpr int kOlderSkppAmountDigits = 10;
QStringList olderSkppKinds();  // with the first item "-- PilIh Jenis SKPP--"
QString olderSkppText(int kind);
QString olderSkppLayout(int kind);

// The employee of VWPEGAWAI, at most one row.
db::ResultSet olderSkppEmployee(db::Connection& c, const QString& nip);
// Empty when the employee's salary has been stopped; else the refusal.
QString olderSkppRefusal(const db::ResultSet& employee);

struct OlderSkpp {
    QString nip;
    int kind = 0;
    QString penerbit, nomorSk;
    QDate tanggalSk, tglWafat, tmtPensiun, tglGaji;
    int64_t penpok = 0, hutang = 0;
    QString ketHutang, pindahKe;
    QString nomorSkpp;
    QDate tglSkpp;
};
// The stored certificate of the NIP; found tells whether there is one.
OlderSkpp loadOlderSkpp(db::Connection& c, const QString& nip, bool* found = nullptr);

struct OlderSaveResult {
    bool ok = false;
    QString message;
    QString error;
};
// Replaces the NIP's certificate; the number stored before is kept, a new
// one comes from NOMOR(1) and today's date (both put into s).
OlderSaveResult saveOlderSkpp(db::Connection& c, OlderSkpp& s, const QDate& today);
db::ExecResult deleteOlderSkpp(db::Connection& c, const QString& nip);

// The picker's rows: NIP, NAMA, NOMORSKPP, TGLSKPP, URAIAN, newest first.
db::ResultSet olderSkppList(db::Connection& c);

// The print's result sets: "skpp" (empty without the monthly line of the
// month), "klg" (two blank rows without members) and "PEMDA", and the
// variables the layout reads besides the rows (family lines, mlogo).
struct OlderPrint {
    db::ResultSet skpp, klg, pemda;
    report::Variables variables;
    QString error;  // the server's text when the certificate's rows could not be read
};
OlderPrint olderSkppPrint(db::Connection& c, const QString& nip);

}  // namespace vendaro::history
