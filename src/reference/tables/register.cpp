#include "reference/register.h"

#include "core/screens.h"
#include "reference/tables/screens.h"

namespace vendaro {

void registerReferenceTableScreens(ScreenRegistry& registry) {
    using namespace reference;
    registry.add(QStringLiteral("tarif"), openTarif);
    registry.add(QStringLiteral("tarifgajipokok"), openTarifgajipokok);
    registry.add(QStringLiteral("mtngapok"), openMtngapok);
}

}  // namespace vendaro
