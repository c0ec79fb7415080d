#pragma once
// The workstation's saved-variables file of the connection settings.
// Layout: one "name=value" a line, UTF-8; the password entry holds only its
// protected form ("sodium:" + base64 of nonce and sealed bytes), sealed with a
// key kept in a separate owner-only key file.
#include <QString>

namespace vendaro::settings {

struct ConnectionSettings {
    QString mcserver;
    QString mdbname;
    QString mport;
    QString mcuser;
    QString mcpassword;  // clear text in memory only

    // The values shown when no settings file exists.
    static ConnectionSettings defaults();
    ConnectionSettings trimmed() const;
    bool operator==(const ConnectionSettings&) const = default;
};

struct LoadResult {
    bool fileExisted = false;
    ConnectionSettings values;
    // Non-empty when something could not be read (damaged file, missing or
    // damaged key): a message for the user; the values then hold what could be
    // read, the defaults for the rest.
    QString problem;
    // The password entry as the file holds it when the key could not open it
    // (missing, damaged or another workstation's key); values.mcpassword is
    // empty then. Kept by save() unless a new password is typed.
    QString unreadPassword;
};

class SavedVariables {
public:
    SavedVariables(QString file, QString keyFile);
    LoadResult load() const;
    // Replaces the file; creates the key when there is none. False and a
    // message when it cannot be written (nothing saved before is lost:
    // the new file is written beside and then moved over the old one).
    // keepSealed: the password entry written as it stands when values hold
    // no password (a load()'s unreadPassword). newKey: a password is sealed
    // with a new key even when a key file is there (one that could not open
    // the password before).
    bool save(const ConnectionSettings& values, QString* error = nullptr, const QString& keepSealed = QString(),
              bool newKey = false) const;

    // Protection of one secret with the workstation's key.
    static QString protect(const QString& clear, const QByteArray& key);
    static bool unprotect(const QString& sealed, const QByteArray& key, QString* clear);

private:
    bool loadKey(QByteArray* key, QString* problem) const;
    bool ensureKey(QByteArray* key, QString* error, bool renew = false) const;
    QString file_;
    QString keyFile_;
};

}  // namespace vendaro::settings
