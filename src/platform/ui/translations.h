#pragma once
// The Indonesian texts of Qt's own dialogs (page setup, print, file chooser,
// standard buttons), which Debian ships in no Indonesian translation.
class QCoreApplication;

namespace vendaro::ui {

// Installs the program's translation of the Qt dialogs into app (the
// translator lives as long as app). False when the build has none.
bool installQtDialogTranslation(QCoreApplication& app);

}  // namespace vendaro::ui
