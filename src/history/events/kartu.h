#pragma once
// The salary card of one employee: a fixed-pitch text of the region's
// heading, the employee, the family, the decrees of the histories and every
// stored payroll line, written as kartu.txt in the workstation folder (latin1)
// and opened in the desktop's viewer.
#include <QByteArray>
#include <QString>

#include "core/appstate.h"
#include "platform/db/connection.h"

namespace vendaro::history {

// The card's text: every line is CR LF followed by its text.
QString kartuText(db::Connection& c, const QString& nip);

// kartu: writes the card of MNIP to <workstation>/kartu.txt, replacing an
// earlier one, opens it and tells the operator where it is (and when no
// program opened it). Returns the path, or empty when the file could not be
// written (the operator is told).
QString kartu(AppState& state, QWidget* parent = nullptr);

// Pieces of the card's cells.
QString kartuNumber(int64_t value, int width);   // right-aligned, asterisks when too wide
QString kartuCut(const QString& text, int width);  // first `width` characters, padded
QString kartuDate(const QDate& d);                 // dd-MM-yyyy or ten blanks

}  // namespace vendaro::history
