#pragma once
// The application state of one running program: what the screens share.
// Passed by reference; there are no hidden globals.
#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>

#include "core/enginevars.h"
#include "platform/db/connection.h"
#include "platform/settings/folders.h"
#include "platform/ui/dialogservice.h"

namespace vendaro {

class ScreenRegistry;

struct CaseInsensitiveLess {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};

struct AppState {
    settings::Folders folders;
    ui::DialogService* dialogs = nullptr;
    ScreenRegistry* screens = nullptr;

    // The one database connection; con > 0 while it is open, 0 when none was
    // made, below 0 after a failed attempt.
    std::unique_ptr<db::Connection> db;
    int con = 0;
    db::Connection& conn() { return *db; }
    bool connected() const { return con > 0 && db && db->isOpen(); }
    void disconnect() { if (db) db->close(); db.reset(); }

    // cpublic: sets the amounts of the pay engine's variables (engine) to 0;
    // the splash screen calls it when set.
    std::function<void(AppState&)> cpublic = [](AppState& s) { vendaro::cpublic(s.engine); };

    // Login and region
    int koneksiuser = 0;
    QString keluar;
    QString muser, muserid;
    QString mpemdakey, mnamapemda, mkota, mpropinsi, mkabupaten, maktif, mkdlevel;
    QString cpemakai, mpemakai, pemakai;
    int motorisasi = 0;
    QDate tglpremi;

    // Run selectors
    QDate MTGLGAJI, MTGLRENCANA;
    int MKDJNSTRANS = 0;
    QString MKDSKPD, MKDSATKER;

    // Picker answers
    QString MKODE, MURAIAN, MNIP, MNAMA, MNMSKPD, MNMSATKER;
    QVariant MJUMLAH;

    // Shared dialogs' answers: the calendars' date (null = empty), vwwarning's text and answer
    QDate GTANGGAL;
    QString PESAN;
    int MSW = 0;

    // The pay engine's variables (cpublic, gaji_induk and their callers).
    EngineVars engine;

    // Any further named global a screen sets for another (by name, any case).
    std::map<QString, QVariant, CaseInsensitiveLess> globals;

    // Named result sets shared by all open screens.
    std::map<QString, db::ResultSet, CaseInsensitiveLess> cursors;
    bool hasCursor(const QString& name) const { return cursors.count(name) > 0; }
    // Closes all shared result sets (the held tax row PJK with them).
    void releaseAll() { cursors.clear(); }
};

}  // namespace vendaro
