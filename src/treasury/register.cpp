#include "treasury/register.h"

#include "core/screens.h"
#include "treasury/screens/exchangescreens.h"

namespace vendaro {

namespace {
template <class Screen>
void add(ScreenRegistry& registry, const char* name) {
    registry.add(QString::fromLatin1(name), [](AppState& s, QWidget* p) {
        Screen screen(s, p);
        s.dialogs->exec(screen);
    });
}
}  // namespace

void registerTreasuryScreens(ScreenRegistry& registry) {
    add<treasury::exportgaji>(registry, "exportgaji");
    add<treasury::importgaji>(registry, "importgaji");
    add<treasury::kirimdata>(registry, "kirimdata");
    add<treasury::ambildata>(registry, "ambildata");
}

}  // namespace vendaro
