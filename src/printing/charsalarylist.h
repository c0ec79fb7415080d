#pragma once
// The character-mode salary list of cetakgajifrm (Enter in "Tgl Rencana
// Bayar"): the checks of "Cetak", the run's work units under the user's
// SKPDs, each unit's lines through daftargaji into one listing, then
// CETAKAN.TXT in the viewer or the printer in Courier New 10 pt.
#include <QDate>
#include <QString>
#include <memory>

#include "core/appstate.h"
#include "platform/db/connection.h"
#include "platform/textprint/listing.h"
#include "printing/salarylist.h"

class QPrinter;
class QWidget;

namespace vendaro::printing {

struct CharacterListOutcome {
    QString stoppedAt;            // the message that ended the action, "" otherwise
    int units = 0;                // units listed
    textprint::Listing listing;   // what was listed
    QString file;                 // the text file written (Preview)
    bool printed = false;         // sent to the printer (To Printer)
    bool cancelled = false;       // the print dialog was cancelled
    bool overflow = false;
};

// The file the preview writes: CETAKAN.TXT in the workstation's folder.
QString cetakanPath(const AppState& state);

// The rows of the run for the character list, every chosen unit in KDSATKER
// order and within it the list's order, after the grade-group choice.
db::ResultSet characterRows(AppState& state, const SalaryListInputs& in, db::ExecResult* status);

// Runs the whole path. `printer` is the printer the print dialog works on
// (a default one when null).
CharacterListOutcome cetakKarakter(AppState& state, const SalaryListInputs& in, QWidget* parent = nullptr,
                                   const QDate& today = QDate::currentDate(), QPrinter* printer = nullptr);

}  // namespace vendaro::printing
