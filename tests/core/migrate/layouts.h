#pragma once
// The layouts the migrations must leave, column by column:
// "NAME type [NOT NULL] [DEFAULT x] [ON UPDATE]", and the keys.
#include <QString>
#include <QStringList>
#include <vector>

namespace vendaro::test {

struct Layout {
    QString table;
    QStringList columns;
    QStringList keys;
};

// Every table the two migrations create, as the first start leaves it.
const std::vector<Layout>& expectedLayouts();

}  // namespace vendaro::test
