/*
 * Wires a test database, scripted dialogs and a screen registry into one AppState, then offers
 * helpers that add users, rights and fake screens to it. The state holds pointers to the fixture's
 * own members, so the fixture has to outlive every screen built on that state.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include "access/register.h"
#include "core/migrate/migrate.h"

namespace vendaro::test {

AccessFixture::AccessFixture(const QString& suite) : db(suite) {
    // The database as the start leaves it: base tables, then both migrations.
    migrateSchema(db.conn());
    state.folders.workstation = workstation.path();
    state.folders.installation = installationDir();
    state.dialogs = &dialogs;
    state.screens = &registry;
    registerAccessScreens(registry);
    db.attach(state);
}

void AccessFixture::addFake(const QString& name) {
    registry.add(name, [this, name](AppState&, QWidget*) { opened << name; });
}

void AccessFixture::addUser(const QString& id, const QString& password, int aktif, bool admin, bool oper, bool monitor,
                            bool eis, const QString& name) {
    // OTORISASI is fixed at 1; aktif goes in as given, so a test can store 0 or 2 to get a refused
    // login.
    const auto r = db.conn().exec(
        QStringLiteral("INSERT INTO TUSER_TBL (USERNAME, USERPASS, AKTIF, OTORISASI, USER_ADMIN, USER_OPERATOR, USER_MONITOR, "
                       "USER_EIS, NAMAUSER) VALUES (?id, PASSWORD(?pw), ?aktif, 1, ?a, ?o, ?m, ?e, ?nama)"),
        {{"id", id}, {"pw", password}, {"aktif", aktif}, {"a", admin ? 1 : 0}, {"o", oper ? 1 : 0}, {"m", monitor ? 1 : 0},
         {"e", eis ? 1 : 0}, {"nama", name}});
    EXPECT_TRUE(r.ok) << r.error.toStdString();
}

void AccessFixture::grant(const QString& user, const QString& code) {
    // Values go in by column position: user, then code.
    EXPECT_TRUE(db.conn().exec(QStringLiteral("INSERT INTO HAK_AKSES VALUES (?u, ?k)"), {{"u", user}, {"k", code}}).ok);
}

int AccessFixture::count(const QString& sql, const db::Params& p) {
    return db.conn().scalar(sql, p).toInt();
}

}  // namespace vendaro::test
