#pragma once
// The salary list (daftar gaji) of one stored payroll run: the inputs of the
// print screen cetakgajifrm, their checks, the result set of each payroll
// kind, the grade-group choice, the numbering nine rows a page per work unit,
// and the layout and output each kind prints with.
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/appstate.h"
#include "core/reportprint.h"
#include "platform/db/resultset.h"
#include "platform/report/expression.h"
#include "platform/report/output.h"
#include "core/runkind.h"

namespace vendaro::printing {

// Payroll kinds (KDJNSTRANS).
enum Kind { GajiInduk = 1, GajiSusulan = 2, Gaji13 = 3, Kekurangan = 4, Rapel = 5, UangDuka = 6, GajiTerusan = 7 };

// The screen's inputs as its controls hold them.
struct SalaryListInputs {
    int kind = 0;            // "Jenis Daftar": position 1..7, 0 when none is chosen
    int month = 0;           // 1..12, 0 when none
    int year = 0;            // the year entry as a number
    QDate plannedDate;       // "Tgl Rencana Bayar", null when empty
    QString plannedNoDate;   // what the box holds when it is no date ("31-02-2012"), else ""
    int optionSkpd = 1;      // 1 "Semua SKPD", 2 "Pilihan SKPD"
    QString kdskpd, nmskpd;
    int optionSatker = 1;    // 1 "Seluruh Satker", 2 "Pilihan Satker"
    QString awalSatker, akhirSatker;
    int golongan = 0;        // 1..7 as listed, 0 when none is chosen
    int jenisCetakan = 1;    // 1 "Cetak Dari Awal", 2 "Cetak Sambungan"
    QString cnip;
    int optionHal = 1;       // 1 "Seluruh Halaman", 2 "Per Halaman"
    int hal1 = 0, hal2 = 0;
    int pilCetak = 1;        // 1 "Preview", 2 "To Printer"
    bool ejectPerGolongan = false;
};

// The run's date: the first day of the month, or the planned payment date.
QDate runDate(const SalaryListInputs& in);

// The checks of "Cetak" in their order: the first failing message, or "".
QString checkInputs(const SalaryListInputs& in);

// Copies the inputs into their published globals (MTGLGAJI, MKDJNSTRANS,
// MTGLRENCANA, MKDSKPD, MNMSKPD and, by name, JENISDAFTAR, BLGAJI, THGAJI,
// OPTIONSKPD, OPTIONSATKER, AWALSATKER, AKHIRSATKER, GOLONGAN, JNSCETAKAN,
// CNIP, OPTIONHAL, PILCETAK) and sets NAMAJUDUL from JENISGAJI_TBL.
void publishInputs(AppState& state, const SalaryListInputs& in);
// BULANGAJI: "BULAN " and the month name and year of the run's date.
QString bulanGaji(const QDate& runDate);

// Grade-group choice: whether a row of the rank code is kept.
bool keepsGolongan(int golongan, const QString& kdpangkat);
// Removes the rows whose rank (column) the choice does not keep.
void applyGolongan(db::ResultSet& rows, int golongan, const QString& rankColumn);
// NORUT and NOHAL per work unit, nine rows a page, and KOTA with the date of
// signing ("BANDUNG,07 NOPEMBER 2011").
void numberRows(db::ResultSet& rows, const QDate& today);

// The unit choice and the user's SKPDs (USER_AKSES) as a condition on the
// given SKPD and work-unit columns, its parameters added to `p`.
QString unitFilter(const SalaryListInputs& in, const QString& skpd, const QString& satker, db::Params& p,
                   const AppState& state);

struct SalaryList {
    QString cursor;          // "SPLGAJI" or "SPL"
    QString layout;          // layout name
    db::ResultSet rows;
    db::ResultSet pemda;     // PMD of the shortfall list
    // Work-unit codes of listed lines that have no SATKER_TBL row: their
    // lines are listed and summed all the same; the screen tells the user.
    QStringList unknownUnits;
    bool failed = false;     // a statement failed
    QString error;
};

// The builder of the input's kind (1 to 7); nothing for any other kind.
// Closes every shared result set first (the shortfall list's does not) and
// leaves its result set among them under its name.
std::optional<SalaryList> buildSalaryList(AppState& state, const SalaryListInputs& in,
                                          const QDate& today = QDate::currentDate());

// Kinds 1, 2, 3, 6, 7: SPLGAJI.
SalaryList buildSplgaji(AppState& state, const SalaryListInputs& in, const QDate& today);
// Kind 5: the back-pay list, SPLGAJI with the new, old and difference blocks.
SalaryList buildRapel(AppState& state, const SalaryListInputs& in);
// Kind 4: the shortfall list SPL, one row per segment, and PMD.
SalaryList buildKekurangan(AppState& state, const SalaryListInputs& in);

// The 30 amounts of a payroll line, in list order.
const QStringList& amountColumns();
// The columns of FGAJI_KEKURANGAN that the shortfall list carries, as the
// table names them (some are spelt irregularly).
QStringList kekuranganColumns();

// The output of a kind and choice: page setup, preview or print dialog, page range.
report::OutputPlan outputPlan(const SalaryListInputs& in);

// The variables the salary-list layouts read.
report::Variables layoutVariables(const AppState& state);

struct CetakOutcome {
    QString stoppedAt;  // the message that ended the action, "" when the list went out
    std::optional<SalaryList> list;
    LayoutRun run;      // the rendered list, when it got that far
};

// "Cetak": publishes the inputs, checks them (each failure an INFO box),
// builds the kind's list, tells of an empty list or of work units missing
// from SATKER_TBL, and prints the layout as the kind and the output choice say.
CetakOutcome cetak(AppState& state, const SalaryListInputs& in, QWidget* parent = nullptr,
                   const QDate& today = QDate::currentDate());

}  // namespace vendaro::printing
