#pragma once
// The annual tax slip (SPT PPh pasal 21, form 1721-A1) of one employee and
// tax year: the figures from the year's stored payroll lines (kinds 1 to 5
// and 7 by the date of the line; the death benefit is not income of the
// year) by the rules of the monthly tax, the request row of SPTPPHPS21
// replaced in one transaction, and the screens sptpphps21 and form1.
#include <QDialog>
#include <QString>
#include <cstdint>
#include <optional>

#include "core/appstate.h"
#include "core/reportprint.h"
#include "platform/db/resultset.h"

class QComboBox;
class QLineEdit;
class QPrinter;

namespace vendaro::printing {

inline const QString kTahunKosong = QStringLiteral("TAHUN PAJAK HARUS DI ISI");
inline const QString kPegawaiTidakAda = QStringLiteral("DATA TIDAK DITEMUKAN");
inline const QString kTidakBerwenang = QStringLiteral("ANDA TIDAK BERWENANG MENCETAK DATA INI");

struct TaxSlip {
    QString nip, nama, npwp, kdpangkat, kdskpd, kdsatker;
    int tahun = 0, kdjenkel = 1, jistri = 0, janak = 0;
    int masaAwal = 0, masaAkhir = 0, bulan = 0;
    int64_t gapok = 0, tjistri = 0, tjanak = 0, tjlain = 0, tjberas = 0, tjpajak = 0, tjaskes = 0, tbulat = 0;
    int64_t kotor = 0;     // gross of the lines
    int64_t bruto = 0;     // gross the tax is reckoned on (as the monthly tax does)
    int64_t biayajab = 0;  // occupational cost
    int64_t pensiun = 0;   // pension cost
    int64_t piwp = 0;
    int64_t netto = 0;
    int souls = 1;
    int64_t ptkp = 0, pkp = 0;
    int64_t pphTerutang = 0;  // tax due on the year
    int64_t pphDipotong = 0;  // withheld: the year's PPAJAK
};

// The first failing check of a print: the year, the NIP in MSTPEGAWAI, the
// user's right on its SKPD; "" when it may be printed.
QString checkTaxSlip(AppState& state, const QString& nip, int tahun);

// The slip's figures; nothing with *error when a statement failed.
std::optional<TaxSlip> computeTaxSlip(AppState& state, const QString& nip, int tahun, QString* error);

// Replaces the row of the NIP and year in one transaction and reads it back as SPT.
bool saveTaxSlip(AppState& state, const TaxSlip& slip, db::ResultSet* spt, QString* error);

struct TaxSlipOutcome {
    QString stoppedAt;
    bool cancelled = false;
    db::ResultSet spt;
    LayoutRun run;
};

// "Preview" (toPrinter false) or "Cetak": checks, computes, (for "Cetak" asks
// the print dialog first: a cancel writes and prints nothing), saves, prints.
TaxSlipOutcome printTaxSlip(AppState& state, const QString& nip, int tahun, bool toPrinter, QWidget* parent = nullptr,
                            QPrinter* printer = nullptr);

// The years offered: 2011 to the current one.
QStringList taxYears(int currentYear);

class sptpphps21 : public QDialog {
    Q_OBJECT
public:
    // withGlobals: the NIP and name boxes open holding MNIP and MNAMA (form1 opens them empty).
    explicit sptpphps21(AppState& state, bool withGlobals = true, QWidget* parent = nullptr,
                        const QDate& today = QDate::currentDate());
    void cari();
    void print(bool toPrinter);
    const TaxSlipOutcome& lastOutcome() const { return last_; }
    // The printer "Cetak" uses (tests give a PDF printer).
    void setPrinter(QPrinter* p) { printer_ = p; }

private:
    AppState& state_;
    TaxSlipOutcome last_;
    QLineEdit *nip_, *nama_;
    QComboBox* tahun_;
    QPrinter* printer_ = nullptr;
};

void openSptpphps21(AppState& state, QWidget* parent = nullptr);
void openForm1(AppState& state, QWidget* parent = nullptr);

}  // namespace vendaro::printing
