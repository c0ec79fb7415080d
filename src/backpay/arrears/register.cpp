#include "backpay/register.h"

#include "core/screens.h"

namespace vendaro {

void registerArrearsScreens(ScreenRegistry& registry) {
    (void)registry;
}

}  // namespace vendaro
