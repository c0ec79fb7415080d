/*
 * Registers the table screens first, then the pickers, in one registry.
 */
#include "reference/register.h"

namespace vendaro {

void registerReferenceScreens(ScreenRegistry& registry) {
    registerReferenceTableScreens(registry);
    registerPickerScreens(registry);
}

}  // namespace vendaro
