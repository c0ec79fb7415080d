#include "employees/register.h"

#include "core/screens.h"

namespace vendaro {

void registerOlderEmployeeScreens(ScreenRegistry& registry) {
    (void)registry;
}

}  // namespace vendaro
