#pragma once
// Reads a DBF table back with a reader outside the program (Python's dbf).
#include <QJsonArray>
#include <QString>
#include <QStringList>

namespace vendaro::test {

struct DbfReadBack {
    bool ok = false;
    QString error;
    QString codepage;          // the reader's name of the table's code page
    QStringList names;         // field names in order
    QStringList types;         // "C", "N", "D" ...
    QList<int> widths, decimals;
    QJsonArray rows;           // each an array: text, number text, ISO date or null
    QJsonValue at(int r, const QString& field) const;
};

DbfReadBack readDbf(const QString& path);

}  // namespace vendaro::test
