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

// Ssbp: the SSBP code of the line, named from SSBP_TBL; Region: one key of
// the caller's own (keyExpr), no unit table.
enum class Unit { Skpd, Satker, Ssbp, Region };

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
    QString keyExpr;                  // the unit code over the line `g` instead of the unit's column
    QString where;                    // a further condition on the lines, with its bound values
    db::Params params;
    QString batchExpr, batchColumn;   // an outer key before the unit code (rows per batch and unit)
    bool foldToTop = false;           // with foldSubUnits: a sub-unit goes to its top parent whatever the
                                      // read order, the lowest parent code when it has two
    bool dropUnknown = false;         // units missing from their table are left out (their codes and
                                      // line counts reported)
    QString lineCount;                // the sum that counts lines, for the report of units left out
};

struct UnitRecap {
    db::ResultSet rows;
    QStringList unknownUnits;  // codes without a row in their unit table
    std::vector<int64_t> unknownLines;  // with dropUnknown and lineCount: the lines of each such code
    QString error;             // a statement failed
    bool ok() const { return error.isEmpty(); }
};

UnitRecap buildUnitRecap(db::Connection& c, const Run& run, const UnitRecapSpec& spec);

// The UPT pairs (parent, sub-unit) in the order the database returns them.
std::vector<std::pair<QString, QString>> uptPairs(db::Connection& c, QString* error = nullptr);
// The code a sub-unit is counted under, each pair applied once in order.
QString foldedCode(const std::vector<std::pair<QString, QString>>& pairs, const QString& code);

// The code a sub-unit is counted under: its top parent, whatever the order
// of the pairs; of two parents the lowest code. A loop keeps the code.
QString topParent(const std::vector<std::pair<QString, QString>>& pairs, const QString& code);

// The warning shown when units missing from their table are left out.
QString leftOutWarning(Unit unit, const QStringList& codes, const std::vector<int64_t>& lines);

// The warning shown when lines of units missing from their table are printed.
QString unknownUnitsWarning(Unit unit, const QStringList& codes);

}  // namespace vendaro::recaps
