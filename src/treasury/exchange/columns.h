#pragma once
// Column facts read from the database, so that file fields take the widths
// of the columns they come from and values are checked against the columns
// they go into before anything is written.
#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/db/connection.h"

namespace vendaro::treasury {

struct ColumnInfo {
    QString name;
    QString type;       // DATA_TYPE in lower case: varchar, char, int, smallint, decimal, date ...
    int length = 0;     // characters of a text column
    int precision = 0;  // digits of a decimal column
    int scale = 0;
    bool isText() const;
    bool isDate() const;
    bool isInteger() const;
    bool isDecimal() const;
};

class TableColumns {
public:
    // The columns of one table in their order; empty when it cannot be read.
    static TableColumns read(db::Connection& c, const QString& table, QString* error = nullptr);
    const QList<ColumnInfo>& columns() const { return columns_; }
    const ColumnInfo* find(const QString& name) const;
    QStringList names() const;
    bool isEmpty() const { return columns_.isEmpty(); }

private:
    QList<ColumnInfo> columns_;
    QHash<QString, int> index_;
};

// Why value cannot be stored in the column (empty when it can), naming the field.
QString valueRefusal(const ColumnInfo& col, const QVariant& value, const QString& field);

}  // namespace vendaro::treasury
