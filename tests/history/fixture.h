#pragma once
// A demo region with the start-up migrations run, the codes the history
// tests need, a connected state with scripted dialogs and the history,
// access and payroll screens registered.
#include <QTemporaryDir>
#include <QVariantMap>
#include <gtest/gtest.h>

#include "core/screens.h"
#include "support/testdb.h"

namespace vendaro::test {

// The suite's database, made once per test program.
TestDatabase& historyDb();

class HistoryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // A master row: NIP and NAMA, then the given columns.
    void addEmployee(const QString& nip, const QVariantMap& columns = {});
    void exec(const QString& sql, const db::Params& p = {});
    QVariant scalar(const QString& sql, const db::Params& p = {});
    // One master column of the employee, as text.
    QString master(const QString& nip, const QString& column);
    int count(const QString& sql, const db::Params& p = {});
    // A picker fake that writes the answers into the globals (or MKODE/MURAIAN/MJUMLAH).
    void addPicker(const QString& name, const QVariantMap& answers);

    QTemporaryDir workstation;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    QStringList pickersOpened;
};

}  // namespace vendaro::test
