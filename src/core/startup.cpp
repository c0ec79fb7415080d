/*
 * Runs one start program as a fixed sequence of screens sharing one AppState. state.con carries
 * the result from screen to screen and decides whether the next one opens.
 */
#include "core/startup.h"

#include <QIcon>
#include <QWidget>

#include "core/screens.h"
#include "core/selectdb.h"

namespace vendaro {

// The caller owns the window; only three of the programs give it a title and an icon.
std::unique_ptr<QWidget> makeApplicationWindow(const AppState& state, StartProgram program) {
    auto w = std::make_unique<QWidget>();
    w->setObjectName(QStringLiteral("applicationwindow"));
    if (program == StartProgram::Setmain00 || program == StartProgram::Konek || program == StartProgram::Setmain00a) {
        w->setWindowTitle(QStringLiteral("Vendaro"));
        w->setWindowIcon(QIcon(state.folders.images() + QStringLiteral("/lwemiro.ico")));
    }
    w->setWindowState(Qt::WindowMaximized);
    w->hide();
    return w;
}

int runStartProgram(StartProgram program, AppState& state) {
    // Cleared first, so a value left from before cannot count as a connection.
    state.con = 0;
    ScreenRegistry& screens = *state.screens;
    switch (program) {
    case StartProgram::Setmain00:
        runSelectDb(state);
        if (state.con <= 0) return 0;
        state.koneksiuser = 0;
        screens.open(QStringLiteral("splashscreen"), state);
        // Tested again because the splash screen sets con to 0 when the schema update stops the
        // start.
        if (state.con > 0) screens.open(QStringLiteral("exampscreen"), state);
        break;
    case StartProgram::Konek:
        runSelectDb(state);
        break;
    case StartProgram::Setmain00a:
        screens.open(QStringLiteral("ambildata"), state);
        break;
    case StartProgram::Setmain:
        screens.open(QStringLiteral("splashscreen"), state);
        if (state.con > 0) screens.open(QStringLiteral("exampscreen"), state);
        break;
    case StartProgram::Main:
        screens.open(QStringLiteral("utama"), state);
        break;
    case StartProgram::Mainb:
        screens.open(QStringLiteral("peg"), state);
        break;
    }
    // Held resources are released while the connection still exists, then it is closed.
    state.releaseAll();
    state.disconnect();
    return 0;
}

}  // namespace vendaro
