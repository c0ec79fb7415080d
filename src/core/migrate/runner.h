#pragma once
// Sends the statements of a schema migration one after another. A statement
// the database refuses (the object is there already, or the table it alters
// is not there yet) changes nothing and the next one follows; the refusals are
// noted for diagnostics, never shown.
#include <QString>
#include <QStringList>
#include <vector>

#include "platform/db/connection.h"

namespace vendaro::migrate {

struct Refusal {
    QString sql;
    int nativeError = 0;
    QString error;
};

struct Log {
    int sent = 0;
    std::vector<Refusal> refused;
    // Changes of storage made (a table converted, a key added).
    QStringList changes;
    // Rows that the statements adding, changing or removing rows wrote.
    qint64 rowsWritten = 0;
};

// Server error numbers of a statement whose work is done already or whose
// table does not exist yet.
bool isRefusal(int nativeError);

class Runner {
public:
    Runner(db::Connection& c, Log* log) : c_(c), log_(log) {}

    db::ExecResult send(const QString& sql, const db::Params& params = {});
    // A read; *ok tells whether the database answered it.
    db::ResultSet read(const QString& sql, const db::Params& params = {}, bool* ok = nullptr);

    // Column names of a table in their physical order; empty when it does not exist.
    QStringList columns(const QString& table);
    // Primary key columns in key order; empty when the table has none.
    QStringList primaryKey(const QString& table);

    // Gives the table the primary key on these columns. A table that has the
    // key already is left alone; another key is replaced in one statement, so
    // a table whose rows do not fit the new key keeps its old one.
    void rekey(const QString& table, const QStringList& keyColumns);

    db::Connection& conn() { return c_; }

private:
    db::Connection& c_;
    Log* log_;
};

}  // namespace vendaro::migrate
