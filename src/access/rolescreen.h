#pragma once
// The base of the three role screens reached from the login screen's tiles.
#include <QDialog>
#include <map>

#include "core/appstate.h"

namespace vendaro {

class ClickLabel;

// Base of the full-screen menus: releases every shared result set on closing.
class RoleScreen : public QDialog {
    Q_OBJECT
public:
    RoleScreen(AppState& state, const QString& name, QWidget* parent);
    void done(int r) override;

protected:
    // The screen's items by their key (code or caption); nullptr for none.
    ClickLabel* entry(const QString& key) const;
    AppState& state_;
    std::map<QString, ClickLabel*> entries_;
};

}  // namespace vendaro
