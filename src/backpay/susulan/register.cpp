/*
 * Enters the back-pay screens and pickers in the registry, so that they can be opened by name.
 * Dialog classes go through modal(), which wraps building and running them in a factory; the
 * pickers are functions that open their own dialog and are called through small lambdas.
 */
#include "backpay/register.h"

#include "backpay/older/formcreaterapelberas.h"
#include "backpay/older/formrapel.h"
#include "backpay/older/rapelberas.h"
#include "backpay/susulan/formsusulan1.h"
#include "backpay/susulan/pickers.h"
#include "backpay/susulan/validasirapel.h"
#include "backpay/uangduka/formuangduka.h"
#include "core/screens.h"

namespace vendaro {

namespace {
// The arguments are copied into the factory because it outlives this call. Each opening builds a
// fresh Screen on the stack, which is gone once exec() returns, so anything the caller needs must
// be left in AppState.
template <class Screen, class... Args>
ScreenRegistry::Factory modal(Args... args) {
    return [=](AppState& s, QWidget* parent) {
        Screen f(s, args..., parent);
        s.dialogs->exec(f);
    };
}
}  // namespace

void registerSusulanScreens(ScreenRegistry& registry) {
    using namespace backpay;
    // One class serves both names, told apart by the flag.
    registry.add(QStringLiteral("formsusulan1"), modal<SusulanScreen>(false));
    registry.add(QStringLiteral("formsusulan"), modal<SusulanScreen>(true));
    registry.add(QStringLiteral("formuangduka"), modal<formuangduka>());
    registry.add(QStringLiteral("formrapel"), modal<formrapel>());
    registry.add(QStringLiteral("formcreaterapelberas"), modal<formcreaterapelberas>());
    registry.add(QStringLiteral("rapelberas"), modal<rapelberas>());
    registry.add(QStringLiteral("validasirapel"), modal<validasirapel>());
    registry.add(QStringLiteral("vwdisplaysusulan"), [](AppState& s, QWidget* p) { vwdisplaysusulan(s, p); });
    registry.add(QStringLiteral("vwtglrencana"), [](AppState& s, QWidget* p) { vwtglrencana(s, p); });
    registry.add(QStringLiteral("vwdisplayuangduka"), [](AppState& s, QWidget* p) { vwdisplayuangduka(s, p); });
    registry.add(QStringLiteral("vwtglrencanauangduka"), [](AppState& s, QWidget* p) { vwtglrencanauangduka(s, p); });
    registry.add(QStringLiteral("vwtglrencanakekurangan"),
                 [](AppState& s, QWidget* p) { vwtglrencanakekurangan(s, p); });
    registry.add(QStringLiteral("vwdisplaykekurangan"), [](AppState& s, QWidget* p) { vwdisplaykekurangan(s, p); });
}

}  // namespace vendaro
