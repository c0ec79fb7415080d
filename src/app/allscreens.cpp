#include "app/appmain.h"
#include "core/screens.h"

// Each subsystem that has screens offers register.h with one function.
#if __has_include("core/register.h")
#include "core/register.h"
#endif
#if __has_include("access/register.h")
#include "access/register.h"
#endif
#if __has_include("payroll/register.h")
#include "payroll/register.h"
#endif
#if __has_include("reference/register.h")
#include "reference/register.h"
#endif
#if __has_include("printing/register.h")
#include "printing/register.h"
#endif
#if __has_include("access/older/register_older.h")
#include "access/older/register_older.h"
#endif
#if __has_include("payroll/older/register_older.h")
#include "payroll/older/register_older.h"
#endif

namespace vendaro {

void registerAllScreens(ScreenRegistry& registry) {
#if __has_include("core/register.h")
    registerCoreScreens(registry);
#endif
#if __has_include("access/register.h")
    registerAccessScreens(registry);
#endif
#if __has_include("payroll/register.h")
    registerPayrollScreens(registry);
#endif
#if __has_include("reference/register.h")
    registerReferenceScreens(registry);
#endif
#if __has_include("printing/register.h")
    registerPrintingScreens(registry);
#endif
#if __has_include("access/older/register_older.h")
    registerOlderAccessScreens(registry);
#endif
#if __has_include("payroll/older/register_older.h")
    registerOlderPayrollScreens(registry);
#endif
}

}  // namespace vendaro
