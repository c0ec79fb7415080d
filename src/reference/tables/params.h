#pragma once
// TPARAM_TBL as the parameter screen keeps it: one row per TMTBERLAKU, the
// percentages typed in % and stored as fractions.
#include <QDate>
#include <QList>
#include <QString>
#include <map>
#include <vector>

#include "platform/common/decimal.h"
#include "platform/db/connection.h"

namespace vendaro::reference {

enum class ParamKind { Percent, Money, Factor };

struct ParamField {
    const char* column;
    const char* label;
    ParamKind kind;
    int intDigits;  // digits before the decimal point the box takes
};
// The value columns of the screen, in the table's order (TPP and TLAIN, which
// the screen stores as 0, are not among them).
const std::vector<ParamField>& paramFields();
// The name messages give a value box: its caption without the colon, in capitals.
QString boxName(const ParamField& f);

struct ParamEntry {
    QDate tmt;
    std::map<QString, Decimal> shown;  // column -> value as the box shows it (percent for fractions)
    bool ptkpwanita = false;
};

// Dates of every row, newest first.
QList<QDate> paramDates(db::Connection& conn, db::ExecResult* status = nullptr);
// The row of a date as the boxes show it.
std::optional<ParamEntry> loadParams(db::Connection& conn, const QDate& tmt);

struct StoreOutcome {
    bool ok = false;
    QString error;            // server's text or the refusal
    bool connectionLost = false;
    qint64 rows = 0;          // rows removed by a delete
    QString proposal;         // a code offered instead of one taken meanwhile
};

// The decimals each value box takes, by column: a percentage two fewer than
// its column keeps (it is stored divided by 100), the factor as many as its
// column, money none; the two decimals of the masks where the column's scale
// cannot be read.
std::map<QString, int> paramBoxDecimals(db::Connection& conn);
// The decimals a box shows for a value: at least two for a percentage or the
// factor, more when the value holds more, so that a re-save keeps it; none for money.
int shownDecimals(const ParamField& f, Decimal v);

// Empty when the entry may be saved; else the message ("TMT BERLAKU HARUS DIISI",
// a value wider than its box, more decimals than its box takes when `decimals`
// names the box).
QString paramRefusal(const ParamEntry& e, const std::map<QString, int>& decimals = {});
// Replaces the date's row in one transaction: the old row stays when the
// insert fails. A value with more decimals than its column keeps is refused,
// never rounded by the server.
StoreOutcome saveParams(db::Connection& conn, const ParamEntry& e);
// Deletes the date's row; rows = 0 when there was none.
StoreOutcome deleteParams(db::Connection& conn, const QDate& tmt);

// "dd-mm-yyyy" of the date list and back.
QString dayText(const QDate& d);
QDate dayFromText(const QString& s);

}  // namespace vendaro::reference
