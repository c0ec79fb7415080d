/*
 * Keeps a menu's items findable by key and, whichever result closes the dialog, releases the
 * shared state before QDialog finishes the closing.
 */
#include "access/rolescreen.h"

#include "access/widgets.h"

namespace vendaro {

RoleScreen::RoleScreen(AppState& state, const QString& name, QWidget* parent) : QDialog(parent), state_(state) {
    setObjectName(name);
    makeFullScreen(this);
}

ClickLabel* RoleScreen::entry(const QString& key) const {
    auto it = entries_.find(key);
    return it == entries_.end() ? nullptr : it->second;
}

void RoleScreen::done(int r) {
    state_.releaseAll();
    QDialog::done(r);
}

}  // namespace vendaro
