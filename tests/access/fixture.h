#pragma once
// A test database with the access tables, a connected application state, the
// scripted dialogs and the access screens registered.
#include <QStringList>
#include <QTemporaryDir>

#include "core/screens.h"
#include "support/testdb.h"

namespace vendaro::test {

struct AccessFixture {
    explicit AccessFixture(const QString& suite);
    QTemporaryDir workstation;
    TestDatabase db;
    ui::ScriptedDialogs dialogs;
    ScreenRegistry registry;
    AppState state;
    // Screens opened through the fake screens of addFake().
    QStringList opened;

    // A stand-in screen that records its opening.
    void addFake(const QString& name);
    // A user as the server stores one: password hashed by PASSWORD().
    void addUser(const QString& id, const QString& password, int aktif, bool admin, bool oper, bool monitor, bool eis,
                 const QString& name = QStringLiteral("no name"));
    void grant(const QString& user, const QString& code);
    int count(const QString& sql, const db::Params& p = {});
};

}  // namespace vendaro::test
