/*
 * Fills the screen registry with the access screens, each stored as a function that builds the
 * dialog on the stack and runs it modal, so every opening gets a fresh object. Registering builds
 * no dialog; that waits until a screen is opened by name.
 */
#include "access/register.h"

#include "access/createuser.h"
#include "access/exampscreen.h"
#include "access/formuser.h"
#include "access/hakakses.h"
#include "access/layaradmin.h"
#include "access/layarguest.h"
#include "access/layaroperator.h"
#include "access/resetpassword.h"
#include "access/rubahpassword.h"
#include "access/tugaskerja.h"
#include "access/userhakakses.h"
#include "core/screens.h"

namespace vendaro {

namespace {
// A screen that runs modal in the window that opens it.
template <class Screen>
void addModal(ScreenRegistry& r, const QString& name) {
    // Screen must be constructible from the state and a parent, and state.dialogs must be set
    // before the screen is opened.
    r.add(name, [](AppState& state, QWidget* parent) {
        Screen d(state, parent);
        state.dialogs->exec(d);
    });
}
}  // namespace

void registerAccessScreens(ScreenRegistry& registry) {
    addModal<Exampscreen>(registry, QStringLiteral("exampscreen"));
    addModal<Layaroperator>(registry, QStringLiteral("layaroperator"));
    addModal<Layaradmin>(registry, QStringLiteral("layaradmin"));
    addModal<Layarguest>(registry, QStringLiteral("layarguest"));
    addModal<Createuser>(registry, QStringLiteral("createuser"));
    addModal<Resetpassword>(registry, QStringLiteral("resetpassword"));
    addModal<Rubahpassword>(registry, QStringLiteral("rubahpassword"));
    addModal<Hakakses>(registry, QStringLiteral("hakakses"));
    addModal<Tugaskerja>(registry, QStringLiteral("tugaskerja"));
    addModal<Userhakakses>(registry, QStringLiteral("userhakakses"));
    for (const char* name : {"formuser", "formuser1"}) {
        const QString n = QString::fromLatin1(name);
        // Both names share the Formuser class, which receives the name; n is captured by value
        // because the stored function outlives this loop.
        registry.add(n, [n](AppState& state, QWidget* parent) {
            Formuser d(state, n, parent);
            state.dialogs->exec(d);
        });
    }
}

}  // namespace vendaro
