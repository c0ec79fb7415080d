#pragma once
// The menu of the menu-tree window, read from the installation's MENUTBL.
// An entry opens a screen only through the program's screen registry: the
// table names a screen, it never chooses code to run.
#include <QString>
#include <vector>

#include "core/appstate.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace vendaro::access::older {

struct MenuRow {
    QString key;     // Mkey
    QString parent;  // Mparent, empty for a top-level entry
    QString text;    // Mtext, trimmed
};

// Every MENUTBL row in the order the server returns them.
std::vector<MenuRow> readMenu(db::Connection& conn);

// Builds the entries: a row without parent at the top, any other under the
// entry of its Mparent. A row whose parent is missing (or is itself) stays at
// the top, so no entry is lost. The item's data (Qt::UserRole) holds the key.
void fillMenuTree(QTreeWidget* tree, const std::vector<MenuRow>& rows);

// The screen an entry names: NamaForm of its row as a bare screen name
// ("c:\pelmar\form\formpeg.scx" and "formpeg" both give "formpeg");
// empty when the row names none.
QString menuScreenOf(db::Connection& conn, const QString& key);
QString screenNameOf(const QString& namaForm);

// Opens the entry's screen through the registry; an entry that names no
// screen opens nothing, a name the program does not know shows the stand-in.
// Returns true when a screen was opened.
// caption: the entry's text, which a screen not yet built is named by.
bool openMenuEntry(AppState& state, const QString& key, QWidget* parent, const QString& caption = QString());

}  // namespace vendaro::access::older
