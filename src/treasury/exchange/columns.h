#pragma once
// Column facts read from the database, so that file fields take the widths
// of the columns they come from and values are checked against the columns
// they go into before anything is written.
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/db/connection.h"

namespace vendaro::treasury {

struct ColumnInfo {
    QString name;
    QString type;       // DATA_TYPE in lower case: varchar, char, int, smallint, decimal, date ...
    int length = 0;     // characters of a text column
    int precision = 0;  // digits of a decimal column
    int scale = 0;
    bool isText() const { return sort == Sort::Text; }
    bool isDate() const { return sort == Sort::Date; }
    bool isInteger() const { return sort == Sort::Integer; }
    bool isDecimal() const { return sort == Sort::Decimal; }
    // The sort of the type and, for whole numbers, the range the type holds;
    // set from type when the columns are read, so a check of many values
    // compares no type names.
    enum class Sort { Other, Text, Date, Integer, Decimal };
    Sort sort = Sort::Other;
    int64_t lowest = 0, highest = 0;
    void classify();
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
