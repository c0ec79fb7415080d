#pragma once
// Saving and deleting history rows, and the copy of a saved row into the
// employee master. The five dated histories share one save: the editor's
// checks as an ordered table, the row upserted by (NIP, TMTGAJI) in one
// statement, the master copy, all in one transaction. Education rows are kept
// by their own identity.
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "core/outcome.h"
#include "history/historyreads.h"
#include "platform/db/connection.h"

namespace vendaro::history {

// One check of a save: the save is refused with the text when `fails` holds.
// row: the boxes' values by column (TMTGAJI included); facts: the master's
// columns the checks need and the looked-up values of the editor.
struct Check {
    std::function<bool(const QVariantMap& row, const QVariantMap& facts)> fails;
    QString text;
    Notice notice = Notice::Toast;
};

struct DatedRules {
    Dated kind;
    // Columns of the row besides TMTGAJI and NIP, as the save stores them.
    QStringList columns;
    // MSTPEGAWAI columns read before the checks (into facts under their names).
    QStringList masterFacts;
    // Further facts looked up for the checks and the master copy.
    std::function<void(const ReadOnlyDb&, const QVariantMap& row, QVariantMap& facts)> gather;
    std::vector<Check> checks;
    // The MSTPEGAWAI columns and values the save sets (TMTBERLAKU aside).
    std::function<QVariantMap(const QVariantMap& row, const QVariantMap& facts)> masterCopy;
};
const DatedRules& datedRules(Dated kind);

// Messages of the save and delete.
inline const QString kSaved = QStringLiteral("DATA TELAH DISIMPAN !");
inline const QString kDeleted = QStringLiteral("DATA TELAH DIHAPUS !!");
inline const QString kSaveFailed = QStringLiteral("DATA GAGAL DISIMPAN !");
inline const QString kDeleteFailed = QStringLiteral("DATA GAGAL DIHAPUS !");
inline const QString kNotFound = QStringLiteral("DATA TIDAK DITEMUKAN !");
inline const QString kMasterKept = QStringLiteral("DATA INDUK TIDAK DIRUBAH");
inline const QString kNoRight = QStringLiteral("ANDA TIDAK BERHAK MERUBAH DATA !");
inline const QString kConnectionLost = QStringLiteral("HUBUNGAN KE DATABASE TERPUTUS !");

// The first failing check of a save, or none.
const Check* firstRefusal(const DatedRules& rules, const QVariantMap& row, const QVariantMap& facts);

// Saves the row of (nip, row["TMTGAJI"]) and copies it into the master, unless
// a later row of the same history exists (the master then stays and the toast
// says so). mayEdit: the user holds the editing right.
// afterChecks: further work done once the checks have passed, inside the
// save's transaction (the family count's marks), so that it commits with the
// row or rolls back with it; its failure stops the save.
Outcome saveDated(db::Connection& c, bool mayEdit, Dated kind, const QString& nip, const QVariantMap& row,
                  const std::function<db::ExecResult(db::Connection&)>& afterChecks = {});
// Deletes the row of that month; the master is left as it is, and the toast
// says so ("DATA INDUK TIDAK DIRUBAH"). An empty month does nothing.
Outcome deleteDated(db::Connection& c, bool mayEdit, Dated kind, const QString& nip, const QDate& month);

// An education entry; identity (NIP, JNSDIDIK, KDDIDIK, TGLIJAZAH), a missing
// certificate date matching a missing one.
struct EducationEntry {
    int jnsdidik = 0;  // 1 formal, 2 non-formal; 0 none
    int kddidik = 0;   // 0 none
    QDate tmtawal, tmtakhir, tglijazah;
    QString noijazah, penerbit, catatan;
};
inline const QString kNoEducation = QStringLiteral("PENDIDIKAN HARUS DI ISI !");

// Replaces the entry and sets the master's PENDIDIKAN to the latest formal level.
Outcome saveEducation(db::Connection& c, bool mayEdit, const QString& nip, const EducationEntry& e);
// Deletes the entry and sets PENDIDIKAN again from the remaining formal levels.
Outcome deleteEducation(db::Connection& c, bool mayEdit, const QString& nip, int jnsdidik, int kddidik, const QDate& tglijazah);
// The name of the latest formal level (latest certificate date, undated last); empty when none.
QString latestFormalEducation(const ReadOnlyDb& ro, const QString& nip);

}  // namespace vendaro::history
