/*
 * Connects the screen names of the personnel events to code that opens them.
 * registerPersonnelEventScreens fills the registry it is given with one factory per name, and a
 * factory builds its screen only when it is called, with the application state and parent widget
 * of that moment.
 */
#include "history/register.h"

#include "core/screens.h"
#include "history/events/automut.h"
#include "history/events/bup.h"
#include "history/events/cetakautomut.h"
#include "history/events/daftarmutasi.h"
#include "history/events/daftarpegawaistop.h"
#include "history/events/formdisplaydata.h"
#include "history/events/formpenghasilan.h"
#include "history/events/formskpp.h"
#include "history/events/kartu.h"
#include "history/events/listpegawaipersatker.h"
#include "history/events/skpppegawai.h"
#include "history/events/ultah.h"
#include "history/events/vwskpp.h"

namespace vendaro {

namespace {

// The screen lives on the stack of the factory call, so it is destroyed as soon as exec returns
// and nothing may keep a pointer to it. s.dialogs must be set by then.
template <class Screen>
ScreenRegistry::Factory modal() {
    return [](AppState& s, QWidget* p) {
        Screen screen(s, p);
        s.dialogs->exec(screen);
    };
}

}  // namespace

void registerPersonnelEventScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("automut"), modal<history::automut>());
    registry.add(QStringLiteral("cetakautomut"), modal<history::cetakautomut>());
    registry.add(QStringLiteral("bup"), modal<history::bup>());
    registry.add(QStringLiteral("listpegawaipersatker"), modal<history::listpegawaipersatker>());
    registry.add(QStringLiteral("daftarpegawaistop"), modal<history::daftarpegawaistop>());
    registry.add(QStringLiteral("ultah"), modal<history::ultah>());
    registry.add(QStringLiteral("daftarmutasi"), modal<history::daftarmutasi>());
    registry.add(QStringLiteral("formdisplaydata"), modal<history::formdisplaydata>());
    registry.add(QStringLiteral("formpenghasilan"), modal<history::formpenghasilan>());
    registry.add(QStringLiteral("skpppegawai"), modal<history::skpppegawai>());
    registry.add(QStringLiteral("formskpp"), modal<history::formskpp>());
    registry.add(QStringLiteral("vwskpp"), modal<history::vwskpp>());
    // kartu is called directly and does not go through s.dialogs->exec, so the modal template is
    // not used for it.
    registry.add(QStringLiteral("kartu"), [](AppState& s, QWidget* p) { history::kartu(s, p); });
}

}  // namespace vendaro
