/*
 * Formats a run's progress and closing texts; a count past six digits widens them uncut.
 */
#include "payroll/runs/runprogress.h"

namespace vendaro::payroll {

QString processedText(int count) { return QStringLiteral("Proses : %1").arg(count, 6); }

QString closingMessage(int count) {
    return QStringLiteral("PROSES SELESAI\nJUMLAH DATA DIPROSES : %1").arg(count, 6);
}

}  // namespace vendaro::payroll
