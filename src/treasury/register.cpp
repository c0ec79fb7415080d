/*
 * Ties screen names to functions that open them, so other code can open a screen by name through
 * ScreenRegistry. Each function builds its screen on the stack, runs it modally through the
 * dialogs service and destroys it on return. The dialog result is dropped, so a screen that has
 * something to hand back must leave it in AppState or in the database.
 */
#include "treasury/register.h"

#include "core/screens.h"
#include "treasury/orders/form_sp2d.h"
#include "treasury/orders/form_spm.h"
#include "treasury/orders/numberingscreen.h"
#include "treasury/orders/orderprintscreen.h"
#include "treasury/orders/otorisator.h"
#include "treasury/orders/sp2d.h"
#include "treasury/orders/ssbp1.h"
#include "treasury/orders/sspscreen.h"
#include "treasury/screens/ambildata.h"
#include "treasury/screens/exportgaji.h"
#include "treasury/screens/importgaji.h"
#include "treasury/screens/kirimdata.h"

namespace vendaro {

namespace {
// Serves screens whose constructor needs no more than the state and the parent.
template <class Screen>
void add(ScreenRegistry& registry, const char* name) {
    registry.add(QString::fromLatin1(name), [](AppState& s, QWidget* p) {
        Screen screen(s, p);
        s.dialogs->exec(screen);
    });
}
}  // namespace

void registerTreasuryScreens(ScreenRegistry& registry) {
    add<treasury::exportgaji>(registry, "exportgaji");
    add<treasury::importgaji>(registry, "importgaji");
    add<treasury::kirimdata>(registry, "kirimdata");
    add<treasury::ambildata>(registry, "ambildata");
    // One class serves both numbering screens and the flag tells them apart, so add cannot be used
    // here.
    registry.add(QStringLiteral("crtnomorspm"), [](AppState& s, QWidget* p) { treasury::NumberingScreen d(s, false, p); s.dialogs->exec(d); });
    registry.add(QStringLiteral("crtnomorsp2d"), [](AppState& s, QWidget* p) { treasury::NumberingScreen d(s, true, p); s.dialogs->exec(d); });
    add<treasury::form_spm1>(registry, "form_spm1");
    add<treasury::sp2d1>(registry, "sp2d1");
    // Again one class under two names: the flag is false for ssbp1 and true for ssbp.
    registry.add(QStringLiteral("ssbp1"), [](AppState& s, QWidget* p) { treasury::ssbp1 d(s, false, p); s.dialogs->exec(d); });
    registry.add(QStringLiteral("ssbp"), [](AppState& s, QWidget* p) { treasury::ssbp1 d(s, true, p); s.dialogs->exec(d); });
    add<treasury::otorisator>(registry, "otorisator");
    add<treasury::ssp>(registry, "ssp");
    add<treasury::form_spm>(registry, "form_spm");
    add<treasury::sp2d>(registry, "sp2d");
    add<treasury::form_sp2d>(registry, "form_sp2d");
}

}  // namespace vendaro
