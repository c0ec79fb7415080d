#pragma once
// layaradmin: the administrator's set-up menu.
#include <vector>

#include "access/rolescreen.h"
#include "core/appstate.h"

namespace vendaro {

class ClickLabel;
class DayTimeLabel;

class Layaradmin : public RoleScreen {
    Q_OBJECT
public:
    explicit Layaradmin(AppState& state, QWidget* parent = nullptr);
    // The tile with this caption, or nullptr.
    ClickLabel* tile(const QString& caption) const { return entry(caption); }
    DayTimeLabel* clock() const { return clock_; }

private:
    DayTimeLabel* clock_;
};

// The table of the administrator's tiles: caption and screen.
struct AdminTile {
    QString caption;
    QString screen;
};
const std::vector<AdminTile>& adminTiles();

}  // namespace vendaro
