#pragma once
// The stored payroll line FGAJI: its columns in physical order, and writing
// lines so that each employee's line of a run is replaced in one step.
#include <QDate>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

#include "payroll/runs/runscope.h"
#include "platform/db/batch.h"
#include "platform/db/connection.h"

namespace vendaro {
struct EngineVars;
}

namespace vendaro::payroll {

// The 71 columns of FGAJI, TGLGAJI .. HAL.
const QStringList& fgajiColumns();
// The payroll columns TGLGAJI .. CATATAN (the first 69).
QStringList payrollColumns();

// A key text as the database compares it: letter case and trailing blanks ignored.
QString dbKey(const QString& text);

// Writes lines of one run: a line replaces the employee's line of the same
// date and kind whatever its SKPD, in one statement, so a line that cannot be
// written leaves the old one as it was.
class LineWriter {
public:
    // columns: the FGAJI columns written, in the order of each line's values;
    // the other columns of a replaced line go back to their defaults.
    LineWriter(db::Connection& conn, QStringList columns);

    const QStringList& columns() const { return columns_; }
    // One line, one statement. A line with an amount its column cannot hold
    // is refused before anything is sent (refusal() says which).
    bool writeOne(const QVector<QVariant>& line, QString* error = nullptr);
    // Many lines in multi-row statements; a chunk that fails is written again
    // line by line. Returns the positions of the lines that could not be written.
    // A failure that is not one line's (fatal()) stops the writing: every
    // line not yet known as written is returned.
    std::vector<int> writeMany(const std::vector<QVector<QVariant>>& lines);
    // Lines made ready for writeMany ahead of time, on any thread: those
    // refused for an amount, the others encoded as they are sent.
    struct Prepared {
        std::vector<QVector<QVariant>> lines;  // as given
        std::vector<int> refused;              // positions refused before sending
        std::vector<int> at;                   // positions of the encoded lines
        db::EncodedRows fit;
    };
    Prepared prepare(std::vector<QVector<QVariant>> lines) const;
    // writeMany of prepared lines, with the same outcome.
    std::vector<int> writeMany(const Prepared& ready);
    // The caller knows that no line of the run's date and kind exists yet:
    // writeMany sends plain inserts, which the server takes faster. A line
    // that meets one after all is written again line by line, replacing it.
    void setAllNew(bool allNew) { allNew_ = allNew; }

    // Empty when every amount of the line fits its column; else the message
    // naming the column.
    QString refusal(const QVector<QVariant>& line) const;
    // The last failure that concerns no single line (connection lost, ...);
    // ok when there was none.
    const db::ExecResult& fatal() const { return fatal_; }

private:
    // The lines that fit their columns (with their positions) and those refused.
    void partition(const std::vector<QVector<QVariant>>& lines, std::vector<QVector<QVariant>>& fit,
                   std::vector<int>& at, std::vector<int>& refused) const;
    // The outcome of sending the fitting lines: the positions not written.
    std::vector<int> settle(const std::vector<QVector<QVariant>>& lines, const std::vector<int>& at,
                            std::vector<int> failed, const db::BatchResult& r);

    db::Connection& conn_;
    QStringList columns_;
    std::vector<int> amountAt_;  // positions of the INT amount columns
    db::ExecResult fatal_{true, 0, QString(), 0};
    QString sql_;       // with plain markers, for the multi-row path
    QString newSql_;    // the same without replacing, for lines known to be new
    bool allNew_ = false;
    QString namedSql_;  // with ?c<n> markers, for one line
};

// The values of a line taken from the engine variables: column X from
// variable MX.
class EngineLine {
public:
    explicit EngineLine(QStringList columns);
    QVector<QVariant> values(const EngineVars& v) const;

private:
    QStringList columns_;
    QStringList names_;
};

// Deletes the lines of a run (date, kind) in a scope whose NIP is not among
// keepNips (as dbKey gives them): the scope's old lines that no line of this forming replaces.
// Returns the number deleted, or -1 when the lines could not be read or
// deleted (*failure then holds the server's answer).
int deleteScopeLines(db::Connection& conn, const QDate& date, int kind, const RunScope& scope,
                     const QSet<QString>& keepNips, db::ExecResult* failure = nullptr);

}  // namespace vendaro::payroll
