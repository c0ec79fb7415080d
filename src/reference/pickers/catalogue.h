#pragma once
// The configurations of the picker families, each added to one catalogue.
#include <vector>

#include "reference/pickers/pickerbase.h"

namespace vendaro::reference::pickers {

void addRatePickers(std::vector<PickerConfig>& out);
void addCodeListPickers(std::vector<PickerConfig>& out);
void addUnitPickers(std::vector<PickerConfig>& out);
void addLocationPickers(std::vector<PickerConfig>& out);
void addEmployeePickers(std::vector<PickerConfig>& out);

// A statement on the state's connection; an empty set without one or on failure.
db::ResultSet read(PickerLogic& p, const QString& sql, const db::Params& params = {});

}  // namespace vendaro::reference::pickers
