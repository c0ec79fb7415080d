/*
 * Binds screen names to openers in the registry, so that a screen can be started by its name with
 * the application state and a parent widget. The two unit pickers share one opener, which tells
 * them apart by name.
 */
#include "printing/register.h"

#include "core/screens.h"
#include "printing/cetakgajifrm.h"
#include "printing/form_rincian_gaji.h"
#include "printing/previewrapel.h"
#include "printing/sptpph.h"
#include "reference/pickers/pickerbase.h"

namespace vendaro {

void registerPrintingScreens(ScreenRegistry& registry) {
    registry.add(QStringLiteral("cetakgajifrm"), [](AppState& s, QWidget* p) { printing::openCetakgajifrm(s, p); });
    registry.add(QStringLiteral("form_rincian_gaji"), [](AppState& s, QWidget* p) { printing::openFormRincianGaji(s, p); });
    registry.add(QStringLiteral("sptpphps21"), [](AppState& s, QWidget* p) { printing::openSptpphps21(s, p); });
    registry.add(QStringLiteral("form1"), [](AppState& s, QWidget* p) { printing::openForm1(s, p); });
    // The returned message is dropped here, because preview_rapel has shown it already.
    registry.add(QStringLiteral("preview_rapel"), [](AppState& s, QWidget* p) { printing::preview_rapel(s, p); });
    // The salary list's unit pickers are the reference pickers of these names.
    for (const char* picker : {"tvwskpd3", "tvwsatker2"})
        registry.add(QString::fromLatin1(picker), [name = QString::fromLatin1(picker)](AppState& s, QWidget* p) {
            // The name is captured by value, as this runs long after the loop has ended.
            reference::pickers::openPicker(name, s, p);
        });
}

}  // namespace vendaro
