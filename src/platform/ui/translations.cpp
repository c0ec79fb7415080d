/*
 * Loads a translator from the compiled-in resource and installs it in the application, deleting it
 * at once when the load fails.
 */
#include "platform/ui/translations.h"

#include <QCoreApplication>
#include <QTranslator>

namespace vendaro::ui {

bool installQtDialogTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral(":/i18n/vendaro_id.qm"))) {
        delete translator;
        return false;
    }
    return QCoreApplication::installTranslator(translator);
}

}  // namespace vendaro::ui
