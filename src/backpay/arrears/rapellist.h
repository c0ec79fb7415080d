#pragma once
// The posted back-pay lines of a date: listed by work unit or by name,
// one employee's back-pay lines deleted, the list exported.
#include <QDate>
#include <QString>

#include "platform/db/connection.h"
#include "platform/db/resultset.h"
#include "platform/sheet/export.h"

namespace vendaro {
struct AppState;
}

namespace vendaro::backpay {

// NIP, NAMA, TGLLHR, KDPANGKAT, GAPOK, BERSIH, NMSATKER of the FGAJI lines of
// the date whose work unit is in SATKER_TBL, by work unit.
db::ResultSet linesOfWorkUnit(db::Connection& c, const QString& kdsatker, const QDate& date);
// The same for the names holding the text (a "%" or "_" typed is a plain character).
db::ResultSet linesOfName(db::Connection& c, const QString& text, const QDate& date);
// "%text%" with the LIKE wildcards and the escape character escaped.
QString namePattern(const QString& text);

struct RowsDeleteOutcome {
    bool deleted = false;  // at least one line went
    int lines = 0;
    QString message;  // "Data Telah Di Hapus", the refusal or the failure
};
// Deletes the employee's lines of kinds 2, 4, 5 and 6 at the date, in one
// statement; an employee outside the user's SKPDs is refused.
RowsDeleteOutcome deleteBackPayLines(AppState& state, const QString& nip, const QDate& date);

// Asks for an .xls file and writes the list there in the Excel 5 format,
// then opens it; a cancelled dialog writes nothing.
sheet::ExportResult exportRapelList(AppState& state, const db::ResultSet& rs, QWidget* parent = nullptr);

}  // namespace vendaro::backpay
