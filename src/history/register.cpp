/*
 * Fills the registry with the history editors' screens, then the personnel-event screens.
 */
#include "history/register.h"

namespace vendaro {

void registerHistoryScreens(ScreenRegistry& registry) {
    registerHistoryEditorScreens(registry);
    registerPersonnelEventScreens(registry);
}

}  // namespace vendaro
