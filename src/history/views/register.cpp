/*
 * Ties screen names to functions that build the matching view when the screen is opened. Most
 * views are run as modal dialogs through one shared wrapper and are destroyed when it returns. The
 * pay-component view is shown without waiting and manages its own lifetime.
 */
#include "history/views/views.h"

#include "core/screens.h"
#include "history/views/display_historis_gapok.h"
#include "history/views/display_historis_pendidikan.h"
#include "history/views/display_historis_posisi.h"
#include "history/views/displaydatakeluarga.h"
#include "history/views/displaykomponengaji.h"
#include "history/views/displaypeg.h"
#include "platform/ui/gridfit.h"

namespace vendaro::history {

void registerHistoryViews(ScreenRegistry& registry) {
    // Wraps a factory into an opener. The factory returns a unique_ptr held by the local variable,
    // so the dialog lives exactly as long as the exec call needs it and is freed afterwards.
    auto modal = [](auto make) {
        return [make](AppState& state, QWidget* parent) {
            auto view = make(state, parent);
            state.dialogs->exec(*view);
        };
    };
    registry.add(QStringLiteral("displaypeg"),
                 modal([](AppState& s, QWidget* p) { return std::make_unique<DisplayPeg>(s, p); }));
    registry.add(QStringLiteral("displaydatakeluarga"),
                 modal([](AppState& s, QWidget* p) { return std::make_unique<DisplayDataKeluarga>(s, p); }));
    registry.add(QStringLiteral("display_historis_gapok"),
                 modal([](AppState& s, QWidget* p) { return std::make_unique<DisplayHistorisGapok>(s, p); }));
    registry.add(QStringLiteral("display_historis_eselon"),
                 modal([](AppState& s, QWidget* p) { return std::make_unique<DisplayHistorisPosisi>(s, Dated::Eselon, p); }));
    registry.add(QStringLiteral("display_historis_fungsional"),
                 modal([](AppState& s, QWidget* p) { return std::make_unique<DisplayHistorisPosisi>(s, Dated::Fungsional, p); }));
    registry.add(QStringLiteral("display_historis_pendidikan"),
                 modal([](AppState& s, QWidget* p) { return std::make_unique<DisplayHistorisPendidikan>(s, p); }));
    // The pay-component view is modeless: it stays open beside the guest screen.
    registry.add(QStringLiteral("displaykomponengaji"), [](AppState& state, QWidget* parent) {
        // A plain pointer is needed here, since the opener returns while the window is still on
        // screen; a unique_ptr would destroy it at once.
        auto* view = new DisplayKomponenGaji(state, parent);
        view->setAttribute(Qt::WA_DeleteOnClose);
        // Deletion is also requested when the dialog finishes. deleteLater waits for the event
        // loop and may be requested more than once for the same object.
        QObject::connect(view, &QDialog::finished, view, &QObject::deleteLater);
        ui::fitWindow(view);
        view->show();
    });
}

}  // namespace vendaro::history
