#pragma once
// The one way the program talks to the database: SQL text with ?name
// parameters bound from values (never pasted into the text), result sets read
// whole into memory.
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/db/resultset.h"

namespace vendaro::db {

// Named parameters: {"nip", "1980..."}, {"tgl", QDate(...)}. A name may be
// used several times in one statement.
struct Param {
    QString name;
    QVariant value;
};
using Params = std::vector<Param>;

// Turns "… WHERE NIP = ?nip AND X = ?x" into positional "?" markers and the
// ordered list of parameter names. Markers inside quoted literals and
// comments are left alone; "?" alone is kept positional.
struct ParsedSql {
    QString sql;
    QStringList names;  // empty string for an unnamed positional marker
};
ParsedSql parseNamedParameters(const QString& sql);

struct ExecResult {
    bool ok = false;
    qint64 rowsAffected = 0;
    QString error;       // driver's text when !ok
    int nativeError = 0; // server error number (1050 table exists, 1060 dup column, 1062 dup key ...)
};

class Connection {
public:
    // Opens an ODBC connection with the full connection string.
    // Returns nullptr and sets *error when the driver refuses.
    static std::unique_ptr<Connection> openOdbc(const QString& connectionString, QString* error = nullptr);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    bool isOpen() const;
    void close();
    const QString& name() const { return name_; }

    // Runs a statement that returns rows. On failure returns an empty set and ok=false.
    ResultSet query(const QString& sql, const Params& params = {}, ExecResult* status = nullptr);
    // Runs a statement that returns no rows.
    ExecResult exec(const QString& sql, const Params& params = {});
    // First column of the first row, or an invalid QVariant.
    QVariant scalar(const QString& sql, const Params& params = {}, ExecResult* status = nullptr);

    bool begin();
    bool commit();
    bool rollback();
    // How many db::Transaction scopes are open on this connection: an inner
    // one works on a savepoint, so it never commits the outer one.
    int transactionDepth() const { return txDepth_; }
    void setTransactionDepth(int d) { txDepth_ = d; }

    QSqlDatabase& handle() { return db_; }
    // Statement log for tests and diagnostics: called with the SQL text of every
    // statement before it is sent (never with parameter values).
    void setStatementHook(std::function<void(const QString&)> hook) { hook_ = std::move(hook); }
    // Hands a statement sent another way (parameter arrays, row blocks) to the hook.
    void noteStatement(const QString& sql) const {
        if (hook_) hook_(sql);
    }

    // The columns of the tables read so far (db/columntext.h): table -> column
    // -> width, names in capitals; read once per connection and table.
    std::map<QString, std::map<QString, int>>& columnWidthCache() { return widths_; }

private:
    explicit Connection(QString name);
    std::map<QString, std::map<QString, int>> widths_;
    QString name_;
    QSqlDatabase db_;
    std::function<void(const QString&)> hook_;
    int txDepth_ = 0;
};

// Bind value for a parameter: text is sent as encoded bytes, dates as ISO text,
// Decimal as its exact decimal text.
QVariant bindValue(const QVariant& v);

}  // namespace vendaro::db
