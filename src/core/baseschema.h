#pragma once
// Creating the base tables of a fresh database from the schema/ folder.
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

namespace vendaro {

// Splits an SQL script into statements at ";" ending a line (outside quotes);
// "--" comment lines are dropped. "DELIMITER" is not supported.
QStringList splitSqlScript(const QString& script);

// Runs every *.sql file of the folder in name order. Stops at the first
// failing statement and returns false with the statement and the server's text.
bool createBaseSchema(db::Connection& c, const QString& schemaDir, QString* error = nullptr);

}  // namespace vendaro
