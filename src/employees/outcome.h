#pragma once
// What a save or delete of the employee records hands back to its screen:
// whether it was done and the exact text to show.
#include <QString>

namespace vendaro::employees {

struct Outcome {
    bool ok = false;
    QString message;  // the text for the INFO box (success or refusal)
    QString detail;   // the server's reason, when a statement failed
    static Outcome done(const QString& m) { return {true, m, {}}; }
    static Outcome refused(const QString& m, const QString& d = {}) { return {false, m, d}; }
};

// Text of the user without the editing right (111).
inline QString noRightText() { return QStringLiteral("ANDA TIDAK BERHAK MERUBAH DATA INI"); }

}  // namespace vendaro::employees
