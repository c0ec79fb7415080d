#include "payroll/register.h"

#include "core/screens.h"
#include "payroll/formsimulasigaji.h"

namespace vendaro {

void registerPayrollScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("formsimulasigaji"), [](AppState& state, QWidget* parent) {
        payroll::FormSimulasiGaji screen(state, parent);
        state.dialogs->exec(screen);
    });
}

}  // namespace vendaro
