#pragma once
// The screens of the application core, opened by name.
#include "core/screens.h"

namespace vendaro {

void registerCoreScreens(ScreenRegistry& registry);

}  // namespace vendaro
