#pragma once
// The payroll exchange file: one run (date and kind) of one SKPD as a DBF
// table, written by an SKPD installation and merged by the finance office.
#include <QDate>
#include <QString>
#include <functional>
#include <vector>

#include "platform/db/connection.h"
#include "platform/dbf/dbf.h"
#include "core/runkind.h"

namespace vendaro::treasury {

QDate runDateOf(int kind, int month, int year, const QDate& planned);

// <folder><kind>_<skpd>_<yyyymmdd>.DBF
QString exchangeFileName(const QString& folder, int kind, const QDate& runDate, const QString& skpd);

// What the import screen shows of a file's name: kind, SKPD and date by the
// positions of the name (display only).
struct NameInfo {
    int kind = 0;
    QString skpd;
    QDate date;
};
NameInfo parseExchangeName(const QString& path);

// The 92 fields of the file in their order. Widths not fixed by the format
// come from the source columns, read from the database.
std::vector<dbf::Field> exchangeFields(db::Connection& c, QString* error = nullptr);

// Export, in two steps so the screen can ask about lines that cannot travel.
struct MissingPartner {
    QString nip, nama, what;
};
struct ExportPlan {
    QString error;                        // shown instead of writing
    db::ResultSet rows;                   // the records, the 92 fields
    std::vector<dbf::Field> fields;
    std::vector<MissingPartner> missing;  // lines left out
};
ExportPlan planExport(db::Connection& c, int kind, const QDate& runDate, const QString& skpd);
// The question asked when lines are left out.
QString missingQuestion(const std::vector<MissingPartner>& missing);
// Writes the plan's records; the closing message or the failure.
struct ExportResult {
    bool ok = false;
    QString message;
    int written = 0;
};
ExportResult writeExport(const ExportPlan& plan, const QString& path);

// Import: the file read and checked whole before anything is asked or written.
// A file holds one run of one SKPD: a header counting more records than this
// is refused before any record is read (the records are held for the checks).
inline constexpr qint64 kMaxImportRecords = 100000;
struct ImportFile {
    QString error;       // the refusal; nothing is written
    db::ResultSet rows;  // the records
    QString skpd;
    int kind = 0;
    QDate date;
};
ImportFile readExchangeFile(db::Connection& c, const QString& path);
QString importQuestion(int records);

struct ImportResult {
    bool ok = false;
    QString message;
    int taken = 0;
};
// One transaction under the run's server lock: the run's lines of the file's
// SKPD are replaced, missing units and masters added, and for kinds 1 and 7
// the masters brought up to date. progress(done, total) while lines are loaded.
ImportResult importExchange(db::Connection& c, const ImportFile& file,
                            const std::function<void(int, int)>& progress = {});

}  // namespace vendaro::treasury
