#pragma once
// The non-tax deposit slip (SSBP) of a run for one deduction: the proposal
// from the run and the stored slips, the header checks, the save of one row
// per (run, deduction) and the print of the stored slip.
#include <QString>
#include <optional>
#include <vector>

#include "platform/db/connection.h"
#include "recaps/recaps.h"

namespace vendaro::treasury {

// Header and amount of a slip, as the boxes hold them.
struct SsbpSlip {
    QString npwp, namawp, alamatwp, kdlembaga, nmlembaga, unitorg, nmorg, kdsatker, nmsatker, kdprogram, nmprogram, kdgiat,
        nmgiat, kdlokasi, nmlokasi, map, nmmap;
    std::optional<int64_t> jmlsetor;
    QString kdkppn, nmkppn, uraian;
    bool operator==(const SsbpSlip&) const = default;
};

// A text box of the slip: its SSBP column, width and auto-completion key
// (empty for none), in screen order.
struct SsbpField {
    const char* column;
    int width;
    const char* key;
    QString SsbpSlip::*member;
};
const std::vector<SsbpField>& ssbpFields();

// The deduction's FGAJI column: 1 PIWP, 2 PTAPERUM, 3 PASKES.
QString ssbpDeductionColumn(int kdtrans);

// The NPWP as the slip keeps it: the 15 digits of a number typed as the
// program prints it ("00.825.566.1-421.000"); any other text as typed, for
// the checks to judge.
QString ssbpNpwp(const QString& typed);
// The longest NPWP text the box takes: the printed form.
constexpr int kSsbpNpwpTyped = 20;

// The first failed check's message, or "".
QString ssbpRefusal(const SsbpSlip& s);

struct SsbpFound {
    SsbpSlip slip;
    bool stored = false;  // the run has a slip of its own
    QString error;
};
// The run's own slip when stored, else the deduction's newest header with
// the run's total of the deduction (no value when the run has no lines).
SsbpFound cariSsbp(db::Connection& c, const recaps::Run& run, int kdtrans);

// Checks, then replaces the run's slip in one transaction under the slip's
// lock: "DATA TELAH DISIMPAN", a check's message or the failure.
QString simpanSsbp(db::Connection& c, const recaps::Run& run, int kdtrans, const SsbpSlip& s);

// The stored slip for the layout ssbp (result set SSBP, variables M<column>
// and the signatory); "DATA BELUM DISIMPAN" when none is stored or the boxes
// differ from it.
recaps::Recap ssbpPrint(db::Connection& c, const recaps::Run& run, int kdtrans, const SsbpSlip& boxes,
                        const QString& jabatan, const QString& nama, const QString& nip);

}  // namespace vendaro::treasury
