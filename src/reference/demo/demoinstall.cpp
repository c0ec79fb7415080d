/*
 * Creates a database, fills it with a demo region and optionally saves the connection settings for
 * it. The steps build on each other: create the database, check that no region is there, create
 * the base schema, generate the region, migrate, grant the rights. The first failure ends the run
 * with a message, and nothing already done is undone. The outcome is set only on refusal and on
 * full success.
 */
#include "reference/demo/demoinstall.h"

#include <QFileInfo>
#include <QRegularExpression>

#include "core/baseschema.h"
#include "core/dbconnect.h"
#include "core/migrate/migrate.h"

namespace vendaro::reference {

namespace {

std::unique_ptr<db::Connection> open(const settings::ConnectionSettings& s, QString* error) {
    ConnectAttempt a = connectWithDrivers(s);
    // The error text is written only when no connection came about; the caller then gets null.
    if (!a.connection) *error = a.lastError;
    return std::move(a.connection);
}

}  // namespace

DemoInstallResult installDemoDatabase(const settings::ConnectionSettings& server, const QString& schemaDir,
                                      const DemoOptions& options, const settings::SavedVariables* settings,
                                      const QString& settingsFile) {
    DemoInstallResult res;
    const settings::ConnectionSettings target = server.trimmed();
    const QString& name = target.mdbname;
    // The name goes into CREATE DATABASE as an identifier, so only plain names are taken.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_]{1,64}$"));
    if (!plain.match(name).hasMatch()) {
        res.message = QStringLiteral("Nama database \"%1\" tidak sah: gunakan huruf, angka dan _ saja").arg(name);
        return res;
    }

    QString err;
    {
        settings::ConnectionSettings admin = target;
        // The target database may not exist yet, so this connection goes through
        // information_schema, which is present on the server. The block ends it before the target
        // is opened.
        admin.mdbname = QStringLiteral("information_schema");
        auto c = open(admin, &err);
        if (!c) {
            res.message = QStringLiteral("Server database tidak terkoneksi: ") + err;
            return res;
        }
        const db::ExecResult r =
            c->exec(QStringLiteral("CREATE DATABASE IF NOT EXISTS `%1` DEFAULT CHARACTER SET latin1").arg(name));
        if (!r.ok) {
            res.message = QStringLiteral("Database %1 tidak dapat dibuat: %2").arg(name, r.error);
            return res;
        }
    }
    auto c = open(target, &err);
    if (!c) {
        res.message = QStringLiteral("Database %1 tidak terkoneksi: %2").arg(name, err);
        return res;
    }

    auto writeSettings = [&] {
        // No settings given counts as success with nothing written, and settingsWritten is left as
        // it was.
        if (!settings) return true;
        QString e;
        if (!settings->save(target, &e)) {
            // Adds to the message, so the caller must set res.message first or this note is
            // overwritten. A failed save does not change the outcome.
            res.message += QStringLiteral("\nFile setting tidak dapat ditulis: ") + e;
            return false;
        }
        res.settingsWritten = true;
        return true;
    };

    // A database that already holds a region is left exactly as it is, its
    // tables and views included.
    const QString obstacle = demoRegionObstacle(*c);
    if (!obstacle.isEmpty()) {
        res.outcome = DemoInstallResult::Refused;
        res.message = QStringLiteral("Database %1: %2").arg(name, obstacle);
        // After a refusal the settings are written only if no settings file exists, so a present
        // one keeps its connection.
        if (!QFileInfo::exists(settingsFile)) writeSettings();
        return res;
    }
    if (!createBaseSchema(*c, schemaDir, &err)) {
        res.message = QStringLiteral("Skema dasar gagal dibuat: ") + err;
        return res;
    }
    res.summary = generateDemoRegion(*c, options);
    if (!res.summary.ok) {
        res.message = QStringLiteral("Database %1: %2").arg(name, res.summary.error);
        return res;
    }
    // The first start's migrations, over the region as an installation has it;
    // then the rights tables they make hold every right of the demo users.
    const migrate::StorageResult storage = migrateSchema(*c);
    if (!storage.ok()) {
        res.message = storage.stop;
        return res;
    }
    res.summary.rightsGranted = grantDemoRights(*c, &err);
    if (!res.summary.rightsGranted) {
        // An empty error text is reported as the rights tables not being there.
        res.message = QStringLiteral("Hak akses demo gagal disimpan: %1").arg(err.isEmpty() ? QStringLiteral("tabel hak akses tidak ada") : err);
        return res;
    }
    res.outcome = DemoInstallResult::Filled;
    res.message = QStringLiteral("Database %1 berisi region demo: %2 pegawai, %3 satker, %4 anggota keluarga, "
                                 "user admin dan operator (password = user id)")
                      .arg(name)
                      .arg(res.summary.employees)
                      .arg(res.summary.workUnits)
                      .arg(res.summary.familyMembers);
    writeSettings();
    return res;
}

}  // namespace vendaro::reference
