/*
 * Ties screen names to factories in the registry, so that a dialog can be opened by a string
 * without including its class. One template runs the dialog as a local object and is done once it
 * closes; the other puts it on the heap and leaves it open beside its caller. Registering builds
 * no dialog: one is constructed each time a factory runs.
 */
#include "core/screens.h"
#include "employees/records/caritgl.h"
#include "employees/records/datakeluarga.h"
#include "employees/records/form_sk.h"
#include "employees/records/formwafat.h"
#include "employees/records/hutangpegawai.h"
#include "employees/records/listdatabaru3.h"
#include "employees/records/peg.h"
#include "employees/records/pemeliharaangaji.h"
#include "employees/records/rubahnip.h"
#include "employees/records/vwkeluarga.h"
#include "employees/register.h"
#include "platform/ui/gridfit.h"

namespace vendaro {

namespace {
template <class Screen>
void modal(ScreenRegistry& registry, const char* name) {
    registry.add(QString::fromLatin1(name), [](AppState& state, QWidget* parent) {
        Screen screen(state, parent);
        // The screen is a local destroyed right after exec returns, so a result must travel
        // through AppState, as the family picker's does.
        state.dialogs->exec(screen);
    });
}
// A modeless screen stays open beside its opener and deletes itself on close.
template <class Screen>
void modeless(ScreenRegistry& registry, const char* name) {
    registry.add(QString::fromLatin1(name), [](AppState& state, QWidget* parent) {
        auto* screen = new Screen(state, parent);
        // No pointer to the screen is kept, so without this attribute a closed one would linger
        // until its parent is destroyed.
        screen->setAttribute(Qt::WA_DeleteOnClose);
        ui::fitWindow(screen);
        screen->show();
    });
}
}  // namespace

void registerEmployeeRecordScreens(ScreenRegistry& registry) {
    using namespace employees;
    modeless<Listdatabaru3>(registry, "listdatabaru3");
    modal<Caritgl>(registry, "caritgl");
    modal<Peg>(registry, "peg");
    modeless<Pemeliharaangaji>(registry, "pemeliharaangaji");
    modal<Datakeluarga>(registry, "datakeluarga");
    modal<Hutangpegawai>(registry, "hutangpegawai");
    modal<Formwafat>(registry, "formwafat");
    modal<Vwkeluarga>(registry, "vwkeluarga");
    modal<Rubahnip>(registry, "rubahnip");
    modal<FormSk>(registry, "form_sk");
}

}  // namespace vendaro
