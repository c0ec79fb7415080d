#include "history/register.h"

#include "core/screens.h"

namespace vendaro {

void registerPersonnelEventScreens(ScreenRegistry& registry) {
    (void)registry;
}

}  // namespace vendaro
