/*
 * Gives the registry the factory that runs the splash screen when opened by name.
 */
#include "core/register.h"

#include "core/splashscreen.h"

namespace vendaro {

void registerCoreScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("splashscreen"), [](AppState& state, QWidget* parent) { runSplashScreen(state, parent); });
}

}  // namespace vendaro
