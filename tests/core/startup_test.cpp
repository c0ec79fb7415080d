/*
 * Runs the start-up sequence with scripted dialogs in place of a person and checks which screens
 * open and what state is left. A test builds its own fixture, plants a callback under the name
 * selectdb where that dialog has to be worked, runs the start program, then reads the recorded
 * screen names, the flag con and the collected message texts. The later tests look at the fallback
 * for unknown screens, the main window and the shared warning without a start run.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "core/messages.h"
#include "core/screens.h"
#include "core/selectdb.h"
#include "core/startup.h"
#include "platform/settings/savedvars.h"
#include "support/testdb.h"

using namespace vendaro;

namespace {
struct StartFixture {
    QTemporaryDir ws;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    QStringList opened;
    StartFixture() {
        state.folders.workstation = ws.path();
        state.folders.installation = test::installationDir();
        state.dialogs = &dialogs;
        state.screens = &registry;
        // The callbacks hold the fixture's address, so it must not be copied or moved once built;
        // n is captured by value and points to a literal that outlives the loop.
        for (const char* n : {"splashscreen", "exampscreen"})
            registry.add(n, [this, n](AppState&, QWidget*) { opened << n; });
    }
};
}  // namespace

TEST(StartUp, KeluarEndsBeforeTheSplash) {
    StartFixture f;
    f.dialogs.screens["selectdb"] = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("keluar"), Qt::LeftButton);
        return d.result();
    };
    EXPECT_EQ(runStartProgram(StartProgram::Setmain00, f.state), 0);
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_EQ(f.state.con, 0);
}

TEST(StartUp, CloseBoxAfterFailuresEndsTheProgram) {
    StartFixture f;
    f.dialogs.screens["selectdb"] = [](QDialog& d) {
        d.findChild<QLineEdit*>("server")->setText("127.0.0.1");
        d.findChild<QLineEdit*>("port")->setText("1");  // nothing listens there
        QTest::mouseClick(d.findChild<QPushButton*>("oke"), Qt::LeftButton);
        // Closing comes after the failed attempt, so the one expected message belongs to the
        // attempt and the close box must add none.
        d.close();
        return d.result();
    };
    runStartProgram(StartProgram::Setmain00, f.state);
    EXPECT_TRUE(f.opened.isEmpty());
    EXPECT_LT(f.state.con, 1);
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{"Database Tidak terkoneksi"});
}

TEST(StartUp, ConnectionLeadsToSplashThenLogin) {
    StartFixture f;
    test::TestDatabase tdb("startup", false);
    const auto real = test::settingsFor(tdb.name());
    // The settings must be on disk before the start, because the callback presses oke without
    // filling in any field.
    settings::SavedVariables(f.state.folders.settingsFile(), f.state.folders.keyFile()).save(real);
    f.dialogs.screens["selectdb"] = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QPushButton*>("oke"), Qt::LeftButton);
        return d.result();
    };
    runStartProgram(StartProgram::Setmain00, f.state);
    EXPECT_EQ(f.opened, (QStringList{"splashscreen", "exampscreen"}));
}

TEST(StartUp, OlderStartWithoutConnectionShowsOnlyTheSplash) {
    StartFixture f;
    runStartProgram(StartProgram::Setmain, f.state);
    EXPECT_EQ(f.opened, QStringList{"splashscreen"});
}

TEST(StartUp, UnknownScreensOpenTheStandIn) {
    StartFixture f;
    EXPECT_FALSE(f.registry.open("ambildata", f.state));
    EXPECT_EQ(f.dialogs.texts("message"), QStringList{ScreenRegistry::standInText("ambildata")});
    EXPECT_TRUE(ScreenRegistry::standInText("ambildata").contains("ambildata"));
    auto w = makeApplicationWindow(f.state, StartProgram::Setmain00);
    EXPECT_EQ(w->windowTitle(), "Vendaro");
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
}

TEST(SharedMessages, WarningAnswersThroughMswAndTheTwinDialogSitsInside) {
    StartFixture f;
    f.state.PESAN = "YAKIN DATA AKAN DIHAPUS ?";
    // MSW starts at 1 so that the 0 found after the call proves the refusal was written.
    f.state.MSW = 1;
    vwwarning(f.state);  // no scripted answer: "TIDAK"
    EXPECT_EQ(f.state.MSW, 0);
    f.dialogs.answers = {true};
    vwwarning(f.state);
    EXPECT_EQ(f.state.MSW, 1);
    EXPECT_EQ(f.dialogs.texts("vwwarning"), (QStringList{"YAKIN DATA AKAN DIHAPUS ?", "YAKIN DATA AKAN DIHAPUS ?"}));

    QWidget tool;
    // The twin is declared after its parent, so it is destroyed first and leaves the parent's
    // child list; in the reverse order the parent would delete an object on the stack.
    SelectDb twin(f.state, SelectDb::Inside, &tool);
    EXPECT_EQ(twin.objectName(), "selectdb00");
    EXPECT_EQ(twin.parentWidget(), &tool);
    EXPECT_EQ(twin.windowTitle(), "Database Properties");
}
