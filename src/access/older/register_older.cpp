/*
 * Puts four openers into the screen registry, each building its window on the stack so that it
 * lives only for its own run. utama goes through runUtama; the other three are executed here, and
 * only when a dialog runner is set.
 */
#include "access/older/register_older.h"

#include "access/older/formlogin.h"
#include "access/older/login.h"
#include "access/older/utama.h"
#include "access/older/utamaform.h"

namespace vendaro {

void registerOlderAccessScreens(ScreenRegistry& registry) {
    using namespace access::older;
    registry.add(QStringLiteral("utama"), [](AppState& s, QWidget* p) { runUtama(s, p); });
    registry.add(QStringLiteral("utamaform"), [](AppState& s, QWidget* p) {
        UtamaForm w(s, p);
        if (s.dialogs) s.dialogs->exec(w);
    });
    registry.add(QStringLiteral("formlogin"), [](AppState& s, QWidget* p) {
        FormLogin d(s, p);
        if (s.dialogs) s.dialogs->exec(d);
    });
    registry.add(QStringLiteral("login"), [](AppState& s, QWidget* p) {
        Login d(s, p);
        if (s.dialogs) s.dialogs->exec(d);
    });
}

}  // namespace vendaro
