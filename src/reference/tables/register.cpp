#include "reference/register.h"

#include "core/screens.h"

namespace vendaro {

void registerReferenceTableScreens(ScreenRegistry& registry) {
    (void)registry;
}

}  // namespace vendaro
