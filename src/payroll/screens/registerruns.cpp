/*
 * Registers an opener under the name "gajifrm"; each call builds a new screen that lives until its
 * dialog loop returns.
 */
#include "payroll/screens/registerruns.h"

#include "core/screens.h"
#include "payroll/screens/gajifrm.h"

namespace vendaro::payroll {

void registerPayrollRunScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("gajifrm"), [](AppState& state, QWidget* parent) {
        GajiFrm screen(state, parent);
        state.dialogs->exec(screen);
    });
}

}  // namespace vendaro::payroll
