#include "payroll/older/register_older.h"

namespace vendaro {

void registerOlderPayrollScreens(ScreenRegistry& registry) {}

}  // namespace vendaro
