#pragma once
// The start programs: each sets up the environment and runs its screens one
// after another, each in an event loop of its own.
#include <QString>
#include <memory>

#include "core/appstate.h"

class QWidget;

namespace vendaro {

enum class StartProgram { Setmain00, Konek, Setmain00a, Setmain, Main, Mainb };

// The hidden application window: titled "Vendaro", maximised, never shown.
std::unique_ptr<QWidget> makeApplicationWindow(const AppState& state, StartProgram program);

// The screens a start program runs and when it ends. Returns the process exit code.
int runStartProgram(StartProgram program, AppState& state);

}  // namespace vendaro
