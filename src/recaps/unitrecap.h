#pragma once
// The recap builder every recap by unit goes through: the run's lines summed
// per SKPD or per work unit on the server, the sub-units folded into their
// parents where the recap asks it (on the loaded copy, never the stored
// run), and the unit's table row joined. A unit code without its table row
// keeps its row with an empty name, so no line drops out of a recap; its code
// is reported for a warning.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro::recaps {

// One stored run: the lines of one TGLGAJI and one KDJNSTRANS.
struct Run {
    int kind = 0;
    QDate date;
    bool valid() const { return kind > 0 && date.isValid(); }
};

enum class Unit { Skpd, Satker };

// A summed column: its name in the result and the SQL over the line `g`.
struct SumColumn {
    QString name;
    QString sql;
};

// Counts by grade group (first character of KDPANGKAT). groups 1-4 are that
// character; `fromFour` makes group 4 take "4" and every character after it.
QString groupCondition(int group, bool fromFour);

struct UnitRecapSpec {
    Unit unit = Unit::Skpd;
    QString codeColumn;               // name of the code column in the result (KDSKPD, KDSATKER, kdsatker1 ...)
    QString nameColumn;               // name of the unit-name column, empty for none
    std::vector<SumColumn> sums;
    QStringList unitColumns;          // further columns of the unit's table row, appended after the sums
    bool foldSubUnits = false;        // UPT pairs fold sub-SKPDs into their parents
    QString onlySkpd;                 // only lines of this SKPD (empty: all)
    QString codeFrom, codeTo;         // range of unit codes, inclusive (empty: open)
    bool trailingCode = false;        // a last column KODE repeats the unit's code, for a layout that
                                      // serves both unit levels
};

struct UnitRecap {
    db::ResultSet rows;
    QStringList unknownUnits;  // codes without a row in their unit table
    QString error;             // a statement failed
    bool ok() const { return error.isEmpty(); }
};

UnitRecap buildUnitRecap(db::Connection& c, const Run& run, const UnitRecapSpec& spec);

// The UPT pairs (parent, sub-unit) in the order the database returns them.
std::vector<std::pair<QString, QString>> uptPairs(db::Connection& c, QString* error = nullptr);
// The code a sub-unit is counted under, each pair applied once in order.
QString foldedCode(const std::vector<std::pair<QString, QString>>& pairs, const QString& code);

// The warning shown when lines of units missing from their table are printed.
QString unknownUnitsWarning(Unit unit, const QStringList& codes);

}  // namespace vendaro::recaps
