/*
 * Resolves two root folders from environment variables, falling back to places derived from the
 * running program and the user's home. The lookup only reads; ensureWorkstation does the creating,
 * so on a new machine it must run before anything is written below the workstation folder.
 */
#include "platform/settings/folders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace vendaro::settings {

Folders Folders::fromEnvironment() {
    Folders f;
    const QString home = qEnvironmentVariable("VENDARO_HOME");
    if (!home.isEmpty()) {
        f.installation = QDir(home).absolutePath();
    } else {
        QString candidate;
        // applicationDirPath() needs an application object; without one the search goes straight
        // to the fallbacks below.
        if (QCoreApplication::instance()) {
            QDir bin(QCoreApplication::applicationDirPath());
            // cdUp() changes bin itself, so /opt/x/bin yields /opt/x, accepted only when it
            // contains "reporting".
            if (bin.cdUp() && QFileInfo::exists(bin.filePath(QStringLiteral("reporting")))) candidate = bin.absolutePath();
            QDir share(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vendaro"));
            if (candidate.isEmpty() && share.exists()) candidate = share.absolutePath();
        }
#ifdef VENDARO_SOURCE_HOME
        if (candidate.isEmpty()) candidate = QStringLiteral(VENDARO_SOURCE_HOME);
#endif
        f.installation = candidate.isEmpty() ? QDir::currentPath() : candidate;
    }
    const QString ws = qEnvironmentVariable("VENDARO_WORKSTATION");
    if (!ws.isEmpty()) {
        f.workstation = QDir(ws).absolutePath();
    } else {
        QString cfg = qEnvironmentVariable("XDG_CONFIG_HOME");
        if (cfg.isEmpty()) cfg = QDir::homePath() + QStringLiteral("/.config");
        f.workstation = cfg + QStringLiteral("/vendaro");
    }
    return f;
}

bool Folders::ensureWorkstation(QString* error) const {
    QDir d;
    // mkpath() also succeeds when the folder already exists, so repeated calls work.
    if (!d.mkpath(workstation) || !d.mkpath(temp())) {
        if (error) *error = QStringLiteral("Folder %1 tidak dapat dibuat").arg(workstation);
        return false;
    }
    QFile::setPermissions(workstation, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return true;
}

}  // namespace vendaro::settings
