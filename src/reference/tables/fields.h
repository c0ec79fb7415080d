#pragma once
// A row of a settings or unit table as column -> text, with the boxes'
// labels; the columns' widths are the server's (db::columnWidth).
#include <QString>
#include <map>
#include <vector>

namespace vendaro::db {
class Connection;
}

namespace vendaro::reference {

using Fields = std::map<QString, QString>;

struct FieldDef {
    const char* column;
    const char* label;
};

// The first text that does not fit its column of table (latin1, width), as
// the message naming the box; empty when all fit.
QString fieldsRefusal(db::Connection& conn, const QString& table, const std::vector<FieldDef>& defs,
                      const Fields& values);

}  // namespace vendaro::reference
