#pragma once
#include "core/screens.h"

namespace vendaro {
// The older home windows and their login dialogs.
void registerOlderAccessScreens(ScreenRegistry& registry);
}  // namespace vendaro
