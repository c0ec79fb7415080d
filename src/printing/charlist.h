#pragma once
// The 161-column character salary list: the amount format NN, the page
// heading JUDULCetak, the list of one work unit (daftargaji) and the list of
// every unit of the salary-list result set (daftargaji_induk). Pure layout
// over rows already read; the unit's names and officials come in as a record.
#include <QDate>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

#include "core/appstate.h"
#include "platform/db/resultset.h"
#include "platform/textprint/listing.h"

namespace vendaro::printing {

// The warning shown when some figure did not fit its field.
inline const QString kTidakMuat = QStringLiteral("ADA JUMLAH YANG TIDAK MUAT DI KOLOMNYA");
inline const QString kNipTidakAda = QStringLiteral("NIP TIDAK DITEMUKAN DALAM DAFTAR");

// An amount in 14 characters, right-aligned, "." between groups of three
// digits, "-" before the first digit of a negative amount; 14 "*" (and
// *overflow set) when it does not fit.
QString NN(int64_t amount, bool* overflow = nullptr);

// Title line of the run kind.
QString judulKind(int kind);

// The work unit's names and officials as the list prints them: trimmed,
// null officials "........." and a null city "...".
struct UnitHeading {
    QString pemda;      // region name (PEMDA.KODE_PEMDA)
    QString nmskpd, nmsatker;
    QString nmkepala, nipkepala, nmbendahara, nipbendahara, nmpembuat, nippembuat;
    QString kota;
};
// Reads the heading of a work unit (VWSATKER, SATKER_TBL, PEMDA).
UnitHeading readUnitHeading(AppState& state, const QString& kdsatker);
// The headings of every work unit at once, by KDSATKER (a unit missing from
// the table gets the region, no names and dotted officials).
class UnitHeadings {
public:
    explicit UnitHeadings(AppState& state);
    UnitHeading of(const QString& kdsatker) const;

private:
    QString pemda_;
    QHash<QString, UnitHeading> units_;
};

// Positioned writing on successive lines of a listing.
class LineWriter {
public:
    explicit LineWriter(textprint::Listing& out) : out_(out) {}
    // Moves to the next line (a line may stay empty).
    void next() { ++line_; }
    void say(int column, const QString& text);
    void eject();
    int line() const { return line_; }
    textprint::Listing& listing() { return out_; }

private:
    textprint::Listing& out_;
    int line_ = -1;
    bool started_ = false;
};

// The page heading: the first line empty, region, title, SKPD, work unit
// (only when the SKPD's name does not begin with it), month line, page number
// at 140 and the framed six caption lines.
void JUDULCetak(LineWriter& w, const UnitHeading& h, int kind, const QDate& tglgaji, int page);
// The same with a title of the caller's own.
void JUDULCetak(LineWriter& w, const UnitHeading& h, const QString& title, const QDate& tglgaji, int page);

// The amount cells of line `line` (0 to 3) of a four-line block and the bar
// at 148; *overflow set when an amount does not fit.
void blockAmounts(LineWriter& w, int line, const db::ResultSet& rs, int row, bool* overflow);
// The signature block of a unit; `headTitle` is the head's caption.
void signatureBlock(LineWriter& w, const UnitHeading& h, const QDate& today,
                    const QString& headTitle = QStringLiteral("K E P A L A "));

struct CharListResult {
    bool written = false;      // false: nothing written, `message` says why
    QString message;
    bool overflow = false;     // some figure did not fit (kTidakMuat)
    int pages = 0;
};

struct DaftarGajiInput {
    const db::ResultSet* rows = nullptr;  // one unit's payroll lines in list order
    UnitHeading heading;
    int tipecetak = 1;                    // 1 from the first row, 2 resume at pnip
    QString pnip;
    QDate today;
};

// One work unit, appended to `out` from a new page.
CharListResult daftargaji(textprint::Listing& out, const DaftarGajiInput& in);

// Every unit of the salary-list result set (NORUT, NOHAL, CKDSTAPEG, JIWA),
// with page totals where NOHAL (or the unit) changes, a unit total and the
// unit's signatures per unit. `heading` gives a unit's heading by KDSATKER.
CharListResult daftargaji_induk(textprint::Listing& out, const db::ResultSet& splgaji, int jnscetakan,
                                const QString& cnip, const QDate& today,
                                const std::function<UnitHeading(const QString&)>& heading);

}  // namespace vendaro::printing
