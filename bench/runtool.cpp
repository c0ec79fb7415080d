/*
 * Takes a command-line tool from its arguments to a connected, migrated database with an accepted
 * user. openAndPrepare puts the connection into the state and hands over to prepare, which works
 * on that same connection, so a caller using prepare directly must have opened it first. The order
 * in prepare matters: base tables, then migration, then the user check, with the user stored in
 * the state only after all have passed. Opening functions return null and a reason, while prepare
 * prints its own messages and returns a status.
 */
#include "runtool.h"

#include <QFile>
#include <QRegularExpression>
#include <cstdio>

#include "access/login.h"
#include "core/baseschema.h"
#include "core/dbconnect.h"
#include "core/migrate/migrate.h"
#include "platform/settings/folders.h"
#include "platform/settings/savedvars.h"
#include "platform/settings/serverenv.h"

namespace vendaro::runtool {

namespace {

void say(const QString& text) {
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

// A connection string, with the password of VENDARO_DB_PASSWORD when it names none.
QString withPassword(QString cs) {
    // The key counts only at the start or after a semicolon, in any case and with spaces allowed:
    // "UID=a; pwd = b" has a password, "OLDPWD=b" does not.
    static const QRegularExpression pwd(QStringLiteral("(^|;)\\s*PWD\\s*="), QRegularExpression::CaseInsensitiveOption);
    const QString password = qEnvironmentVariable("VENDARO_DB_PASSWORD");
    if (!password.isEmpty() && !pwd.match(cs).hasMatch()) {
        // "DSN=pay" becomes "DSN=pay;PWD=..."; an empty string or one already ending in a
        // semicolon gets no extra separator.
        if (!cs.isEmpty() && !cs.endsWith(QLatin1Char(';'))) cs += QLatin1Char(';');
        cs += QStringLiteral("PWD=") + odbcValue(password);
    }
    return cs;
}

std::unique_ptr<db::Connection> openString(const QString& cs, QString* error) {
    return db::Connection::openOdbc(withPassword(cs), error);
}

std::unique_ptr<db::Connection> openSettings(const settings::ConnectionSettings& s, QString* error) {
    ConnectAttempt a = connectWithDrivers(s);
    if (!a.connection) *error = a.lastError;
    // The move is required: the pointer is a member of a local object, so returning it plainly
    // would try to copy a unique_ptr.
    return std::move(a.connection);
}

// Tables and views of the database.
qint64 tableCount(db::Connection& c) {
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA = DATABASE()"))
        .toLongLong();
}

}  // namespace

std::unique_ptr<db::Connection> openDatabase(const QCommandLineParser& p, const DatabaseOptions& o, QString* error) {
    // The first source present is final. If it fails, its error is returned and no later source is
    // tried.
    if (p.isSet(o.connect)) return openString(p.value(o.connect), error);
    if (p.isSet(o.serverEnv)) {
        const settings::ServerEnv env = settings::readServerEnv(p.value(o.serverEnv));
        if (!env.valid) {
            *error = env.problem;
            return nullptr;
        }
        if (qEnvironmentVariableIsEmpty("ODBCSYSINI") && !env.odbcDir.isEmpty())
            qputenv("ODBCSYSINI", QFile::encodeName(env.odbcDir));
        return openSettings({env.host, p.value(o.database), env.port, env.user, env.password}, error);
    }
    if (!qEnvironmentVariableIsEmpty("VENDARO_CONNECT")) return openString(qEnvironmentVariable("VENDARO_CONNECT"), error);
    // As the program connects: the settings the connection dialog saved.
    const settings::Folders folders = settings::Folders::fromEnvironment();
    const settings::LoadResult saved = settings::SavedVariables(folders.settingsFile(), folders.keyFile()).load();
    if (!saved.fileExisted) {
        *error = QStringLiteral("File pengaturan %1 tidak ada (--connect, --server-env atau VENDARO_CONNECT tidak diisi)")
                     .arg(folders.settingsFile());
        return nullptr;
    }
    if (!saved.problem.isEmpty()) {
        *error = saved.problem;
        return nullptr;
    }
    return openSettings(saved.values.trimmed(), error);
}

Status prepare(AppState& state, const QString& user, bool createWhenEmpty) {
    db::Connection& c = state.conn();
    // Counted before the base tables are made, so that they are included in the created figure
    // below.
    const qint64 tablesBefore = tableCount(c);
    if (createWhenEmpty && tablesBefore == 0) {
        QString error;
        if (!createBaseSchema(c, settings::Folders::fromEnvironment().schema(), &error)) {
            say(error);
            return Failed;
        }
    }
    migrate::Log log;
    const migrate::StorageResult storage = migrateSchema(c, &log);
    // What the schema step wrote stays, whatever the work after it says of its own.
    const qint64 created = tableCount(c) - tablesBefore;
    // Reported before the storage result is examined, so a run that stops still tells what was
    // changed. The difference is negative if migration leaves fewer tables than it found, and the
    // message then shows 0.
    if (created > 0 || log.rowsWritten > 0 || !log.changes.isEmpty())
        say(QStringLiteral("SKEMA DATABASE DIPERBARUI SEBELUM PROSES (TETAP TERSIMPAN): %1 TABEL/VIEW DIBUAT, "
                           "%2 BARIS DITULIS, %3 PERUBAHAN PENYIMPANAN")
                .arg(std::max<qint64>(created, 0))
                .arg(log.rowsWritten)
                .arg(log.changes.size()));
    // The start stops here, and so does the run.
    if (!storage.ok()) {
        say(storage.stop);
        return Failed;
    }
    for (const QString& notice : storage.notices) say(notice);
    bool unreadable = false;
    // unreadable separates two refusals: a check that could not be carried out gives Failed (1), a
    // user who is turned away gives BadArguments (2).
    if (const QString refusal = userRefusal(c, user, &unreadable); !refusal.isEmpty()) {
        say(refusal);
        return unreadable ? Failed : BadArguments;
    }
    state.muser = user;
    return Done;
}

Status openAndPrepare(AppState& state, const QCommandLineParser& p, const DatabaseOptions& o, const QString& user,
                      bool createWhenEmpty) {
    QString error;
    state.db = openDatabase(p, o, &error);
    if (!state.db) {
        say(QStringLiteral("Database Tidak terkoneksi: ") + error);
        return Failed;
    }
    // Set only once a connection exists. If prepare then fails, the state still holds the open
    // connection.
    state.con = 1;
    return prepare(state, user, createWhenEmpty);
}

}  // namespace vendaro::runtool
