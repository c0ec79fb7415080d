/*
 * Adds the salary simulation, whose form lives only while its dialog runs, to the registry, then
 * has the payroll run screens added.
 */
#include "payroll/register.h"

#include "core/screens.h"
#include "payroll/formsimulasigaji.h"
#include "payroll/screens/registerruns.h"

namespace vendaro {

void registerPayrollScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("formsimulasigaji"), [](AppState& state, QWidget* parent) {
        payroll::FormSimulasiGaji screen(state, parent);
        state.dialogs->exec(screen);
    });
    payroll::registerPayrollRunScreens(registry);
}

}  // namespace vendaro
