#pragma once
// Multi-row INSERT statements with bound values: rows are collected and sent
// in statements of up to a given number of rows, fewer when the row is wide
// (a statement binds at most a few thousand values, see batchinsert.cpp).
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include "platform/db/connection.h"

namespace vendaro::db {

class BatchInsert {
public:
    // table and columns are the program's own names, never outside input.
    BatchInsert(Connection& c, QString table, QStringList columns, int maxRows = 1000);
    // Adds one row (one value per column, in column order); sends a full batch.
    // False once a statement has failed; error() tells why.
    bool add(QVector<QVariant> row);
    // Sends what is left.
    bool flush();
    qint64 written() const { return written_; }
    const QString& error() const { return error_; }
    int rowsPerStatement() const { return rowsPerStatement_; }

private:
    Connection& c_;
    QString table_;
    QStringList columns_;
    int rowsPerStatement_;
    QVector<QVector<QVariant>> pending_;
    qint64 written_ = 0;
    QString error_;
};

}  // namespace vendaro::db
