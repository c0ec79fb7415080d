#pragma once
// The monthly soft copy for the pension insurer (an Excel 5 workbook) and the
// download of a run to an Excel 5 workbook or a DBF table.
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

namespace vendaro::treasury {

// D<branch><ssbp><yyyy><mm>.XLS from the first SSBP_TBL row; empty with
// *error when the row cannot be read.
QString softCopyName(db::Connection& c, int month, int year, QString* error = nullptr);

struct FileResult {
    bool ok = false;
    QString message;       // shown in an information box
    QString detail;        // a second box after a success: lines left out
    QString path;
    int rows = 0;
};

// Joins a folder and a file name, whatever separator the folder ends with.
QString joinFolder(const QString& folder, const QString& name);

// The run of the first day of month/year and kind, joined to SATKER_TBL.
FileResult writeSoftCopy(db::Connection& c, int kind, int month, int year, const QString& folder, const QString& name);

// The SKPDs granted to a user (VWSKPD over USER_AKSES), in code order.
db::ResultSet grantedSkpd(db::Connection& c, const QString& user);

struct DownloadRequest {
    int kind = 0, month = 0, year = 0;
    bool allSkpd = false;  // "SELURUH SKPD": every SKPD granted to the user
    QString skpd;
    QString user;
    QString folder, name;
    bool dbf = false;
};
FileResult downloadRun(db::Connection& c, const DownloadRequest& req);

}  // namespace vendaro::treasury
