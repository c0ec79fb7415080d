/*
 * Registers two entries by name: one opens a dialog, the other runs its program directly.
 */
#include "payroll/older/register_older.h"

#include "payroll/older/creategajiinduk.h"
#include "payroll/older/formcreategaji.h"

namespace vendaro {

void registerOlderPayrollScreens(ScreenRegistry& registry) {
    using namespace payroll::older;
    registry.add(QStringLiteral("formcreategaji"), [](AppState& s, QWidget* p) {
        // Lives on the stack, so exec must return before it is destroyed.
        FormCreateGaji w(s, p);
        if (s.dialogs) s.dialogs->exec(w);
    });
    registry.add(QStringLiteral("creategajiinduk"), [](AppState& s, QWidget*) { creategajiinduk(s); });
}

}  // namespace vendaro
