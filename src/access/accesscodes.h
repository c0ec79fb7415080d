#pragma once
// The access codes: one per operator item, and "111", the editing right of the
// employee and history editors. cekapl answers whether a user holds a code; it
// asks the database at every call.
#include <QString>
#include <vector>

#include "core/appstate.h"

namespace vendaro {

struct OperatorItem {
    QString code;     // "11" .. "47", compared as whole text
    int group = 0;    // 1 .. 4, the first digit of the code
    QString caption;  // the item's text on the operator screen
    QString screen;   // the screen it opens
    bool modal = true;
};

// The 36 operator items in the order of their codes.
const std::vector<OperatorItem>& operatorItems();
// Group headings of the operator screen and the rights screen.
QString operatorGroupHeading(int group);

// The 37 tick boxes of the rights screen: the 36 item codes and "111".
struct RightBox {
    QString code;
    int group = 0;
    QString caption;
};
const std::vector<RightBox>& rightBoxes();

// The editing right of the employee and history editors.
inline const QString& editingRightCode() {
    static const QString c = QStringLiteral("111");
    return c;
}

// 1 when HAK_AKSES holds at least one row (user, code), else 0; also 0 when
// the database cannot answer. The answer stays in the named result set "cekapl".
int cekapl(AppState& state, const QString& user, const QString& code);

// Whether the logged-in user may save and delete on an editor ("111").
bool mayEdit(AppState& state);

}  // namespace vendaro
