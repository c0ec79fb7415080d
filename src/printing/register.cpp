#include "printing/register.h"

#include "core/screens.h"
#include "printing/cetakgajifrm.h"
#include "printing/pickers.h"

namespace vendaro {

void registerPrintingScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("cetakgajifrm"), [](AppState& s, QWidget* p) { printing::openCetakgajifrm(s, p); });
    registry.add(QStringLiteral("tvwskpd3"), [](AppState& s, QWidget* p) { printing::openTvwskpd3(s, p); });
    registry.add(QStringLiteral("tvwsatker2"), [](AppState& s, QWidget* p) { printing::openTvwsatker2(s, p); });
}

}  // namespace vendaro
