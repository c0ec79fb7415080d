/*
 * Runs the two spreadsheet exports and the naming of temporary files on a state whose workstation
 * folder is a throwaway directory and whose dialogs are scripted. A test places a result set in
 * the state's cursors, exports it by name, then checks the returned result, the file on disk and
 * the texts the dialogs recorded.
 */
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "core/appstate.h"
#include "core/spreadsheet.h"
#include "platform/ui/dialogservice.h"

using namespace vendaro;

struct SpreadsheetFixture : ::testing::Test {
    QTemporaryDir dir;
    AppState state;
    ui::ScriptedDialogs dialogs;
    void SetUp() override {
        state.dialogs = &dialogs;
        state.folders.workstation = dir.path();
    }
};

TEST_F(SpreadsheetFixture, CrtfileNamesAFileInTheWorkstationTempFolder) {
    const QString path = crtfile(state);
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(state.folders.temp()).absoluteFilePath());
    EXPECT_TRUE(QRegularExpression("^TEMP[0-9]{7}\\.XLS$").match(QFileInfo(path).fileName()).hasMatch());
    ASSERT_TRUE(state.hasCursor("CFILE"));
    EXPECT_EQ(state.cursors["CFILE"].text(0, "CFILE") + ".XLS", QFileInfo(path).fileName());
    EXPECT_NE(crtfile(state), path);
}

TEST_F(SpreadsheetFixture, ExportsANamedSetAndKeepsIt) {
    db::ResultSet rs(QStringList{"KDSKPD", "NMSKPD"});
    rs.appendRow({"001", "DINAS PENDIDIKAN"});
    state.cursors["SKPD"] = rs;
    // The set is stored as SKPD and asked for as skpd, so the lookup must find it despite the
    // lower-case request.
    const sheet::ExportResult xls = goexcel(state, QStringLiteral("skpd"));
    EXPECT_TRUE(xls.written && xls.opened);
    EXPECT_TRUE(QFileInfo::exists(xls.path));
    EXPECT_TRUE(xls.path.startsWith(state.folders.temp()));
    EXPECT_EQ(state.cursors["SKPD"].rowCount(), 1);  // the caller's set is still there
    const sheet::ExportResult xlsx = testexcel(state, QStringLiteral("SKPD"));
    EXPECT_TRUE(xlsx.written && xlsx.opened);
    // Comparing the whole list pins one desktop call per export, in call order.
    EXPECT_EQ(dialogs.texts("desktop"), (QStringList{xls.path, xlsx.path}));

    // A set that is not there: told, nothing written.
    const sheet::ExportResult none = goexcel(state, QStringLiteral("TIDAKADA"));
    EXPECT_FALSE(none.written);
    EXPECT_EQ(dialogs.texts("message"), QStringList{"DATA YANG DIMAKSUD TIDAK ADA"});
}
