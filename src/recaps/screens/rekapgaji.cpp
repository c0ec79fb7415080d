/*
 * Builds a character listing from the run and scope held in the shared state, saves it as
 * rekapgaji.txt and opens it in the viewer; a refused listing or a failed display ends in a
 * message.
 */
#include "recaps/screens/rekapgaji.h"

#include <QDir>
#include <algorithm>

#include "core/appstate.h"
#include "platform/textprint/listing.h"
#include "recaps/charrecap.h"

namespace vendaro::recaps {

void rekapgaji(AppState& state, QWidget* parent) {
    // A global that was never set yields an invalid QVariant, which toInt() turns into 0.
    auto global = [&](const char* name) { return state.globals.count(QLatin1String(name)) ? state.globals.at(QLatin1String(name)) : QVariant(); };
    const Run run{global("mkdjnstrans").toInt(), state.MTGLGAJI};
    // Out-of-range values fall to the nearest end: an unset 0 becomes 1, a 7 becomes 3.
    const int scope = std::clamp(global("dasarcetak").toInt(), 1, 3);
    const CharRecap r = rekapGajiListing(state.conn(), run, scope, state.MKDSKPD.left(3).trimmed(), state.MKDSATKER.trimmed(), QDate::currentDate());
    if (!r.ok()) {
        state.dialogs->message(parent, r.message, QStringLiteral("INFO"), ui::Icon::Information);
        return;
    }
    const QString folder = state.folders.workstation.isEmpty() ? QDir::tempPath() : state.folders.workstation;
    QString error;
    if (!textprint::showInViewer(r.listing, folder + QStringLiteral("/rekapgaji.txt"), *state.dialogs, &error))
        state.dialogs->message(parent, error, QStringLiteral("INFO"), ui::Icon::Warning);
}

}  // namespace vendaro::recaps
