#pragma once
// How a run shows its progress: the bar by position in the selection, the
// status label by the number handled so far. The screen draws them; the
// benchmark and tests pass NoProgress.
#include <QString>

namespace vendaro::payroll {

class RunProgress {
public:
    virtual ~RunProgress() = default;
    // The current employee's position (from 1) among `total` selected.
    virtual void bar(int position, int total) = 0;
    virtual void status(const QString& text) = 0;
    // The run has ended: the status label goes away.
    virtual void hideStatus() {}
    // Seconds a step of the run took (reading, computing, writing, ...), for
    // the benchmark's figures; the screen ignores them.
    virtual void phase(const char* /*name*/, double /*seconds*/) {}
};

class NoProgress : public RunProgress {
public:
    void bar(int, int) override {}
    void status(const QString&) override {}
};

// "Proses : " and the count right-aligned in six characters.
QString processedText(int count);
// The closing message of the runs of kinds 1, 3 and 7.
QString closingMessage(int count);

}  // namespace vendaro::payroll
