#include "access/older/olderlogin.h"

#include "core/dbconnect.h"
#include "core/migrate/migrate.h"
#include "platform/settings/savedvars.h"

namespace vendaro::access::older {

namespace {
QString odbcValue(const QString& v) {
    if (v.contains(QLatin1Char(';')) || v.contains(QLatin1Char('{')) || v.contains(QLatin1Char('}')) ||
        v.contains(QLatin1Char('=')) || v != v.trimmed())
        return QLatin1Char('{') + QString(v).replace(QStringLiteral("}"), QStringLiteral("}}")) + QLatin1Char('}');
    return v;
}
}  // namespace

QString pelmarConnectionString(const QString& user, const QString& password) {
    return QStringLiteral("DSN=pelmar;UID=") + odbcValue(user) + QStringLiteral(";PWD=") + odbcValue(password);
}

std::unique_ptr<db::Connection> openPelmarSource(AppState& state) {
    const settings::LoadResult saved =
        settings::SavedVariables(state.folders.settingsFile(), state.folders.keyFile()).load();
    const settings::ConnectionSettings account = saved.values.trimmed();
    auto c = db::Connection::openOdbc(pelmarConnectionString(account.mcuser, account.mcpassword));
    if (c && c->isOpen()) return c;
    // A workstation without that data source reaches the same server through
    // the connection settings themselves.
    ConnectAttempt direct = connectWithDrivers(account);
    if (direct.con > 0) return std::move(direct.connection);
    return nullptr;
}

void runLoginMigrations(AppState& state, LoginDialog kind) {
    updateprogram(state.conn());
    if (kind == LoginDialog::FormLogin) updateprogram2(state.conn());
}

bool userAccepted(db::Connection& conn, const QString& userId, const QString& password) {
    const QVariant n = conn.scalar(QStringLiteral("SELECT COUNT(*) FROM TUSER_TBL WHERE USERNAME = ?u "
                                                  "AND USERPASS = PASSWORD(?p) AND AKTIF = 1"),
                                   {{QStringLiteral("u"), userId}, {QStringLiteral("p"), password}});
    return n.isValid() && n.toLongLong() > 0;
}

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

QString properCase(const QString& text) {
    QString out = text.trimmed().toLower();
    bool start = true;
    for (QChar& ch : out) {
        if (ch.isSpace()) {
            start = true;
        } else if (start) {
            ch = ch.toUpper();
            start = false;
        }
    }
    return out;
}

LoginResult olderLogin(AppState& state, LoginDialog kind, const QString& userId, const QString& password,
                       const Connector& connect, const Migrator& migrate) {
    state.releaseAll();
    state.muserid = userId;
    if (state.connected()) state.disconnect();
    state.con = 0;
    std::unique_ptr<db::Connection> c = connect ? connect(state) : openPelmarSource(state);
    if (!c || !c->isOpen()) return LoginResult::NoConnection;
    state.db = std::move(c);
    state.con = 1;

    const bool form = kind == LoginDialog::FormLogin;
    if (!userAccepted(state.conn(), userId, password)) {
        if (form) state.koneksiuser = 0;
        else state.globals[QStringLiteral("koneksi")] = 0;
        return LoginResult::Refused;
    }
    state.pemakai = userId;
    const QVariant level = state.conn().scalar(QStringLiteral("SELECT OTORISASI FROM TUSER_TBL WHERE USERNAME = ?u"),
                                               {{QStringLiteral("u"), userId}});
    state.motorisasi = level.toInt();
    if (form) {
        state.muser = userId;
        state.koneksiuser = 1;
    } else {
        state.globals[QStringLiteral("koneksi")] = 1;
    }
    readRegionAsStored(state);
    if (migrate) migrate(state, kind);
    else runLoginMigrations(state, kind);
    return LoginResult::Accepted;
}

}  // namespace vendaro::access::older
