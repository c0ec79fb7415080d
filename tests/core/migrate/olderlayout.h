#pragma once
// Test databases of an older layout for the migrations, and what the tests
// compare of a database before and after a start.
#include <QString>
#include <QStringList>
#include <map>
#include <ostream>

#include "platform/db/connection.h"

// Readable failures: texts are printed as texts.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
QT_END_NAMESPACE

namespace vendaro::test {

// Every table the two migrations create.
const QStringList& migrationTables();

// Creates the working tables of the back-pay runs as a build before the line
// numbers had them, where the base schema does not provide them.
void ensureWorkingTables(db::Connection& c);

// Turns a database of the current base schema into one of an older build:
// the migrations' tables, columns, indexes and trigger are removed, and the
// old-pay and new-pay tables keep their older key.
void makeOlderLayout(db::Connection& c);

// "NAME type [NOT NULL] [DEFAULT x] [ON UPDATE]" for each column in order.
QStringList columnLines(db::Connection& c, const QString& table);
QStringList columnNames(db::Connection& c, const QString& table);
// "PRIMARY(A,B)" and "name(A,B)" for each key, primary first, then by name.
QStringList keyLines(db::Connection& c, const QString& table);
QString engineOf(db::Connection& c, const QString& table);
QString collationOf(db::Connection& c, const QString& table);

// Per table: its SHOW CREATE TABLE text, row count and checksum; and the triggers.
struct Snapshot {
    std::map<QString, QString> tables;
    bool operator==(const Snapshot& o) const { return tables == o.tables; }
};
Snapshot snapshot(db::Connection& c);
// The tables whose entries differ, for a readable failure.
QStringList differences(const Snapshot& a, const Snapshot& b);

// Runs a statement that must succeed (a failure fails the test).
void must(db::Connection& c, const QString& sql, const db::Params& params = {});

// The rows of a query as "a|b|c" lines.
QStringList rows(db::Connection& c, const QString& sql, const db::Params& params = {});

}  // namespace vendaro::test
