#pragma once
// Where the program finds its installed files and keeps the workstation's own.
//  installation folder: reporting/, images/, icons/, schema/   (VENDARO_HOME)
//  workstation folder:  settings file, key, typed entries, temporary files (VENDARO_WORKSTATION)
#include <QString>

namespace vendaro::settings {

struct Folders {
    QString installation;
    QString workstation;

    // From the environment, else the defaults: the installation folder is the
    // source tree of a build, or the folder above the executable's bin/; the
    // workstation folder is $XDG_CONFIG_HOME/vendaro (~/.config/vendaro).
    static Folders fromEnvironment();

    QString reporting() const { return installation + QStringLiteral("/reporting"); }
    QString images() const { return installation + QStringLiteral("/images"); }
    QString icons() const { return installation + QStringLiteral("/icons"); }
    QString schema() const { return installation + QStringLiteral("/schema"); }
    QString settingsFile() const { return workstation + QStringLiteral("/systemdb.ocx"); }
    QString keyFile() const { return workstation + QStringLiteral("/systemdb.key"); }
    QString typedEntriesFile() const { return workstation + QStringLiteral("/entries.sqlite"); }
    QString temp() const { return workstation + QStringLiteral("/temp"); }
    // Creates the workstation folder (owner-only) and its temp folder.
    bool ensureWorkstation(QString* error = nullptr) const;
};

}  // namespace vendaro::settings
