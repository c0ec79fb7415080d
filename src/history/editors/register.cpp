#include "history/register.h"

#include "core/screens.h"

namespace vendaro {

void registerHistoryEditorScreens(ScreenRegistry& registry) {
    (void)registry;
}

}  // namespace vendaro
