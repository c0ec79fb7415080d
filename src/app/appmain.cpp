#include "app/appmain.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

#include "core/screens.h"
#include "platform/ui/dialogservice.h"
#include "platform/ui/translations.h"

namespace vendaro {

namespace {
// The program's own ODBC driver registrations, unless the environment names others.
void useOwnOdbcRegistrations(const settings::Folders& f) {
    if (!qEnvironmentVariableIsEmpty("ODBCSYSINI")) return;
    for (const QString& dir : {f.workstation + QStringLiteral("/odbc"), f.installation + QStringLiteral("/odbc")}) {
        if (QFileInfo::exists(dir + QStringLiteral("/odbcinst.ini"))) {
            qputenv("ODBCSYSINI", QFile::encodeName(dir));
            return;
        }
    }
}
// The migrations send statements that the server may refuse on purpose (a column
// already there); the driver's warnings about them are not for the user's console.
QtMessageHandler g_previousHandler = nullptr;
void messageFilter(QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
    if (type == QtWarningMsg && msg.startsWith(QLatin1String("QODBCResult::exec: Unable to execute statement"))) return;
    if (g_previousHandler) g_previousHandler(type, ctx, msg);
}
}  // namespace

int runApplication(int argc, char** argv, StartProgram program) {
    g_previousHandler = qInstallMessageHandler(messageFilter);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vendaro"));
    QLocale::setDefault(QLocale(QLocale::Indonesian, QLocale::Indonesia));
    ui::installQtDialogTranslation(app);
    // Each screen ends its own loop; closing the last one must not end the program early.
    app.setQuitOnLastWindowClosed(false);

    AppState state;
    state.folders = settings::Folders::fromEnvironment();
    state.folders.ensureWorkstation();
    useOwnOdbcRegistrations(state.folders);
    ui::QtDialogService dialogs(state.folders.images(), state.folders.icons());
    ScreenRegistry registry;
    registerAllScreens(registry);
    state.dialogs = &dialogs;
    state.screens = &registry;

    auto window = makeApplicationWindow(state, program);
    return runStartProgram(program, state);
}

}  // namespace vendaro
