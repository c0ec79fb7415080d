#pragma once
// layaroperator: the operator's working menu.

#include "access/rolescreen.h"
#include "core/appstate.h"

namespace vendaro {

class ClickLabel;

class Layaroperator : public RoleScreen {
    Q_OBJECT
public:
    explicit Layaroperator(AppState& state, QWidget* parent = nullptr);
    // The item of an access code ("31"), or nullptr.
    ClickLabel* item(const QString& code) const { return entry(code); }
    // Asks cekapl for the item's code and opens its screen, or shows the denial.
    void openItem(const QString& code);
};

}  // namespace vendaro
