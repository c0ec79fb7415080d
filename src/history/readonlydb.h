#pragma once
// A handle on the connection that can only query: what the guest's views and
// the history reads are given, so that nothing behind them can write.
#include <QString>
#include <QVariant>

#include "platform/db/connection.h"

namespace vendaro::history {

class ReadOnlyDb {
public:
    explicit ReadOnlyDb(db::Connection& conn) : conn_(conn) {}

    // Runs a SELECT; any other statement is refused without reaching the server.
    db::ResultSet query(const QString& sql, const db::Params& params = {}) const;
    // First column of the first row of a SELECT, or an invalid value.
    QVariant scalar(const QString& sql, const db::Params& params = {}) const;

    // True for statement text that only reads: a single SELECT.
    static bool isQuery(const QString& sql);

private:
    db::Connection& conn_;
};

}  // namespace vendaro::history
