/*
 * Passes one registry to the arrears and susulan registration functions.
 */
#include "backpay/register.h"

namespace vendaro {

void registerBackpayScreens(ScreenRegistry& registry) {
    registerArrearsScreens(registry);
    registerSusulanScreens(registry);
}

}  // namespace vendaro
