/*
 * Connects the names of the history editing screens to factories that build them. Three names
 * share PositionEditor and differ only in the Dated value it is given; registerHistoryViews then
 * adds its own entries to the same registry.
 */
#include "history/register.h"

#include "core/screens.h"
#include "history/editors/historis_gapok.h"
#include "history/editors/historis_jiwa.h"
#include "history/editors/historis_pendidikan.h"
#include "history/editors/positioneditor.h"
#include "history/views/views.h"

namespace vendaro {

namespace {

template <typename Screen, typename... Args>
ScreenRegistry::Factory modal(Args... args) {
    // args are captured by value because the factory runs long after modal has returned. The
    // screen is a local, destroyed once exec returns, so nothing may keep a pointer to it.
    return [args...](AppState& state, QWidget* parent) {
        Screen s(state, args..., parent);
        state.dialogs->exec(s);
    };
}

}  // namespace

void registerHistoryEditorScreens(ScreenRegistry& registry) {
    using namespace history;
    registry.add(QStringLiteral("historis_gapok"), modal<HistorisGapok>());
    registry.add(QStringLiteral("historis_fungsional"), modal<PositionEditor>(Dated::Fungsional));
    registry.add(QStringLiteral("historis_eselon"), modal<PositionEditor>(Dated::Eselon));
    registry.add(QStringLiteral("historis_fungsikhusus"), modal<PositionEditor>(Dated::FungsiKhusus));
    registry.add(QStringLiteral("historis_jiwa"), modal<HistorisJiwa>());
    registry.add(QStringLiteral("historis_pendidikan"), modal<HistorisPendidikan>());
    registerHistoryViews(registry);
}

}  // namespace vendaro
