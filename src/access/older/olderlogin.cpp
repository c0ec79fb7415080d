/*
 * Carries out one login of the older dialogs: new connection, user check, answer flag, region
 * values, then migrations. olderLogin calls the other functions in that order and leaves the
 * outcome in the application state. The dialog kind selects which answer is written, koneksiuser
 * or the global koneksi, and which migrations run by default.
 */
#include "access/older/olderlogin.h"

#include "core/globalnames.h"
#include "core/migrate/migrate.h"
#include "platform/settings/savedvars.h"

namespace vendaro::access::older {

bool reopenForLogin(AppState& state, const Connector& connect) {
    // An open connection has to go first, because reconnectThroughDataSource returns at once when
    // it finds one and would make no new one.
    if (state.connected()) state.disconnect();
    state.con = 0;
    if (reconnectThroughDataSource(state, connect)) return true;
    // A connector given by the caller is final; the attempt with the drivers follows only when the
    // default data source failed. Either way con is -1 here, and it stays so if the drivers fail
    // too.
    if (connect) return false;
    const settings::ConnectionSettings account =
        settings::SavedVariables(state.folders.settingsFile(), state.folders.keyFile()).load().values.trimmed();
    ConnectAttempt direct = connectWithDrivers(account);
    if (direct.con <= 0) return false;
    state.db = std::move(direct.connection);
    state.con = 1;
    return true;
}

void runLoginMigrations(AppState& state, LoginDialog kind) {
    updateprogram(state.conn());
    if (kind == LoginDialog::FormLogin) updateprogram2(state.conn());
}

// Asks only the columns every installation's user table has before its first
// migration: the older logins run the migrations after the login.
bool userAccepted(db::Connection& conn, const QString& userId, const QString& password) {
    const QVariant n = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TUSER_TBL WHERE USERNAME = ?u "
                                                  "AND USERPASS = PASSWORD(?p) AND AKTIF = 1"),
                                   {{QStringLiteral("u"), userId}, {QStringLiteral("p"), password}});
    // Without a valid count the user is not accepted.
    return n.isValid() && n.toLongLong() > 0;
}

// Unlike readRegion, this keeps KODE_PEMDA as the raw text and does not put it in proper case.
// Without a row the earlier values stay.
void readRegionAsStored(AppState& state) {
    const db::ResultSet r = state.conn().query(
        QStringLiteral("SELECT PEMDAKEY, KDLEVEL, KODE_PEMDA, KOTA, PROPINSI, AKTIF FROM PEMDA LIMIT 1"));
    if (r.isEmpty()) return;
    state.mpemdakey = r.text(0, QStringLiteral("PEMDAKEY"));
    state.mkdlevel = r.text(0, QStringLiteral("KDLEVEL"));
    state.mnamapemda = r.rawText(0, QStringLiteral("KODE_PEMDA"));
    state.mkabupaten = r.text(0, QStringLiteral("KOTA"));
    state.mkota = state.mkabupaten;
    state.mpropinsi = r.text(0, QStringLiteral("PROPINSI"));
    state.maktif = r.text(0, QStringLiteral("AKTIF"));
}

LoginResult olderLogin(AppState& state, LoginDialog kind, const QString& userId, const QString& password,
                       const Connector& connect, const Migrator& migrate) {
    state.releaseAll();
    // Set before any check, so muserid holds the id last tried even after a refusal, while pemakai
    // changes only for an accepted user.
    state.muserid = userId;
    // Neither answer flag is written on this path, so the caller must go by the result.
    if (!reopenForLogin(state, connect)) return LoginResult::NoConnection;

    const bool form = kind == LoginDialog::FormLogin;
    if (!userAccepted(state.conn(), userId, password)) {
        if (form) state.koneksiuser = 0;
        else state.globals[gv::KONEKSI] = 0;
        return LoginResult::Refused;
    }
    state.pemakai = userId;
    const QVariant level = state.conn().scalar(QStringLiteral("SELECT OTORISASI FROM TUSER_TBL WHERE USERNAME = ?u"),
                                               {{QStringLiteral("u"), userId}});
    // A level that is null or not a number becomes 0.
    state.motorisasi = level.toInt();
    if (form) {
        state.muser = userId;
        state.koneksiuser = 1;
    } else {
        state.globals[gv::KONEKSI] = 1;
    }
    // The region is read before the migrations run, so its query may name only columns that exist
    // without them.
    readRegionAsStored(state);
    if (migrate) migrate(state, kind);
    else runLoginMigrations(state, kind);
    return LoginResult::Accepted;
}

}  // namespace vendaro::access::older
