/*
 * Registers the arrears screens under the names by which other code opens them. Each entry is a
 * function that builds its screen when called, runs it through the dialog service and destroys it
 * on return, so registering creates no screen. Two of the names share one class and differ in the
 * variant passed to it.
 */
#include "backpay/register.h"

#include "backpay/arrears/detilkekurangan.h"
#include "backpay/arrears/formkekurangan.h"
#include "backpay/arrears/formkekurangangaji.h"
#include "backpay/arrears/listdatarapel.h"
#include "backpay/arrears/rapelkolektif.h"
#include "core/screens.h"

namespace vendaro {

void registerArrearsScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("rapel_berasscx"), [](AppState& state, QWidget* parent) {
        backpay::RapelKolektif screen(state, backpay::MassVariant::Beras, parent);
        state.dialogs->exec(screen);
    });
    registry.add(QStringLiteral("rapel_gapok"), [](AppState& state, QWidget* parent) {
        backpay::RapelKolektif screen(state, backpay::MassVariant::Gapok, parent);
        state.dialogs->exec(screen);
    });
    registry.add(QStringLiteral("detilkekurangan"), [](AppState& state, QWidget* parent) {
        backpay::detilkekurangan screen(state, parent);
        // The constructor has already looked for the employee; without one the screen is dropped
        // before it is shown.
        if (screen.employeeFound()) state.dialogs->exec(screen);
    });
    registry.add(QStringLiteral("formkekurangan"), [](AppState& state, QWidget* parent) {
        backpay::formkekurangan screen(state, parent);
        state.dialogs->exec(screen);
    });
    registry.add(QStringLiteral("formkekurangangaji"), [](AppState& state, QWidget* parent) {
        backpay::formkekurangangaji screen(state, parent);
        state.dialogs->exec(screen);
    });
    registry.add(QStringLiteral("listdatarapel"), [](AppState& state, QWidget* parent) {
        backpay::listdatarapel screen(state, parent);
        state.dialogs->exec(screen);
    });
}

}  // namespace vendaro
