#pragma once
// A text box that takes at most what its column holds, the width read from
// the server (db::columnWidth).
#include <QString>

class QLineEdit;

namespace vendaro::db {
class Connection;
}

namespace vendaro::ui {

// Sets the box's maximum length to the column's width; a column whose width
// cannot be read leaves the box as it is. Returns the width (0: unknown).
int limitToColumn(QLineEdit* box, db::Connection& c, const QString& table, const QString& column);

}  // namespace vendaro::ui
