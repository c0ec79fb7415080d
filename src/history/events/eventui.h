#pragma once
// What the personnel-event screens share: month and year lists, read-only
// grids over a result set, pickers opened by name, and printing a layout with
// "DATA TIDAK ADA" instead of an empty print.
#include <QString>
#include <QStringList>

#include "core/appstate.h"
#include "platform/report/expression.h"
#include "platform/report/output.h"

class QComboBox;
class QLineEdit;
class QTableWidget;
class QWidget;

namespace vendaro::history {

inline const QString kDataTidakAda = QStringLiteral("DATA TIDAK ADA");
inline const QString kPilihBulan = QStringLiteral("BULAN DAN TAHUN GAJI HARUS DIPILIH");

// The month list and the year list, both with nothing chosen.
void fillMonthYear(QComboBox* months, QComboBox* years, const QDate& today = QDate::currentDate());
// The first day of the chosen month and year; empty when either is not chosen.
QDate chosenMonth(const QComboBox* months, const QComboBox* years);

// A read-only grid with the headers; fill replaces its rows by the result set's
// columns (all, or the named ones), dates as dd-MM-yyyy.
QTableWidget* makeGrid(QWidget* parent, const QStringList& headers, const char* objectName = "grid");
void fillGrid(QTableWidget* grid, const db::ResultSet& rs, const QStringList& columns = {});

// Date text of a box (dd-MM-yyyy), and back.
QString dateText(const QDate& d);
QDate parseDate(const QString& text);

// A whole-rupiah amount typed in a box, read by the shared Indonesian reader
// ("1.500.000", "1.500.000,00"); empty text gives `empty`; *ok false for text
// that is no whole-rupiah amount.
int64_t parseAmount(const QString& text, bool* ok, int64_t empty = 0);
// The refusal of such a text, naming the field ("<FIELD> HARUS DIISI ANGKA" ...).
QString amountRefusal(const QString& field, const QString& text);

// Opens a picker by name; true when it exists in the registry.
bool openPicker(AppState& state, const QString& name, QWidget* parent);

// Output choices of the list screens.
enum class Output { Preview, Printer, Excel };
// Prints the layout over rows; an empty set shows "DATA TIDAK ADA" and prints nothing.
bool printRows(AppState& state, const QString& layout, const db::ResultSet& rows, const report::Variables& vars,
               const report::OutputPlan& plan, QWidget* parent);
report::OutputPlan planFor(Output out, bool pageSetup = false);

// The PEMDA row as layout variables (its columns by name).
report::Variables pemdaVariables(db::Connection& c);

template <class W>
W* named(W* w, const char* name) {
    w->setObjectName(QLatin1String(name));
    return w;
}

}  // namespace vendaro::history
