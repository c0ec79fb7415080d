#pragma once
// kulit_gaji: the character-mode cover sheet of a salary list, one page of
// 136 columns per work unit with the run's sums by income and deduction
// line, the head counts per grade group, the net pay in words and the
// places to sign. The sheets come in as records; a builder fills them from
// a stored run.
#include <QDate>
#include <QMap>
#include <QString>
#include <cstdint>
#include <vector>

#include "core/appstate.h"
#include "platform/textprint/listing.h"

namespace vendaro::printing {

// Head counts of one grade group (the first character of the rank code).
struct GradeCount {
    QString group;
    int64_t pegawai = 0, istri = 0, anak = 0;
};

// One sheet: a record of rekap_pegx's columns.
struct CoverSheet {
    QString kodesatker, kodesub, nmsub;
    // GAPOK, TISTRI, TANAK, TPP, TFU, TSTRUK, TFUNG, TASKES, TBERAS, TPPH, TBULAT,
    // KOTOR, PIWP, PPPH, PTAPERUM, PASKES, PSWRUMAH, PHUTLAIN, POTONGAN, BERSIH.
    QMap<QString, int64_t> amounts;
    std::vector<GradeCount> grades;
};

struct CoverInputs {
    QDate month;          // the salary month (mblthgaji)
    QString nmdati2;      // the region's name
    QString sebutan;      // the text that opens the unit line
    QString nmjnsgaji;    // the run kind's name
    QString kota;         // the city of the date line
    QDate today;
    std::vector<CoverSheet> sheets;
};

// "999,999,999,999" and "999,999": right-aligned, "," between groups of
// three; stars when the figure does not fit.
QString kulitAmount(int64_t amount);
QString kulitCount(int64_t count);

// The grade table's five lines: the groups in descending order, groups above
// "4" together as "V  ", blank lines of zeros below.
std::vector<GradeCount> gradeLines(const std::vector<GradeCount>& groups);

// The two words lines of the net amount, without their "(" and ")".
std::pair<QString, QString> kulitWords(int64_t bersih);

// The sheets as a listing, starting with ESC "G" (double strike).
textprint::Listing kulit_gaji(const CoverInputs& in);

// The sheets of a stored run, one per work unit (KDSKPD, KDSATKER) in code
// order; head counts per jctk: 1 the unit, 2 the SKPD of the row, 3 the SKPD
// `kdskpd`. Only the user's SKPDs (USER_AKSES).
CoverInputs buildCoverInputs(AppState& state, const QDate& tglgaji, int kind, int jctk, const QString& kdskpd,
                             const QDate& today, QString* error);

// Writes KLTGAJI.TXT (with its printer codes) to the workstation's folder and
// hands it to the print command for `printerName` ("" the default printer).
bool printCoverSheets(AppState& state, const textprint::Listing& sheets, const QString& printerName, QString* path,
                      QString* error);

}  // namespace vendaro::printing
