#pragma once
#include "core/startup.h"

namespace vendaro {
// Shared body of the start programs' main functions.
int runApplication(int argc, char** argv, StartProgram program);
// Registers every screen this build has.
void registerAllScreens(ScreenRegistry& registry);
}  // namespace vendaro
