#pragma once
// The unit pickers of the salary-list screen (tvwskpd3, tvwsatker2) are the
// reference subsystem's pickers; this name of their dialog stays for the
// salary-list code.
#include "reference/pickers/pickerdialog.h"

namespace vendaro::printing {

using TablePicker = reference::pickers::PickerDialog;

}  // namespace vendaro::printing
