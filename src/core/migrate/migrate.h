#pragma once
// The two schema migrations run at every start: updateprogram brings the
// schema and its seed rows up to date; updateprogram2 runs its body once per
// edition of the program. Each statement is sent once; a refusal (the table,
// column, key, index, trigger or row is there already, or the table it alters
// is not there yet) changes nothing and the next statement follows.
#include <QDate>

#include "core/migrate/runner.h"
#include "platform/db/connection.h"

namespace vendaro {

namespace migrate {
// The edition of this build, kept in EDISI.
inline QDate editionDate() { return QDate(2012, 5, 9); }
// The primary key of the old-pay and new-pay working tables.
inline QStringList workingTableKey() {
    return {QStringLiteral("TGLGAJI"), QStringLiteral("KDJNSTRANS"), QStringLiteral("NIP"), QStringLiteral("TGLBAYAR"),
            QStringLiteral("NORUT")};
}
// The tables that runs, postings and saves write (besides the histories,
// HISTORIS_*): InnoDB, so that a failed or killed piece of work rolls back.
const QStringList& transactionalTables();
}  // namespace migrate

void updateprogram(db::Connection& c, migrate::Log* log = nullptr);
void updateprogram2(db::Connection& c, migrate::Log* log = nullptr);

// Converts the tables of transactionalTables() and the histories that are
// still of another engine to InnoDB in place (columns, keys and rows stay);
// a table already InnoDB, or not there, is left alone.
void transactionalStorage(db::Connection& c, migrate::Log* log = nullptr);

// Brings a database up to date exactly as the start does: both migrations in
// turn, then the storage of the tables that work writes.
void migrateSchema(db::Connection& c, migrate::Log* log = nullptr);

}  // namespace vendaro
