/*
 * Checks a typed date box on behalf of a form, and on a bad date warns and selects the text for
 * retyping.
 */
#include "core/datebox.h"

#include <QLineEdit>

#include "core/datearith.h"
#include "platform/ui/dialogservice.h"

namespace vendaro {

std::optional<QDate> checkDateBox(ui::DialogService& dialogs, QWidget* parent, QLineEdit* box, const QString& label) {
    const BoxDate d = readBoxDate(box->text());
    // An empty box passes too, so nullopt means rejected text only.
    if (!d.invalid()) return d.date;
    dialogs.message(parent, invalidDateText(label, box->text()), QStringLiteral("INFO"), ui::Icon::Warning);
    box->setFocus();
    box->selectAll();
    return std::nullopt;
}

}  // namespace vendaro
