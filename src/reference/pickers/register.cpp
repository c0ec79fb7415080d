/*
 * Adds an opener to the screen registry for each picker name; the lambda copies the name because
 * the list is gone when a screen opens.
 */
#include "reference/register.h"

#include "core/screens.h"
#include "reference/pickers/locationchooser.h"
#include "reference/pickers/pickerbase.h"

namespace vendaro {

void registerPickerScreens(ScreenRegistry& registry) {
    for (const QString& name : reference::pickers::pickerNames())
        registry.add(name, [name](AppState& s, QWidget* p) { reference::pickers::openPicker(name, s, p); });
    registry.add(QStringLiteral("vwlokasi"), [](AppState& s, QWidget* p) { reference::pickers::openVwlokasi(s, p); });
}

}  // namespace vendaro
