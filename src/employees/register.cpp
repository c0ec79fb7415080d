/*
 * Registers the employee screens by passing one registry through two registration functions in
 * turn.
 */
#include "employees/register.h"

namespace vendaro {

void registerEmployeeScreens(ScreenRegistry& registry) {
    registerEmployeeRecordScreens(registry);
    registerOlderEmployeeScreens(registry);
}

}  // namespace vendaro
