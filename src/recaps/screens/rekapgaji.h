#pragma once
// rekapgaji: the character-mode recap over the scope globals (dasarcetak,
// MTGLGAJI, mkdjnstrans, MKDSKPD, MKDSATKER), written to a text file and shown.
class QWidget;

namespace vendaro {
struct AppState;
}

namespace vendaro::recaps {

void rekapgaji(AppState& state, QWidget* parent);

}  // namespace vendaro::recaps
