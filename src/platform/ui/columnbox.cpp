/*
 * Caps typing in a text box at its database column's width.
 */
#include "platform/ui/columnbox.h"

#include <QLineEdit>

#include "platform/db/columntext.h"

namespace vendaro::ui {

int limitToColumn(QLineEdit* box, db::Connection& c, const QString& table, const QString& column) {
    const int width = db::columnWidth(c, table, column);
    // A maximum length of 0 would block all typing.
    if (box && width > 0) box->setMaxLength(width);
    return width;
}

}  // namespace vendaro::ui
