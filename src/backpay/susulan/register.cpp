#include "backpay/register.h"

#include "core/screens.h"

namespace vendaro {

void registerSusulanScreens(ScreenRegistry& registry) {
    (void)registry;
}

}  // namespace vendaro
