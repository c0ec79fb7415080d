/*
 * Gathers the screens of the subsystems into the one registry that runApplication() then hands on
 * through AppState. Each subsystem registers its own screens behind a single function, so a new
 * one needs just its header and a call here. The registry is filled before the application window
 * is made and the start program runs.
 */
#include "access/older/register_older.h"
#include "access/register.h"
#include "app/appmain.h"
#include "backpay/register.h"
#include "core/register.h"
#include "core/screens.h"
#include "employees/register.h"
#include "history/register.h"
#include "payroll/older/register_older.h"
#include "payroll/register.h"
#include "printing/register.h"
#include "recaps/register.h"
#include "reference/register.h"
#include "treasury/register.h"
#include "statistics/register.h"

namespace vendaro {

// Every subsystem with screens enters them here.
void registerAllScreens(ScreenRegistry& registry) {
    registerCoreScreens(registry);
    registerAccessScreens(registry);
    registerReferenceScreens(registry);
    registerPayrollScreens(registry);
    registerEmployeeScreens(registry);
    registerHistoryScreens(registry);
    registerBackpayScreens(registry);
    registerPrintingScreens(registry);
    registerRecapScreens(registry);
    registerTreasuryScreens(registry);
    registerStatisticsScreens(registry);
    registerOlderAccessScreens(registry);
    registerOlderPayrollScreens(registry);
}

}  // namespace vendaro
