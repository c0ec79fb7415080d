/*
 * Ties screen names to factories, so that these screens are opened by name through the registry.
 * Three are heap objects shown modelessly; gajipeg runs as a modal dialog.
 */
#include "core/screens.h"
#include "employees/older/formpeg.h"
#include "employees/older/formpemeliharaandata.h"
#include "employees/older/gajipeg.h"
#include "employees/older/listdatabaru2.h"
#include "platform/ui/gridfit.h"
#include "employees/register.h"

namespace vendaro {

namespace {
// A modeless screen stays open beside the menu tree and deletes itself on close.
template <class Screen>
void modeless(ScreenRegistry& registry, const char* name, bool maximised) {
    // maximised is copied into the factory, which can run long after this call has returned.
    registry.add(QString::fromLatin1(name), [maximised](AppState& state, QWidget* parent) {
        auto* screen = new Screen(state, parent);
        screen->setAttribute(Qt::WA_DeleteOnClose);
        ui::fitWindow(screen);
        if (maximised)
            screen->showMaximized();
        else
            screen->show();
    });
}
}  // namespace

void registerOlderEmployeeScreens(ScreenRegistry& registry) {
    using namespace employees;
    modeless<Formpemeliharaandata>(registry, "formpemeliharaandata", false);
    modeless<Formpeg>(registry, "formpeg", true);
    modeless<Listdatabaru2>(registry, "listdatabaru2", true);
    registry.add(QStringLiteral("gajipeg"), [](AppState& state, QWidget* parent) {
        // Living on the stack relies on exec returning only after the dialog closes; a modeless
        // screen here would be destroyed at once.
        Gajipeg screen(state, parent);
        screen.setWindowState(Qt::WindowMaximized);
        state.dialogs->exec(screen);
    });
}

}  // namespace vendaro
