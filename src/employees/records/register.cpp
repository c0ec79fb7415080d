#include "employees/register.h"

#include "core/screens.h"

namespace vendaro {

void registerEmployeeRecordScreens(ScreenRegistry& registry) {
    (void)registry;
}

}  // namespace vendaro
