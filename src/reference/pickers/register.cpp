#include "reference/register.h"

#include "core/screens.h"

namespace vendaro {

void registerPickerScreens(ScreenRegistry& registry) {
    (void)registry;
}

}  // namespace vendaro
