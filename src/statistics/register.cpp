/*
 * Registers the dashboard under the key layareis when VENDARO_HAVE_CHARTS is defined; otherwise
 * the registry is left as it was.
 */
#include "statistics/register.h"

#include "core/screens.h"
#ifdef VENDARO_HAVE_CHARTS
#include "statistics/screens/layareis.h"
#endif

namespace vendaro {

void registerStatisticsScreens(ScreenRegistry& registry) {
#ifdef VENDARO_HAVE_CHARTS
    registry.add(QStringLiteral("layareis"), [](AppState& s, QWidget* p) {
        statistics::layareis d(s, p);
        s.dialogs->exec(d);
    });
#else
    (void)registry;
#endif
}

}  // namespace vendaro
