#pragma once
// The two schema migrations run at every start: updateprogram brings the
// schema and its seed rows up to date; updateprogram2 runs its body once per
// edition of the program. Each statement is sent once; a refusal (the table,
// column, key, index, trigger or row is there already, or the table it alters
// is not there yet) changes nothing and the next statement follows.
#include <QDate>
#include <QStringList>
#include <vector>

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
// A table and the columns that tell its rows apart: its primary key, or,
// with a name, a unique key of that name (the columns stay as the layout has
// them).
struct NaturalKey {
    const char* table;
    std::vector<const char*> columns;
    const char* uniqueName = nullptr;
};
// The natural keys that the storage step gives a table still without a
// primary key.
const std::vector<NaturalKey>& naturalKeys();

// What the storage step found. stop: a table that could not be made InnoDB
// (the start must not go on: work on it would not be all-or-nothing);
// notices: what the operator must put right but the start survives (rows
// sharing a natural key, left as they are).
struct StorageResult {
    QString stop;
    QStringList notices;
    bool ok() const { return stop.isEmpty(); }
};
QString conversionRefusedMessage(const QString& table, const QString& reason);
QString duplicateKeyMessage(const QString& table, const QStringList& key, const QStringList& examples);
}  // namespace migrate

void updateprogram(db::Connection& c, migrate::Log* log = nullptr);
void updateprogram2(db::Connection& c, migrate::Log* log = nullptr);

// Converts every base table of the database still of another engine to
// InnoDB in place (columns, keys and rows stay), then gives the tables of
// naturalKeys() without a primary key that key. A table already InnoDB and
// keyed is left alone, so a second start sends no change. Each change is
// noted in the log; the first table the server refuses to convert ends the
// step with its message.
migrate::StorageResult transactionalStorage(db::Connection& c, migrate::Log* log = nullptr);

// Brings a database up to date exactly as the start does: both migrations in
// turn, then the storage step.
migrate::StorageResult migrateSchema(db::Connection& c, migrate::Log* log = nullptr);

}  // namespace vendaro
